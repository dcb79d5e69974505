// Placeholder until the list maintenance is built.
#include "triggers/record_removal.h"

int RemoveYmdRecord(ClientInfo*, YmdInfo**) { return 0; }
int RemoveZyzsRecord(ClientInfo*, ZyzsInfo**) { return 0; }
