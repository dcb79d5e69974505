// HostHelpers: the host port and the named host helpers a window or object
// of the module works with, as ten words in a fixed order. The add-in object
// carries one; so does every dialog, view, option page and service object,
// filled when it is built (attached through a port or an owner, copied from
// its creator, or filled by the feature factory) and unchanged afterwards.
//
// The record holds no references: nothing in it is ever released. A helper
// word is null when the host does not offer that helper; users test it.
//
// Threads: filled on the user-interface thread before the object is used;
// read without a lock afterwards.
#pragma once

#include "platform/base/types.h"

class IAddin;
class IAddinPort;
class IHelper;
class IKrGUIUtility;
class IKrSkinUtility;

struct HostHelpers {
  IAddinPort* pPort = nullptr;     // 0
  IKrSkinUtility* pSkin = nullptr; // 1 "KrSkinUtility"
  IKrGUIUtility* pGui = nullptr;   // 2 "KrGUIUtility"
  IHelper* pComm = nullptr;        // 3 "KrComm"
  IHelper* pGina = nullptr;        // 4 "KrGina"
  IHelper* pNote = nullptr;        // 5 "KrNoteUtility"
  IAddin* pOwner = nullptr;        // 6 the add-in object worked for
  INT_PTR nReserved = 0;           // 7
  INT_PTR nUserData = 0;           // 8 the feature entry that made the object
  HWND hParent = nullptr;          // 9 the parent the feature factory was given

  // Clears words 0 to 8; the parent word stays.
  void Clear();
  // Stores port and looks up the five named helpers through it, in word
  // order. A null port clears words 0 to 5. Words 6 to 9 stay. Returns the
  // "KrNoteUtility" helper (null when absent or without a port).
  IHelper* Attach(IAddinPort* port);
  // All ten words of other.
  void CopyFrom(const HostHelpers& other);
  // Attach with the owner's port (IAddin::GetPort); word 6 = owner, words 7
  // and 8 cleared whatever happens. Returns what Attach returns.
  IHelper* AttachFromOwner(IAddin* owner);
  // Only the port, the skin helper and the owner of other; the other helper
  // words stay null (dialogs that need no more).
  void CopyPortSkinOwner(const HostHelpers& other);

  // Offers a window message to the host first (IAddinPort::WindowProcHook,
  // result preset to 0): TRUE and *result when the host took it. FALSE
  // without a port.
  BOOL OfferToHost(HWND window, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) const;
  // Turns the host's busy state on or off through *busyFlag, once each way:
  // nothing when *busyFlag already says so. Without a port only the flag
  // changes.
  void SwitchBusy(int* busyFlag, BOOL busy) const;
  // An edit got the focus: tells the GUI helper, when there is one.
  void NoticeInputFocus() const;
};
