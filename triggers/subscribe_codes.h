// The quote subscription list: the codes of the armed preset orders, the
// rules and the paired orders of every logged-in account, with the codes the
// host's helpers list, handed to the host so that their quotes are kept.
#pragma once

// Always 0.
int CollectSubscribeCodes();
