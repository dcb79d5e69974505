// Stand-ins until the bodies of this group are built: each refuses the
// call. The file goes when the group's bodies are in.
#include "api/service_bodies.h"

BOOL ServiceFn2(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn8(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn32(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn34(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn40(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn51(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn52(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
