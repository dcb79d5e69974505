#include "hostsim/preset_component.h"

#include <cstdint>
#include <cstring>
#include <fstream>

#include "host/addin_port.h"
#include "host/helper_calls.h"
#include "host/helper_names.h"
#include "hostsim/sim_client.h"
#include "platform/kernel/clock.h"
#include "platform/text/cp936.h"
#include "tessel/cipher/blowfish.h"

namespace hostsim {
namespace {

constexpr char kKeyFormat[] = "%sTideTurns%sagaInstTheSea%s";
constexpr char kDigitTable[] = "7092583146";
constexpr size_t kRecordSize = 72;

std::string SummaryUid(SimClient& client) {
  SimXmlProfile& info = client.LoginInfo();
  XmlNode summary = info.FindPath("ROOT/Summary");
  const char* uid = summary != nullptr ? info.GetAttribute(summary, "UID") : nullptr;
  return uid != nullptr ? uid : "";
}

// The login id with its digits replaced through the host's table, cut to
// 19 characters; a byte below '0' ends the replacement.
std::string MaskedUid(const std::string& uid) {
  std::string masked = uid.substr(0, 19);
  for (char& c : masked) {
    if (static_cast<unsigned char>(c) < '0' || static_cast<unsigned char>(c) >= 0x80) break;
    c = kDigitTable[(((c - '0') * 3) / 2) % 10];
  }
  return masked;
}

std::string Key(const std::string& masked) {
  const std::string pieces[3] = {masked.substr(0, 2), masked.size() > 2 ? masked.substr(2, 1) : "",
                                 masked.size() > 3 ? masked.substr(3) : ""};
  std::string key;
  int next = 0;
  for (const char* p = kKeyFormat; *p != 0; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      key += pieces[next++];
      ++p;
    } else {
      key += *p;
    }
  }
  return key;
}

void Put(char* record, size_t offset, const void* value, size_t size) { std::memcpy(record + offset, value, size); }

}  // namespace

std::string HostPresetFile(IAddinPort& port, SimClient& client) {
  const char* folder = port.GetAccountPath();
  SimUser* user = client.User();
  if (folder == nullptr || *folder == 0 || user == nullptr) return "";
  std::string name = std::string(folder) + SummaryUid(client) + "_";
  if (user->GetAccountKind() == 32) name += user->GetUserId();
  return name + client.GetAccountId() + ".ymd";
}

bool WriteHostPreset(IAddinPort& port, SimClient& client, const HostPreset& preset, std::string* why) {
  const std::string path = HostPresetFile(port, client);
  if (path.empty()) {
    if (why) *why = "the account has no preset-order file name";
    return false;
  }
  char record[kRecordSize] = {};
  PutField(record + 0, 7, preset.code);
  PutField(record + 7, 16, preset.name);
  record[23] = preset.sell ? '1' : '0';
  PutField(record + 24, 20, preset.gddm);
  const std::uint16_t market = static_cast<std::uint16_t>(preset.market);
  Put(record, 44, &market, 2);
  const std::int32_t quantity = preset.quantity;
  Put(record, 46, &quantity, 4);
  const std::uint32_t mode = static_cast<std::uint32_t>(preset.mode);
  Put(record, 50, &mode, 4);
  const float price = static_cast<float>(preset.price);
  Put(record, 54, &price, 4);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::uint32_t date = now.wYear * 10000u + now.wMonth * 100u + now.wDay;
  Put(record, 58, &date, 4);

  const std::string key = Key(MaskedUid(SummaryUid(client)));
  CBlowfish fish(key.data(), static_cast<int>(key.size()));
  if (!fish.Encrypt(record, kRecordSize)) {
    if (why) *why = "the key was refused";
    return false;
  }
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(record, kRecordSize);
    if (!out) {
      if (why) *why = "cannot write " + path;
      return false;
    }
  }
  if (IHelper* service = port.GetHelper(host::kHelperFyx)) host::FyxReloadPresetOrders(service);
  return true;
}

}  // namespace hostsim
