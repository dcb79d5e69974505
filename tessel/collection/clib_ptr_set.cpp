#include "tessel/collection/clib_ptr_set.h"

#include <new>

#include "tessel/clib/clib_verify.h"

namespace {
CLIBPOS const kStartPosition = reinterpret_cast<CLIBPOS>(-1);
}

CClibPtrSet::CClibPtrSet() {
  m_pHashTable = new (std::nothrow) CAssoc*[m_nBuckets]();
  CLIB_VERIFY(m_pHashTable!=NULL);  // the report quotes this text
}

CClibPtrSet::~CClibPtrSet() {
  RemoveAll();
  delete[] m_pHashTable;
}

void CClibPtrSet::RemoveAll() {
  if (m_nBuckets != kInitialBuckets) {
    if (CAssoc** initial = new (std::nothrow) CAssoc*[kInitialBuckets]()) {
      delete[] m_pHashTable;
      m_pHashTable = initial;
      m_nBuckets = kInitialBuckets;
    }
  }
  if (m_pHashTable != nullptr) {
    for (UINT i = 0; i < m_nBuckets; ++i) m_pHashTable[i] = nullptr;
  }
  clibPlexFreeChain(m_pBlocks);
  m_pBlocks = nullptr;
  m_pFreeList = nullptr;
  m_nCount = 0;
}

BOOL CClibPtrSet::Add(const void* p) {
  if (m_pHashTable == nullptr || Contains(p)) return FALSE;
  if (m_pFreeList == nullptr) {
    ClibPlex* block = clibPlexCreate(m_pBlocks, kBlockSize, sizeof(CAssoc));
    if (block == nullptr) return FALSE;
    CAssoc* nodes = static_cast<CAssoc*>(block->data());
    for (int i = kBlockSize - 1; i >= 0; --i) {
      nodes[i].pNext = m_pFreeList;
      m_pFreeList = &nodes[i];
    }
  }
  CAssoc* node = m_pFreeList;
  m_pFreeList = node->pNext;
  CAssoc*& bucket = m_pHashTable[BucketOf(p)];
  node->key = p;
  node->pNext = bucket;
  bucket = node;
  if (static_cast<UINT>(++m_nCount) > 2 * m_nBuckets) Grow();
  return TRUE;
}

// Twice the buckets; each chain splits in two, keeping its order. When the
// larger table cannot be had the set stays as it is, only slower.
void CClibPtrSet::Grow() {
  if (m_nBuckets > 0x3FFFFFFF) return;
  const UINT buckets = m_nBuckets * 2;
  CAssoc** table = new (std::nothrow) CAssoc*[buckets]();
  if (table == nullptr) return;
  for (UINT i = 0; i < m_nBuckets; ++i) {
    CAssoc** tails[2] = {&table[i], &table[i + m_nBuckets]};
    for (CAssoc* node = m_pHashTable[i]; node != nullptr;) {
      CAssoc* next = node->pNext;
      const UINT to = static_cast<UINT>((reinterpret_cast<std::uintptr_t>(node->key) >> 4) & (buckets - 1));
      CAssoc**& tail = tails[to == i ? 0 : 1];
      node->pNext = nullptr;
      *tail = node;
      tail = &node->pNext;
      node = next;
    }
  }
  delete[] m_pHashTable;
  m_pHashTable = table;
  m_nBuckets = buckets;
}

BOOL CClibPtrSet::Remove(const void* p) {
  if (m_pHashTable == nullptr) return FALSE;
  for (CAssoc** link = &m_pHashTable[BucketOf(p)]; *link != nullptr; link = &(*link)->pNext) {
    CAssoc* node = *link;
    if (node->key != p) continue;
    *link = node->pNext;
    node->pNext = m_pFreeList;
    m_pFreeList = node;
    if (--m_nCount == 0) RemoveAll();
    return TRUE;
  }
  return FALSE;
}

BOOL CClibPtrSet::Contains(const void* p) const {
  if (m_pHashTable == nullptr) return FALSE;
  for (const CAssoc* node = m_pHashTable[BucketOf(p)]; node != nullptr; node = node->pNext) {
    if (node->key == p) return TRUE;
  }
  return FALSE;
}

int CClibPtrSet::GetBlockCount() const {
  int n = 0;
  for (const ClibPlex* b = m_pBlocks; b != nullptr; b = b->pNext) ++n;
  return n;
}

CClibPtrSet::CAssoc* CClibPtrSet::FirstFrom(UINT bucket) const {
  for (; bucket < m_nBuckets; ++bucket) {
    if (m_pHashTable[bucket] != nullptr) return m_pHashTable[bucket];
  }
  return nullptr;
}

CLIBPOS CClibPtrSet::GetStartPosition() const { return m_nCount == 0 ? nullptr : kStartPosition; }

void* CClibPtrSet::GetNext(CLIBPOS& pos) const {
  CLIB_VERIFY(clibIsValidAddress(pos));
  if (pos == nullptr || m_pHashTable == nullptr) return nullptr;
  CAssoc* node = pos == kStartPosition ? FirstFrom(0) : reinterpret_cast<CAssoc*>(pos);
  if (node == nullptr) {
    pos = nullptr;
    return nullptr;
  }
  CAssoc* next = node->pNext ? node->pNext : FirstFrom(BucketOf(node->key) + 1);
  pos = reinterpret_cast<CLIBPOS>(next);
  return const_cast<void*>(node->key);
}
