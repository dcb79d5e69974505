// Stand-in for another add-in's paired-order confirmation service,
// "DorvaGN.FN76": the module asks it whether an account's part of a paired
// order counts as opened. Install registers the helper on a SimPort, so that
// GetHelper finds it by name as it would the other add-in's.
//
// Request, 108 bytes (little-endian, texts in code page 936): u32 paired-
// order number at 0, u32 broker id (account kind) at 4, the account label
// at 8 (100 bytes, NUL-terminated), the rest zero. The answer is an int
// written through the third argument; the fourth points to its size (4),
// which the service leaves as it is unless told to report another.
//
// Policy: every call is recorded. Confirm answers 0; Refuse answers 1;
// Silent writes nothing; WrongSize answers 0 but reports a size of 8. A
// number set with SetAnswerFor answers by that value instead of the policy.
// A null request or answer, or a request size other than 108, is refused
// (result 0, nothing written).
//
// Life: the object must outlive the port's use (the port keeps the helper
// it was given). Threads: any; one lock guards the policy and the record.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/helper_base.h"

namespace hostsim {

class SimPort;

class PairedConfirmService {
 public:
  inline static constexpr const char* kId = "DorvaGN.FN76";
  inline static constexpr int kRequestSize = 108;

  enum class Policy { kConfirm, kRefuse, kSilent, kWrongSize };

  PairedConfirmService() = default;
  PairedConfirmService(const PairedConfirmService&) = delete;
  PairedConfirmService& operator=(const PairedConfirmService&) = delete;

  void Install(SimPort& port);

  void SetPolicy(Policy policy);
  void SetAnswerFor(int tlbh, int answer);
  // Confirm, no per-number answers, no calls recorded.
  void Reset();

  struct Call {
    int tlbh = 0;
    int kind = 0;
    std::string label;
    int inSize = 0;
    int outSize = 0;  // as the caller gave it
  };
  std::vector<Call> Calls() const;

 private:
  class Service final : public SimHelperBase<> {
   public:
    explicit Service(PairedConfirmService& owner) : owner_(owner) {}
    INT_PTR CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR extra) override;

   private:
    PairedConfirmService& owner_;
  };

  INT_PTR Answer(const unsigned char* in, int inSize, int* out, int* outSize);

  Service service_{*this};
  mutable std::mutex mu_;
  // All guarded by mu_.
  Policy policy_ = Policy::kConfirm;
  std::map<int, int> answers_;
  std::vector<Call> calls_;
};

}  // namespace hostsim
