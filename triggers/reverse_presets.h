// The reverse order that follows a filled order that asked for one: a
// reverse preset order at the order price moved by the settings' offset, or
// an immediate reverse order.
//
// Called by the account workers (the fills analyses) on their threads.
#pragma once

struct ClientInfo;
struct WtRecord;

void AddFsYmd(ClientInfo* rec, WtRecord* order);
// price moved down or up by offset in unit (0 percent, 1 yuan, 2 jiao, 3 fen, 4 li).
double PriceMinusOffset(double price, int unit, double offset);
double PricePlusOffset(double price, int unit, double offset);
