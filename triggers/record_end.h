// What a triggered order leaves of its preset order or take-profit/stop-loss
// rule, one rule for the tip list's cancel button and the order routine:
//  - ended: as a placed order ends it (a time-sliced preset by its own
//    window rule unless given up; a rule with its three switches off);
//  - released: handed back to the engine unchanged, still armed;
//  - confirmed: the trader said yes in the tip list;
//  - armed: whether the part that fired may still be placed.
// Each writes or reads the record under its list's lock, so that the list
// maintenance never frees it in the middle. Any thread; the caller keeps the
// account alive (a pin, or a logged-in account on the user-interface thread).
#pragma once

#include "platform/base/types.h"

struct TriggeredOrder;

// The trader confirmed the row: the routine places without asking again.
void ConfirmTriggeredRecord(const TriggeredOrder& t);
// givenUp: the record ends whatever its kind (refused too often).
void EndTriggeredRecord(const TriggeredOrder& t, bool givenUp = false);
void ReleaseTriggeredRecord(const TriggeredOrder& t);
// A preset still running, not finished and with a quantity; a rule whose
// fired part (take profit, stop loss, pull-back) is still switched on.
bool TriggeredRecordArmed(const TriggeredOrder& t);
// A rule's order placed (wholly or in part, for the sellable part or the
// whole holding): the rule stays armed for what does not sell and is
// released. It orders again only once a later holdings answer has shown the
// part out (held by the order or sold), its orders have ended in the order
// list, or a new trading day has begun; from then on what an answer shows
// sellable counts as unsold, and an answer without the holding ends the
// rule. False (nothing done) for any other record or an order with nothing
// out. Reads TakePlacedPieces and TakeSentPieces of the calling thread.
// placed is what the placing returned: unless every piece was accepted, a
// piece whose answer was not seen is kept as unknown until its answer comes
// (accounts/order_answers_seen.h): refused, its shares are unsold again;
// accepted, its order number joins the part's.
bool KeepRuleForTheRest(const TriggeredOrder& t, BOOL placed = TRUE);
