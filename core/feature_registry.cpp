#include "core/feature_registry.h"

#include <algorithm>
#include <cstring>

int CFeatureRegistry::Copy(IFeatureEntry** buffer, int max) const {
  if (!buffer || max <= 0) return Count();
  int n = std::min(max, Count());
  for (int i = 0; i < n; ++i) buffer[i] = entries_[static_cast<size_t>(i)];
  return n;
}

CFeatureEntry* CFeatureRegistry::Find(const char* id) const {
  if (!id) return nullptr;
  for (CFeatureEntry* e : entries_)
    if (std::strcmp(e->GetId(), id) == 0) return e;
  return nullptr;
}

void CFeatureRegistry::Clear() {
  for (CFeatureEntry* e : entries_) delete e;
  entries_.clear();
}
