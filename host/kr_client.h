// IKrClient: the host's trading client of one account; IKrUser: the host
// user (login) it belongs to. Both are reference counted: GetClient,
// GetActiveClient, GetCurrentUser and IKrUser::Acquire give owned references
// that the caller releases; IKrClient::GetUser and IKrJob::GetUser/GetClient
// are borrowed. The same account always yields the same client pointer.
// Any thread may call them.
#pragma once

#include "platform/base/types.h"

class IKrJob;
class IXMLProfile;
class IKrClient;

class IKrUser {
 public:
  virtual IKrUser* Acquire() = 0;  // returns the owned pointer to use and release
  virtual ULONG Release() = 0;
  // Account kind (QSID); also met as GetUserType / GetUserKind.
  virtual int GetAccountKind() = 0;
  virtual const char* GetUserId() = 0;
  virtual const char* GetUserKey() = 0;
  virtual int GetSingleAccountFlag(int reserved1, int reserved2) = 0;
  // (0, 0) → count; (table, max) → fills up to max owned client references.
  virtual int GetClients(IKrClient** table, int max) = 0;
  virtual BOOL GetFieldText(int field, char* buffer, int size, const char* def) = 0;
  // Low byte = user status (also met as GetUserState).
  virtual DWORD GetMarketFlags() = 0;
  virtual IXMLProfile* GetUserProfile() = 0;
  virtual BOOL SaveUserProfile(int commit) = 0;
  // Unknown codes leave the outputs untouched and return FALSE.
  virtual BOOL LookupStock(const char* code, BYTE* marketClass, SHORT* decimals, BYTE* spare,
                           signed char* unitKind) = 0;
  // 16-bit security type of a code.
  virtual WORD LookupStock(const char* code) = 0;
  virtual BOOL CheckTradePassword(const char* password) = 0;
  virtual IKrJob* Login() = 0;  // owned login job; Start, then Wait
  virtual BOOL Logout() = 0;

 protected:
  ~IKrUser() = default;
};

class IKrClient {
 public:
  virtual IKrClient* Acquire() = 0;
  virtual ULONG Release() = 0;
  virtual IKrJob* CreateJob(int reserved1, int reserved2) = 0;  // owned, or null
  virtual const char* GetAccountId() = 0;                      // request field 121
  virtual const char* GetAccountKey2() = 0;                    // token for GetClient
  virtual IKrUser* GetUser() = 0;                              // borrowed, never null
  virtual int GetIntParam(int param) = 0;
  virtual IXMLProfile* GetLoginInfo() = 0;

 protected:
  ~IKrClient() = default;
};

namespace host {
// IKrClient::GetIntParam numbers.
inline constexpr int kParamCreditAccount = 281;
inline constexpr int kParamExtendedAnswers = 500;
inline constexpr int kParam1216 = 1216;
inline constexpr int kParam1221 = 1221;
inline constexpr int kParam1222 = 1222;
inline constexpr int kParamKind36Switch = 1224;

// IKrUser::GetFieldText numbers.
inline constexpr int kUserFieldAllAccountsMode = 7015;
inline constexpr int kUserFieldUserMode = 7024;
}  // namespace host
