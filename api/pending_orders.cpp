// Stand-ins until the bodies of this group are built: each refuses the
// call. The file goes when the group's bodies are in.
#include "api/service_bodies.h"

BOOL ServiceFn33(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn36(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
BOOL ServiceFn39(ServiceCall& call) {
  call.SetOutLen(0);
  return FALSE;
}
