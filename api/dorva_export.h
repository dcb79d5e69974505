// CDorvaExport: the service object behind every numbered service id
// ("DorvaGN.FN<n>"). The host makes one per use of an id through the id's
// feature entry (kind 1) and hands the caller its IHelper; the caller calls
// slot 25 (ProviderIo) any number of times, then Release.
//
// ProviderIo maps the object's feature id to its case, applies the case's
// argument rule, runs the login check where the case needs one, runs the
// body (api/service_bodies.h) and leaves through the common exit trace. A
// failure inside a body unpins what the body still held, answers
// *outLen = 0 and returns FALSE.
//
// Results: every function answers TRUE (1) or FALSE (0), as its callers
// expect. A request record shorter than the bytes its function reads, or a
// stated answer buffer (*outLen above 0) smaller than a fixed answer, is
// refused before anything is sent or written. The order requests made for
// callers (FN33, FN36, FN39, FN254, FN265) write a result into their answer
// record: 1 for an order placed, 0 for one refused or not sent (the reason
// says why), and 2 for "outcome unknown": the order was sent but no answer
// came before the wait ended (time-out, stop, or the account's connection
// lost), so the broker may still carry it out. A caller must not take 2 for
// a refusal and send again: it looks the order up (FN3, FN29) or waits for
// its answer or fill first, or the order may go out twice.
//
// Threads: ProviderIo runs on the caller's thread; the object keeps no
// state between calls apart from its host words.
#pragma once

#include <cstddef>

#include "api/service_call.h"
#include "api/service_ids.h"
#include "core/helper_base.h"
#include "host/helper.h"

// "请先登录交易再撤单": FN2's and FN34's answer when no account is usable.
inline constexpr UINT kStrLoginBeforeCancel = 11028;
// That answer: byte 0 = 0, then the text in 100 bytes.
inline constexpr int kLoginTextAnswerBytes = 101;

class CDorvaExport : public CHelperBase {
  DECLARE_DYNCREATE(CDorvaExport)

 public:
  CDorvaExport() = default;
  ~CDorvaExport() override = default;

  IHelper* GetInterface() override { return &io_; }

  // Slot 25. extra is never read.
  BOOL ProviderIo(const void* in, int inLen, void* out, int* outLen, INT_PTR extra);
  int CollectServiceAccounts(ClientInfo** list, int caseNo);
  // The feature id of the entry that made the object ("" without one).
  const char* FeatureId() const;

 private:
  class Io final : public IHelper {
   public:
    explicit Io(CDorvaExport* owner) : owner_(owner) {}
    IHelper* QueryThis() override { return this; }
    IFeatureEntry* GetFeatureEntry() override;
    void SetFeatureEntry(IFeatureEntry* entry) override;
    void Release() override;
    void* QueryObject(int which) override { return which == 0 ? static_cast<IHelper*>(this) : nullptr; }
    BOOL Initialise() override;
    void Reserved6() override {}
    void Reserved7() override {}
    INT_PTR Slot8(INT_PTR) override { return 0; }
    INT_PTR Slot9(INT_PTR) override { return 0; }
    INT_PTR Slot10(INT_PTR) override { return 0; }
    INT_PTR Slot11(INT_PTR) override { return 0; }
    INT_PTR Slot12(INT_PTR) override { return 0; }
    INT_PTR Slot13(INT_PTR) override { return 0; }
    INT_PTR Slot14(INT_PTR) override { return 0; }
    INT_PTR Slot15(INT_PTR) override { return 0; }
    INT_PTR Slot16(INT_PTR) override { return 0; }
    INT_PTR Slot17(INT_PTR) override { return 0; }
    INT_PTR Slot18(INT_PTR) override { return 0; }
    INT_PTR Slot19(INT_PTR) override { return 0; }
    INT_PTR Slot20(INT_PTR) override { return 0; }
    INT_PTR Slot21(INT_PTR) override { return 0; }
    INT_PTR Slot22(INT_PTR) override { return 0; }
    INT_PTR Slot23(INT_PTR, INT_PTR) override { return 0; }
    INT_PTR Slot24(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService(INT_PTR in, INT_PTR inLen, INT_PTR out, INT_PTR outLen, INT_PTR extra) override;
    INT_PTR CallService26(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService27(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService28(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService29(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService30(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService31(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService32(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService33(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService34(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }
    INT_PTR CallService35(INT_PTR, INT_PTR, INT_PTR, INT_PTR, INT_PTR) override { return 0; }

   private:
    CDorvaExport* owner_;
  };

  // Runs a body inside the failure handler.
  BOOL RunBody(ServiceBody body, ServiceCall& call);

  Io io_{this};
};

// The pins of BodyPin still held on this thread (service_call.cpp): a mark
// taken before a body runs, and the failure handler's unpin of every pin
// taken since ("exit lock FALSE...DORVAEXPORT_EXCEP").
std::size_t BodyPinMark();
void UnpinBodyPinsSince(std::size_t mark);

// Tests only: while set, the dispatcher runs this in place of every body
// (after the argument rules and the login check). Null restores the bodies.
void SetServiceBodyHookForTests(ServiceBody hook);
