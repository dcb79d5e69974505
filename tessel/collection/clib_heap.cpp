#include "tessel/collection/clib_heap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/kernel/sync.h"
#include "tessel/clib/clib_verify.h"
#include "tessel/collection/clib_ptr_set.h"
#include "tessel/mlang/safe_sprintf.h"

// Pooled heaps keep their bookkeeping beside each block instead of in node
// lists and a hash set: per element one word, the number of its hand-out
// while it is out, its free-list link while it is free. The allocation that
// holds a block's elements also holds these words, after the elements; the
// block itself (what the dump writes and what the capacity counts) is still
// elements per block × element size bytes. An element's block is found
// through a small table of the pages the blocks touch, so a foreign or
// repeated Free is refused as before. The outstanding walk of a pooled heap
// sorts the elements out into the order the address set would give (bucket
// by bucket, the newest first within a bucket, with the bucket count the set
// would have grown to); unpooled heaps keep the set itself.

namespace {

constexpr int kNameBytes = 64;
CLIBPOS const kWalkStart = reinterpret_cast<CLIBPOS>(-1);

// A pooled block's word per element. While the element is out: its
// hand-out number (from 1, the top bit clear). While it is free: the next
// free element, as the top bit, the block number (31 bits) and the index in
// the block; kNoSlot ends the list.
using Slot = std::uint64_t;
constexpr Slot kFreeMark = Slot{1} << 63;
constexpr Slot kNoSlot = ~Slot{0};
constexpr std::uint32_t kNoBlock = 0x7FFFFFFFu;  // also the limit of blocks

inline Slot MakeRef(std::uint32_t block, std::uint32_t index) { return kFreeMark | (Slot{block} << 32) | index; }
inline std::uint32_t BlockOf(Slot ref) { return static_cast<std::uint32_t>(ref >> 32) & kNoBlock; }
inline std::uint32_t IndexOf(Slot ref) { return static_cast<std::uint32_t>(ref); }
inline bool IsOut(Slot slot) { return (slot & kFreeMark) == 0; }

inline std::size_t Align8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

class CClibHeapImpl final : public CClibHeap {
 public:
  CClibHeapImpl(const char* name, int userTag, int initialBlocks, UINT elementsPerBlock, UINT elementSize,
                int maxElements, BOOL pooled)
      : m_nUserTag(userTag),
        m_nPerBlock(elementsPerBlock),
        m_nElementSize(elementSize),
        m_nMaxCount(RaisedMaximum(maxElements, elementsPerBlock)),
        m_bPooled(pooled),
        m_nBlockBytes(std::size_t{elementsPerBlock} * elementSize),
        m_nPageShift(PageShift(m_nBlockBytes)),
        m_nSlotOffset(Align8(m_nBlockBytes)),
        m_nAllocBytes(m_nSlotOffset + sizeof(Slot) * std::size_t{elementsPerBlock}) {
    SafeSprintf(m_szName, kNameBytes, "%s", name ? name : "");
    InitializeCriticalSection(&m_lock);
    if (m_bPooled) {
      for (int i = 0; i < initialBlocks; ++i) {
        if (!AddBlock()) break;
      }
    }
  }

  ~CClibHeapImpl() override {
    for (BYTE* base : m_blocks) std::free(base);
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
    DropWalk();
    if (!m_bPooled) {
      if (AtMaximum()) return nullptr;
      void* element = std::malloc(m_nElementSize);
      if (element == nullptr) return nullptr;
      if (!m_outstanding.Add(element)) {
        std::free(element);
        return nullptr;
      }
      ++m_nUsed;
      return element;
    }
    if (m_freeHead == kNoSlot && (AtMaximum() || !AddBlock())) return nullptr;
    const std::uint32_t index = IndexOf(m_freeHead);
    BYTE* base = m_blocks[BlockOf(m_freeHead)];
    Slot& slot = Slots(base)[index];
    m_freeHead = slot;
    if (m_freeHead == kNoSlot) {
      m_pFreeTailLink = nullptr;
    } else {
      // The next Alloc reads the next free slot; start fetching it now.
      __builtin_prefetch(&Slots(m_blocks[BlockOf(m_freeHead)])[IndexOf(m_freeHead)]);
    }
    --m_nFree;
    slot = ++m_nSeq;
    ++m_nUsed;
    // The walk order follows the bucket count the address set would have now.
    if (static_cast<unsigned long long>(m_nUsed) > 2ull * m_nWalkBuckets && m_nWalkBuckets <= 0x3FFFFFFF) {
      m_nWalkBuckets *= 2;
    }
    return base + std::size_t{index} * m_nElementSize;
  }

