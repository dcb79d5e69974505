// Collects the library's check messages for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "tessel/clib/clib_verify.h"

class VerifyCapture {
 public:
  VerifyCapture() : previous_(clibSetVerifyHook(&VerifyCapture::Record)) { Reports().clear(); }
  ~VerifyCapture() { clibSetVerifyHook(previous_); }
  VerifyCapture(const VerifyCapture&) = delete;
  VerifyCapture& operator=(const VerifyCapture&) = delete;

  static std::vector<std::string>& Reports() {
    static std::vector<std::string> reports;
    return reports;
  }
  size_t Count() const { return Reports().size(); }
  // True when some report ends with the condition text.
  bool Saw(const std::string& condition) const {
    for (const std::string& r : Reports()) {
      if (r.size() >= condition.size() && r.compare(r.size() - condition.size(), condition.size(), condition) == 0)
        return true;
    }
    return false;
  }

 private:
  static void Record(const char* text, const char*, UINT) { Reports().push_back(text); }
  ClibVerifyHook previous_;
};
