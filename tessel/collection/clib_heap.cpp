#include "tessel/collection/clib_heap.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/kernel/sync.h"
#include "tessel/clib/clib_verify.h"
#include "tessel/collection/clib_ptr_set.h"
#include "tessel/mlang/safe_sprintf.h"

namespace {

constexpr int kNameBytes = 64;

class CClibHeapImpl final : public CClibHeap {
 public:
  CClibHeapImpl(const char* name, int userTag, int initialBlocks, UINT elementsPerBlock, UINT elementSize,
                int maxElements, BOOL pooled)
      : m_nUserTag(userTag),
        m_nPerBlock(elementsPerBlock),
        m_nElementSize(elementSize),
        m_nMaxCount(RaisedMaximum(maxElements, elementsPerBlock)),
        m_bPooled(pooled),
        m_blocks(static_cast<int>(elementsPerBlock)),
        m_freeList(static_cast<int>(elementsPerBlock)) {
    SafeSprintf(m_szName, kNameBytes, "%s", name ? name : "");
    InitializeCriticalSection(&m_lock);
    if (m_bPooled) {
      for (int i = 0; i < initialBlocks; ++i) {
        if (!AddBlock()) break;
      }
    }
  }

  ~CClibHeapImpl() override {
    for (CLIBPOS pos = m_blocks.GetHeadPosition(); pos != nullptr;) std::free(m_blocks.GetNext(pos));
    if (!m_bPooled) {
      for (CLIBPOS pos = m_outstanding.GetStartPosition(); pos != nullptr;) {
        std::free(m_outstanding.GetNext(pos));
      }
    }
    DeleteCriticalSection(&m_lock);
  }

  const char* GetName() const override { return m_szName; }
  int GetUserTag() const override { return m_nUserTag; }

  void* Alloc() override {
    ScopedLock hold(&m_lock);
    void* element = nullptr;
    if (m_bPooled) {
      if (m_freeList.IsEmpty() && (AtMaximum() || !AddBlock())) return nullptr;
      element = m_freeList.RemoveHead();
    } else {
      if (AtMaximum()) return nullptr;
      element = std::malloc(m_nElementSize);
      if (element == nullptr) return nullptr;
    }
    if (!m_outstanding.Add(element)) {
      GiveBack(element);
      return nullptr;
    }
    ++m_nUsed;
    return element;
  }

  void Free(void* element) override {
    if (element == nullptr) return;
    ScopedLock hold(&m_lock);
    const BOOL outstanding = m_outstanding.Remove(element);
    CLIB_VERIFY(outstanding);
    if (!outstanding) return;
    --m_nUsed;
    GiveBack(element);
  }

  void DumpToFile(const char* fileName) override {
    ScopedLock hold(&m_lock);
    std::FILE* file = fileName ? std::fopen(fileName, "wb") : nullptr;
    if (file == nullptr) return;
    const size_t blockBytes = size_t{m_nPerBlock} * m_nElementSize;
    for (CLIBPOS pos = m_blocks.GetHeadPosition(); pos != nullptr;) {
      std::fwrite(m_blocks.GetNext(pos), 1, blockBytes, file);
    }
    std::fclose(file);
  }

  int GetBlockCount() const override {
    ScopedLock hold(&m_lock);
    return m_blocks.GetCount();
  }
  UINT GetElementSize() const override { return m_nElementSize; }
  int GetCapacity() const override {
    ScopedLock hold(&m_lock);
    const long long capacity = static_cast<long long>(m_blocks.GetCount()) * m_nPerBlock;
    return capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
  }
  int GetUsedCount() const override {
    ScopedLock hold(&m_lock);
    return m_nUsed;
  }
  int GetFreeCount() const override {
    ScopedLock hold(&m_lock);
    return m_freeList.GetCount();
  }
  int GetMaxCount() const override { return m_nMaxCount; }

  CLIBPOS GetFirstOutstanding() const override {
    ScopedLock hold(&m_lock);
    return m_outstanding.GetStartPosition();
  }
  void* GetNextOutstanding(CLIBPOS& pos) const override {
    ScopedLock hold(&m_lock);
    return m_outstanding.GetNext(pos);
  }

 private:
  static int RaisedMaximum(int maximum, UINT perBlock) {
    if (maximum <= 0) return maximum;
    const long long raised = (static_cast<long long>(maximum) + perBlock - 1) / perBlock * perBlock;
    return raised > INT_MAX ? INT_MAX : static_cast<int>(raised);
  }

  bool AtMaximum() const { return m_nMaxCount > 0 && m_nUsed >= m_nMaxCount; }

  // One more block, its elements appended to the free list in address order.
  bool AddBlock() {
    BYTE* pBlock = static_cast<BYTE*>(std::malloc(size_t{m_nPerBlock} * m_nElementSize));
    CLIB_VERIFY(pBlock!=NULL);  // the report quotes this text
    if (pBlock == nullptr) return false;
    m_blocks.AddTail(pBlock);
    for (UINT i = 0; i < m_nPerBlock; ++i) m_freeList.AddTail(pBlock + size_t{i} * m_nElementSize);
    return true;
  }

  void GiveBack(void* element) {
    if (m_bPooled) {
      m_freeList.AddTail(element);
    } else {
      std::free(element);
    }
  }

  mutable CRITICAL_SECTION m_lock;
  char m_szName[kNameBytes];
  const int m_nUserTag;
  const UINT m_nPerBlock;
  const UINT m_nElementSize;
  const int m_nMaxCount;
  const BOOL m_bPooled;
  // Guarded by m_lock:
  int m_nUsed = 0;
  CClibList<void*, void*> m_blocks;
  CClibList<void*, void*> m_freeList;
  CClibPtrSet m_outstanding;
};

}  // namespace

CClibHeap* clibCreateHeap(const char* name, int userTag, int initialBlocks, UINT elementsPerBlock,
                          UINT elementSize, int maxElements, BOOL pooled, CClibMemBudget*) {
  CLIB_VERIFY(elementsPerBlock > 0 && elementSize > 0);
  if (elementsPerBlock == 0 || elementSize == 0) return nullptr;
  return new CClibHeapImpl(name, userTag, initialBlocks, elementsPerBlock, elementSize, maxElements, pooled);
}

void clibDestroyHeap(CClibHeap* heap) { delete heap; }
