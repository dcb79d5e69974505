// Stand-in for another add-in's history-fills service "DorvaGN.FN17": the
// fills of earlier days (and today) of the accounts a caller names, for all
// securities or one. Install registers its feature entry (kind 1, a service
// object) and its helper on a SimPort, and the helper "KrViplcHelper" whose
// presence tells a panel that the host offers history fills.
//
// Request (HisCjQuery, host/helper_records.h): market (0xFFFF all), code
// ("" all), first and last day as yyyymmdd, the members asked for (kind and
// account id; an empty list asks for every account). Answer: a plain array
// of 299-byte HisCjInfo records, by the two-call protocol: with a null
// buffer the size in bytes, then the records into a buffer of that size.
// Sizes can be set apart from the records to play a malformed answer.
//
// Life: the object must outlive the port's use. Threads: any; one lock
// guards the fills, the sizes and the call record.
#pragma once

#include <climits>
#include <mutex>
#include <string>
#include <vector>

#include "host/feature.h"
#include "host/helper_records.h"
#include "hostsim/helper_base.h"

namespace hostsim {

class SimPort;

class SimHistoryFills {
 public:
  inline static constexpr const char* kServiceId = "DorvaGN.FN17";
  inline static constexpr int kAsGiven = INT_MIN;  // the records' own size

  SimHistoryFills() = default;
  SimHistoryFills(const SimHistoryFills&) = delete;
  SimHistoryFills& operator=(const SimHistoryFills&) = delete;

  void Install(SimPort& port);

  struct Fill {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    std::string orderNumber, fillNumber, code, name, gddm;
    int side = 0;  // 0 buy
    double price = 0;
    int quantity = 0;
    int kind = 0;  // of the account
    std::string accountId;
  };
  void Add(const Fill& fill);
  // The sizes the two calls report (kAsGiven: the answer's own).
  void SetSizes(int first, int second);
  // The records as bytes appended with `trailing` bytes more.
  void SetTrailing(int trailing);
  void Reset();
  std::vector<host::HisCjQuery> Queries() const;  // members pointer cleared
  std::vector<std::vector<host::ZhGroupMember>> QueriedMembers() const;

 private:
  class Entry final : public IFeatureEntry {
   public:
    int GetKind() override { return 1; }
    int GetFlags() override { return 0; }
    const char* GetId() override { return kServiceId; }
    const char* GetTitle() override { return ""; }
    void* GetRuntimeClass() override { return nullptr; }
    BOOL Execute(HWND, IFeature*, IFeature**) override { return FALSE; }
  };
  class Service final : public SimHelperBase<> {
   public:
    explicit Service(SimHistoryFills& owner) : owner_(owner) {}
    INT_PTR CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR extra) override;

   private:
    SimHistoryFills& owner_;
  };
  class Presence final : public SimHelperBase<> {};

  INT_PTR Answer(const host::HisCjQuery& q, void* out, int* outLen);
  std::vector<char> AnswerFor(const host::HisCjQuery& q) const;

  Entry entry_;
  Service service_{*this};
  Presence presence_;

  mutable std::mutex mu_;
  std::vector<Fill> fills_;
  int firstSize_ = kAsGiven, secondSize_ = kAsGiven;
  int trailing_ = 0;
  std::vector<host::HisCjQuery> queries_;
  std::vector<std::vector<host::ZhGroupMember>> members_;
};

}  // namespace hostsim
