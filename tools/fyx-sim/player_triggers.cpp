// Preset orders and take-profit/stop-loss rules for an account's stored lists.
//
//   preset ACCOUNT CODE FIELD=VALUE...   one ITEM of ROOT/vip/ymd
//   rule ACCOUNT CODE FIELD=VALUE...     one ITEM of ROOT/vip/zyzs
//
// The item goes after the list's last one, in the host's user profile of the
// account, which the add-in loads at the account's login; so the account
// must not be logged in. FIELD is a key of the record's stored form (the
// add-in's record exchange: BRUNNING, mdtype, cfsj_hour, wtsl, bzy, zybl,
// ...); CODE gives zqdm. The record is read from the given fields with the
// exchange's defaults for the others and written whole, as the add-in itself
// writes its lists. Every field is checked before anything is written: an
// unknown field, a value that is not of the field's form (a whole number, a
// decimal, YES/NO, a text), or a value the field cannot hold refuses the
// line and the profile stays as it was.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "hostsim/sim_client.h"
#include "hostsim/sim_host.h"
#include "hostsim/xml_profile.h"
#include "module/host_xml_doc.h"
#include "module/list_records.h"
#include "platform/text/format.h"
#include "platform/text/parse.h"
#include "tessel/litexml/xmlprofile.h"
#include "tools/fyx-sim/player.h"

namespace fyxsim {

namespace {

constexpr const char* kItem = "ITEM";
constexpr const char* kValue = "VALUE";

enum class FieldForm { Whole, Decimal, YesNo, Text };

struct StoredField {
  std::string key;
  FieldForm form;
  std::string value;
};

// The attributes of an element, in order.
std::vector<StoredField> Attributes(CLiteXml& doc, XmlNode element) {
  std::vector<StoredField> out;
  for (XmlAttr a = doc.GetFirstAttrib(element); a != nullptr; a = doc.GetNextAttrib(a)) {
    const char* value = doc.GetAttribValue(a);
    out.push_back({doc.GetAttribName(a), FieldForm::Text, value != nullptr ? value : ""});
  }
  return out;
}

// One record exchange run on a scratch document of the simulated host.
template <class T>
struct Exchanger {
  using Exchange = int (*)(T*, const CXmlSection&, const char*);
  Exchange exchange;

  // The stored fields of rec, in the stored order.
  std::vector<StoredField> Store(T& rec) const {
    hostsim::SimXmlProfile scratch;
    CHostXmlDoc doc(&scratch);
    CXmlProfile px(&doc, FALSE);
    CXmlSection item = px.GetRootSection().GetSection(kItem);
    exchange(&rec, item, kValue);
    return Attributes(doc, item.GetElement());
  }

  // The record that an ITEM with exactly these attributes loads as.
  T Load(const std::vector<StoredField>& fields) const {
    hostsim::SimXmlProfile scratch;
    CHostXmlDoc doc(&scratch);
    CXmlProfile writing(&doc, FALSE);
    CXmlSection item = writing.GetRootSection().GetSection(kItem);
    for (const StoredField& f : fields) item.WriteString(f.key.c_str(), f.value.c_str());
    CXmlProfile reading(&doc, TRUE);
    T rec{};
    exchange(&rec, CXmlSection(&reading, item.GetElement()), kValue);
    return rec;
  }

