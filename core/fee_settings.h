// Fee rates of an account from the host's fee settings.
//
// Each account keeps three rates in the system profile at
// ROOT/SysSet/fyx/<setting>/F<account id> (blanks removed from the key):
// "vipfee" (stock commission, units of 0.0001), "qhbzjbl" (futures margin,
// percent) and "qhfee" (futures commission, units of 0.0001). A missing, empty,
// zero or non-numeric value falls back to the account's configuration text
// (FYXVIPCSFL, GZQHBZJBL, GZQHCSFL), and a rate that is still zero to the
// fixed 0.0008, 0.12 and 0.0005. Negative values pass through.
//
// Threads: the user-interface thread (login set-up and the fee-settings
// event). The rates are atomics, so the workers that read them meanwhile see
// either the old or the new value whole.
#pragma once

struct ClientInfo;
class IAddinPort;

// Reads the three rates of rec into VipFeeRate, QhBzjRatio and QhFeeRate.
void LoadFeeSettings(IAddinPort* port, ClientInfo* rec);
