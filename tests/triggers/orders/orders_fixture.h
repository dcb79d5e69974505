// The account fixture with the split settings under the test's control and
// the order requests (202) the broker got, read as numbers.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/list_records.h"
#include "platform/ui/message_box.h"
#include "services/sys_settings.h"
#include "tests/accounts/account_fixture.h"

namespace orders_test {

// Lets a test choose the split settings, place orders and read back the order requests as numbers
// or text. SetSplit copies a Split into the global SysSettings, and a default Split has its three
// switches off, so SetSplit({}) turns splitting off. The fixture resets the settings, the first
// account kind and the recorded message boxes on both sides of a test, because they outlive it.
struct Split {
  int gpUse = 0, zqUse = 0, qzUse = 0;
  // The unit combines both volumes: gpVol 1 and gpLsVol 5 give 1 x 10000 + 5 x 100 = 10500 shares.
  int gpVol = 1, gpLsVol = 0, gpPieces = 1;
  int zqVol = 1, zqPieces = 1;
  int qzVol = 1, qzPieces = 1;
};

inline void SetSplit(const Split& s) {
  // Held across all the assignments, so code reading under the same lock can't see a half-changed
  // set.
  ScopedLock lock(SysSettingsLock);
  SysSettings.GPUSE = s.gpUse;
  SysSettings.ZQUSE = s.zqUse;
  SysSettings.QZUSE = s.qzUse;
  SysSettings.GPVOL = s.gpVol;
  SysSettings.GPLSVOL = s.gpLsVol;
  SysSettings.GPSJNUM = s.gpPieces;
  SysSettings.ZQVOL = s.zqVol;
  SysSettings.ZQSJNUM = s.zqPieces;
  SysSettings.QZVOL = s.qzVol;
  SysSettings.QZSJNUM = s.qzPieces;
}

class OrdersFixture : public accounts_test::AccountFixture {
 protected:
  OrdersFixture() {
    SetSplit({});
    g_nFirstAccountKind = 0;
    fyx::ui::SetMessageBoxPolicy({});
    fyx::ui::ClearRecordedMessageBoxes();
  }
  // The base destructor runs after this body, so host_ can still be used here.
  ~OrdersFixture() override {
    SetSplit({});
    g_nFirstAccountKind = 0;
    host_->Requests().ClearPolicies();
    host_->Requests().ReleaseDropped();
    fyx::ui::ClearRecordedMessageBoxes();
  }

  std::vector<hostsim::SentRequest> Orders() const { return SentOf(host::fn::kOrder); }
  static long long Num(const hostsim::SentRequest& r, int field) {
    auto it = r.fields.find(field);
    // atoll gives 0 for text that isn't a number, so a missing field needs a value of its own.
    return it == r.fields.end() ? -999 : std::atoll(it->second.c_str());
  }
  static std::string Txt(const hostsim::SentRequest& r, int field) {
    auto it = r.fields.find(field);
    return it == r.fields.end() ? "<none>" : it->second;
  }
  std::vector<long long> Quantities() const {
    std::vector<long long> q;
    for (const auto& r : Orders()) q.push_back(Num(r, host::field::kQuantity));
    return q;
  }

  // A stock buy preset of 600000 (limit price 10.00) for A1.
  YmdInfo Preset(int quantity) const {
    YmdInfo p;
    p.mdfs = 0;
    // Type 1 under a price trigger is a buy, sent as direction 0.
    p.mdtype = 1;
    std::snprintf(p.zqdm, sizeof p.zqdm, "600000");
    std::snprintf(p.zqmc, sizeof p.zqmc, "浦发银行");
    std::snprintf(p.gddm, sizeof p.gddm, "%s", host_->Broker().ShareholderCodeOf("A1", 1).value_or("").c_str());
    std::snprintf(p.xwdm, sizeof p.xwdm, "S01");
    p.wtsl = quantity;
    return p;
  }
};

}  // namespace orders_test
