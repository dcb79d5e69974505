// Host request and answer field numbers (IKrJob Set…/GetFieldValue). A
// number can mean different things per function and direction; the comment
// says which. Every field the module writes or reads is named here once.
#pragma once

namespace host::field {

inline constexpr int kAutoCancel0 = 0;  // req 202: auto-cancel seconds / first mark
inline constexpr int kAutoCancel1 = 1;  // req 202: auto-cancel mode / delay seconds
inline constexpr int kPlacedBy = 7;     // req: 2 = placed by the service functions; 1 = no throttle release
inline constexpr int kMarketFlag = 100;   // scflag (req 200; ans 1100/1510/1102); req 102 market; ans 1506 int
inline constexpr int kQueryMode = 113;    // req 104: 2/0; req 102: "1"; futures "-1"; req 110 "2"
inline constexpr int kGddmF116 = 116;     // login-info shareholder row attributes
inline constexpr int kGddmF124 = 124;
inline constexpr int kGddmF1217 = 1217;
inline constexpr int kGddmF281 = 281;
inline constexpr int kAccountId = 121;    // funds account (zjzh); first field of every request
inline constexpr int kGddm = 123;         // shareholder code; futures trading code
inline constexpr int kAccountClass = 125; // zhlb 0,1,2,3,12,13,14 (4, 5); futures exchange
inline constexpr int kDirection = 130;    // 0 buy, 1 sell; futures 67/68; ans "A", "V", 0-8
inline constexpr int kRemark = 131;       // ans status text ("撤" = cancelled)
inline constexpr int kCurrency = 132;     // 0 RMB, 1 USD, 2 HKD; req 104 -1
inline constexpr int kOrderKind133 = 133; // req 202: 0, or 2 (bond / class >= 0)
inline constexpr int kPairedNumber = 135; // tlbh
inline constexpr int kCode = 140;
inline constexpr int kName = 141;
inline constexpr int kOrderDate = 142;    // wtrq, passed back in cancels
inline constexpr int kOrderTime = 143;
inline constexpr int kQuantity = 144;
inline constexpr int kPrice = 145;
inline constexpr int kOrderNumber = 146;  // wtbh
inline constexpr int kOrderStatus = 147;  // req 202 reverse mark; ans orders status text; req 200 bulk real account
inline constexpr int kRiskNotice = 149;   // ans 102 (kind 16)
inline constexpr int kFillDate = 150;     // ans fills; req 202 bnolimitfs
inline constexpr int kFillTime = 151;
inline constexpr int kFilledQuantity = 152;
inline constexpr int kFillPrice = 153;
inline constexpr int kFillAmount = 154;
inline constexpr int kFillNumber = 155;   // "-1" = cancellation
inline constexpr int kFswtNum = 157;      // req 202
inline constexpr int kFunds161 = 161;
inline constexpr int kCancelledQuantity = 162;
inline constexpr int kCancelText = 163;
inline constexpr int kFundsFlag164 = 164;
inline constexpr int kFundsFlag165 = 165;
inline constexpr int kPriceType = 166;    // req 0; futures wtfs
inline constexpr int kFinished = 167;
inline constexpr int kFinished168 = 168;
inline constexpr int kFillPosition = 169; // fill paging position of the new set
inline constexpr int kSeat = 173;         // xwdm
inline constexpr int kHoldingQuantity = 200;
inline constexpr int kSellable = 201;     // also ans 110
inline constexpr int kCostPrice = 202;
inline constexpr int kFloatingPl = 204;
inline constexpr int kMarketValue = 205;
inline constexpr int kHoldingKind213 = 213;  // ans 10 → subtract; req 1124 71; req 110 "81"
inline constexpr int kFundsUse205 = 214;  // = 1 → use 205
inline constexpr int kBoughtToday = 215;
inline constexpr int kProfitRatio = 230;
inline constexpr int kHoldingsFlag237 = 237;  // req 1114: 1
inline constexpr int kOrderDateText = 242;    // ans 202 (<=39)
inline constexpr int kFuturesCode259 = 259;
inline constexpr int kFunds280 = 280;
inline constexpr int kAvailable = 300;
inline constexpr int kBalance = 301;
inline constexpr int kFunds308 = 308;
inline constexpr int kTotalAssets = 310;
inline constexpr int kPch = 319;
inline constexpr int kTlStatus = 320;
inline constexpr int kQhFlag = 321;
inline constexpr int kZhdmB = 322;
inline constexpr int kZhdm = 323;
inline constexpr int kZhmc = 324;
inline constexpr int kTlNum = 325;
inline constexpr int kFsjgfd = 327;
inline constexpr int kCdys = 328;
inline constexpr int kQhxsFlag = 329;
inline constexpr int kZxbddw = 330;       // float
inline constexpr int kQhscFlag = 331;
inline constexpr int kLhycs = 372;
inline constexpr int kFsjgIndex = 374;
inline constexpr int kSendTick = 404;     // u32 GetTickCount, by the job listener
inline constexpr int kSendTime = 405;     // "%04d%02d%02d%02d%02d%02d"
inline constexpr int kSecondMark = 433;
inline constexpr int kPairedMarker = 510;  // -763 = paired
inline constexpr int kOpenClose = 513;     // kpflag 0 open, 1 close, 2 close today
inline constexpr int kHedge = 514;         // 0 speculation, 1 hedge
inline constexpr int kCjsx = 516;
inline constexpr int kFunds525 = 525;
inline constexpr int kHolding527 = 527;
inline constexpr int kHolding528 = 528;
inline constexpr int kInt542 = 542;        // ans 1506
inline constexpr int kPriceTick = 544;     // ans 1506 (double)
inline constexpr int kSoldToday = 631;
inline constexpr int kFuturesPrice705 = 705;
inline constexpr int kFuturesPrice706 = 706;
inline constexpr int kFunds709 = 709;
inline constexpr int kFunds714 = 714;
inline constexpr int kFunds717 = 717;
inline constexpr int kXtzxh = 718;
inline constexpr int kHolding721 = 721;
inline constexpr int kHolding722 = 722;
inline constexpr int kHolding723 = 723;
inline constexpr int kHolding724 = 724;
inline constexpr int kHolding725 = 725;
inline constexpr int kBuyOpen = 749;       // ans 110 futures quantities 749-754
inline constexpr int kSellOpen = 750;
inline constexpr int kBuyClose = 751;
inline constexpr int kSellClose = 752;
inline constexpr int kBuyCloseToday = 753;
inline constexpr int kSellCloseToday = 754;
inline constexpr int kFuturesToday756 = 756;
inline constexpr int kFuturesColour757 = 757;
// Quote answer (102): bid volumes 900-904 (lots of 100), bid prices 910-914,
// ask volumes 920-924, ask prices 930-934.
inline constexpr int kBidVolume1 = 900;
inline constexpr int kBidPrice1 = 910;
inline constexpr int kAskVolume1 = 920;
inline constexpr int kAskPrice1 = 930;
inline constexpr int kQuote942 = 942;
inline constexpr int kQuote943 = 943;
inline constexpr int kSecondHostPrice = 945;
inline constexpr int kReferencePrice = 946;
inline constexpr int kQuoteStamp = 948;
inline constexpr int kLastPrice = 949;
inline constexpr int kOrderDate1227 = 1227;  // req 200: order date; ans orders: date
inline constexpr int kFundsFlag1228 = 1228;  // req 104: 2 for kind 16
inline constexpr int kKeepAnswer = 4223;     // 1 = kept for GetAnswerJob(serial of 4224)
inline constexpr int kSerial = 4224;

inline constexpr int kPairedMarkerValue = -763;

}  // namespace host::field
