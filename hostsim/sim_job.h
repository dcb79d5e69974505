// SimJob: the simulated host's request object (IKrJob). Built and read by
// one thread at a time; the answer is written once, by whichever thread
// delivers it, under the job's lock, and Wait reads it under that lock.
// Reference counted: the creator's reference, plus the host's own while
// the answer is outstanding and while its answer entry is unclaimed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "host/kr_job.h"
#include "hostsim/answer.h"

namespace hostsim {

class SimClient;
class SimRequestHub;

class SimJob final : public IKrJob {
 public:
  SimJob(SimRequestHub& hub, SimClient* client);

  void SetFunction(WORD function) override;
  BOOL SetFieldText(int field, const char* text, int reserved) override;
  BOOL SetFieldInt(int field, int value) override;
  BOOL SetFieldDword(int field, DWORD value) override;
  BOOL SetFieldDouble(int field, float value, int decimals) override;
  void SetOption5(int value) override;
  DWORD GetSerial() override;
  DWORD Send(HWND window, UINT message, DWORD tag, DWORD serial) override;
  int Wait(int reserved1, int reserved2) override;
  BOOL Start() override;
  IKrJob* AddRef() override;
  IKrJob* GetJobId() override;
  ULONG Release() override;
  WORD GetFunction() override;
  // The answer's code; before it, 0 once sent (the send's own code), -1
  // before the send.
  int GetReturnCode() override;
  const char* GetErrorText() override;
  int GetErrorCode() override;
  int GetRowCount() override;
  BOOL MoveFirst() override;
  BOOL MoveNext() override;
  BOOL MoveTo(int row) override;
  BOOL GetFieldValue(int field, char* buffer, int size, int reserved) override;
  BOOL GetRowText(int column, char* buffer, int size, int reserved) override;
  int GetColumnCount() override;
  BOOL GetColumnInfo(int column, WORD* fieldId, BYTE* type, BYTE* flag, int reserved, BYTE* hidden,
                     const char** name) override;
  BOOL GetRequestText(int field, char* buffer, int size, const char* def) override;
  IKrUser* GetUser() override;
  IKrClient* GetClient() override;

  // ---- the host's side ----
  SimClient* Client() const { return client_; }
  SimRow Fields() const;
  bool MarkSent();  // false when already sent
  void SetAnswer(SimAnswer answer);  // readable at once (answered listeners)
  void MarkAnswered();               // then Wait turns 0
  bool Answered() const;
  int References() const { return refs_.load(); }

 private:
  ~SimJob() = default;

  SimRequestHub& hub_;
  SimClient* client_;
  std::atomic<int> refs_{1};
  DWORD serial_;
  mutable std::mutex mu_;
  // Guarded by mu_.
  WORD function_ = 0;
  int option5_ = 0;
  SimRow fields_;
  bool sent_ = false;
  bool hasAnswer_ = false;
  bool answered_ = false;
  SimAnswer answer_;
  int cursor_ = -1;  // -1: before the first row
};

// Copies text into buffer as the host does: at most size - 1 bytes, never a
// split UTF-8 character, always terminated (size > 0).
void CopyOut(const std::string& text, char* buffer, int size);
// The field's text, or def (FALSE) when the row has none.
BOOL CopyFieldOut(const SimRow& row, int field, char* buffer, int size, const char* def);

}  // namespace hostsim
