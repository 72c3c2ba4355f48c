/*
 * Writes and removes the plug-in's registry entries. RegisterServer first has WriteHostKeys put
 * one list of values under the two host prefixes, then RegisterComClass walks the rows from
 * ComEntries and creates each under HKEY_CLASSES_ROOT. UnregisterComClass works from ComTrees, a
 * separate list of the top keys, so the two lists must be kept in step. No state is held between
 * calls, and only the COM part's failures reach the caller's result.
 */
#include "shell/Registration.h"

#include <cstdio>
#include <optional>
#include <variant>
#include <vector>

#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "plugin/Trace.h"
#include "shell/IMCInterface.h"
#include "about/VersionInfo.h"

namespace tb {
namespace {

using namespace registry;

constexpr std::string_view kProgId = "Tunebeacon.MCInterface.1";
constexpr std::string_view kVersionIndependentProgId = "Tunebeacon.MCInterface";
constexpr std::string_view kClassDescription = "MCInterface Class";
// The automation marshaler that serves every dual interface.
constexpr std::string_view kDualProxyStub = "{00020424-0000-0000-C000-000000000046}";

struct HostValue {
  const char* name;
  // The type held picks the registry type: a std::string is written by RegSetString, a DWORD by
  // RegSetDword.
  std::variant<std::string, DWORD> data;
};

// The seven values the host reads, in the order they are written.
std::vector<HostValue> HostValues() {
  return {
      {"CLSID", kClsidMCInterface.ToString()},
      {"IVersion", DWORD{1}},
      {"Company", VersionString("CompanyName")},
      {"Version", VersionString("ProductVersion")},
      {"URL", std::string()},
      {"Copyright", VersionString("LegalCopyright")},
      {"PluginMode", DWORD{1}},
  };
}

// Creates the plug-in's key under prefix and writes the host values; false
// when the key cannot be created.
bool WriteHostKey(std::string_view prefix, const std::vector<HostValue>& values) {
  Key key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, HostKeyName(prefix), KEY_READ | KEY_WRITE, key.Put()) !=
      ERROR_SUCCESS) {
    return false;
  }
  for (const HostValue& value : values) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
      RegSetString(key.Get(), value.name, *text);
    } else {
      RegSetDword(key.Get(), value.name, std::get<DWORD>(value.data));
    }
  }
  return true;
}

// One key of the COM registration under HKEY_CLASSES_ROOT and, optionally,
// one string value in it (an empty name is the key's default value).
struct ComEntry {
  std::string key;
  std::string name;
  // nullopt creates the key and writes no value, as for Programmable; an empty string would still
  // be written as a value.
  std::optional<std::string> value;
};

