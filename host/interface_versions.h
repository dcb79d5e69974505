// Version strings of the host interfaces the module states it requires, in
// the order the add-in lists them. The host compares these with its own; the
// third value of every interface record is 4.
#pragma once

namespace host {

struct InterfaceVersion {
  const char* name;
  const char* version;
};

inline constexpr int kInterfaceRecordKind = 4;

inline constexpr InterfaceVersion kRequiredInterfaces[] = {
    {"IAddinPort", "6.12"},
    {"IXMLProfile", "6.01"},
    {"IGallery", "6.02"},
    {"IAddin", "6.03"},
    {"IFeatureEntry", "6.05"},
    {"IFeature", "6.03"},
    {"IHelper", "6.06"},
    {"IKrSkinUtility", "6.03"},
    {"IKrGUIUtility", "6.07"},
    {"IKrComm", "6.03"},
    {"IKrClient", "6.11"},
    {"IKrUser", "6.05"},
    {"IKrJob", "6.08"},
    {"IControl", "6.01"},
    {"IFeatureForMainView", "6.03"},
    {"IFeatureForPopView", "6.03"},
    {"IFeatureForOption", "6.02"},
};
inline constexpr int kRequiredInterfaceCount = 17;
static_assert(sizeof(kRequiredInterfaces) / sizeof(kRequiredInterfaces[0]) == kRequiredInterfaceCount);

}  // namespace host
