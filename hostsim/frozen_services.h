// Stand-ins for a paired-order add-in's two numbered services that the
// module asks for what that add-in has frozen itself: "DorvaGN.FN82" (a
// frozen quantity of one holding, 4-byte answer) and "DorvaGN.FN69" (a
// frozen amount of money, 8-byte answer). Install registers a feature entry
// and a helper for each on a SimPort, so that FindFeatureEntry and GetHelper
// find them as they would another add-in's services.
//
// Requests (little-endian, texts in code page 936, NUL-terminated):
//   FN82, 177 bytes: i32 kind at 0, account at 4 (100), code at 104 (10),
//        shareholder code at 114 (31), seat at 145 (20), paired-order number
//        at 169, side at 173.
//   FN69, 112 bytes: i32 kind at 0, account at 4 (100), leave-out flag at
//        104, paired-order number at 108.
// The answer is written to the third argument; the fourth points to the
// result size, read as the answer's capacity and set to the bytes written,
// as a peer's ProviderIo does. A null request or answer, a result size that
// is no pointer (a value in the never-mapped first 64 KiB, such as a size
// passed in its place, where a peer would fault) or a capacity below the
// answer is refused (0); the last gets the size it needs.
//
// Answers: the value set for the request's account (and, for FN82, its code
// and side), 0 when none is set. While answering is switched off every call
// answers 0 and writes nothing.
//
// Life: the object must outlive the port's use (the port keeps the entries
// and helpers it was given; it never deletes them).
//
// Threads: any; one lock guards the values and the call record.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "host/feature.h"
#include "hostsim/helper_base.h"

namespace hostsim {

class SimPort;

class FrozenServices {
 public:
  inline static constexpr const char* kQuantityId = "DorvaGN.FN82";
  inline static constexpr const char* kAmountId = "DorvaGN.FN69";
  inline static constexpr int kQuantityRequestSize = 177;
  inline static constexpr int kAmountRequestSize = 112;

  FrozenServices();
  FrozenServices(const FrozenServices&) = delete;
  FrozenServices& operator=(const FrozenServices&) = delete;

  // Registers both services on the port.
  void Install(SimPort& port);

  void SetQuantity(const std::string& account, const std::string& code, int side, int quantity);
  void SetAmount(const std::string& account, double amount);
  void SetAnswering(bool on);
  // No values, no calls recorded, answering on.
  void Reset();

  // One call as the service decoded it.
  struct Call {
    std::string id;
    int kind = 0;
    std::string account;
    std::string code;
    std::string gddm;
    std::string seat;
    int leaveOut = 0;
    int tlbh = 0;
    int side = 0;
  };
  std::vector<Call> Calls() const;

 private:
  class Entry final : public IFeatureEntry {
   public:
    explicit Entry(const char* id) : id_(id) {}
    int GetKind() override { return 0; }  // found by id; the helper is registered by name
    int GetFlags() override { return 0; }
    const char* GetId() override { return id_; }
    const char* GetTitle() override { return ""; }
    void* GetRuntimeClass() override { return nullptr; }
    BOOL Execute(HWND, IFeature*, IFeature**) override { return FALSE; }

   private:
    const char* id_;
  };
  class Service final : public SimHelperBase<> {
   public:
    Service(FrozenServices& owner, bool quantity) : owner_(owner), quantity_(quantity) {}
    INT_PTR CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR extra) override;

   private:
    FrozenServices& owner_;
    bool quantity_;
  };

  INT_PTR AnswerQuantity(const unsigned char* in, void* out, int* outLen);
  INT_PTR AnswerAmount(const unsigned char* in, void* out, int* outLen);

  Entry quantityEntry_{kQuantityId};
  Entry amountEntry_{kAmountId};
  Service quantity_{*this, true};
  Service amount_{*this, false};

  mutable std::mutex mu_;
  // All guarded by mu_.
  std::map<std::tuple<std::string, std::string, int>, int> quantities_;
  std::map<std::string, double> amounts_;
  bool answering_ = true;
  std::vector<Call> calls_;
};

}  // namespace hostsim
