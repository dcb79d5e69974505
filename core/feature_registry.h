// CFeatureRegistry: the add-in's features in registration order. It owns its
// entries; they are added while the add-in is built and destroyed with it,
// first to last. Between the two it never changes, so the host's reads need
// no lock.
#pragma once

#include <vector>

#include "core/feature_entry.h"

class CFeatureRegistry {
 public:
  CFeatureRegistry() = default;
  ~CFeatureRegistry() { Clear(); }
  CFeatureRegistry(const CFeatureRegistry&) = delete;
  CFeatureRegistry& operator=(const CFeatureRegistry&) = delete;

  void Add(CFeatureEntry* entry) { entries_.push_back(entry); }
  // Null buffer or max <= 0: the count; else copies min(max, count) entry
  // pointers in order and returns how many.
  int Copy(IFeatureEntry** buffer, int max) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  CFeatureEntry* At(int i) const { return entries_[static_cast<size_t>(i)]; }
  CFeatureEntry* Find(const char* id) const;
  // Destroys every entry, first to last.
  void Clear();

 private:
  std::vector<CFeatureEntry*> entries_;
};
