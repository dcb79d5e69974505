// Answer columns per function, in the order the host lists them.
#include <map>

#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "hostsim/answer.h"

namespace hostsim {

namespace {

namespace f = host::field;
using host::kColumnDouble;
using host::kColumnFloat;
using host::kColumnMoney;
using host::kColumnText;
using host::kColumnWhole;

const std::vector<SimColumn> kFunds = {
    {f::kAccountId, kColumnText, "资金帐号"}, {f::kCurrency, kColumnWhole, "币种"},
    {f::kBalance, kColumnMoney, "资金余额"},   {f::kAvailable, kColumnMoney, "可用资金"},
    {f::kFunds280, kColumnMoney, "冻结资金"},  {f::kFunds161, kColumnMoney, "其它资产"},
    {f::kMarketValue, kColumnMoney, "参考市值"}, {f::kTotalAssets, kColumnMoney, "总资产"},
    {f::kFundsUse205, kColumnWhole, "市值标志"}, {f::kQueryMode, kColumnWhole, "查询标志"},
};

const std::vector<SimColumn> kHoldings = {
    {f::kCode, kColumnText, "证券代码"},        {f::kName, kColumnText, "证券名称"},
    {f::kHoldingQuantity, kColumnWhole, "股份余额"}, {f::kSellable, kColumnWhole, "可卖数量"},
    {f::kCostPrice, kColumnFloat, "成本价"},    {f::kLastPrice, kColumnFloat, "当前价"},
    {f::kFloatingPl, kColumnMoney, "浮动盈亏"}, {f::kMarketValue, kColumnMoney, "最新市值"},
    {f::kProfitRatio, kColumnFloat, "盈亏比例"}, {f::kBoughtToday, kColumnWhole, "当日买入"},
    {f::kSoldToday, kColumnWhole, "当日卖出"},  {f::kGddm, kColumnText, "股东代码"},
    {f::kAccountClass, kColumnWhole, "帐号类别"}, {f::kSeat, kColumnText, "席位代码"},
    {f::kAccountId, kColumnText, "资金帐号"},   {f::kHoldingKind213, kColumnWhole, "股份类别"},
};

const std::vector<SimColumn> kOrders = {
    {f::kOrderDate, kColumnText, "委托日期"},     {f::kOrderTime, kColumnText, "委托时间"},
    {f::kOrderNumber, kColumnText, "委托编号"},   {f::kCode, kColumnText, "证券代码"},
    {f::kName, kColumnText, "证券名称"},          {f::kDirection, kColumnWhole, "买卖标志"},
    {f::kPrice, kColumnFloat, "委托价格"},        {f::kQuantity, kColumnWhole, "委托数量"},
    {f::kFilledQuantity, kColumnWhole, "成交数量"}, {f::kFillPrice, kColumnFloat, "成交价格"},
    {f::kCancelledQuantity, kColumnWhole, "撤单数量"}, {f::kOrderStatus, kColumnText, "状态说明"},
    {f::kRemark, kColumnText, "备注"},            {f::kCancelText, kColumnText, "撤单标志"},
    {f::kFinished, kColumnWhole, "完成标志"},       {f::kFinished168, kColumnWhole, "可撤标志"},
    {f::kGddm, kColumnText, "股东代码"},          {f::kAccountClass, kColumnWhole, "帐号类别"},
    {f::kMarketFlag, kColumnWhole, "交易所"},       {f::kSeat, kColumnText, "席位代码"},
    {f::kXtzxh, kColumnText, "系统序号"},         {f::kPriceType, kColumnWhole, "报价方式"},
    {f::kOpenClose, kColumnWhole, "开平标志"},      {f::kOrderDate1227, kColumnText, "日期"},
    {f::kAccountId, kColumnText, "资金帐号"},
};

std::vector<SimColumn> FillColumns(bool withPosition) {
  std::vector<SimColumn> c = {
      {f::kFillDate, kColumnText, "成交日期"},   {f::kFillTime, kColumnText, "成交时间"},
      {f::kOrderNumber, kColumnText, "委托编号"}, {f::kFillNumber, kColumnText, "成交编号"},
      {f::kCode, kColumnText, "证券代码"},       {f::kName, kColumnText, "证券名称"},
      {f::kDirection, kColumnWhole, "买卖标志"},   {f::kFilledQuantity, kColumnWhole, "成交数量"},
      {f::kFillPrice, kColumnFloat, "成交价格"}, {f::kFillAmount, kColumnMoney, "成交金额"},
      {f::kRemark, kColumnText, "备注"},         {f::kGddm, kColumnText, "股东代码"},
      {f::kAccountClass, kColumnWhole, "帐号类别"}, {f::kAccountId, kColumnText, "资金帐号"},
  };
  if (withPosition) c.push_back({f::kFillPosition, kColumnText, "定位串"});
  return c;
}

const std::vector<SimColumn> kFills = FillColumns(false);
const std::vector<SimColumn> kFillsNew = FillColumns(true);

const std::vector<SimColumn> kOrderMarkets = {
    {f::kMarketFlag, kColumnWhole, "交易所"}, {f::kOrderNumber, kColumnText, "委托编号"},
    {f::kAccountId, kColumnText, "资金帐号"},
};

const std::vector<SimColumn> kShareholders = {
    {f::kAccountClass, kColumnWhole, "帐号类别"}, {f::kGddm, kColumnText, "股东代码"},
    {f::kSeat, kColumnText, "席位代码"},        {f::kAccountId, kColumnText, "资金帐号"},
};

const std::vector<SimColumn> kStockList = {
    {f::kCode, kColumnText, "证券代码"},     {f::kName, kColumnText, "证券名称"},
    {f::kMarketFlag, kColumnWhole, "市场"},    {f::kPriceTick, kColumnDouble, "最小变动价位"},
    {f::kInt542, kColumnWhole, "交易单位"},
};

std::vector<SimColumn> QuoteColumns() {
  std::vector<SimColumn> c = {
      {f::kCode, kColumnText, "证券代码"},         {f::kName, kColumnText, "证券名称"},
      {f::kReferencePrice, kColumnFloat, "昨收"},  {f::kSecondHostPrice, kColumnFloat, "今开"},
      {f::kQuote942, kColumnFloat, "涨停价"},      {f::kQuote943, kColumnFloat, "跌停价"},
      {f::kQuoteStamp, kColumnText, "时间"},       {f::kLastPrice, kColumnFloat, "最新价"},
  };
  static const char* kBid[] = {"买一", "买二", "买三", "买四", "买五"};
  static const char* kAsk[] = {"卖一", "卖二", "卖三", "卖四", "卖五"};
  for (int i = 0; i < 5; ++i) {
    c.push_back({static_cast<WORD>(f::kBidPrice1 + i), kColumnFloat, kBid[i]});
    c.push_back({static_cast<WORD>(f::kBidVolume1 + i), kColumnWhole, kBid[i]});
    c.push_back({static_cast<WORD>(f::kAskPrice1 + i), kColumnFloat, kAsk[i]});
    c.push_back({static_cast<WORD>(f::kAskVolume1 + i), kColumnWhole, kAsk[i]});
  }
  c.push_back({f::kRiskNotice, kColumnText, "风险提示"});
  return c;
}

const std::vector<SimColumn> kQuote = QuoteColumns();

const std::vector<SimColumn> kOrderAnswer = {
    {f::kOrderNumber, kColumnText, "委托编号"}, {f::kOrderDateText, kColumnText, "委托日期"},
};
const std::vector<SimColumn> kCancelAnswer = {{f::kOrderNumber, kColumnText, "委托编号"}};
const std::vector<SimColumn> kLookup = {{f::kCode, kColumnText, "证券代码"}, {f::kName, kColumnText, "证券名称"}};
const std::vector<SimColumn> kMaxQuantity = {{f::kSellable, kColumnWhole, "最大可买"}};
// Futures positions; the direction flag and the market stay out of lists.
const std::vector<SimColumn> kFuturesPositions = {
    {f::kCode, kColumnText, "合约代码"},        {f::kName, kColumnText, "合约名称"},
    {f::kRemark, kColumnText, "买卖"},          {f::kHolding721, kColumnWhole, "买持仓"},
    {f::kHolding723, kColumnWhole, "卖持仓"},     {f::kFuturesToday756, kColumnWhole, "今仓"},
    {f::kCostPrice, kColumnFloat, "开仓均价"},  {f::kFloatingPl, kColumnMoney, "浮动盈亏"},
    {f::kGddm, kColumnText, "交易编码"},        {f::kAccountClass, kColumnWhole, "交易所"},
    {f::kDirection, kColumnWhole, "买卖标志", true}, {f::kMarketFlag, kColumnWhole, "市场", true},
};
const std::vector<SimColumn> kNone;

}  // namespace

const std::vector<SimColumn>& AnswerColumns(WORD function) {
  namespace fn = host::fn;
  switch (function) {
    case fn::kFunds:
    case fn::kFundsNew: return kFunds;
    case fn::kHoldings:
    case fn::kHoldingsNew: return kHoldings;
    case fn::kFuturesPositions: return kFuturesPositions;
    case fn::kOrders:
    case fn::kOrdersNew: return kOrders;
    case fn::kFills: return kFills;
    case fn::kFillsNew: return kFillsNew;
    case fn::kOrderMarkets:
    case fn::kOrderMarketsExt: return kOrderMarkets;
    case fn::kShareholderCodes: return kShareholders;
    case fn::kStockList: return kStockList;
    case fn::kQuote: return kQuote;
    case fn::kOrder: return kOrderAnswer;
    case fn::kCancel: return kCancelAnswer;
    case fn::kSecurityLookup: return kLookup;
    case fn::kMaxQuantity: return kMaxQuantity;
    default: return kNone;
  }
}

}  // namespace hostsim
