// Names the module looks up through the port: helpers, feature ids it runs,
// and the prefixes of cached-answer names.
#pragma once

namespace host {

inline constexpr const char* kHelperSkin = "KrSkinUtility";
inline constexpr const char* kHelperGui = "KrGUIUtility";
inline constexpr const char* kHelperComm = "KrComm";
inline constexpr const char* kHelperGina = "KrGina";
inline constexpr const char* kHelperNote = "KrNoteUtility";
inline constexpr const char* kHelperVip = "KrVipHelper";
inline constexpr const char* kHelperPolicy = "KrPolicyHelper";
inline constexpr const char* kHelperEtf = "KrETFHelper";
inline constexpr const char* kHelperViplc = "KrViplcHelper";
inline constexpr const char* kHelperPush = "PushHelper";
inline constexpr const char* kHelperFyx = "KrFyxHelper";
inline constexpr const char* kServicePrefix = "DorvaGN.FN";  // + number

// Features of other parts of the host that the module runs.
inline constexpr const char* kFeatureRefreshYmd = "DorvaJy.RefreshYmd";
inline constexpr const char* kFeatureStockYtd = "Stock.ytd";

// Cached-answer names: prefix + token + function + slot suffix, and
// prefix + function.
inline constexpr const char* kCacheFyxPrefix = "zelv6fyxgpcx_";
inline constexpr const char* kCacheStdPrefix = "zelv6stdgpcx_";

}  // namespace host
