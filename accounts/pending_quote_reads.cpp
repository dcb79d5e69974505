// Placeholder until the quote reads are built.
#include "accounts/quote_reads.h"

void GetQuoteSnapshot(ClientInfo*, int, const char*, double* last, BOOL, int, double*, BOOL, int, double*, int,
                      long long, int) {
  *last = -1.0;
}
void GetQuotePrices(ClientInfo*, int, const char*, double* last, double*, double*) { *last = -1.0; }
BOOL HasNewVolume(ClientInfo*, int, const char*, ULONG) { return FALSE; }
ULONG GetPanelQuote(ClientInfo*, int, const char*) { return 0; }
BOOL IsCodeInAccountIndex(ClientInfo*, const char*) { return FALSE; }
