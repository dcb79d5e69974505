#include "tessel/collection/clib_plex.h"

#include <cstdlib>
#include <new>

#include "tessel/clib/clib_verify.h"

ClibPlex* clibPlexCreate(ClibPlex*& head, UINT count, UINT size) {
  const std::size_t bytes = sizeof(ClibPlex) + std::size_t{count} * size;
  void* pBucket = std::malloc(bytes);
  CLIB_VERIFY(pBucket!=NULL);  // the report quotes this text
  if (pBucket == nullptr) return nullptr;
  ClibPlex* bucket = ::new (pBucket) ClibPlex{head};
  head = bucket;
  return bucket;
}

void clibPlexFreeChain(ClibPlex* first) {
  while (first != nullptr) {
    ClibPlex* next = first->pNext;
    std::free(first);
    first = next;
  }
}
