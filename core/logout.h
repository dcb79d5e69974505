// Logout and the end of a login period.
#pragma once

struct ClientInfo;

// Frees everything the record owns but not the record itself.
void ReleaseAccountRecord(ClientInfo* rec);
