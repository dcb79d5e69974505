// CClibList: the module's list template. A doubly linked list of values of
// one type, copied in and out. Its nodes come from node blocks of a fixed
// number of nodes (bucket chains, clib_plex.h) and go back to a list of free
// nodes; the blocks are released all together when the list becomes empty
// and by RemoveAll. Every list of the module uses the block size 10.
//
// A position (CLIBPOS) names one node; it stays valid until that node is
// removed. Misuse (a null position, the head of an empty list) fails a check
// (clib_verify.h) and then works on a spare value instead of crashing.
//
// Not thread-safe: the owner's lock guards the list and its positions.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/base/types.h"
#include "tessel/clib/clib_verify.h"
#include "tessel/collection/clib_plex.h"

struct ClibPosition__;
using CLIBPOS = ClibPosition__*;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CClibList {
 public:
  explicit CClibList(int nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
  ~CClibList() { RemoveAll(); }
  CClibList(const CClibList&) = delete;
  CClibList& operator=(const CClibList&) = delete;

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  // Node blocks held now (each of the block size in nodes).
  int GetBlockCount() const {
    int n = 0;
    for (const ClibPlex* b = m_pBlocks; b != nullptr; b = b->pNext) ++n;
    return n;
  }

  CLIBPOS GetHeadPosition() const { return ToPos(m_pNodeHead); }
  CLIBPOS GetTailPosition() const { return ToPos(m_pNodeTail); }

  TYPE& GetHead() { return Checked(m_pNodeHead); }
  const TYPE& GetHead() const { return Checked(m_pNodeHead); }
  TYPE& GetTail() { return Checked(m_pNodeTail); }
  const TYPE& GetTail() const { return Checked(m_pNodeTail); }

  // The value at pos; pos moves to the next (previous) node, null past the end.
  TYPE& GetNext(CLIBPOS& pos) { return Step(pos, true); }
  const TYPE& GetNext(CLIBPOS& pos) const { return const_cast<CClibList*>(this)->Step(pos, true); }
  TYPE& GetPrev(CLIBPOS& pos) { return Step(pos, false); }
  const TYPE& GetPrev(CLIBPOS& pos) const { return const_cast<CClibList*>(this)->Step(pos, false); }

  TYPE& GetAt(CLIBPOS pos) { return Checked(FromPos(pos)); }
  const TYPE& GetAt(CLIBPOS pos) const { return const_cast<CClibList*>(this)->Checked(FromPos(pos)); }
  void SetAt(CLIBPOS pos, ARG_TYPE value) { Checked(FromPos(pos)) = value; }

  CLIBPOS AddHead(ARG_TYPE value) { return Link(nullptr, m_pNodeHead, value); }
  CLIBPOS AddTail(ARG_TYPE value) { return Link(m_pNodeTail, nullptr, value); }
  CLIBPOS InsertBefore(CLIBPOS pos, ARG_TYPE value) {
    CNode* at = FromPos(pos);
    if (at == nullptr) return AddHead(value);
    return Link(at->pPrev, at, value);
  }
  CLIBPOS InsertAfter(CLIBPOS pos, ARG_TYPE value) {
    CNode* at = FromPos(pos);
    if (at == nullptr) return AddTail(value);
    return Link(at, at->pNext, value);
  }

  // Removes and returns the first (last) value; a default value when empty.
  TYPE RemoveHead() { return Take(m_pNodeHead); }
  TYPE RemoveTail() { return Take(m_pNodeTail); }
  void RemoveAt(CLIBPOS pos) {
    CNode* node = FromPos(pos);
    CLIB_VERIFY(clibIsValidAddress(node));
    if (node != nullptr) Unlink(node);
  }

  // Drops every value and releases every node block.
  void RemoveAll() {
    for (CNode* node = m_pNodeHead; node != nullptr;) {
      CNode* next = node->pNext;
      std::destroy_at(node);
      node = next;
    }
    clibPlexFreeChain(m_pBlocks);
    m_pBlocks = nullptr;
    m_pNodeFree = nullptr;
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
  }

  // The first node after startAfter (null: from the head) whose value equals
  // value; null when none.
  CLIBPOS Find(ARG_TYPE value, CLIBPOS startAfter = nullptr) const {
    CNode* node = startAfter ? FromPos(startAfter)->pNext : m_pNodeHead;
    for (; node != nullptr; node = node->pNext) {
      if (node->data == value) return ToPos(node);
    }
    return nullptr;
  }
  // The node at a 0-based index; null outside the list.
  CLIBPOS FindIndex(int index) const {
    if (index < 0 || index >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (index-- > 0) node = node->pNext;
    return ToPos(node);
  }

 private:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };
  // What a node's storage holds while it waits in the free list.
  struct FreeNode {
    FreeNode* pNext;
  };
  union NodeStorage {
    alignas(CNode) unsigned char bytes[sizeof(CNode)];
    FreeNode free;
  };

  static CLIBPOS ToPos(CNode* node) { return reinterpret_cast<CLIBPOS>(node); }
  static CNode* FromPos(CLIBPOS pos) { return reinterpret_cast<CNode*>(pos); }

  TYPE& Spare() {
    if (!m_pSpare) m_pSpare = std::make_unique<TYPE>();
    return *m_pSpare;
  }
  TYPE& Checked(CNode* node) {
    CLIB_VERIFY(clibIsValidAddress(node));
    return node ? node->data : Spare();
  }
  const TYPE& Checked(CNode* node) const { return const_cast<CClibList*>(this)->Checked(node); }

  TYPE& Step(CLIBPOS& pos, bool forward) {
    CNode* node = FromPos(pos);
    CLIB_VERIFY(clibIsValidAddress(node));
    if (node == nullptr) return Spare();
    pos = ToPos(forward ? node->pNext : node->pPrev);
    return node->data;
  }

  // Storage for one more node: from the free list, refilled a block at a time.
  void* TakeStorage() {
    if (m_pNodeFree == nullptr) {
      ClibPlex* block = clibPlexCreate(m_pBlocks, static_cast<UINT>(m_nBlockSize), sizeof(NodeStorage));
      if (block == nullptr) return nullptr;
      // Chain the new nodes so that the first of the block is used first.
      NodeStorage* nodes = static_cast<NodeStorage*>(block->data());
      for (int i = m_nBlockSize - 1; i >= 0; --i) {
        FreeNode* f = ::new (&nodes[i]) FreeNode{m_pNodeFree};
        m_pNodeFree = f;
      }
    }
    FreeNode* f = m_pNodeFree;
    m_pNodeFree = f->pNext;
    return f;
  }

  CLIBPOS Link(CNode* prev, CNode* next, ARG_TYPE value) {
    void* storage = TakeStorage();
    if (storage == nullptr) return nullptr;
    CNode* node = ::new (storage) CNode{next, prev, TYPE(value)};
    (prev ? prev->pNext : m_pNodeHead) = node;
    (next ? next->pPrev : m_pNodeTail) = node;
    ++m_nCount;
    return ToPos(node);
  }

  void Unlink(CNode* node) {
    (node->pPrev ? node->pPrev->pNext : m_pNodeHead) = node->pNext;
    (node->pNext ? node->pNext->pPrev : m_pNodeTail) = node->pPrev;
    std::destroy_at(node);
    m_pNodeFree = ::new (static_cast<void*>(node)) FreeNode{m_pNodeFree};
    if (--m_nCount == 0) RemoveAll();
  }

  TYPE Take(CNode* node) {
    CLIB_VERIFY(clibIsValidAddress(node));
    if (node == nullptr) return TYPE();
    TYPE value = std::move(node->data);
    Unlink(node);
    return value;
  }

  int m_nBlockSize;
  int m_nCount = 0;
  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  FreeNode* m_pNodeFree = nullptr;
  ClibPlex* m_pBlocks = nullptr;
  mutable std::unique_ptr<TYPE> m_pSpare;  // what misuse reads and writes
};
