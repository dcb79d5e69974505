// Stand-ins until the bodies of this group are built: each refuses the
// call. The file goes when the group's bodies are in.
#include "api/service_bodies.h"

// Turns down the program-trading and paired-order calls without reading their request records: the
// output length becomes 0 and the result is FALSE. Nothing is computed, ordered, stored or ended
// here, and the functions share no state.
BOOL ServiceFn253(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
// No ProgramWtResult is filled in, so the caller has no result code or reason to read; this FALSE
// is not the same answer as kProgramWtRefused, which arrives inside a record.
BOOL ServiceFn254(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn262(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn265(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn61(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn62(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn63(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn64(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn65(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn66(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn67(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn68(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn71(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn72(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
// No EndPairedRequest is looked at, so the paired order named by its tlbh is not ended by this
// call.
BOOL ServiceFn73(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn75(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn77(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn78(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn81(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn83(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
