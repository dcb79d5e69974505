// The bodies of the numbered service functions, one per id ("DorvaGN.FN<n>"
// -> ServiceFn<n>), called by the dispatcher after its argument rules and
// login check (service_call.h). FN22 is run by the dispatcher in place of
// those rules and returns its result without the exit trace.
#pragma once

#include "api/service_call.h"

// Order and fill lists, cancellable orders, order status and statistics, logged-in accounts and account state (service_lists*.cpp).
BOOL ServiceFn3(ServiceCall& call);
BOOL ServiceFn4(ServiceCall& call);
BOOL ServiceFn16(ServiceCall& call);
BOOL ServiceFn18(ServiceCall& call);
BOOL ServiceFn19(ServiceCall& call);
BOOL ServiceFn28(ServiceCall& call);
BOOL ServiceFn29(ServiceCall& call);
BOOL ServiceFn37(ServiceCall& call);
BOOL ServiceFn38(ServiceCall& call);
BOOL ServiceFn7(ServiceCall& call);
BOOL ServiceFn10(ServiceCall& call);
BOOL ServiceFn20(ServiceCall& call);
BOOL ServiceFn21(ServiceCall& call);
BOOL ServiceFn44(ServiceCall& call);
BOOL ServiceFn9(ServiceCall& call);
BOOL ServiceFn100(ServiceCall& call);
BOOL ServiceFn49(ServiceCall& call);
BOOL ServiceFn6(ServiceCall& call);
BOOL ServiceFn14(ServiceCall& call);
BOOL ServiceFn35(ServiceCall& call);
BOOL ServiceFn43(ServiceCall& call);
BOOL ServiceFn48(ServiceCall& call);
BOOL ServiceFn267(ServiceCall& call);
BOOL ServiceFn268(ServiceCall& call);
BOOL ServiceFn270(ServiceCall& call);

// Holdings and funds, the configuration record and default account, preset-order information (service_holdings*.cpp).
BOOL ServiceFn5(ServiceCall& call);
BOOL ServiceFn11(ServiceCall& call);
BOOL ServiceFn12(ServiceCall& call);
BOOL ServiceFn13(ServiceCall& call);
BOOL ServiceFn27(ServiceCall& call);
BOOL ServiceFn41(ServiceCall& call);
BOOL ServiceFn42(ServiceCall& call);
BOOL ServiceFn269(ServiceCall& call);
BOOL ServiceFn271(ServiceCall& call);
BOOL ServiceFn0(ServiceCall& call);
BOOL ServiceFn22(ServiceCall& call);
BOOL ServiceFn1(ServiceCall& call);

// Order service functions (service_orders*.cpp).
BOOL ServiceFn33(ServiceCall& call);
BOOL ServiceFn36(ServiceCall& call);
BOOL ServiceFn39(ServiceCall& call);

// Cancel service functions (service_cancels*.cpp).
BOOL ServiceFn2(ServiceCall& call);
BOOL ServiceFn8(ServiceCall& call);
BOOL ServiceFn32(ServiceCall& call);
BOOL ServiceFn34(ServiceCall& call);
BOOL ServiceFn40(ServiceCall& call);
BOOL ServiceFn51(ServiceCall& call);
BOOL ServiceFn52(ServiceCall& call);

// Program-trading and paired-order service functions (service_program*.cpp).
BOOL ServiceFn253(ServiceCall& call);
BOOL ServiceFn254(ServiceCall& call);
BOOL ServiceFn262(ServiceCall& call);
BOOL ServiceFn265(ServiceCall& call);
BOOL ServiceFn61(ServiceCall& call);
BOOL ServiceFn62(ServiceCall& call);
BOOL ServiceFn63(ServiceCall& call);
BOOL ServiceFn64(ServiceCall& call);
BOOL ServiceFn65(ServiceCall& call);
BOOL ServiceFn66(ServiceCall& call);
BOOL ServiceFn67(ServiceCall& call);
BOOL ServiceFn68(ServiceCall& call);
BOOL ServiceFn71(ServiceCall& call);
BOOL ServiceFn72(ServiceCall& call);
BOOL ServiceFn73(ServiceCall& call);
BOOL ServiceFn75(ServiceCall& call);
BOOL ServiceFn77(ServiceCall& call);
BOOL ServiceFn78(ServiceCall& call);
BOOL ServiceFn81(ServiceCall& call);
BOOL ServiceFn83(ServiceCall& call);