  void Free(void* element) override {
    if (element == nullptr) return;
    ScopedLock hold(&m_lock);
    DropWalk();
    if (!m_bPooled) {
      const BOOL outstanding = m_outstanding.Remove(element);
      CLIB_VERIFY(outstanding);
      if (!outstanding) return;
      --m_nUsed;
      std::free(element);
      return;
    }
    BYTE* base = nullptr;
    std::uint32_t block = 0;
    std::uint32_t index = 0;
    Slot* slot = Find(element, base, block, index) ? &Slots(base)[index] : nullptr;
    const BOOL outstanding = slot != nullptr && IsOut(*slot);
    CLIB_VERIFY(outstanding);
    if (!outstanding) return;
    if (--m_nUsed == 0) m_nWalkBuckets = CClibPtrSet::kInitialBuckets;
    // To the back of the free list.
    *slot = kNoSlot;
    const Slot ref = MakeRef(block, index);
    if (m_pFreeTailLink == nullptr) {
      m_freeHead = ref;
    } else {
      *m_pFreeTailLink = ref;
    }
    m_pFreeTailLink = slot;
    ++m_nFree;
  }

  void DumpToFile(const char* fileName) override {
    ScopedLock hold(&m_lock);
    std::FILE* file = fileName ? std::fopen(fileName, "wb") : nullptr;
    if (file == nullptr) return;
    for (const BYTE* base : m_blocks) std::fwrite(base, 1, m_nBlockBytes, file);
    std::fclose(file);
  }

  int GetBlockCount() const override {
    ScopedLock hold(&m_lock);
    return static_cast<int>(m_blocks.size());
  }
  UINT GetElementSize() const override { return m_nElementSize; }
  int GetCapacity() const override {
    ScopedLock hold(&m_lock);
    const long long capacity = static_cast<long long>(m_blocks.size()) * m_nPerBlock;
    return capacity > INT_MAX ? INT_MAX : static_cast<int>(capacity);
  }
  int GetUsedCount() const override {
    ScopedLock hold(&m_lock);
    return m_nUsed;
  }
  int GetFreeCount() const override {
    ScopedLock hold(&m_lock);
    return m_nFree;
  }
  int GetMaxCount() const override { return m_nMaxCount; }

  CLIBPOS GetFirstOutstanding() const override {
    ScopedLock hold(&m_lock);
    if (!m_bPooled) return m_outstanding.GetStartPosition();
    return m_nUsed == 0 ? nullptr : kWalkStart;
  }

  void* GetNextOutstanding(CLIBPOS& pos) const override {
    ScopedLock hold(&m_lock);
    if (!m_bPooled) return m_outstanding.GetNext(pos);
    CLIB_VERIFY(clibIsValidAddress(pos));
    if (pos == nullptr) return nullptr;
    std::size_t at = 0;
    if (pos == kWalkStart) {
      if (m_walk.empty()) BuildWalk();
    } else {
      at = reinterpret_cast<std::uintptr_t>(pos);
    }
    // A walk that an Alloc or Free has overtaken ends here.
    if (at >= m_walk.size()) {
      pos = nullptr;
      return nullptr;
    }
    pos = at + 1 < m_walk.size() ? reinterpret_cast<CLIBPOS>(at + 1) : nullptr;
    return m_walk[at];
  }

 private:
  // Every page (of the block size rounded up to a power of two) that a block
  // touches names the block; a block touches at most two.
  struct PageEntry {
    std::uintptr_t page = 0;
    BYTE* base = nullptr;
    std::uint32_t block = kNoBlock;
  };

  static int RaisedMaximum(int maximum, UINT perBlock) {
    if (maximum <= 0) return maximum;
    const long long raised = (static_cast<long long>(maximum) + perBlock - 1) / perBlock * perBlock;
    return raised > INT_MAX ? INT_MAX : static_cast<int>(raised);
  }

