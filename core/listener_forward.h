// Stand-ins for the job and push listener functions until those are built:
// the add-in forwards its listener slots here, and nothing happens.
#pragma once

class IAddinPort;
class IKrJob;
class IKrPushRecord;

inline void ForwardJobSending(IAddinPort*, IKrJob*) {}
inline void ForwardJobAnswered(IAddinPort*, IKrJob*) {}
inline void ForwardPushRecord(IAddinPort*, IKrPushRecord*) {}
