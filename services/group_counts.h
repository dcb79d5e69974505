// The host's group helper ("KrVipHelper") answers a count first and then
// fills a buffer of that many entries: a count is taken only when it is
// one the helper's answer can hold, so a damaged or hostile helper cannot
// make the caller overflow `count + 1` or ask for gigabytes.
#pragma once

inline constexpr int kMostGroupNames = 1000;     // 50-byte entries
inline constexpr int kMostGroupMembers = 10000;  // 136-byte entries

// count when it is 1..most; 0 otherwise, and a count above most is
// refused with a trace line naming `what` and the count.
int TakeGroupCount(int count, int most, const char* what);
