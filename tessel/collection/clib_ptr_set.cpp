#include "tessel/collection/clib_ptr_set.h"

#include <new>

#include "tessel/clib/clib_verify.h"

namespace {
CLIBPOS const kStartPosition = reinterpret_cast<CLIBPOS>(-1);
}

CClibPtrSet::CClibPtrSet() {
  m_pHashTable = new (std::nothrow) CAssoc*[kHashSize]();
  CLIB_VERIFY(m_pHashTable!=NULL);  // the report quotes this text
}

CClibPtrSet::~CClibPtrSet() {
  RemoveAll();
  delete[] m_pHashTable;
}

void CClibPtrSet::RemoveAll() {
  if (m_pHashTable != nullptr) {
    for (UINT i = 0; i < kHashSize; ++i) m_pHashTable[i] = nullptr;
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
  CAssoc*& bucket = m_pHashTable[HashOf(p)];
  node->key = p;
  node->pNext = bucket;
  bucket = node;
  ++m_nCount;
  return TRUE;
}

BOOL CClibPtrSet::Remove(const void* p) {
  if (m_pHashTable == nullptr) return FALSE;
  for (CAssoc** link = &m_pHashTable[HashOf(p)]; *link != nullptr; link = &(*link)->pNext) {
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
  for (const CAssoc* node = m_pHashTable[HashOf(p)]; node != nullptr; node = node->pNext) {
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
  for (; bucket < kHashSize; ++bucket) {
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
  CAssoc* next = node->pNext ? node->pNext : FirstFrom(HashOf(node->key) + 1);
  pos = reinterpret_cast<CLIBPOS>(next);
  return const_cast<void*>(node->key);
}
