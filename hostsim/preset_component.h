// The host's own preset-order component: the window of the host in which a
// trader keeps manual presets. It writes them into the account's enciphered
// preset-order file (".ymd" in the host's account folder, 72-byte records,
// Blowfish in ECB mode under the key the add-in builds from the account's
// login id) and then asks the add-in's service object to reload the
// presets, as the host does after every change of the file.
//
// The layout, name and key here are the host's side of the format that the
// add-in reads; they must stay byte for byte what the host writes.
//
// User-interface thread (the host's).
#pragma once

#include <string>

class IAddinPort;

namespace hostsim {

class SimClient;

struct HostPreset {
  std::string code;
  std::string name;
  bool sell = false;
  double price = 0;
  int quantity = 0;
  int mode = 0;  // 0: at the price
  std::string gddm;  // the account's shareholder code of the market
  int market = 0;    // the market number of the security
};

// Appends the preset to the account's file and asks the add-in to reload.
// False (and a reason) when no file name results or the write fails.
bool WriteHostPreset(IAddinPort& port, SimClient& client, const HostPreset& preset, std::string* why);

// The file of the account as the host names it ("" when none).
std::string HostPresetFile(IAddinPort& port, SimClient& client);

}  // namespace hostsim
