// The order book's twenty labels: their font (kept as long as the panel,
// since the labels only hold its handle), the volumes' colours (buys red,
// sells green), and the messages by which the price labels report a click,
// a double click (both WM_HQ_PRICE_DBLCLK) and a menu request
// (WM_HQ_PRICE_MENU), with their levels (buy 5..1 are 6..10, sell 1..5 are
// 11..15).
//
// User-interface thread only.
#include "panels/multiaccount/vip_panel.h"
#include "platform/gdi/afx_gdi.h"
#include "tessel/mlang/mlang.h"

namespace {

constexpr UINT kStrFontFace = 10388;  // 宋体
// Members' order of m_lblBook: buy prices 5..1 (0..4), sell prices 5..1
// (5..9), sell volumes 5..1 (10..14), buy volumes 5..1 (15..19).
constexpr int kBuyPrices[5] = {0, 1, 2, 3, 4};
constexpr int kSellPrices[5] = {9, 8, 7, 6, 5};  // sell 1..5

}  // namespace

void CVipHQksDlg::InitFonts() {
  const char* face = GetResString(nullptr, kStrFontFace);
  m_fontBook.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face != nullptr ? face : "");
  const WPARAM font = reinterpret_cast<WPARAM>(static_cast<HFONT>(m_fontBook));
  for (int i = 0; i < 20; ++i) {
    if (m_lblBook[i].GetSafeHwnd() != nullptr) m_lblBook[i].SendMessage(WM_SETFONT, font, TRUE);
    ILabelCtrl* c = m_lblBook[i].GetCtrl();
    if (c == nullptr) continue;
    if (i >= 15) c->SetTextColor(0x0000FF);
    if (i >= 10 && i < 15) c->SetTextColor(0x008000);
  }
  auto each = [this](auto call) {
    for (int i : kBuyPrices)
      if (ILabelCtrl* c = m_lblBook[i].GetCtrl()) call(c, i);
    for (int i : kSellPrices)
      if (ILabelCtrl* c = m_lblBook[i].GetCtrl()) call(c, i);
  };
  each([](ILabelCtrl* c, int) { c->SetClickMessage(1, 1, vip::WM_HQ_PRICE_DBLCLK); });
  each([](ILabelCtrl* c, int) { c->SetDblClickMessage(1, vip::WM_HQ_PRICE_DBLCLK); });
  each([](ILabelCtrl* c, int) { c->SetMenuMessage(1, vip::WM_HQ_PRICE_MENU); });
  each([](ILabelCtrl* c, int i) { c->SetLevel(i < 5 ? 6 + i : 11 + (9 - i)); });
}
