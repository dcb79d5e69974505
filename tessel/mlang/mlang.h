// String tables: every user-visible text of the module by its 16-bit id.
//
// A CMLangTable reads texts lazily from the string table of its current
// resource module (its own module, another module it is switched to, or a
// resource library it loaded) and keeps each text it has read in a text
// buffer of a fixed size, with an id cache in front. The buffer's size and use
// are counted in bytes of the code page 936 form (a text takes its 936 length
// plus a terminator); the texts themselves are kept as UTF-8. Once the buffer
// is used up, every id not yet cached reads as the empty text until the
// module is switched (SetModule, LoadResourceDll), which empties buffer and
// cache.
//
// A returned text lives in the table's buffer (or is the library's empty
// text): use it at once or copy it; it stays valid until the table's module
// changes or the table is initialised again.
//
// One table is the process's current table (SetCurrentStringTable). Lookups
// (GetString, GetResString) may come from any thread: each table serialises
// them with its own lock. Init, SetModule and LoadResourceDll are also
// serialised, but invalidate the texts other threads may hold, so the add-in
// core calls them only at start, at shutdown and when the host switches its
// resource module.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"
#include "platform/kernel/sync.h"

class CMLangTable {
 public:
  CMLangTable();
  virtual ~CMLangTable();
  CMLangTable(const CMLangTable&) = delete;
  CMLangTable& operator=(const CMLangTable&) = delete;

  // Own and current module = module; an empty cache and a zero-filled buffer
  // of bufferSize (936) bytes. A null name gives an empty name.
  void Init(HMODULE module, const char* name, int bufferSize);
  // Reads texts from module from now on (null = the own module); empties the
  // cache and the buffer. A loaded resource library that is not the new
  // module is unloaded.
  void SetModule(HMODULE module);
  // Unloads any resource library; with a path, loads that library and reads
  // texts from it (from the own module when loading fails). Empties the cache
  // and the buffer.
  void LoadResourceDll(const char* path);
  // The text of entry id (low 16 bits); the empty text when the module lacks
  // the entry or the buffer is used up.
  const char* GetString(UINT id);

  const char* GetName() const { return name_.c_str(); }
  HMODULE GetCurrentModule() const;
  const char* GetResourceDllPath() const;

 private:
  void EmptyTextsLocked();

  mutable CCriticalSection lock_;
  HMODULE own_module_ = nullptr;
  std::string name_ = "noname";
  HMODULE cur_module_ = nullptr;
  std::string res_path_;
  HMODULE res_library_ = nullptr;
  std::unordered_map<WORD, const char*> cache_;  // id -> text in buffer_
  // UTF-8 texts back to back; 4 bytes for each 936 byte of capacity, since no
  // character takes more than four times its 936 width in UTF-8.
  std::vector<char> buffer_;
  std::size_t buffer_pos_ = 0;  // UTF-8 bytes taken
  int capacity_ = 0;            // 936 bytes
  int used_ = 0;                // 936 bytes taken
};

// Makes table the current table (null: none). A table that was current first
// releases its resource library; a non-null table is initialised with module,
// name (null or empty: "noname") and bufferSize.
void SetCurrentStringTable(CMLangTable* table, HMODULE module, const char* name, int bufferSize);
CMLangTable* GetCurrentStringTable();
// SetModule(module) on table, or on the current table when table is null.
void SetStringTableModule(CMLangTable* table, HMODULE module);
// The text of id from table, or from the current table when table is null;
// the empty text when there is neither.
const char* GetResString(CMLangTable* table, UINT id);
