// The history fills list 8923 ("历史成交查询"): the fills of the group's
// accounts of the last ten days up to today, as another add-in's history
// service ("DorvaGN.FN17") answers them; the whole list from one answer,
// asked for the linked security only while linked quotes follow one. Also
// WM_HISTORY_REFRESH, which other add-ins post through the module's helper:
// lParam 1 only empties the list.
//
// The answer is read as whole 299-byte records within the buffer the panel
// gave, whatever size the second call reports; a size the service could
// not have meant is refused with a trace.
//
// User-interface thread only; the service is called synchronously, and the
// pending messages run every 200 rows.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/addin_port.h"
#include "host/feature.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "host/helper_records.h"
#include "host/stock_data.h"
#include "module/globals.h"
#include "panels/multiaccount/vip_panel.h"
#include "panels/multiaccount/vip_row_texts.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "services/edit_helpers.h"
#include "services/lists/header_ctrl.h"
#include "services/lists/list_measure.h"
#include "services/trace_log.h"
#include "tessel/mlang/mlang.h"
#include "tessel/mlang/res.h"

namespace {

constexpr int kHistoryService = 17;
constexpr std::int64_t kTenDays = 864000;
constexpr size_t kRecord = sizeof(host::HisCjInfo);
constexpr int kAnswerLimit = 64 * 1024 * 1024;
constexpr int kSortDate = 0, kSortDescending = 2;
constexpr int kYieldEvery = 200;

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

int DateNumber(std::int64_t t) {
  const CTime day(t);
  return Atoi(Format("%04d%02d%02d", day.GetYear(), day.GetMonth(), day.GetDay()));
}

}  // namespace

BOOL CVipHQksDlg::AskHistoryService(host::HisCjQuery* query, std::vector<char>* answer, int* written) {
  answer->clear();
  *written = 0;
  IAddinPort* port = m_helpers.pPort;
  if (port == nullptr) return FALSE;
  const std::string id = Format("%s%d", host::kServicePrefix, kHistoryService);
  IFeatureEntry* entry = port->FindFeatureEntry(id.c_str());
  if (entry == nullptr || entry->GetKind() != 1) return FALSE;
  IHelper* service = port->GetHelper(id.c_str());
  if (service == nullptr) return FALSE;

  // The group's members with one zeroed entry more, as the service reads them.
  const int members = std::max(0, std::min(m_nZhMemberCount, static_cast<int>(m_pZhMembers.size())));
  std::vector<host::ZhGroupMember> copy(m_pZhMembers.begin(), m_pZhMembers.begin() + members);
  copy.push_back(host::ZhGroupMember{});
  query->members = copy.data();
  query->count = members;

  int size = 0;
  const BOOL sized = host::HistoryFills(service, query, nullptr, &size);
  if (!sized || size < host::kHisCjMinimumAnswer) {
    WriteTraceLog(sized ? Format("多帐户面板: 历史成交应答长度 %d, 没有成交", size).c_str()
                        : "多帐户面板: 历史成交服务未应答");
    query->members = nullptr;
    return FALSE;
  }
  if (size > kAnswerLimit) {
    WriteTraceLog(Format("多帐户面板: 历史成交应答长度 %d 不可信, 不取历史成交", size).c_str());
    query->members = nullptr;
    return FALSE;
  }
  answer->assign(static_cast<size_t>(size) + 1, '\0');
  int got = size;
  const BOOL ok = host::HistoryFills(service, query, answer->data(), &got);
  query->members = nullptr;
  if (!ok) {
    WriteTraceLog("多帐户面板: 历史成交服务未给出应答内容");
    answer->clear();
    return FALSE;
  }
  // Only what the buffer holds is read, whatever the second call reports.
  if (got < 0 || got > size) {
    WriteTraceLog(Format("多帐户面板: 历史成交应答长度 %d 超出 %d, 只读 %d", got, size, size).c_str());
    got = got < 0 ? 0 : size;
  }
  *written = got;
  return TRUE;
}

