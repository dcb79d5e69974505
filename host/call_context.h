// Call contexts: parameters the host passes to a feature it runs (quick
// buy/sell from a quote, grid trading) and values features leave for each
// other. ICallContext comes from IAddinPort::CallContext (not released);
// IFeatureContext from GetFeatureContext (released after reading). The
// user-interface thread uses them.
#pragma once

#include "platform/base/types.h"

class ICallContext {
 public:
  virtual const char* GetSource() = 0;  // host::kSourceQuickOrder / kSourceGrid
  virtual const char* GetParam(int id) = 0;
  virtual void SetParam(int id, const char* text) = 0;
  virtual void Clear() = 0;
  // A parameter the host hands over as a typed block (the grid parameters
  // of 1213) rather than as text: copies it into out when the parameter is
  // a block of exactly size bytes; FALSE (out untouched) otherwise.
  virtual BOOL GetParamBlock(int id, void* out, int size) = 0;

 protected:
  ~ICallContext() = default;
};

class IFeatureContext {
 public:
  virtual const char* GetValue(int id) = 0;
  virtual void SetValue(int id, const char* text) = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IFeatureContext() = default;
};

namespace host {
inline constexpr const char* kSourceQuickOrder = "DorvaJy";
inline constexpr const char* kSourceGrid = "GridJy";

// Parameter ids.
inline constexpr int kCtxCode = 140;
inline constexpr int kCtxName = 141;
inline constexpr int kCtxQuantity = 144;  // or a window handle as 64-bit decimal (low 32 bits)
inline constexpr int kCtxPrice = 145;
inline constexpr int kCtxOrderType = 113;
inline constexpr int kCtxGridAction = 149;
inline constexpr int kCtxGridSteps = 1213;  // grid steps as text, or a GridParamBlock (GetParamBlock)
inline constexpr int kCtxTipMark = 210;     // "111" written by "vips.ymdtip"

#pragma pack(push, 1)
// Grid parameters; the host hands them over as a typed block of parameter
// 1213 (ICallContext::GetParamBlock), never as an address in a text.
struct GridParamBlock {
  std::int32_t tag;  // -1 current account, -2 the account named below
  std::int32_t steps;
  char branch[6];
  char accountId[40];
  std::int32_t noReverse;  // 1 = no reverse option
};
#pragma pack(pop)
static_assert(sizeof(GridParamBlock) == 58);
inline constexpr int kGridCurrentAccount = -1;
inline constexpr int kGridNamedAccount = -2;
}  // namespace host
