// The open warrant panel with what the order, reply and cancel tests share:
// entries typed into the panel, the requests the host saw, and the rows of
// the cancellable-orders list by order number.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "accounts/request_records.h"

#include "host/host_codes.h"
#include "host/reply_tags.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/request_hub.h"
#include "module/client_info.h"
#include "module/order_record.h"
#include "services/sys_settings.h"
#include "tests/panels/warrant/panel_fixture.h"

namespace qz_test {

class OrderPathFixture : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Panel().m_lstWt.DeleteAllRows();
    Host().Requests().ClearLog();
    fyx::ui::ClearRecordedMessageBoxes();
  }
  void TearDown() override {
    Host().Requests().ClearPolicies();
    Host().Requests().ReleaseDropped();
    Advance(100);
    PanelFixture::TearDown();
  }

  void EnterBuy(const std::string& code, const std::string& price, const std::string& qty) {
    SetText(qz::kBuyCode, code);
    SetText(qz::kBuyPrice, price);
    SetText(qz::kBuyQty, qty);
  }
  void EnterSell(const std::string& code, const std::string& price, const std::string& qty) {
    SetText(qz::kSellCode, code);
    SetText(qz::kSellPrice, price);
    SetText(qz::kSellQty, qty);
  }

  std::vector<hostsim::SentRequest> Sent(WORD function) {
    std::vector<hostsim::SentRequest> out;
    for (const hostsim::SentRequest& s : Host().Requests().Sent())
      if (s.function == function) out.push_back(s);
    return out;
  }
  static std::string FieldOf(const hostsim::SentRequest& s, int field) {
    auto it = s.fields.find(field);
    return it != s.fields.end() ? it->second : std::string();
  }
  // The quantities of the orders sent, in order.
  std::vector<int> OrderQuantities() {
    std::vector<int> q;
    for (const auto& s : Sent(host::fn::kOrder)) q.push_back(std::stoi(FieldOf(s, host::field::kQuantity)));
    return q;
  }

  int WtRows() { return Panel().m_lstWt.GetItemCount(); }
  std::string Status(int row) { return Panel().m_lstWt.GetCellText(row, 6); }

  std::vector<std::string> BoxTexts() {
    std::vector<std::string> t;
    for (const auto& b : fyx::ui::RecordedMessageBoxes()) t.push_back(b.text);
    return t;
  }

  // The batch cuts a warrant order in pieces of 10000 shares.
  static void SplitInto10000s() {
    SysSettings.QZUSE = 1;
    SysSettings.QZVOL = 1;
    SysSettings.QZSJNUM = 1;
  }
  // An open order put straight into the account's cache, as a worker puts
  // one it learnt from the host.
  WtRecord* CacheOrder(const char* wtbh, const char* code, int bsflag = 0, int quantity = 1000, int noCancel = 0) {
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", code);
    std::snprintf(r->gddm, sizeof r->gddm, "%s", "A10001");
    r->zhlb = 1;
    r->wtjg = 1.234;
    r->wtsl = quantity;
    r->bsflag = static_cast<WORD>(bsflag);
    r->bNoCancel = static_cast<DWORD>(noCancel);
    ClientInfo* rec = Account();
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
    return r;
  }
  // A row of the holdings list for a warrant held under gddm.
  void ListHolding(long long sellable, const char* gddm) {
    CTradeListCtrl& list = Panel().m_lstGf;
    const int row = list.InsertRow(list.GetItemCount(), "江铜CWB1", 0, 0xFAFAFA, false);
    list.SetRowZqdm(row, kWarrant);
    list.SetRowNkmsl(row, sellable);
    list.SetRowGddm(row, gddm);
    list.SetRowZqmc(row, "江铜CWB1");
    list.SetRowNscflag(row, 1);
    list.SelectRow(row);
  }

  int InFlight() { return ThrottlePlacesTaken(Account()); }
  int HeldCount() { return HeldRequestCount(Account()); }
  void Throttle(int limit) {
    Account()->bControlSendReq = 1;
    Account()->nReqNumPerSecond = limit;
  }
};

}  // namespace qz_test