void CVipHQksDlg::FillHistoryCjList() {
  const std::int64_t now = fyx::CrtTime();
  host::HisCjQuery query{};
  query.market = 0xFFFF;
  if (LinkFilterOn()) {
    const host::LinkStockInfo* link = reinterpret_cast<const host::LinkStockInfo*>(m_linkHq);
    query.market = link->market;
    const std::string code = Field(link->code, sizeof link->code);
    std::snprintf(query.code, sizeof query.code, "%s", code.c_str());
  }
  query.firstDay = DateNumber(now - kTenDays);
  query.lastDay = DateNumber(now);
  std::vector<char> answer;
  int written = 0;
  if (!AskHistoryService(&query, &answer, &written)) return;

  ColumnWidths& widths = m_widths[kSlotHistoryCj];
  ResetWidths(widths.widest(), widths.header(), widths.count());
  {
    ListMeasure measure(this, m_listHistoryCj, widths.widest(), widths.count());
    const std::string buy = Res(10525), sell = Res(10526);
    const size_t count = static_cast<size_t>(written) / kRecord;
    for (size_t i = 0; i < count && !g_bExit; ++i) {
      host::HisCjInfo f;
      std::memcpy(&f, answer.data() + i * kRecord, sizeof f);
      const COLORREF colour = f.side == 0 ? vip::kRowRed : vip::kRowBlue;
      const std::string date = f.year != 0 ? Format("%04d-%02d-%02d", f.year, f.month, f.day) : std::string();
      const int row = m_listHistoryCj.InsertRow(static_cast<int>(i), date, colour, vip::kRowBack);
      if (row < 0) continue;
      m_listHistoryCj.SetRowQsid(row, f.kind);
      m_listHistoryCj.SetRowRealzjzh(row, Field(f.accountId, sizeof f.accountId));
      const std::string code = Field(f.code, sizeof f.code);
      const std::string texts[11] = {
          date,
          f.hour != 0 ? Format("%02d:%02d:%02d", f.hour, f.minute, f.second) : std::string(),
          Field(f.displayText, sizeof f.displayText),
          Field(f.name, sizeof f.name),
          f.side == 0 ? buy : sell,
          Format("%.2f", f.price),
          Format("%ld", f.quantity),
          Field(f.fillNumber, sizeof f.fillNumber),
          Field(f.orderNumber, sizeof f.orderNumber),
          code,
          Field(f.gddm, sizeof f.gddm)};
      measure.Widen(0, date);
      for (int c = 1; c < 11; ++c) {
        m_listHistoryCj.SetCellText(row, c, texts[c], colour, vip::kRowBack);
        measure.Widen(c, texts[c]);
      }
      m_listHistoryCj.SetRowZqdm(row, code);
      if ((i + 1) % kYieldEvery == 0) PumpMessages();
    }
    measure.ApplyAll();
  }
  if (m_pHeaders[kSlotHistoryCj] != nullptr) m_pHeaders[kSlotHistoryCj]->SortByColumn(kSortDate, kSortDescending);
}

void CVipHQksDlg::RefillHistoryCjList() {
  m_listHistoryCj.EnableRedraw(false);
  m_listHistoryCj.DeleteAllRows();
  m_listHistoryCj.EnableRedraw(true);
  FillHistoryCjList();
}

LRESULT CVipHQksDlg::OnHistoryRefresh(WPARAM, LPARAM lp) {
  if (lp == 1) {
    m_listHistoryCj.EnableRedraw(false);
    m_listHistoryCj.DeleteAllRows();
    m_listHistoryCj.EnableRedraw(true);
    return 0;
  }
  RefillHistoryCjList();
  if (m_bMergeHistory) {
    m_nHistoryDaysLoaded = -1;  // the fills list asks for the history again
    FillCjhzList();
    FillMmtjList();
  }
  return 0;
}