  static unsigned PageShift(std::size_t bytes) {
    unsigned shift = 0;
    while (shift < 63 && (std::size_t{1} << shift) < bytes) ++shift;
    return shift;
  }

  // Blocks made one after another lie close together and are mostly freed
  // in that order too, so runs of 16 neighbouring pages keep neighbouring
  // entries; the runs themselves are spread, so that pages of regions far
  // apart (another thread's arena) do not pile up on the same entries.
  static std::size_t PageHash(std::uintptr_t page) {
    const std::uint64_t run = static_cast<std::uint64_t>(page) >> 4;
    return static_cast<std::size_t>((((run * 0x9E3779B97F4A7C15ull) >> 20) << 4) | (page & 15));
  }

  bool AtMaximum() const { return m_nMaxCount > 0 && m_nUsed >= m_nMaxCount; }

  Slot* Slots(BYTE* base) const { return reinterpret_cast<Slot*>(base + m_nSlotOffset); }

  // The block and index of a pooled element; false for an address that is
  // not the start of one of this heap's elements.
  bool Find(const void* element, BYTE*& base, std::uint32_t& block, std::uint32_t& index) {
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(element);
    // Elements are mostly freed a block's worth after another.
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(m_pLastBase);
    if (m_pLastBase == nullptr || address < last || address - last >= m_nBlockBytes) {
      if (!FindBlock(address)) return false;
    }
    const std::size_t offset = address - reinterpret_cast<std::uintptr_t>(m_pLastBase);
    if (offset % m_nElementSize != 0) return false;
    base = m_pLastBase;
    block = m_nLastBlock;
    index = static_cast<std::uint32_t>(offset / m_nElementSize);
    return true;
  }

  // Makes the block that holds address the last one found; false when none.
  bool FindBlock(std::uintptr_t address) {
    if (m_pages.empty()) return false;
    const std::uintptr_t page = address >> m_nPageShift;
    const std::size_t mask = m_pages.size() - 1;
    for (std::size_t at = PageHash(page) & mask;; at = (at + 1) & mask) {
      const PageEntry& entry = m_pages[at];
      if (entry.block == kNoBlock) return false;
      if (entry.page != page) continue;
      const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(entry.base);
      if (address < base || address - base >= m_nBlockBytes) continue;
      m_pLastBase = entry.base;
      m_nLastBlock = entry.block;
      return true;
    }
  }

  // Room for more page entries with the table at most half full.
  bool EnsurePageRoom(std::size_t more) {
    if ((m_nPageEntries + more) * 2 <= m_pages.size()) return true;
    std::size_t size = m_pages.empty() ? 64 : m_pages.size();
    while ((m_nPageEntries + more) * 2 > size) size *= 2;
    std::vector<PageEntry> larger;
    if (!TryResize(larger, size)) return false;
    larger.swap(m_pages);
    m_nPageEntries = 0;
    for (const PageEntry& e : larger) {
      if (e.block != kNoBlock) PlacePage(e);
    }
    return true;
  }

