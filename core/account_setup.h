// Account set-up at login: what the record needs before it enters the
// account registry.
#pragma once

struct ClientInfo;

// Rewrites the first n bytes of buf in place through the module's digit
// table; stops at the first byte below '0'.
void MaskDigits(char* buf, int n);
// The query function numbers of the account and the query-set flags.
void SetClientInfoDefaults(ClientInfo* rec);
