// IKrJob: one host request (a numbered function with numbered fields) and,
// once answered, its answer (return code, error, columns and rows).
//
// Life: IKrClient::CreateJob gives an owned job; fields and the function are
// set, then Send. Without a window the caller polls Wait(0, 0) (non-zero while
// outstanding); with one the host posts the message given to Send once, with
// wParam = the answer handle and lParam = the tag. The caller may Release
// right after Send: the host keeps its own reference until the answer is
// claimed with IAddinPort::GetAnswerJob.
//
// Row cursor: after MoveFirst no row is current; the first MoveNext makes row
// 0 current; MoveNext past the last row returns 0; MoveTo(k) makes row k
// current. GetRowCount ignores the cursor. Column definitions are known as
// soon as the function is set, before sending.
//
// Threads: any thread may build, send and read a job, one thread at a time.
// Texts are UTF-8; buffers receive at most size - 1 bytes and a terminator,
// never a split character.
#pragma once

#include "platform/base/types.h"

class IKrUser;
class IKrClient;

class IKrJob {
 public:
  virtual void SetFunction(WORD function) = 0;
  virtual BOOL SetFieldText(int field, const char* text, int reserved) = 0;
  virtual BOOL SetFieldInt(int field, int value) = 0;
  virtual BOOL SetFieldDword(int field, DWORD value) = 0;
  // The value is kept as text with `decimals` places.
  virtual BOOL SetFieldDouble(int field, float value, int decimals) = 0;
  virtual void SetOption5(int value) = 0;
  virtual DWORD GetSerial() = 0;
  // Returns the handle for IAddinPort::GetAnswerJob (0 = not sent).
  virtual DWORD Send(HWND window, UINT message, DWORD tag, DWORD serial) = 0;
  virtual int Wait(int reserved1, int reserved2) = 0;
  virtual BOOL Start() = 0;  // login jobs only
  virtual IKrJob* AddRef() = 0;
  // A further owned reference to the same request.
  virtual IKrJob* GetJobId() = 0;
  virtual ULONG Release() = 0;
  virtual WORD GetFunction() = 0;
  virtual int GetReturnCode() = 0;
  virtual const char* GetErrorText() = 0;
  virtual int GetErrorCode() = 0;
  virtual int GetRowCount() = 0;
  virtual BOOL MoveFirst() = 0;
  virtual BOOL MoveNext() = 0;
  virtual BOOL MoveTo(int row) = 0;
  virtual BOOL GetFieldValue(int field, char* buffer, int size, int reserved) = 0;
  virtual BOOL GetRowText(int column, char* buffer, int size, int reserved) = 0;
  virtual int GetColumnCount() = 0;
  // Null outputs are allowed. `name` receives a text owned by the host.
  virtual BOOL GetColumnInfo(int column, WORD* fieldId, BYTE* type, BYTE* flag, int reserved,
                             BYTE* hidden, const char** name) = 0;
  // The request field as sent (listener stamps included), else `def`.
  virtual BOOL GetRequestText(int field, char* buffer, int size, const char* def) = 0;
  virtual IKrUser* GetUser() = 0;      // borrowed
  virtual IKrClient* GetClient() = 0;  // borrowed

 protected:
  ~IKrJob() = default;
};

namespace host {
// Column types of GetColumnInfo, named by how a list sorts the column:
// 1, 10 and 11 as text, 5, 6 and 7 as decimals, every other type (0 among
// them) as whole numbers.
inline constexpr BYTE kColumnWhole = 0;
inline constexpr BYTE kColumnText = 1;
inline constexpr BYTE kColumnText10 = 10;
inline constexpr BYTE kColumnText11 = 11;
inline constexpr BYTE kColumnFloat = 5;
inline constexpr BYTE kColumnDouble = 6;
inline constexpr BYTE kColumnMoney = 7;
}  // namespace host
