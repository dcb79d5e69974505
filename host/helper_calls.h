// Typed calls of the named helpers over IHelper's word-sized slots, so that
// callers never cast at the call site. Each names the helper it is for; the
// helper itself decides what the words mean (the host's, or another add-in's).
#pragma once

#include "host/helper.h"
#include "host/helper_records.h"

class IKrClient;

namespace host {

inline INT_PTR AsWord(const void* p) { return reinterpret_cast<INT_PTR>(p); }

// Numbered service (the module's "DorvaGN.FN<n>" objects and other add-ins').
inline BOOL ProviderIo(IHelper* h, const void* in, int inLen, void* out, int* outLen, int flag = 0) {
  return static_cast<BOOL>(h->CallService(AsWord(in), inLen, AsWord(out), AsWord(outLen), flag));
}

// "KrVipHelper": group names (null buffer → -1 and count; else the index to
// select), group members, change notices, display names, code list.
inline int VipGetGroupNames(IHelper* h, char* entries50, int* count) {
  return static_cast<int>(h->CallService(AsWord(entries50), AsWord(count), 0, 0, 0));
}
inline int VipGetGroupMembers(IHelper* h, const char* group, void* members136, int* count) {
  return static_cast<int>(h->CallService26(AsWord(group), AsWord(members136), AsWord(count), 0, 0));
}
inline void VipRegisterGroupNotice(IHelper* h, HWND window, UINT message) {
  h->CallService27(AsWord(window), static_cast<INT_PTR>(message), 0, 0, 0);
}
inline void VipAccountNotice28(IHelper* h, int kind, const char* account) {
  h->CallService28(kind, AsWord(account), 0, 0, 0);
}
inline BOOL VipGetClientDisplayName(IHelper* h, IKrClient* client, char* buffer) {
  return static_cast<BOOL>(h->CallService29(AsWord(client), AsWord(buffer), 0, 0, 0));
}
inline BOOL VipGetAccountDisplayName(IHelper* h, int kind, const char* accountId, char* buffer100) {
  return static_cast<BOOL>(h->CallService30(kind, AsWord(accountId), AsWord(buffer100), 0, 0));
}
inline int VipGetAccountHotKey(IHelper* h, int kind, const char* accountId) {
  return static_cast<int>(h->CallService31(kind, AsWord(accountId), 0, 0, 0));
}
inline void VipAccountNotice34(IHelper* h, int kind, const char* account) {
  h->CallService34(kind, AsWord(account), 0, 0, 0);
}
inline void VipGetCodeList(IHelper* h, char* buffer1024, int capacity, int* count) {
  h->CallService35(AsWord(buffer1024), capacity, AsWord(count), 0, 0);
}

// "KrPolicyHelper": two account notices and the code list.
inline void PolicyNotice(IHelper* h, int kind, const char* account) {
  h->CallService(kind, AsWord(account), 0, 0, 0);
}
inline void PolicyNotice26(IHelper* h, int kind, const char* account) {
  h->CallService26(kind, AsWord(account), 0, 0, 0);
}
inline void PolicyGetCodeList(IHelper* h, char* buffer1024, int capacity, int* count) {
  h->CallService27(AsWord(buffer1024), capacity, AsWord(count), 0, 0);
}

// "KrETFHelper": order notice (order number text, buy/sell flag, order record).
inline void EtfOrderNotice(IHelper* h, const char* wtbh, int bsflag, const void* wtRecord) {
  h->CallService(AsWord(wtbh), bsflag, AsWord(wtRecord), 0, 0);
}

// "KrFyxHelper" (the module's own service object as the host holds it):
// reload the preset orders (slot 27); the operation's result.
inline INT_PTR FyxReloadPresetOrders(IHelper* h) { return h->CallService27(0, 0, 0, 0, 0); }

// "PushHelper": register / withdraw the module's "KrFyxHelper" object.
inline void PushRegister(IHelper* h, IHelper* fyxHelper) { h->CallService(AsWord(fyxHelper), 0, 0, 0, 0); }
inline void PushWithdraw(IHelper* h, IHelper* fyxHelper) { h->CallService27(AsWord(fyxHelper), 0, 0, 0, 0); }

// "DorvaGN.FN17" of another add-in: history fills (null buffer → size).
inline BOOL HistoryFills(IHelper* h, const HisCjQuery* query, void* buffer, int* size) {
  return static_cast<BOOL>(
      h->CallService(AsWord(query), static_cast<INT_PTR>(sizeof(HisCjQuery)), AsWord(buffer), AsWord(size), 1));
}

}  // namespace host
