// Comparison of two cell texts for a column kind and a sort direction.
//
// Both texts are trimmed of white space in place. Kinds: 1 32-bit signed
// integers (leading digits, 0 when none), 2 byte strings (unsigned bytes,
// a shorter prefix first), 3 numbers compared in single precision (a
// comparison with a text that is not a number is equal), 4 long integers
// compared as unsigned 32-bit values (so -1 sorts after 5 ascending), 5
// 64-bit signed integers; any other kind is 0. Order 1 and 3 ascending (1
// when a is greater, -1 when smaller), 2 and 4 descending; 0 when equal or
// for any other order.
#pragma once

#include <string>

int CompareCellText(std::string& a, std::string& b, int order, int type);
