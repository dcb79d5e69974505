// The custom-contract file, the view's host queries and the decimals of a
// price step.
#include <cstring>
#include <string>

#include "core/feature_view.h"
#include "host/addin_port.h"
#include "host/kr_client.h"
#include "host/host_codes.h"
#include "host/kr_job.h"
#include "host/request_fields.h"
#include "module/zdyhy_table.h"
#include "platform/files/file.h"
#include "platform/text/format.h"
#include "presets/qh_ymd.h"
#include "services/trace_log.h"

// Counts the characters behind the first point, trailing zeros included: "0.20" gives 4 - 1 - 1 =
// 2, "5" gives 0. The text has to be trimmed already, because a blank at the end would count as a
// decimal.
int CountDecimals(std::string text) {
  const size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  return static_cast<int>(text.size() - point - 1);
}

std::string ZdyhyFileName(const std::string& folder, const std::string& userId) {
  // The id comes from the host's login; it must name a file in the folder.
  if (userId.empty() || userId.find_first_of("/\\:") != std::string::npos || userId == "." || userId == "..")
    return {};
  // Folder and id are joined as they are, so the folder must bring its own closing separator.
  return Format("%s%s_zdyhy.qh", folder.c_str(), userId.c_str());
}

bool LoadZdyhyFile(IAddinPort* port) {
  if (!port) return false;
  IKrClient* client = port->GetActiveClient();
  if (!client) return false;
  IKrUser* user = client->GetUser();
  const char* id = user ? user->GetUserId() : nullptr;
  const char* folder = port->GetLogPath();
  // Copies id and folder into a string before the client is released, so neither pointer is used
  // afterwards. A null id becomes empty text, which yields an empty path and ends the load below.
  const std::string path = ZdyhyFileName(folder ? folder : "", id ? id : "");
  client->Release();
  if (path.empty()) return false;

  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return false;
  ZdyhyTableData block = {};
  file.SeekToBegin();
  const UINT read = file.Read(&block, sizeof block);
  file.Close();
  // A file shorter than the block holds no complete table: keep ours.
  if (read != sizeof block) {
    WriteTraceLog(Format("custom contracts: %s holds %u of %u bytes, not read", path, read,
                         static_cast<UINT>(sizeof block))
                      .c_str());
    return false;
  }
  // A count from the file may exceed the arrays; it is cut to their size.
  if (block.count > static_cast<std::uint32_t>(kZdyhyMax)) block.count = kZdyhyMax;
  // Terminates every text of every row, also those past count, so that a full-width field cannot
  // run into its neighbour.
  for (int i = 0; i < kZdyhyMax; ++i) {
    block.exchange[i][sizeof block.exchange[i] - 1] = '\0';
    block.code[i][sizeof block.code[i] - 1] = '\0';
    block.tick[i][sizeof block.tick[i] - 1] = '\0';
    block.multiplier[i][sizeof block.multiplier[i] - 1] = '\0';
  }
  // The shared table is replaced only here, after all checks; a failed load leaves the former one
  // in place.
  ZdyhyTable = block;
  return true;
}

// Returns 1 when the request went out and 0 when no job could be made. The view stays disabled
// after a 1, so whoever handles the reply at wnd has to enable it again; tag tells the replies
// apart.
int SendQhQuery(CFeatureView* view, IAddinPort* port, HWND wnd, WORD function, DWORD tag) {
  if (view) view->EnableView(0);
  IKrClient* client = port ? port->GetActiveClient() : nullptr;
  IKrJob* job = client ? client->CreateJob(0, 0) : nullptr;
  if (!job) {
    if (client) client->Release();
    if (view) view->EnableView(1);  // nothing will answer
    return 0;
  }
  job->SetOption5(0);
  job->SetFunction(function);
  job->SetFieldText(host::field::kCurrency, "-1", 0);
  job->SetFieldText(host::field::kQueryMode, "-1", 0);
  job->Send(wnd, host::WM_HOST_REPLY, tag, 0);
  job->Release();
  client->Release();
  return 1;
}
