// The door itself may.
void Send(IKrJob* job) { job->SetFunction(host::fn::kOrder); }
