// LoadUserSettings: each of the nineteen settings groups is loaded from the
// host's system profile (their contents are the settings block's own tests).
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/config/config_fixture.h"

namespace {

using config_test::ConfigReaders;

struct GroupProbe {
  int group;
  const char* section;  // below ROOT/SysSet
  const char* key;
  const char* value;    // neither the key's default nor 0
  std::function<double()> read;
};

TEST_F(ConfigReaders, EveryUserSettingsGroupIsLoaded) {
  SysSettingsBlock& S = SysSettings;
  const GroupProbe probes[] = {
      {0, "FeeRate/Fee_SHAG", "val", "0.5", [&] { return S.Fees[0]; }},
      {2, "TRADESET", "MINBUYVOL", "300", [&] { return S.MINBUYVOL; }},
      {3, "AUTOTRACE", "BINDEX", "7", [&] { return S.BINDEX; }},
      {4, "AUTOFC", "GPUSE", "1", [&] { return S.GPUSE; }},
      {5, "OTHER", "HQUPDATE", "9", [&] { return S.HQUPDATE; }},
      {14, "DORVACFG", "FIXBUYVOL", "500", [&] { return S.FIXBUYVOL; }},
      {15, "other", "BCURSOR", "1", [&] { return S.BCURSOR; }},
      {18, "FYX", "ZJSXSJ", "33", [&] { return S.ZJSXSJ; }},
      {22, "VIPCWCL", "CURBUYCW", "2", [&] { return S.CURBUYCW; }},
      {23, "autocd", "CDDELAYTIME", "20", [&] { return S.CDDELAYTIME; }},
      {24, "vipzyzs", "zyjg", "5", [&] { return S.zyjg; }},
      {25, "vipymd", "cycle_nminute", "45", [&] { return S.cycle_nminute; }},
      {26, "vipt0trade", "fsbl", "7", [&] { return S.fsbl; }},
      {27, "other", "UseAdvJy", "2", [&] { return S.UseAdvJy; }},
      {36, "MULTIBUYSELL", "lrrate", "0.25", [&] { return S.lrrate; }},
      {37, "MULTIBUYSELL", "lrrate2", "0.75", [&] { return S.lrrate2; }},
      {46, "GRIDLINE", "NDEFVOL", "2000", [&] { return S.NDEFVOL; }},
      {53, "jgfyxparam", "buyvol", "700", [&] { return S.buyvol; }},
      {61, "OTHER", "OUTOPENFILE", "2", [&] { return S.OUTOPENFILE; }},
  };
  Start();
  for (const GroupProbe& p : probes) SetSysSet(p.section, p.key, p.value);
  const int edition = g_nEdition;
  S = SysSettingsBlock{};
  g_nEdition = edition;

  addin_->LoadUserSettings();
  for (const GroupProbe& p : probes) {
    EXPECT_DOUBLE_EQ(p.read(), std::stod(p.value)) << "group " << p.group << " " << p.section << "@" << p.key;
  }
}

TEST_F(ConfigReaders, AccountConfigLoadsTheUserSettingsFirst) {
  Start();
  SetSysSet("FYX", "CJSXSJ", "44");
  SetSysSet("TRADESET", "MINBUYVOL", "300");
  hostsim::SimClient* client = AddAccount(7);
  AddEmptyConfigs(client);
  ClientInfo* rec = Record(client, 7);
  addin_->LoadAccountConfig(rec);
  EXPECT_EQ(SysSettings.MINBUYVOL, 300);
  EXPECT_EQ(rec->CjRefreshSpan, 44);
}

}  // namespace
