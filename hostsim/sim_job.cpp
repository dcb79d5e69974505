#include "hostsim/sim_job.h"

#include "platform/text/format.h"

#include <cstdio>
#include <cstring>

#include "hostsim/request_hub.h"
#include "hostsim/sim_client.h"

namespace hostsim {

void CopyOut(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  // Back off to the start of a UTF-8 character.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

BOOL CopyFieldOut(const SimRow& row, int field, char* buffer, int size, const char* def) {
  auto it = row.find(field);
  if (it == row.end()) {
    CopyOut(def ? def : "", buffer, size);
    return FALSE;
  }
  CopyOut(it->second, buffer, size);
  return TRUE;
}

SimJob::SimJob(SimRequestHub& hub, SimClient* client) : hub_(hub), client_(client), serial_(hub.NextSerial()) {}

void SimJob::SetFunction(WORD function) {
  std::lock_guard lk(mu_);
  function_ = function;
}

BOOL SimJob::SetFieldText(int field, const char* text, int) {
  std::lock_guard lk(mu_);
  fields_[field] = text ? text : "";
  return TRUE;
}

BOOL SimJob::SetFieldInt(int field, int value) { return SetFieldText(field, std::to_string(value).c_str(), 0); }

BOOL SimJob::SetFieldDword(int field, DWORD value) {
  return SetFieldText(field, std::to_string(value).c_str(), 0);
}

// The text the module's own Format makes (ties rounded away from zero, as
// the host's runtime does), not the C library's.
BOOL SimJob::SetFieldDouble(int field, float value, int decimals) {
  const std::string text = Format(Format("%%.%df", decimals < 0 ? 0 : decimals), static_cast<double>(value));
  return SetFieldText(field, text.c_str(), 0);
}

void SimJob::SetOption5(int value) {
  std::lock_guard lk(mu_);
  option5_ = value;
}

DWORD SimJob::GetSerial() { return serial_; }

DWORD SimJob::Send(HWND window, UINT message, DWORD tag, DWORD) { return hub_.Send(this, window, message, tag); }

int SimJob::Wait(int, int) {
  if (Answered()) return 0;
  hub_.DeliverDueFor(this);
  return Answered() ? 0 : 1;
}

BOOL SimJob::Start() {
  std::lock_guard lk(mu_);
  sent_ = true;
  hasAnswer_ = true;
  answered_ = true;
  return TRUE;
}

IKrJob* SimJob::AddRef() {
  refs_.fetch_add(1);
  return this;
}

IKrJob* SimJob::GetJobId() { return AddRef(); }

ULONG SimJob::Release() {
  int left = refs_.fetch_sub(1) - 1;
  if (left == 0) delete this;
  return static_cast<ULONG>(left < 0 ? 0 : left);
}

WORD SimJob::GetFunction() {
  std::lock_guard lk(mu_);
  return function_;
}

int SimJob::GetReturnCode() {
  std::lock_guard lk(mu_);
  // Until the answer comes, a sent request reads as the host's send did:
  // it went out (0); a refusal before it left is answered at once.
  if (hasAnswer_) return answer_.returnCode;
  return sent_ ? 0 : -1;
}

const char* SimJob::GetErrorText() {
  std::lock_guard lk(mu_);
  return answer_.errorText.c_str();
}

int SimJob::GetErrorCode() {
  std::lock_guard lk(mu_);
  return answer_.errorCode;
}

int SimJob::GetRowCount() {
  std::lock_guard lk(mu_);
  return static_cast<int>(answer_.rows.size());
}

BOOL SimJob::MoveFirst() {
  std::lock_guard lk(mu_);
  cursor_ = -1;
  return TRUE;
}

BOOL SimJob::MoveNext() {
  std::lock_guard lk(mu_);
  int rows = static_cast<int>(answer_.rows.size());
  if (cursor_ + 1 >= rows) {
    cursor_ = rows;  // past the end: no row is current
    return FALSE;
  }
  ++cursor_;
  return TRUE;
}

BOOL SimJob::MoveTo(int row) {
  std::lock_guard lk(mu_);
  if (row < 0 || row >= static_cast<int>(answer_.rows.size())) return FALSE;
  cursor_ = row;
  return TRUE;
}

BOOL SimJob::GetFieldValue(int field, char* buffer, int size, int) {
  std::lock_guard lk(mu_);
  CopyOut("", buffer, size);
  if (cursor_ < 0 || cursor_ >= static_cast<int>(answer_.rows.size())) return FALSE;
  const SimRow& row = answer_.rows[cursor_];
  auto it = row.find(field);
  if (it == row.end()) return FALSE;
  CopyOut(it->second, buffer, size);
  return TRUE;
}

BOOL SimJob::GetRowText(int column, char* buffer, int size, int) {
  WORD field;
  {
    std::lock_guard lk(mu_);
    const auto& cols = AnswerColumns(function_);
    if (column < 0 || column >= static_cast<int>(cols.size())) {
      CopyOut("", buffer, size);
      return FALSE;
    }
    field = cols[column].field;
  }
  return GetFieldValue(field, buffer, size, 0);
}

int SimJob::GetColumnCount() {
  std::lock_guard lk(mu_);
  return static_cast<int>(AnswerColumns(function_).size());
}

BOOL SimJob::GetColumnInfo(int column, WORD* fieldId, BYTE* type, BYTE* flag, int, BYTE* hidden,
                           const char** name) {
  std::lock_guard lk(mu_);
  const auto& cols = AnswerColumns(function_);
  if (column < 0 || column >= static_cast<int>(cols.size())) return FALSE;
  const SimColumn& c = cols[column];
  if (fieldId) *fieldId = c.field;
  if (type) *type = c.type;
  if (flag) *flag = 0;
  if (hidden) *hidden = c.hidden ? 1 : 0;
  if (name) *name = c.name;
  return TRUE;
}

BOOL SimJob::GetRequestText(int field, char* buffer, int size, const char* def) {
  std::lock_guard lk(mu_);
  return CopyFieldOut(fields_, field, buffer, size, def);
}

IKrUser* SimJob::GetUser() { return client_ ? client_->GetUser() : nullptr; }

IKrClient* SimJob::GetClient() { return client_; }

SimRow SimJob::Fields() const {
  std::lock_guard lk(mu_);
  return fields_;
}

bool SimJob::MarkSent() {
  std::lock_guard lk(mu_);
  if (sent_) return false;
  sent_ = true;
  return true;
}

void SimJob::SetAnswer(SimAnswer answer) {
  std::lock_guard lk(mu_);
  answer_ = std::move(answer);
  hasAnswer_ = true;
  cursor_ = -1;
}

void SimJob::MarkAnswered() {
  std::lock_guard lk(mu_);
  answered_ = true;
}

bool SimJob::Answered() const {
  std::lock_guard lk(mu_);
  return answered_;
}

}  // namespace hostsim
