// Packed records written as text, for the `service` command: the request
// record another add-in would pass, and the answer records read back.
//
// A record layout is a list of fields separated by blanks, little-endian and
// packed as the service records are:
//   i8:N i16:N i32:N i64:N  integers      f32:X f64:X  floating point
//   sN:TEXT                 a text field of N bytes (code page 936, NUL-filled)
//   zN                      N zero bytes
// To read answers the values are left out ("i32 s30 f64"); the layout is
// applied again for each record that follows.
#pragma once

#include <string>

namespace fyxsim {

// The bytes of a record; false with the reason for a malformed layout.
bool BuildRecord(const std::string& layout, std::string* bytes, std::string* why);

// The records in data as lines "field | field | ..." (at most maxRecords,
// then a line saying how many more); false for a malformed layout.
bool DescribeRecords(const std::string& layout, const char* data, int length, int maxRecords, std::string* text,
                     std::string* why);

}  // namespace fyxsim
