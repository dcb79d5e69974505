// The multi-account panel with a resting order of the first account and the
// host's push helper: the broker fills the order and pushes the fill to the
// add-in, whose push worker books it and tells the panel. Offered() sends
// the panel a fill the way the push worker does (the pair offered while the
// send lasts), for cases the broker does not make (cancellations, an order
// whose quantity the cache does not know yet).
//
// The test's thread is the user-interface thread.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "accounts/order_cache.h"
#include "api/fyx_helper.h"
#include "accounts/push_data_worker.h"
#include "hostsim/push_fills.h"
#include "module/order_record.h"
#include "module/push_notices.h"
#include "platform/text/cp936.h"
#include "platform/ui/keys.h"
#include "tests/panels/multiaccount/vip_fixture.h"

namespace vip_test {

class PushFixture : public VipFixture {
 protected:
  void SetUp() override {
    VipFixture::SetUp();
    if (HasFatalFailure()) return;
    // The module's own service object takes the fills, in place of the
    // login fixture's stand-in.
    service_.reset(dynamic_cast<CKrFyxHelper*>(RUNTIME_CLASS(CKrFyxHelper)->CreateObject()));
    ASSERT_NE(service_, nullptr);
    Port().RegisterHelper(host::kHelperFyx, service_.get());
    feeder_ = std::make_unique<hostsim::SimPushFills>(Port(), Host().Broker());
  }
  void TearDown() override {
    g_nShowAnswerTime = savedAnswerTime_;
    VipFixture::TearDown();
    feeder_.reset();
    service_.reset();
  }

  // A buy of the first account below the market: it rests. Its number.
  std::string RestingBuy(int quantity) {
    Type(vip::kBuyCode, kStock);
    Advance(500);
    Panel().m_strBuyCode = kStock;
    Panel().m_strBuyPrice = "9.50";
    Panel().ShowData();
    SetText(vip::kBuyQty, std::to_string(quantity));
    Press(vip::kBuyQty, VK_RETURN);
    Advance(500);
    CTradeListCtrl& list = Panel().m_listCancel;
    return list.GetItemCount() > 0 ? list.GetRowWtbh(list.GetItemCount() - 1) : std::string();
  }

  // The broker fills and pushes; the worker's notices are served.
  bool PushFill(const std::string& number, long long shares, double price) {
    const auto r = feeder_->Push(*client1_, number, shares, price);
    Advance(500);
    EXPECT_TRUE(r.booked && r.answer != 0) << r.why;
    return r.booked && r.answer != 0;
  }

  // A job as the worker sends it.
  static PushJob Job(const std::string& number, const std::string& fill, int quantity, double price, int kind = 0,
                     int decimals = 2) {
    PushJob job;
    job.kind = host::kPushOrderEvent;
    host::PushOrderBlock& b = job.block;
    PutField(b.orderNumber, sizeof b.orderNumber, number);
    PutField(b.fillNumber, sizeof b.fillNumber, fill);
    PutField(b.code, sizeof b.code, kStock);
    PutField(b.name, sizeof b.name, "浦发银行");
    b.hour = 10;
    b.minute = 5;
    b.second = 7;
    b.price = price;
    b.quantity = quantity;
    b.eventType = kind;
    b.decimalsFlag = static_cast<std::uint32_t>(decimals);
    return job;
  }

  // Sends the job as the push worker does: offered while the send lasts.
  void Offered(const PushJob& job, ClientInfo* account) {
    OfferPushNotice(&job, account);
    ::SendMessage(PanelWnd(), WM_WT_ANSWERED, reinterpret_cast<WPARAM>(&job), reinterpret_cast<LPARAM>(account));
    WithdrawPushNotice(&job, account);
  }

  // The cached order's quantity, set under the order lock (0: not known yet).
  void SetCachedQuantity(const std::string& number, int quantity) {
    ClientInfo* rec = First();
    WtRecord* order = FindWtRecord(rec, number.c_str());
    ASSERT_NE(order, nullptr);
    ScopedLock lock(*rec->pWtLock);
    order->wtsl = quantity;
  }

  CTradeListCtrl& PushList() { return Panel().m_listPushCj; }

  std::unique_ptr<CKrFyxHelper> service_;
  std::unique_ptr<hostsim::SimPushFills> feeder_;
  int savedAnswerTime_ = g_nShowAnswerTime.load();
};

}  // namespace vip_test
