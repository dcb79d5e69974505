// Fee rates of an account from the host's fee settings.
#pragma once

struct ClientInfo;
class IAddinPort;

void LoadFeeSettings(IAddinPort* port, ClientInfo* rec);
