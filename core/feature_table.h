// The module's feature table: every feature the host may list and run, in
// registration order. Constant data; any thread may read it.
#pragma once

#include <span>

#include "core/feature_entry.h"

struct FeatureRow {
  const char* id;
  int kind;             // FeatureKind
  int flags;            // 0 or -1, handed to the host unchanged
  UINT title;           // string-table id
  FeatureCommand command;  // commands only
  const char* className;   // runtime class of the object the entry creates
  UINT dialogId;           // template of a view or option page
};

std::span<const FeatureRow> FeatureTable();
