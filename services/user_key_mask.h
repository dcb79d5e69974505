// The one rule for showing a user key in a log or trace: the last four
// characters stay, the rest become '*' (a key of four characters or fewer is
// all '*'). The key and the account id together are enough to trade, so no
// log holds the key in the clear. Pure; any thread.
#pragma once

#include <string>
#include <string_view>

std::string MaskUserKey(std::string_view key);
