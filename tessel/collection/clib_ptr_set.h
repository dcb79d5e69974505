// CClibPtrSet: a hash set of addresses, as the heaps keep the elements they
// have handed out. It starts with 1024 buckets; an address goes to bucket
// (address >> 4) mod the bucket count, at the front of that bucket's chain.
// The bucket count doubles whenever the set holds more than twice as many
// addresses, so that a heap with millions of elements out still finds one
// at once; it goes back to 1024 when the set empties. Nodes come from node
// blocks of 10 (clib_plex.h) and a free list; all node blocks are released
// whenever the set becomes empty.
//
// Walking: GetStartPosition gives the start position (the value -1) when the
// set is not empty, else null; GetNext returns the address at a position and
// moves the position on, bucket by bucket, to null after the last.
//
// Not thread-safe: the owner's lock guards the set.
#pragma once

#include "platform/base/types.h"
#include "tessel/collection/clib_plex.h"
#include "tessel/collection/clibtempl.h"

class CClibPtrSet {
 public:
  static constexpr UINT kInitialBuckets = 1024;
  static constexpr UINT kBlockSize = 10;

  CClibPtrSet();
  ~CClibPtrSet();
  CClibPtrSet(const CClibPtrSet&) = delete;
  CClibPtrSet& operator=(const CClibPtrSet&) = delete;

  // FALSE when the address is there already or no node can be had.
  BOOL Add(const void* p);
  // FALSE when the address is not there.
  BOOL Remove(const void* p);
  BOOL Contains(const void* p) const;
  int GetCount() const { return m_nCount; }
  int GetBlockCount() const;
  UINT GetBucketCount() const { return m_nBuckets; }
  UINT BucketOf(const void* p) const {
    // The bucket count is always a power of two, so the modulo is a mask.
    return static_cast<UINT>((reinterpret_cast<std::uintptr_t>(p) >> 4) & (m_nBuckets - 1));
  }

  CLIBPOS GetStartPosition() const;
  void* GetNext(CLIBPOS& pos) const;

 private:
  struct CAssoc {
    CAssoc* pNext;
    const void* key;
  };

  CAssoc* FirstFrom(UINT bucket) const;
  void RemoveAll();
  void Grow();

  CAssoc** m_pHashTable = nullptr;
  UINT m_nBuckets = kInitialBuckets;
  CAssoc* m_pFreeList = nullptr;
  ClibPlex* m_pBlocks = nullptr;
  int m_nCount = 0;
};
