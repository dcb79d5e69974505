// The job listener: the module's view of every request the host sends.
//
// The add-in object registers itself as the port's job listener and forwards
// the host's calls here, with the port it was initialised with. Orders
// (function 202) are stamped with their send tick count (field 404) and send
// time (field 405) on the way out; answered orders and cancels (200) are
// recorded in the answer registry, where the order-answer worker takes them.
//
// Both act only while the module runs: not while g_bExit is set, not while
// the port reports the add-in disabled, and only while the order-answer
// worker runs (g_pOrderAnswerThread). A null job or port does nothing. The
// one exception: every answered order is noted by its serial
// (accounts/order_answers_seen.h), so that a sender that stopped waiting
// still learns its outcome.
//
// Threads: the host calls these on whatever thread sends the request
// (workers as well as the user-interface thread). Only AnswerRegistryLock is
// taken, alone, for the insertions; nothing blocks.
#pragma once

class IAddinPort;
class IKrJob;

// A request is about to be sent (the host's job-listener slot 0).
void OnJobSending(IAddinPort* port, IKrJob* job);

// A request has been answered (the host's job-listener slot 2).
void OnJobAnswered(IAddinPort* port, IKrJob* job);
