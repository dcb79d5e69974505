// An engine that writes the cancel function itself.
void Cancel(IKrJob* job) { job->SetFunction(host::fn::kCancel); }
// Reading an answer by its function is allowed.
bool IsOrder(IKrJob* job) { return job->GetFunction() == host::fn::kOrder; }
