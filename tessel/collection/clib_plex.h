// Bucket chains: where every list and map of the library and the module's
// collection templates take their nodes from.
//
// A chain is a singly linked list of buckets; each bucket is one allocation
// holding the link to the next bucket and then count elements of size bytes.
// The owner keeps the head; buckets are only ever released all together.
// A chain belongs to its owner: no locking here, the owner's lock applies.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

// The link word, padded so that the elements after it are aligned for any
// type.
struct alignas(std::max_align_t) ClibPlex {
  ClibPlex* pNext;

  void* data() { return this + 1; }
};

// Allocates one bucket of count elements of size bytes, links it at the head
// of the chain and returns it; elements start at data(). Null (after the
// check message "pBucket!=NULL") when it cannot be allocated.
ClibPlex* clibPlexCreate(ClibPlex*& head, UINT count, UINT size);

// Releases every bucket from first on; nothing for null.
void clibPlexFreeChain(ClibPlex* first);