  // The keys and their forms, told by how an empty record stores: its
  // texts are empty, its flags YES or NO, its decimals carry a point.
  std::vector<StoredField> Keys() const {
    T empty{};
    std::vector<StoredField> keys = Store(empty);
    for (StoredField& k : keys) {
      if (k.value.empty()) {
        k.form = FieldForm::Text;
      } else if (k.value == "YES" || k.value == "NO") {
        k.form = FieldForm::YesNo;
      } else if (k.value.find('.') != std::string::npos) {
        k.form = FieldForm::Decimal;
      } else {
        k.form = FieldForm::Whole;
      }
    }
    return keys;
  }
};

bool IsWhole(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool IsDecimal(const std::string& s) {
  size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      digit = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

const char* FormText(FieldForm form) {
  switch (form) {
    case FieldForm::Whole:
      return "a whole number";
    case FieldForm::Decimal:
      return "a decimal number";
    case FieldForm::YesNo:
      return "YES or NO (also 1/0, TRUE/FALSE)";
    case FieldForm::Text:
      break;
  }
  return "a text";
}

const StoredField* FindKey(const std::vector<StoredField>& keys, const std::string& key) {
  for (const StoredField& k : keys)
    if (k.key == key) return &k;
  return nullptr;
}

bool IsYesNo(const std::string& s) {
  const std::string u = Upper(s);
  return u == "YES" || u == "NO" || u == "TRUE" || u == "FALSE" || u == "1" || u == "0";
}

bool WellFormed(FieldForm form, const std::string& value) {
  switch (form) {
    case FieldForm::Whole:
      return IsWhole(value);
    case FieldForm::Decimal:
      return IsDecimal(value);
    case FieldForm::YesNo:
      return IsYesNo(value);
    case FieldForm::Text:
      break;
  }
  return true;
}

// Whether the stored text keeps what was given, for that form.
bool Kept(FieldForm form, const std::string& given, const std::string& stored) {
  switch (form) {
    case FieldForm::Whole:
      return Atoi64(given) == Atoi64(stored);
    case FieldForm::Decimal: {
      const double g = Atof(given);
      return std::isfinite(g) && std::fabs(g - Atof(stored)) <= 5e-7 * std::fmax(1.0, std::fabs(g));
    }
    case FieldForm::YesNo: {
      const std::string u = Upper(given);
      const bool on = u == "YES" || u == "TRUE" || u == "1";
      return on == (stored == "YES");
    }
    case FieldForm::Text:
      break;
  }
  return given == stored;
}

// Checks the line's fields against the record's stored form and builds the
// record; false with the reason for the first bad field.
template <class T>
bool BuildRecord(const Exchanger<T>& ex, const ScenarioLine& l, const char* list, T* rec, std::string* why) {
  const std::vector<StoredField> keys = ex.Keys();
  std::vector<StoredField> given;
  given.push_back({"zqdm", FieldForm::Text, l.words[1]});
  for (const auto& [key, value] : l.keys) {
    if (key == "zqdm") {
      *why = "the code is the second word (zqdm= is not taken)";
      return false;
    }
    const StoredField* k = FindKey(keys, key);
    if (k == nullptr) {
      *why = Format("\"%s\" is not a field of %s (the fields are the keys of its stored items)", key, list);
      return false;
    }
    if (!WellFormed(k->form, value)) {
      *why = Format("%s takes %s, not \"%s\"", key, FormText(k->form), value);
      return false;
    }
    given.push_back({key, k->form, value});
  }
  *rec = ex.Load(given);
  // The record as it will be stored must hold every given value.
  const std::vector<StoredField> stored = ex.Store(*rec);
  for (const StoredField& g : given) {
    const StoredField* s = FindKey(stored, g.key);
    if (s == nullptr || !Kept(g.form, g.value, s->value)) {
      *why = g.form == FieldForm::Text ? Format("\"%s\" is too long for %s", g.value, g.key)
                                       : Format("%s cannot hold %s", g.key, g.value);
      return false;
    }
  }
  return true;
}

// Appends rec as the last ITEM of ROOT/vip/<list> in profile and writes the
// profile's file; on a failed write the item is taken out again. The item's
// place (from 1), or 0 with the reason.
template <class T>
int AppendItem(const Exchanger<T>& ex, hostsim::SimXmlProfile& profile, const char* list, T& rec, std::string* why) {
  CHostXmlDoc doc(&profile);
  CXmlProfile px(&doc, FALSE);
  CXmlSection root = px.GetRootSection();
  if (!root.IsValid()) {
    *why = "the user profile has no root element";
    return 0;
  }
  CXmlSection section = root.GetSection("vip").GetSection(list);
  XmlNode parent = section.GetElement();
  if (parent == nullptr) {
    *why = Format("the host refuses ROOT/vip/%s", list);
    return 0;
  }
  XmlNode last = nullptr;
  int items = 0;
  for (XmlNode n = doc.GetFirstChild(parent); n != nullptr; n = doc.GetNextSibling(n)) {
    last = n;
    const char* name = doc.GetNodeName(n);
    if (name != nullptr && std::string(name) == kItem) ++items;
  }
  XmlNode item = doc.InsertNode(parent, last, kItem, static_cast<int>(std::string(kItem).size()), XML_NODE_PARENT);
  if (item == nullptr) {
    *why = Format("the host refuses a new item in ROOT/vip/%s", list);
    return 0;
  }
  ex.exchange(&rec, CXmlSection(&px, item), kValue);
  if (!profile.Save()) {
    doc.RemoveNode(item);
    *why = "cannot write " + profile.File().string();
    return 0;
  }
  return items + 1;
}

// Builds the line's record, appends it to the list and gives the line to
// print: the fields as stored, those the line gave.
template <class T>
bool WriteListItem(const ScenarioLine& l, const char* list, int (*exchange)(T*, const CXmlSection&, const char*),
                   hostsim::SimXmlProfile& profile, std::string* line, std::string* why) {
  const Exchanger<T> ex{exchange};
  T rec{};
  if (!BuildRecord(ex, l, list, &rec, why)) return false;
  const int place = AppendItem(ex, profile, list, rec, why);
  if (place == 0) return false;
  std::string fields;
  for (const StoredField& s : ex.Store(rec)) {
    if (s.key != "zqdm" && l.keys.count(s.key) == 0) continue;
    fields += (fields.empty() ? "" : " ") + s.key + "=" + s.value;
  }
  *line = Format("%s %s %s: item %d of ROOT/vip/%s (%s)", l.command, l.words[0], l.words[1], place, list, fields);
  return true;
}

bool ListLineShape(const ScenarioLine& l, std::string* why) {
  if (l.words.size() == 2) return true;
  *why = Format("%s needs an account and a code, then FIELD=VALUE...", l.command);
  return false;
}

}  // namespace

namespace {

// The list is in the user's profile of the account; the add-in reads it at
// login and keeps it in memory from then on, so a logged-in account's list
// is left alone.
hostsim::SimXmlProfile* ProfileBeforeLogin(hostsim::SimHost& host, const std::set<std::string>& loggedIn,
                                           const std::string& account, std::string* why) {
  hostsim::SimClient* c = host.FindClient(account);
  if (!c) {
    *why = "no account \"" + account + "\" (define it with `account` first)";
    return nullptr;
  }
  if (c->User() == nullptr) {
    *why = Format("account \"%s\" has no user", account);
    return nullptr;
  }
  // The accounts of one user share its profile, and the add-in saves a
  // logged-in account's lists over the items there.
  for (const std::string& in : loggedIn) {
    const hostsim::SimClient* other = host.FindClient(in);
    if (other == c) {
      *why = Format("account \"%s\" is logged in: the add-in has loaded its lists; write them before `login`", account);
      return nullptr;
    }
    if (other != nullptr && other->User() == c->User()) {
      *why = Format(
          "account \"%s\" of the same user is logged in: the add-in has loaded the user's lists; write them "
          "before `login`",
          in);
      return nullptr;
    }
  }
  return &c->User()->Profile();
}

}  // namespace

bool Player::DoPreset(const ScenarioLine& l, std::string* why) {
  if (!ListLineShape(l, why)) return false;
  hostsim::SimXmlProfile* profile = ProfileBeforeLogin(*host_, loggedIn_, l.words[0], why);
  std::string line;
  if (!profile || !WriteListItem<YmdInfo>(l, "ymd", ExchangeYmdItem, *profile, &line, why)) return false;
  Print(line);
  return true;
}

bool Player::DoRule(const ScenarioLine& l, std::string* why) {
  if (!ListLineShape(l, why)) return false;
  hostsim::SimXmlProfile* profile = ProfileBeforeLogin(*host_, loggedIn_, l.words[0], why);
  std::string line;
  if (!profile || !WriteListItem<ZyzsInfo>(l, "zyzs", ExchangeZyzsItem, *profile, &line, why)) return false;
  Print(line);
  return true;
}

}  // namespace fyxsim
