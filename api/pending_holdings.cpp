// Stand-ins until the bodies of this group are built: each refuses the
// call. The file goes when the group's bodies are in.
#include "api/service_bodies.h"

BOOL ServiceFn5(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn11(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn12(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn13(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn27(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn41(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn42(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn269(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn271(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn0(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn22(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn1(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
