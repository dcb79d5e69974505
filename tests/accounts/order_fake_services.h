// Stand-ins for what other add-ins and the host's ETF service offer through
// the port: a feature entry by id and a helper whose service slot records
// its calls and answers with a set value.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "host/feature.h"
#include "hostsim/helper_base.h"

namespace accounts_test {

class FakeEntry final : public IFeatureEntry {
 public:
  explicit FakeEntry(std::string id) : id_(std::move(id)) {}
  int GetKind() override { return 0; }
  int GetFlags() override { return 0; }
  const char* GetId() override { return id_.c_str(); }
  const char* GetTitle() override { return ""; }
  void* GetRuntimeClass() override { return nullptr; }
  BOOL Execute(HWND, IFeature*, IFeature**) override { return FALSE; }

 private:
  std::string id_;
};

// Service slot 25: records (a, b, c) and, for the numbered services, copies
// `answer` (d bytes) to c.
class FakeService final : public hostsim::SimHelperBase<> {
 public:
  struct Call {
    INT_PTR a, b, c;
    std::vector<unsigned char> request;
    std::string text;  // a as a text, for the ETF notice
  };
  INT_PTR CallService(INT_PTR a, INT_PTR b, INT_PTR c, INT_PTR d, INT_PTR) override {
    Call call{a, b, c, {}, {}};
    if (!numbered) call.text = reinterpret_cast<const char*>(a);
    if (numbered) {
      auto* in = reinterpret_cast<const unsigned char*>(a);
      call.request.assign(in, in + b);
      // d points to the result size, as a peer's ProviderIo reads and
      // writes it.
      int* size = reinterpret_cast<int*>(d);
      std::memcpy(reinterpret_cast<void*>(c), answer, static_cast<size_t>(*size));
    }
    calls.push_back(std::move(call));
    return TRUE;
  }
  bool numbered = true;
  unsigned char answer[8] = {};
  std::vector<Call> calls;
};

}  // namespace accounts_test