  template <class V>
  static bool TryResize(V& v, std::size_t n) {
    try {
      v.resize(n);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  void PlacePage(const PageEntry& e) {
    const std::size_t mask = m_pages.size() - 1;
    std::size_t at = PageHash(e.page) & mask;
    while (m_pages[at].block != kNoBlock) at = (at + 1) & mask;
    m_pages[at] = e;
    ++m_nPageEntries;
  }

  // One more block, its elements appended to the free list in address order.
  bool AddBlock() {
    const bool fits = m_nBlockBytes / m_nElementSize == m_nPerBlock && m_nAllocBytes > m_nBlockBytes &&
                      m_blocks.size() < kNoBlock;
    BYTE* pBlock = fits ? static_cast<BYTE*>(std::malloc(m_nAllocBytes)) : nullptr;
    CLIB_VERIFY(pBlock!=NULL);  // the report quotes this text
    if (pBlock == nullptr) return false;
    const std::uint32_t number = static_cast<std::uint32_t>(m_blocks.size());
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(pBlock) >> m_nPageShift;
    const std::uintptr_t last = (reinterpret_cast<std::uintptr_t>(pBlock) + m_nBlockBytes - 1) >> m_nPageShift;
    // Room first, so that nothing below can fail half way.
    if (!EnsurePageRoom(last - first + 1) || !TryResize(m_blocks, m_blocks.size() + 1)) {
      std::free(pBlock);
      return false;
    }
    m_blocks.back() = pBlock;
    for (std::uintptr_t page = first; page <= last; ++page) PlacePage(PageEntry{page, pBlock, number});

    Slot* slots = Slots(pBlock);
    for (UINT i = 0; i + 1 < m_nPerBlock; ++i) slots[i] = MakeRef(number, i + 1);
    slots[m_nPerBlock - 1] = kNoSlot;
    const Slot head = MakeRef(number, 0);
    if (m_pFreeTailLink == nullptr) {
      m_freeHead = head;
    } else {
      *m_pFreeTailLink = head;
    }
    m_pFreeTailLink = &slots[m_nPerBlock - 1];
    m_nFree += static_cast<int>(m_nPerBlock);
    return true;
  }

  // The snapshot a walk reads stays until the next Alloc or Free, so that
  // walks side by side see the same order.
  void DropWalk() {
    if (m_walk.capacity() != 0) std::vector<void*>().swap(m_walk);
  }

  void BuildWalk() const {
    struct Entry {
      std::uint32_t bucket;
      std::uint64_t seq;
      void* element;
    };
    std::vector<Entry> entries;
    if (!TryResize(entries, static_cast<std::size_t>(m_nUsed)) || !TryResize(m_walk, static_cast<std::size_t>(m_nUsed))) {
      m_walk.clear();
      return;
    }
    entries.clear();
    const std::uintptr_t mask = m_nWalkBuckets - 1;
    for (BYTE* base : m_blocks) {
      const Slot* slots = Slots(base);
      for (UINT i = 0; i < m_nPerBlock; ++i) {
        if (!IsOut(slots[i])) continue;
        void* e = base + std::size_t{i} * m_nElementSize;
        entries.push_back(
            Entry{static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(e) >> 4) & mask), slots[i], e});
      }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
      return x.bucket != y.bucket ? x.bucket < y.bucket : x.seq > y.seq;
    });
    m_walk.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) m_walk[i] = entries[i].element;
  }

  mutable CRITICAL_SECTION m_lock;
  char m_szName[kNameBytes];
  const int m_nUserTag;
  const UINT m_nPerBlock;
  const UINT m_nElementSize;
  const int m_nMaxCount;
  const BOOL m_bPooled;
  // A pooled block's allocation: the elements, then a slot per element.
  const std::size_t m_nBlockBytes;
  const unsigned m_nPageShift;
  const std::size_t m_nSlotOffset;
  const std::size_t m_nAllocBytes;
  // Guarded by m_lock:
  int m_nUsed = 0;
  int m_nFree = 0;
  std::vector<BYTE*> m_blocks;     // pooled: in allocation order
  std::vector<PageEntry> m_pages;  // open addressing, a power of two in size
  std::size_t m_nPageEntries = 0;
  BYTE* m_pLastBase = nullptr;  // the block Find found last
  std::uint32_t m_nLastBlock = 0;
  Slot m_freeHead = kNoSlot;  // the free list: first in, first out
  Slot* m_pFreeTailLink = nullptr;
  std::uint64_t m_nSeq = 0;
  UINT m_nWalkBuckets = CClibPtrSet::kInitialBuckets;
  mutable std::vector<void*> m_walk;  // the outstanding elements in walk order, once a walk began
  CClibPtrSet m_outstanding;          // unpooled: the elements handed out
};

}  // namespace

CClibHeap* clibCreateHeap(const char* name, int userTag, int initialBlocks, UINT elementsPerBlock,
                          UINT elementSize, int maxElements, BOOL pooled, CClibMemBudget*) {
  CLIB_VERIFY(elementsPerBlock > 0 && elementSize > 0);
  if (elementsPerBlock == 0 || elementSize == 0) return nullptr;
  return new CClibHeapImpl(name, userTag, initialBlocks, elementsPerBlock, elementSize, maxElements, pooled);
}

void clibDestroyHeap(CClibHeap* heap) { delete heap; }
