// CClibHeap: a named heap of fixed-size elements, the store under the XML
// tree's nodes and strings.
//
// Pooled heaps take memory a block (elements per block × element size) at a
// time, hand elements out from a free list (first in, first out: a freed
// element goes to the back) and never give a block back before the heap is
// destroyed; only when the free list is empty does a new block come, and
// only while the elements in use are below the maximum. Unpooled heaps make
// every element its own allocation. A positive maximum is raised at creation
// to the next multiple of the elements per block; 0 or less means no limit.
//
// The heap keeps track of every element handed out; the walk
// GetFirstOutstanding/GetNextOutstanding visits them in the order of an
// address set (clib_ptr_set.h) that saw the same allocations and releases.
// Freeing an address that is not outstanding (a second free, a foreign
// pointer) fails a check and changes nothing.
//
// Destroying a heap releases every block, and every element of an unpooled
// heap still outstanding: elements still in use become invalid with it.
//
// Threads: any thread may use a heap; each heap serialises its operations
// with its own critical section (recursive; no other lock is taken inside
// it). The memory budget of the design is not used in this system: heaps
// behave as heaps without one, whatever is passed.
#pragma once

#include "platform/base/types.h"
#include "tessel/collection/clibtempl.h"

class CClibMemBudget;

class CClibHeap {
 public:
  virtual const char* GetName() const = 0;
  virtual int GetUserTag() const = 0;
  // A new element, or null when the maximum is reached or memory runs out.
  virtual void* Alloc() = 0;
  // Returns an element; nothing for null.
  virtual void Free(void* element) = 0;
  // The raw bytes of every block, in block order, into the file (created or
  // emptied); nothing when it cannot be opened.
  virtual void DumpToFile(const char* fileName) = 0;
  virtual int GetBlockCount() const = 0;
  virtual UINT GetElementSize() const = 0;
  // Blocks × elements per block.
  virtual int GetCapacity() const = 0;
  virtual int GetUsedCount() const = 0;
  virtual int GetFreeCount() const = 0;
  virtual int GetMaxCount() const = 0;
  // The start position (the value -1) while elements are outstanding, else
  // null. The walk is valid while no element is allocated or freed.
  virtual CLIBPOS GetFirstOutstanding() const = 0;
  // The outstanding element at pos; pos moves on, to null after the last.
  virtual void* GetNextOutstanding(CLIBPOS& pos) const = 0;
  virtual ~CClibHeap() = default;
};

// A new heap; the name is cut to 63 bytes. Null (after a check message) when
// elements per block or the element size is 0. The XML tree's heaps are
// created with (name, 0, 1, 128, element size, 0, TRUE, nullptr).
CClibHeap* clibCreateHeap(const char* name, int userTag, int initialBlocks, UINT elementsPerBlock,
                          UINT elementSize, int maxElements, BOOL pooled, CClibMemBudget* budget);

// Destroys the heap; nothing for null.
void clibDestroyHeap(CClibHeap* heap);
