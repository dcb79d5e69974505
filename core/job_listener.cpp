#include "core/job_listener.h"

#include "accounts/answer_registry.h"
#include "accounts/order_answers_seen.h"
#include "host/addin_port.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "host/request_functions.h"
#include "module/globals.h"
#include "module/order_record.h"
#include "platform/kernel/clock.h"
#include "platform/text/format.h"

namespace {

// The module runs and the order-answer worker is there to consume answers.
bool Listening(IAddinPort* port) {
  return !g_bExit.load() && g_pOrderAnswerThread.load() != nullptr && port && !port->IsAddinDisabled();
}

}  // namespace

void OnJobSending(IAddinPort* port, IKrJob* job) {
  if (!job || !Listening(port)) return;
  if (job->GetFunction() != host::fn::kOrder) return;
  job->SetFieldDword(host::field::kSendTick, GetTickCount());
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::string text = Format("%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                                  now.wMinute, now.wSecond);
  job->SetFieldText(host::field::kSendTime, text.c_str(), 0);
}

void OnJobAnswered(IAddinPort* port, IKrJob* job) {
  if (!job) return;
  const WORD function = job->GetFunction();
  if (function != host::fn::kOrder && function != host::fn::kCancel) return;
  // Also without the order-answer worker: a sender that stopped waiting
  // learns its order's outcome from here.
  if (function == host::fn::kOrder) NoteOrderAnswer(job);
  if (!Listening(port)) return;
  const DWORD tick = GetTickCount();
  const std::string orderKey = function == host::fn::kOrder ? AnswerOrderKeyOfJob(job) : std::string();
  auto* info = new (std::nothrow) WtInfo();
  if (!info) return;
  info->dwAnswerTick = tick;
  info->pJob = job->GetJobId();
  RecordAnswer(info, orderKey);
}
