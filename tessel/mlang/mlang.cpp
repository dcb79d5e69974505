#include "tessel/mlang/mlang.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/files/library.h"
#include "platform/text/cp936.h"
#include "tessel/mlang/module_strings.h"

namespace {

constexpr std::size_t kMaxNameBytes = 259;  // 936 bytes
const char kEmptyText[] = "";

std::atomic<CMLangTable*> g_currentTable{nullptr};

}  // namespace

CMLangTable::CMLangTable() = default;

CMLangTable::~CMLangTable() {
  if (res_library_ != nullptr) FreeLibrary(res_library_);
}

void CMLangTable::Init(HMODULE module, const char* name, int bufferSize) {
  ScopedLock g(lock_);
  // A library loaded earlier would otherwise stay mapped with nobody to free it.
  if (res_library_ != nullptr) FreeLibrary(res_library_);
  res_library_ = nullptr;
  res_path_.clear();
  own_module_ = module;
  cur_module_ = module;
  name_ = name != nullptr ? Cut936(name, kMaxNameBytes) : std::string();
  capacity_ = bufferSize > 0 ? bufferSize : 0;
  buffer_.assign(static_cast<std::size_t>(capacity_) * 4, '\0');
  EmptyTextsLocked();
}

void CMLangTable::SetModule(HMODULE module) {
  ScopedLock g(lock_);
  cur_module_ = module != nullptr ? module : own_module_;
  EmptyTextsLocked();
  if (res_library_ != nullptr && res_library_ != cur_module_) {
    FreeLibrary(res_library_);
    res_library_ = nullptr;
    res_path_.clear();
  }
}

void CMLangTable::LoadResourceDll(const char* path) {
  ScopedLock g(lock_);
  res_path_.clear();
  if (res_library_ != nullptr) {
    FreeLibrary(res_library_);
    res_library_ = nullptr;
  }
  if (path != nullptr) {
    res_path_ = Cut936(path, kMaxNameBytes);
    res_library_ = LoadLibraryA(res_path_.c_str());
  }
  cur_module_ = res_library_ != nullptr ? res_library_ : own_module_;
  EmptyTextsLocked();
}

const char* CMLangTable::GetString(UINT id) {
  const WORD key = static_cast<WORD>(id & 0xFFFF);
  ScopedLock g(lock_);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second != nullptr ? it->second : kEmptyText;
  const int free936 = capacity_ - used_;
  if (free936 < 2) return kEmptyText;

  // Read the entry into the free part of the buffer, cut to what is left
  // there (the terminator takes one byte), as a string load does.
  const char* text = fyx::mlang::LoadModuleString(cur_module_, key);
  std::string cut = Cut936(text != nullptr ? text : "", static_cast<std::size_t>(free936 - 1));
  char* dst = buffer_.data() + buffer_pos_;
  std::memcpy(dst, cut.data(), cut.size());
  dst[cut.size()] = '\0';
  buffer_pos_ += cut.size() + 1;
  used_ += static_cast<int>(Len936(cut)) + 1;
  cache_.emplace(key, dst);
  return dst;
}

HMODULE CMLangTable::GetCurrentModule() const {
  ScopedLock g(lock_);
  return cur_module_;
}

const char* CMLangTable::GetResourceDllPath() const {
  ScopedLock g(lock_);
  return res_path_.c_str();
}

void CMLangTable::EmptyTextsLocked() {
  cache_.clear();
  std::fill(buffer_.begin(), buffer_.end(), '\0');
  buffer_pos_ = 0;
  used_ = 0;
}

void SetCurrentStringTable(CMLangTable* table, HMODULE module, const char* name, int bufferSize) {
  if (name == nullptr || name[0] == '\0') name = "noname";
  CMLangTable* old = g_currentTable.load();
  if (old != nullptr) old->LoadResourceDll(nullptr);
  if (table != nullptr) table->Init(module, name, bufferSize);
  g_currentTable.store(table);
}

CMLangTable* GetCurrentStringTable() { return g_currentTable.load(); }

void SetStringTableModule(CMLangTable* table, HMODULE module) {
  if (table == nullptr) table = g_currentTable.load();
  if (table != nullptr) table->SetModule(module);
}

const char* GetResString(CMLangTable* table, UINT id) {
  if (table == nullptr) table = g_currentTable.load();
  return table != nullptr ? table->GetString(id) : kEmptyText;
}
