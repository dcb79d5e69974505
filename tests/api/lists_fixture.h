// The service fixture with orders in the logged-in accounts' order caches,
// put there as the order and fill analyses leave them (list head first,
// later orders after it, open orders in the open-order map), so that each
// case can hold exactly the order states it is about (ETF orders, fill
// chains, cancellations, cancel-submitted marks).
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "accounts/order_cache.h"
#include "api/lists_records.h"
#include "module/order_record.h"
#include "tests/api/service_fixture.h"

namespace lists_test {

struct Fill {
  int hour, minute, second;
  double price;
  int quantity;
  const char* number = "";
};

struct OrderSpec {
  const char* wtbh;
  const char* zqdm = "600000";
  int setcode = 1;
  double price = 10.0;
  int quantity = 1000;
  int filled = 0;
  double answeredAverage = 0;
  int finished = 0;
  int cancelSubmitted = 0;
  int etf = 0;
  int bsflag = 0;
  int zhlb = 1;
  int hour = 9, minute = 31, second = 0;
  std::vector<Fill> fills = {};
};

class ListsFixture : public service_test::ServiceFixture {
 protected:
  void SetUp() override {
    ServiceFixture::SetUp();
    LogIn();
    ASSERT_NE(RecA(), nullptr);
    ASSERT_NE(RecB(), nullptr);
  }

  static WtRecord* AddOrder(ClientInfo* rec, const OrderSpec& s) {
    auto* r = new WtRecord();
    std::snprintf(r->wtbh, sizeof r->wtbh, "%s", s.wtbh);
    std::snprintf(r->zqdm, sizeof r->zqdm, "%s", s.zqdm);
    std::snprintf(r->zqmc, sizeof r->zqmc, "%s", "名称");
    std::snprintf(r->gddm, sizeof r->gddm, "%s", "A123456789");
    r->setcode = static_cast<WORD>(s.setcode);
    r->zhlb = s.zhlb;
    r->wtjg = s.price;
    r->wtsl = s.quantity;
    r->cjsl = s.filled;
    r->cjjg = s.answeredAverage;
    r->bFinished = static_cast<WORD>(s.finished);
    r->bNoCancel = static_cast<DWORD>(s.cancelSubmitted);
    r->bMarkA = static_cast<DWORD>(s.etf);
    r->bsflag = static_cast<WORD>(s.bsflag);
    r->wPriceType = 0;
    const int when[6] = {2026, 1, 5, s.hour, s.minute, s.second};
    std::memcpy(r->wtsj, when, sizeof when);
    for (const Fill& f : s.fills) {
      auto* cj = new CjInfo();
      cj->year = 2026;
      cj->month = 1;
      cj->day = 5;
      cj->hour = f.hour;
      cj->minute = f.minute;
      cj->second = f.second;
      cj->cjjg = f.price;
      cj->cjsl = f.quantity;
      std::snprintf(cj->cjbh, sizeof cj->cjbh, "%s", f.number);
      LinkAfterHead(r->pCjList, cj);
      ++r->nCjCount;
    }
    {
      ScopedLock lock(*rec->pWtLock);
      LinkAfterHead(rec->pWtList, r);
      rec->WtMap[r->wtbh] = r;
      ++rec->nWtCount;
    }
    IndexCachedWt(rec, r->wtbh, r);
    return r;
  }

  // A list request (FN3 family): code filter and, for FN37/FN38, the account.
  static ListRequest ListQuery(const std::string& code = "", int setcode = 0, const ClientInfo* named = nullptr) {
    ListRequest q{};
    q.setcode = static_cast<std::uint16_t>(setcode);
    std::snprintf(q.zqdm, sizeof q.zqdm, "%s", code.c_str());
    q.bValid = 1;
    if (named) {
      std::snprintf(q.szToken, sizeof q.szToken, "%s", named->szUserKey.c_str());
      std::snprintf(q.zjzh, sizeof q.zjzh, "%s", named->szAccountId.c_str());
    }
    return q;
  }

  // Calls id with a buffer of room rows of Row; the rows it answered.
  template <class Row, class Request>
  std::vector<Row> Rows(const char* id, const Request& q, int room, BOOL* result = nullptr, int* outLen = nullptr) {
    std::vector<Row> buf(static_cast<std::size_t>(room) + 1);
    int len = room * static_cast<int>(sizeof(Row));
    const BOOL ok = Call(id, &q, sizeof q, buf.data(), &len);
    if (result) *result = ok;
    if (outLen) *outLen = len;
    buf.resize(static_cast<std::size_t>(len > 0 ? len / static_cast<int>(sizeof(Row)) : 0));
    return buf;
  }

  // The size a list id answers to a size query (null buffer, 0).
  template <class Request>
  int SizeQuery(const char* id, const Request& q) {
    int len = 0;
    EXPECT_TRUE(Call(id, &q, sizeof q, nullptr, &len));
    return len;
  }

  static std::string Text(const char* field, std::size_t n) { return std::string(field, strnlen(field, n)); }
};

}  // namespace lists_test
