/*
 * Converts between layout-described text and packed record bytes. Both directions run ParseLayout
 * first, so they accept the same field types, and a malformed layout fails before the caller's
 * output is touched. Building takes the values written in the layout, while describing ignores
 * them and uses only kinds and sizes. Numbers pass through PutLittle and GetLittle one byte at a
 * time, which makes the result independent of the machine's byte order and of alignment.
 */
#include "tools/fyx-sim/record_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "platform/text/cp936.h"
#include "platform/text/format.h"

namespace fyxsim {

namespace {

struct Field {
  char kind = 'i';  // i, f, s, z
  int size = 0;     // bytes
  std::string value;
  bool hasValue = false;
};

// Blanks always end an item, quotes included, so a text value cannot hold one: "s8:ab cd" yields
// the field "ab" and then fails on "cd".
bool ParseLayout(const std::string& layout, std::vector<Field>* fields, std::string* why) {
  std::istringstream in(layout);
  for (std::string item; in >> item;) {
    Field f;
    // Only the first colon splits, so "s8:09:31" is type s8 with the value "09:31". Without a
    // colon the whole item is the type.
    const size_t colon = item.find(':');
    const std::string type = item.substr(0, colon);
    if (colon != std::string::npos) {
      f.value = item.substr(colon + 1);
      f.hasValue = true;
    }
    const char k = type.empty() ? '\0' : type[0];
    const int n = type.size() > 1 ? std::atoi(type.c_str() + 1) : 0;
    // Number widths are written in bits and stored in bytes, so i32 gets size 4; for s and z the
    // number already counts bytes.
    if ((k == 'i' && (n == 8 || n == 16 || n == 32 || n == 64)) || (k == 'f' && (n == 32 || n == 64))) {
      f.size = n / 8;
    } else if ((k == 's' || k == 'z') && n > 0 && n <= 65536) {
      f.size = n;
    } else {
      *why = "bad field \"" + item + "\" (i8 i16 i32 i64 f32 f64 sN zN)";
      return false;
    }
    f.kind = k;
    fields->push_back(f);
  }
  // At least one field, each of one byte or more, is what lets the record loop in DescribeRecords
  // move forward.
  if (fields->empty()) {
    *why = "an empty record";
    return false;
  }
  return true;
}

void PutLittle(std::string* out, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Works down from the highest byte: the bytes 34 12 give 0x12 first, then 0x1234.
std::uint64_t GetLittle(const unsigned char* p, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

}  // namespace

bool BuildRecord(const std::string& layout, std::string* bytes, std::string* why) {
  std::vector<Field> fields;
  if (!ParseLayout(layout, &fields, why)) return false;
  bytes->clear();
  for (const Field& f : fields) {
    if (f.kind == 'z') {
      bytes->append(static_cast<size_t>(f.size), '\0');
    } else if (f.kind == 's') {
      std::string text = ToCp936(f.value);
      // Text that would fill the field is cut to a limit one byte shorter, so a NUL always has
      // room: in s4, four bytes are already too many and the limit is 3.
      if (text.size() >= static_cast<size_t>(f.size)) text = ToCp936(Cut936(f.value, static_cast<size_t>(f.size - 1)));
      text.resize(static_cast<size_t>(f.size), '\0');
      bytes->append(text);
    } else if (f.kind == 'i') {
      // Only the low f.size bytes are kept, so -1 in an i16 becomes FF FF. A field without a value
      // is written as 0.
      PutLittle(bytes, static_cast<std::uint64_t>(std::strtoll(f.value.c_str(), nullptr, 10)), f.size);
    } else {
      const double d = std::strtod(f.value.c_str(), nullptr);
      if (f.size == 4) {
        const float x = static_cast<float>(d);
        std::uint32_t u;
        std::memcpy(&u, &x, 4);
        PutLittle(bytes, u, 4);
      } else {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        PutLittle(bytes, u, 8);
      }
    }
  }
  return true;
}

bool DescribeRecords(const std::string& layout, const char* data, int length, int maxRecords, std::string* text,
                     std::string* why) {
  std::vector<Field> fields;
  if (!ParseLayout(layout, &fields, why)) return false;
  int recordSize = 0;
  for (const Field& f : fields) recordSize += f.size;
  const auto* p = reinterpret_cast<const unsigned char*>(data);
  text->clear();
  int records = 0;
  int at = 0;
  for (; at + recordSize <= length; at += recordSize, ++records) {
    // Leaving here keeps at on the first record not printed, from which the remainder is counted
    // below.
    if (records == maxRecords) break;
    std::string line;
    int offset = at;
    for (const Field& f : fields) {
      std::string value;
      const unsigned char* q = p + offset;
      if (f.kind == 'i') {
        const std::uint64_t u = GetLittle(q, f.size);
        // Moves the sign bit to the top and back to extend it: for an i8 holding FF the shift is
        // 56 and the result is -1, not 255.
        const int shift = 64 - 8 * f.size;
        value = std::to_string(static_cast<long long>(static_cast<std::int64_t>(u << shift) >> shift));
      } else if (f.kind == 'f') {
        if (f.size == 4) {
          const auto u = static_cast<std::uint32_t>(GetLittle(q, 4));
          float x;
          std::memcpy(&x, &u, 4);
          value = Format("%.4f", static_cast<double>(x));
        } else {
          const std::uint64_t u = GetLittle(q, 8);
          double x;
          std::memcpy(&x, &u, 8);
          value = Format("%.4f", x);
        }
      } else if (f.kind == 's') {
        const char* s = reinterpret_cast<const char*>(q);
        // The length is bounded by the field, since text read back may fill it with no NUL.
        value = FromCp936(std::string(s, strnlen(s, static_cast<size_t>(f.size))));
      } else {
        // Zero fields print no column, but their bytes must still be skipped or every later field
        // would be read from the wrong place.
        offset += f.size;
        continue;
      }
      line += (line.empty() ? "" : " | ") + value;
      offset += f.size;
    }
    *text += line + "\n";
  }
  // With 4-byte records, length 22 and maxRecords 2, at stops at 8 and (22 - 8) / 4 gives 3 more;
  // the 2 trailing bytes are not a record.
  const int left = recordSize > 0 ? (length - at) / recordSize : 0;
  if (left > 0) *text += Format("(%d more)\n", left);
  return true;
}

}  // namespace fyxsim
