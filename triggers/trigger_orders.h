// The orders the trigger engine places without a window: the preset order
// (stocks and futures), the take-profit/stop-loss sell of a holding and the
// immediate reverse order of a fill. Each sends the host's order request
// (202) on the account's trading client from the calling thread and splits
// a large stock quantity by the automatic split-order settings
// (accounts/order_split.h).
//
// Every order leaves by the order door (accounts/order_door.h), and each
// stock piece passes its one check as it goes (on the account's own
// client): a code the host knows, the shareholder code the preset, the
// holding or the filled order names, which the account must hold for the
// code's market (one that names none takes the account's own), the worked
// out price put in the code's decimals. A refused order sends nothing; the
// refusal is noted as the host's would be, and traced once a day. On the
// tip list's order threads the orders are the trader's own and ask the
// host's lock (triggers/trader_own_orders.h).
//
// An order whose answer was not seen (the bounded wait of the request layer
// ran out, the account left or the module stopped after the send) may
// still be carried out by the broker: it counts as possibly placed, never
// as refused, so that no caller sends it again; the trader is told once. On an account that does not
// wait for answers (ShouldWaitForAnswer), each piece's send return code is
// its answer, and the whole quantity goes out piece by piece.
//
// Any worker or order thread; they block while they wait for answers. The
// caller keeps rec alive (a pin).
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct ClientInfo;
struct YmdInfo;
struct WtRecord;
struct ZyzsHoldingRow;

// Results of the placing functions. A caller that tests the result for
// truth treats a part placement as placed.
inline constexpr BOOL kOrderNotPlaced = FALSE;  // nothing of the order is at the broker
inline constexpr BOOL kOrderPlaced = TRUE;      // every piece accepted, or nothing to place
// Some pieces were accepted or may have been (answer not seen), while the
// others were refused or not sent: do not send the order again.
inline constexpr BOOL kOrderPartlyPlaced = 2;

// A futures preset (bqhflag) goes to PlaceQhYmdOrder.
BOOL PlaceYmdOrder(ClientInfo* rec, YmdInfo* preset, double price);
BOOL PlaceQhYmdOrder(ClientInfo* rec, YmdInfo* preset, double price);
BOOL PlaceZyzsOrder(ClientInfo* rec, const ZyzsHoldingRow* order, double price);
// What the last PlaceZyzsOrder of the calling thread left at the broker:
// the shares of its pieces accepted or not answered, and the order numbers
// of those accepted. The order routine reads it right after the call.
struct PlacedPieces {
  bool known = false;  // false: no PlaceZyzsOrder since the last take
  long long quantity = 0;
  std::vector<std::string> numbers;
};
PlacedPieces TakePlacedPieces();
// Whether the account holds a shareholder code of the market of code (the
// one order check on the account's own client). The workers ask it before a
// met record fires, so that no row waits in the tip list and no routine runs
// for an order that cannot go; when it does not, the trader is told why
// once a day per record (the host's box and the trace).
bool EngineOrderMayGo(ClientInfo* rec, const void* record, const std::string& code);
// Forgets which refusals were told and traced today (for tests).
void ForgetToldEngineRefusals();
// The opposite side of a filled order, same security and quantity; its
// refusal or lost answer is told to the trader at once.
void PlaceReverseOrder(ClientInfo* rec, const WtRecord* order, double price);
