// A window that builds and sends its own order.
void Buy(IKrClient* client, const OrderJobFields& order) {
  HostRef<IKrJob> job = MakeOrderJob(client, order);
  // MakeCancelJob(client, fields) in a comment is no request.
  job->Send(nullptr, 0, 0, 0);
}
