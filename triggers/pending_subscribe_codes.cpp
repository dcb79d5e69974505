// Placeholder until the subscription list is built.
#include "triggers/subscribe_codes.h"

int CollectSubscribeCodes() { return 0; }
