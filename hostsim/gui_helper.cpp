// The host's GUI and skin helpers (see gui_helper.h).
#include "hostsim/gui_helper.h"

#include <algorithm>
#include <cstdlib>

#include "hostsim/controls.h"
#include "platform/kernel/thread.h"
#include "platform/text/cp936.h"
#include "platform/ui/window.h"

namespace hostsim {

// ---- box policies ----

void SetBoxPolicy(fyx::ui::MessageBoxPolicy policy) { fyx::ui::SetMessageBoxPolicy(std::move(policy)); }

fyx::ui::MessageBoxPolicy AlwaysAnswer(int button) {
  return [button](const fyx::ui::MessageBoxRecord&) { return button; };
}

fyx::ui::MessageBoxPolicy AnswerInTurn(std::vector<int> buttons) {
  struct Turns {
    std::mutex mu;
    std::vector<int> buttons;  // guarded by mu
    size_t next = 0;           // guarded by mu
  };
  auto turns = std::make_shared<Turns>();
  turns->buttons = std::move(buttons);
  return [turns](const fyx::ui::MessageBoxRecord& r) {
    std::lock_guard lk(turns->mu);
    if (turns->next < turns->buttons.size()) return turns->buttons[turns->next++];
    return fyx::ui::DefaultMessageBoxAnswer(r.type);
  };
}

std::vector<fyx::ui::MessageBoxRecord> HostBoxes() {
  std::vector<fyx::ui::MessageBoxRecord> out;
  for (auto& r : fyx::ui::RecordedMessageBoxes())
    if (r.source == kBoxSourceHost || r.source == kBoxSourceHostEx) out.push_back(std::move(r));
  return out;
}

// ---- GUI helper ----

namespace {
fyx::ui::MessageBoxRecord HostRecord(const char* text, const char* caption, UINT type, HWND owner,
                                     const char* source) {
  fyx::ui::MessageBoxRecord r;
  r.thread_id = GetCurrentThreadId();
  r.owner = owner;
  r.caption = caption ? caption : "";
  r.text = text ? text : "";
  r.type = type;
  r.source = source;
  return r;
}
}  // namespace

int SimGuiHelper::MessageBox(const char* text, const char* caption, UINT type, HWND owner, int) {
  return fyx::ui::ShowRecordedBox(HostRecord(text, caption, type, owner, kBoxSourceHost));
}

int SimGuiHelper::MessageBoxEx(const char* text, const char* caption, DWORD type, HWND owner, int,
                               const char* heading) {
  {
    std::lock_guard lk(mu_);
    headings_.push_back(heading ? heading : "");
  }
  return fyx::ui::ShowRecordedBox(HostRecord(text, caption, type, owner, kBoxSourceHostEx));
}

BOOL SimGuiHelper::GetQueryOnlyMode() {
  std::lock_guard lk(mu_);
  return queryOnly_ ? TRUE : FALSE;
}

void SimGuiHelper::SetQueryOnlyMode(bool on) {
  std::lock_guard lk(mu_);
  queryOnly_ = on;
}

void SimGuiHelper::OnInputFocus() {
  FocusNotice n{GetCurrentThreadId(), GetFocus()};
  std::lock_guard lk(mu_);
  focus_.push_back(n);
}

std::vector<SimGuiHelper::FocusNotice> SimGuiHelper::FocusNotices() const {
  std::lock_guard lk(mu_);
  return focus_;
}

std::vector<std::string> SimGuiHelper::Headings() const {
  std::lock_guard lk(mu_);
  return headings_;
}

namespace {
SimGuiHelper::IniSections Lowered(const SimGuiHelper::IniSections& in) {
  SimGuiHelper::IniSections out;
  for (const auto& [section, keys] : in)
    for (const auto& [key, value] : keys) out[AsciiLower(section)][AsciiLower(key)] = value;
  return out;
}
}  // namespace

void SimGuiHelper::SetEncryptedIni(const std::string& path, const std::string& password, IniSections contents) {
  std::lock_guard lk(mu_);
  inis_[AsciiLower(path)] = {password, Lowered(contents)};
}

void* SimGuiHelper::OpenEncryptedIni(const char* path, const char* password) {
  if (!path) return nullptr;
  std::lock_guard lk(mu_);
  auto it = inis_.find(AsciiLower(path));
  if (it == inis_.end() || it->second.first != (password ? password : "")) return nullptr;
  open_.push_back(std::make_unique<OpenIni>(OpenIni{it->second.second}));
  return open_.back().get();
}

const std::string* SimGuiHelper::Find(void* ini, const char* section, const char* key) const {
  if (!ini || !section || !key) return nullptr;
  for (const auto& o : open_) {
    if (o.get() != ini) continue;
    auto s = o->contents.find(AsciiLower(section));
    if (s == o->contents.end()) return nullptr;
    auto k = s->second.find(AsciiLower(key));
    return k == s->second.end() ? nullptr : &k->second;
  }
  return nullptr;
}

int SimGuiHelper::GetIniString(const char* section, const char* key, const char* def, char* buffer, int size,
                               void* ini) {
  std::lock_guard lk(mu_);
  const std::string* v = Find(ini, section, key);
  return CopyTextOut(v ? *v : std::string(def ? def : ""), buffer, size);
}

int SimGuiHelper::GetIniInt(const char* section, const char* key, int def, void* ini) {
  std::lock_guard lk(mu_);
  const std::string* v = Find(ini, section, key);
  return v ? std::atoi(v->c_str()) : def;
}

void SimGuiHelper::CloseEncryptedIni(void* ini) {
  std::lock_guard lk(mu_);
  std::erase_if(open_, [ini](const std::unique_ptr<OpenIni>& o) { return o.get() == ini; });
}

int SimGuiHelper::OpenIniCount() const {
  std::lock_guard lk(mu_);
  return static_cast<int>(open_.size());
}

// ---- skin helper ----

BOOL SimSkinHelper::OnEraseBkgnd(HWND window, HDC) {
  std::lock_guard lk(mu_);
  calls_.push_back({true, window, 0});
  return erase_ ? TRUE : FALSE;
}

BOOL SimSkinHelper::OnCtlColor(HWND window, HDC, UINT ctlType, HBRUSH* brush) {
  std::lock_guard lk(mu_);
  calls_.push_back({false, window, ctlType});
  if (!brush_ || !brush) return FALSE;
  *brush = brush_;
  return TRUE;
}

void SimSkinHelper::SetHandled(bool erase, HBRUSH brush) {
  std::lock_guard lk(mu_);
  erase_ = erase;
  brush_ = brush;
}

std::vector<SimSkinHelper::Call> SimSkinHelper::Calls() const {
  std::lock_guard lk(mu_);
  return calls_;
}

void SimSkinHelper::ClearCalls() {
  std::lock_guard lk(mu_);
  calls_.clear();
}

}  // namespace hostsim
