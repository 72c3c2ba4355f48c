/*
 * Registers the plug-in in a registry store of the test's own and reads the keys back.
 * RegisterServer writes two host keys under HKEY_LOCAL_MACHINE and the COM class under
 * HKEY_CLASSES_ROOT; UnregisterComClass removes the latter only. The failure tests make one branch
 * read-only before registering and then check which parts were still written and what the call
 * returned. The static helpers turn keys into plain strings, so that whole keys can be compared in
 * one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry/Key.h"
#include "platform/registry/Registry.h"
#include "shell/IMCInterface.h"
#include "shell/Registration.h"
#include "about/VersionInfo.h"
#include "support/ScopedRegistry.h"

namespace {

using namespace registry;

// Must come back unchanged in InprocServer32 and, followed by ", 102", in ToolboxBitmap32.
const std::string kModule = "/opt/tunebeacon/libtunebeacon.so";

// Each test registers into a store of its own.
class Registration : public ::testing::Test {
 protected:
  // A key that cannot be opened for any reason counts as absent.
  static bool Exists(HKEY root, const std::string& path) {
    Key key;
    return RegOpenKeyEx(root, path, KEY_READ, key.Put()) == ERROR_SUCCESS;
  }

  // Failures come back as marker texts, so a mismatch shows whether the key or only the value is
  // missing.
  static std::string String(HKEY root, const std::string& path, const std::string& name) {
    Key key;
    std::string value;
    if (RegOpenKeyEx(root, path, KEY_READ, key.Put()) != ERROR_SUCCESS) return "<no key>";
    if (RegQueryString(key.Get(), name, &value) != ERROR_SUCCESS) return "<no value>";
    return value;
  }

  // Every value of a key in the order it was set: "name=text" or "name=#n".
  static std::vector<std::string> Values(HKEY root, const std::string& path) {
    std::vector<std::string> out;
    Key key;
    // A missing key gives the same empty list as a key without values; neither can equal
    // ExpectedHostValues.
    if (RegOpenKeyEx(root, path, KEY_READ, key.Put()) != ERROR_SUCCESS) return out;
    std::string name;
    DWORD type = 0;
    // The first failing call ends the list, so an error in the middle would show up as missing
    // values.
    for (DWORD i = 0; RegEnumValue(key.Get(), i, &name, &type) == ERROR_SUCCESS; ++i) {
      if (type == REG_DWORD) {
        DWORD number = 0;
        RegQueryDword(key.Get(), name, &number);
        out.push_back(name + "=#" + std::to_string(number));
      } else {
        std::string value;
        DWORD size = 0;
        // No data buffer is passed, so only the stored size comes back: a text of 5 characters
        // must be stored as 6 bytes.
        RegQueryValueEx(key.Get(), name, nullptr, nullptr, &size);
        RegQueryString(key.Get(), name, &value);
        // A string's stored size counts its terminating zero.
        EXPECT_EQ(size, value.size() + 1) << name;
        out.push_back(name + "=" + value);
      }
    }
    return out;
  }

  static std::vector<std::string> ExpectedHostValues() {
    return {"CLSID=" + tb::kClsidMCInterface.ToString(),
            "IVersion=#1",
            "Company=" + tb::VersionString("CompanyName"),
            "Version=" + tb::VersionString("ProductVersion"),
            "URL=",
            "Copyright=" + tb::VersionString("LegalCopyright"),
            "PluginMode=#1"};
  }

  // A path relative to HKEY_CLASSES_ROOT, without a trailing separator.
  static std::string ClsidKey() { return "CLSID\\" + tb::kClsidMCInterface.ToString(); }

  testsupport::ScopedRegistry store;
};

TEST_F(Registration, WritesBothHostKeysWithTheSevenValuesInOrder) {
  EXPECT_EQ(tb::HostKeyName(tb::kHostKeyPrefix),
            "Software\\J. River\\Media Jukebox\\Plugins\\Interface\\Tune Beacon");
  ASSERT_EQ(tb::RegisterServer(kModule), com::S_OK);
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kHostKeyPrefix)), ExpectedHostValues());
  // The second path is spelled out in full instead of being built with HostKeyName, so a wrong
  // prefix constant would be noticed.
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE,
                   "Software\\J. River\\Music Exchange\\1.0\\Media Jukebox\\Plugins\\Interface\\Tune Beacon"),
            ExpectedHostValues());
}

TEST_F(Registration, WritesTheStandardComKeys) {
  ASSERT_EQ(tb::RegisterServer(kModule), com::S_OK);
  const HKEY cr = HKEY_CLASSES_ROOT;
  const std::string clsid = ClsidKey();
  const std::string libid = tb::kLibidTunebeacon.ToString();
  // Each row is one value read back after a single registration; a failing row prints its key and
  // value name.
  const struct {
    std::string key, name, value;
  } cases[] = {
      {clsid, "", "MCInterface Class"},
      {clsid + "\\InprocServer32", "", kModule},
      {clsid + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {clsid + "\\ProgID", "", "Tunebeacon.MCInterface.1"},
      {clsid + "\\VersionIndependentProgID", "", "Tunebeacon.MCInterface"},
      {clsid + "\\ToolboxBitmap32", "", kModule + ", 102"},
      {clsid + "\\MiscStatus", "", "0"},
      {clsid + "\\MiscStatus\\1", "", "131473"},
      {clsid + "\\TypeLib", "", libid},
      {clsid + "\\Version", "", "1.0"},
      {"Tunebeacon.MCInterface.1\\CLSID", "", tb::kClsidMCInterface.ToString()},
      {"Tunebeacon.MCInterface\\CurVer", "", "Tunebeacon.MCInterface.1"},
      {"Tunebeacon.MCInterface\\CLSID", "", tb::kClsidMCInterface.ToString()},
      {"AppID\\" + tb::kAppidTunebeacon.ToString(), "", "Tunebeacon"},
      {"AppID\\Tunebeacon.DLL", "AppID", tb::kAppidTunebeacon.ToString()},
      {"TypeLib\\" + libid + "\\1.0", "", "Tunebeacon 1.0 Type Library"},
      {"Interface\\" + tb::IMCInterface::kIid.ToString(), "", "IMCInterface"},
  };
  for (const auto& c : cases) EXPECT_EQ(String(cr, c.key, c.name), c.value) << c.key << " " << c.name;
  // These keys act as flags: only their existence is checked.
  for (const char* flag : {"Programmable", "Control", "Insertable"})
    EXPECT_TRUE(Exists(cr, clsid + "\\" + flag));
}

TEST_F(Registration, AnExchangeKeyThatCannotBeCreatedIsIgnored) {
  // Must come before RegisterServer, so that creating the key below this branch fails. The call
  // still returns S_OK, with the first host key and the class complete.
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, "Software\\J. River\\Music Exchange", true), ERROR_SUCCESS);
  EXPECT_EQ(tb::RegisterServer(kModule), com::S_OK);
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kHostKeyPrefix)), ExpectedHostValues());
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kExchangeHostKeyPrefix)));
  EXPECT_EQ(String(HKEY_CLASSES_ROOT, ClsidKey() + "\\InprocServer32", ""), kModule);
}

TEST_F(Registration, AFirstHostKeyThatCannotBeCreatedWritesNoHostKeysButTheClass) {
  // The two host keys do not behave alike. When the first cannot be created, the second is not
  // written either, although its own branch is still writable, whereas a failure of the second
  // leaves the first in place.
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, "Software\\J. River\\Media Jukebox", true), ERROR_SUCCESS);
  EXPECT_EQ(tb::RegisterServer(kModule), com::S_OK);
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kHostKeyPrefix)));
  EXPECT_FALSE(Exists(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kExchangeHostKeyPrefix)));
  EXPECT_EQ(String(HKEY_CLASSES_ROOT, ClsidKey() + "\\InprocServer32", ""), kModule);
}

TEST_F(Registration, AClassThatCannotBeWrittenFailsTheRegistration) {
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_CLASSES_ROOT, "CLSID", true), ERROR_SUCCESS);
  EXPECT_EQ(tb::RegisterServer(kModule), com::SELFREG_E_CLASS);
  // Nothing is rolled back: the host key stays, complete, although the registration reported
  // failure.
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kHostKeyPrefix)), ExpectedHostValues());
}

TEST_F(Registration, UnregistrationRemovesOnlyTheComKeys) {
  {
    // A class of someone else beside the plug-in's own. It must survive, which shows that only the
    // plug-in's subkey is removed and not the whole CLSID branch.
    Key other;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}", KEY_WRITE,
                             other.Put()),
              ERROR_SUCCESS);
  }
  ASSERT_EQ(tb::RegisterServer(kModule), com::S_OK);
  EXPECT_EQ(tb::UnregisterComClass(), com::S_OK);
  // Only the top key of each tree is looked up, since no subkey can exist without it. The
  // std::string wrappers are needed because all elements of the braced list must have the same
  // type.
  for (const std::string& tree :
       {ClsidKey(), std::string("Tunebeacon.MCInterface.1"), std::string("Tunebeacon.MCInterface"),
        "AppID\\" + tb::kAppidTunebeacon.ToString(), std::string("AppID\\Tunebeacon.DLL"),
        "TypeLib\\" + tb::kLibidTunebeacon.ToString(), "Interface\\" + tb::IMCInterface::kIid.ToString()}) {
    EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, tree)) << tree;
  }
  EXPECT_TRUE(Exists(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}"));
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kHostKeyPrefix)), ExpectedHostValues());
  EXPECT_EQ(Values(HKEY_LOCAL_MACHINE, tb::HostKeyName(tb::kExchangeHostKeyPrefix)), ExpectedHostValues());
  // Unregistering what is not registered is no failure.
  EXPECT_EQ(tb::UnregisterComClass(), com::S_OK);
}

}  // namespace
