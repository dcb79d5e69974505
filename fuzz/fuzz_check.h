// What a fuzz target expects of the code it drives: a failed expectation
// prints itself and aborts, so libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(expr) \
  ((expr) ? (void)0 : (std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #expr, __FILE__, __LINE__), std::abort()))
