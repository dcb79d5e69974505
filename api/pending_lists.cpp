// Stand-ins until the bodies of this group are built: each refuses the
// call. The file goes when the group's bodies are in.
#include "api/service_bodies.h"

// Answers the service calls for lists, order status and account state with an output length of 0
// and FALSE, whatever the call carries. No function here reads the request, calls another or keeps
// state, so no order of calls matters. The signatures match the declarations in
// api/service_bodies.h, so callers of that header link against these definitions.
BOOL ServiceFn3(ServiceCall& call) {
  // Set before returning, because FALSE by itself does not touch the length the call holds.
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn4(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn16(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn18(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn19(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn28(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn29(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn37(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn38(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn7(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn10(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn20(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn21(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn44(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn9(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn100(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn49(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn6(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn14(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn35(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn43(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn48(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn267(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn268(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn270(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