// Builds the rows RegisterComClass writes, top to bottom. Some keys have no row of their own, such
// as the \0 above \0\linux: RegCreateKeyEx creates missing parents. Two rows with the same key, as
// for InprocServer32, open it twice and set one value each.
std::vector<ComEntry> ComEntries(const std::string& modulePath) {
  const std::string clsid = "CLSID\\" + kClsidMCInterface.ToString();
  const std::string libid = kLibidTunebeacon.ToString();
  const std::string typeLib = "TypeLib\\" + libid + "\\1.0";
  const std::string iface = "Interface\\" + IMCInterface::kIid.ToString();
  // Keeps the final slash: "/opt/tb/lib.so" gives "/opt/tb/". Without a slash rfind returns npos,
  // npos + 1 wraps to 0 and the folder is empty.
  const std::string folder = modulePath.substr(0, modulePath.rfind('/') + 1);
  const std::string progId(kProgId);
  const std::string anyProgId(kVersionIndependentProgId);
  return {
      {progId, "", std::string(kClassDescription)},
      {progId + "\\CLSID", "", kClsidMCInterface.ToString()},
      {anyProgId, "", std::string(kClassDescription)},
      {anyProgId + "\\CLSID", "", kClsidMCInterface.ToString()},
      {anyProgId + "\\CurVer", "", progId},
      {clsid, "", std::string(kClassDescription)},
      {clsid + "\\ProgID", "", progId},
      {clsid + "\\VersionIndependentProgID", "", anyProgId},
      {clsid + "\\Programmable", "", std::nullopt},
      {clsid + "\\InprocServer32", "", modulePath},
      {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {clsid + "\\Control", "", std::nullopt},
      {clsid + "\\Insertable", "", std::nullopt},
      {clsid + "\\ToolboxBitmap32", "", modulePath + ", 102"},
      {clsid + "\\MiscStatus", "", "0"},
      {clsid + "\\MiscStatus\\1", "", "131473"},
      {clsid + "\\TypeLib", "", libid},
      {clsid + "\\Version", "", "1.0"},
      {"AppID\\" + kAppidTunebeacon.ToString(), "", "Tunebeacon"},
      {"AppID\\Tunebeacon.DLL", "AppID", kAppidTunebeacon.ToString()},
      {typeLib, "", "Tunebeacon 1.0 Type Library"},
      {typeLib + "\\0\\linux", "", modulePath},
      {typeLib + "\\FLAGS", "", "0"},
      {typeLib + "\\HELPDIR", "", folder},
      {iface, "", "IMCInterface"},
      {iface + "\\ProxyStubClsid32", "", std::string(kDualProxyStub)},
      {iface + "\\TypeLib", "", libid},
      {iface + "\\TypeLib", "Version", "1.0"},
  };
}

// The trees UnregisterComClass removes: every key ComEntries starts.
std::vector<std::string> ComTrees() {
  // A new top key in ComEntries needs a line here too, or unregistering leaves it behind. Subkeys
  // need none, since RegDeleteTree takes them along.
  return {
      std::string(kProgId),
      std::string(kVersionIndependentProgId),
      "CLSID\\" + kClsidMCInterface.ToString(),
      "AppID\\" + kAppidTunebeacon.ToString(),
      "AppID\\Tunebeacon.DLL",
      "TypeLib\\" + kLibidTunebeacon.ToString(),
      "Interface\\" + IMCInterface::kIid.ToString(),
  };
}

}  // namespace

std::string HostKeyName(std::string_view prefix) {
  char name[1024];
  // The prefix is copied to a std::string because a string_view need not end in a null, which %s
  // requires. snprintf cuts a name that exceeds 1023 characters.
  std::snprintf(name, sizeof name, kHostKeyFormat, std::string(prefix).c_str());
  return name;
}

void WriteHostKeys() {
  const std::vector<HostValue> values = HostValues();
  if (!WriteHostKey(kHostKeyPrefix, values)) {
    Trace("registration: cannot create the host key %s", HostKeyName(kHostKeyPrefix).c_str());
    return;
  }
  if (!WriteHostKey(kExchangeHostKeyPrefix, values)) {
    Trace("registration: cannot create the host key %s", HostKeyName(kExchangeHostKeyPrefix).c_str());
  }
}

// Stops at the first failure and leaves the rows before it in place; running it again goes over
// the same keys from the start.
com::HRESULT RegisterComClass(const std::string& modulePath) {
  for (const ComEntry& entry : ComEntries(modulePath)) {
    Key key;
    if (RegCreateKeyEx(HKEY_CLASSES_ROOT, entry.key, KEY_WRITE, key.Put()) != ERROR_SUCCESS ||
        (entry.value && RegSetString(key.Get(), entry.name, *entry.value) != ERROR_SUCCESS)) {
      Trace("registration: cannot write HKEY_CLASSES_ROOT\\%s", entry.key.c_str());
      return com::SELFREG_E_CLASS;
    }
  }
  return com::S_OK;
}

com::HRESULT UnregisterComClass() {
  com::HRESULT result = com::S_OK;
  for (const std::string& tree : ComTrees()) {
    const LSTATUS status = RegDeleteTree(HKEY_CLASSES_ROOT, tree);
    // A tree that is not there counts as removed. After a real failure the loop goes on, so the
    // other trees are still tried while result keeps the error.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
      Trace("unregistration: cannot remove HKEY_CLASSES_ROOT\\%s", tree.c_str());
      result = com::SELFREG_E_CLASS;
    }
  }
  return result;
}

com::HRESULT RegisterServer(const std::string& modulePath) {
  WriteHostKeys();
  return RegisterComClass(modulePath);
}

}  // namespace tb
