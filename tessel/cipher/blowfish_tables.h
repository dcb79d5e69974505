// The standard initial Blowfish tables, shared read-only by every CBlowfish.
#pragma once

#include "platform/base/types.h"

inline constexpr int kBlowfishPWords = 18;
inline constexpr int kBlowfishSBoxes = 4;
inline constexpr int kBlowfishSWords = 256;

extern const DWORD kBlowfishInitP[kBlowfishPWords];
extern const DWORD kBlowfishInitS[kBlowfishSBoxes][kBlowfishSWords];
