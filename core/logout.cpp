#include "core/logout.h"

#include "core/fyx_addin.h"

void CFyxAddin::OnLogout(IKrClient*) {}
void CFyxAddin::OnActiveAccountChanged(IKrClient*) {}
void CFyxAddin::ReleaseHostCommObjects(ClientInfo*) {}
int CFyxAddin::CollectClients(ClientInfo**, std::vector<std::string>& keys) {
  keys.clear();
  return 0;
}
void ReleaseAccountRecord(ClientInfo*) {}
