/*
 * Exercises the registry calls against a store file: creating, opening, listing and deleting keys,
 * typed values, access rights, read-only keys and concurrent writers. A ScopedRegistry supplies
 * the store for each test, as a fixture member or as a local in the batch tests. A Key takes an
 * open handle through Put and lends it to later calls through Get. Some tests look past the calls
 * at the file itself: whether it exists, what a reload finds in it and how often it is replaced.
 */
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/folders/Folders.h"
#include "platform/registry/Key.h"
#include "support/FileWatch.h"
#include "support/ScopedRegistry.h"

namespace {

using namespace registry;

class RegistryTest : public ::testing::Test {
 protected:
  // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
  // returns a Key. After a failure the test therefore carries on with the Key as the call left it.
  Key Create(HKEY root, std::string_view path, REGSAM access = KEY_READ | KEY_WRITE) {
    Key key;
    EXPECT_EQ(RegCreateKeyEx(root, path, access, key.Put()), ERROR_SUCCESS) << path;
    return key;
  }

  std::vector<std::string> ValueNames(HKEY key) {
    std::vector<std::string> names;
    std::string name;
    // Asks for index 0, 1, 2 and so on until a call does not succeed. Any error ends the list, not
    // just running out of values.
    for (DWORD i = 0; RegEnumValue(key, i, &name, nullptr) == ERROR_SUCCESS; ++i) names.push_back(name);
    return names;
  }

  // As a fixture member it is destroyed after the Keys local to a test body, so handles go before
  // the store does.
  testsupport::ScopedRegistry store_;
};

TEST_F(RegistryTest, CreateThenOpenReportsTheDispositionAndIgnoresCase) {
  Key key;
  DWORD disposition = 0;
  // One trailing separator is accepted and does not become part of the name, as the enumeration
  // below shows.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Tune\\Beacon\\", KEY_WRITE, key.Put(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\tune\\beacon", KEY_WRITE, key.Put(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  Key opened;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\TUNE", KEY_READ, opened.Put()), ERROR_SUCCESS);
  std::string child;
  // Enumeration gives the bare last component, in the spelling used when the key was created.
  ASSERT_EQ(RegEnumKeyEx(opened.Get(), 0, &child), ERROR_SUCCESS);
  EXPECT_EQ(child, "Beacon");
  EXPECT_EQ(RegEnumKeyEx(opened.Get(), 1, &child), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, OpeningAMissingKeyFailsAndCreatesNothing) {
  Key key;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Nothing\\Here", KEY_READ, key.Put()), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(key);
  // A failed open must not write, so there is still no store file.
  EXPECT_FALSE(std::filesystem::exists(store_.StoreFile()));
}

TEST_F(RegistryTest, BadPathsAreRefused) {
  Key key;
  // A leading or doubled separator leaves an empty component, which is a bad path name; a control
  // character in a name is reported as a bad parameter instead.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "\\Lead", KEY_WRITE, key.Put()), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A\\\\B", KEY_WRITE, key.Put()), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Line\nBreak", KEY_WRITE, key.Put()), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegCreateKeyEx(HKEY{12345}, "A", KEY_WRITE, key.Put()), ERROR_INVALID_HANDLE);
}

// What the store could not read back is refused when it is made, so a
// program cannot write a store that the next read sets aside as damaged.
TEST_F(RegistryTest, KeysAndValuesBeyondTheStoresBoundsAreRefused) {
  std::string deepest = "Software";
  // Counting starts at 1 because "Software" is already the first level, so the path has exactly
  // kMaxKeyDepth components.
  for (size_t i = 1; i < kMaxKeyDepth; ++i) deepest += "\\D";
  Key key = Create(HKEY_CURRENT_USER, deepest);
  Key refused;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, deepest + "\\D", KEY_WRITE, refused.Put()), ERROR_BAD_PATHNAME);
  // The limit applies to the full path: below the deepest key even the single component "D" is one
  // level too many.
  EXPECT_EQ(RegCreateKeyEx(key.Get(), "D", KEY_WRITE, refused.Put()), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, std::string(kMaxKeyPathLength, 'n'), KEY_WRITE, refused.Put()),
            ERROR_BAD_PATHNAME);
  const std::string big(kMaxStringBytes + 1, 'v');
  EXPECT_EQ(RegSetValueEx(key.Get(), "Big", REG_SZ, big.data(), static_cast<DWORD>(big.size())),
            ERROR_INVALID_PARAMETER);
  const std::string name(kMaxValueNameLength + 1, 'n');
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueEx(key.Get(), name, REG_DWORD, &one, sizeof one), ERROR_INVALID_PARAMETER);
  // Name and data are both at their limits and consist of control bytes. If such bytes are escaped
  // in the file, the line grows well beyond the data, and it must still be short enough to read
  // back.
  const std::string largest(kMaxStringBytes, '\x01');
  ASSERT_EQ(RegSetValueEx(key.Get(), std::string(kMaxValueNameLength, '\x02'), REG_SZ, largest.data(),
                          static_cast<DWORD>(largest.size())),
            ERROR_SUCCESS);
  // All of it reads back: the store was not set aside.
  Key again;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, deepest, KEY_READ, again.Put()), ERROR_SUCCESS);
  EXPECT_TRUE(store_.Reports().empty());
}

TEST_F(RegistryTest, StringLengthCountsTheTerminatingZero) {
  Key key = Create(HKEY_CURRENT_USER, "Software\\Test");
  ASSERT_EQ(RegSetString(key.Get(), "Name", "abc"), ERROR_SUCCESS);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // A null buffer asks for the size only: three characters and the terminating zero make 4.
  ASSERT_EQ(RegQueryValueEx(key.Get(), "name", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 4u);

  // One byte too short for "abc" and its zero. The call fails but still reports the 4 bytes
  // needed, so a caller can retry with a larger buffer.
  char small[3] = {};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key.Get(), "Name", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 4u);
  // Filled with x so that a missing terminating zero would show in the string comparison.
  char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueEx(key.Get(), "Name", &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 4u);
  EXPECT_STREQ(buffer, "abc");
}

TEST_F(RegistryTest, RawStringsStopAtTheirFirstZeroWhateverTheSize) {
  Key key = Create(HKEY_CURRENT_USER, "Software\\Test");
  ASSERT_EQ(RegSetValueEx(key.Get(), "NoZero", REG_SZ, "abc", 3), ERROR_SUCCESS);
  // The 6 bytes are a, b, zero, c, d and the literal's own zero; only "ab" is read back.
  ASSERT_EQ(RegSetValueEx(key.Get(), "Inner", REG_SZ, "ab\0cd", 6), ERROR_SUCCESS);
  // Null data is accepted with size 0 and reads back as an empty string.
  ASSERT_EQ(RegSetValueEx(key.Get(), "Empty", REG_SZ, nullptr, 0), ERROR_SUCCESS);
  std::string text;
  ASSERT_EQ(RegQueryString(key.Get(), "NoZero", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "abc");
  ASSERT_EQ(RegQueryString(key.Get(), "Inner", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "ab");
  ASSERT_EQ(RegQueryString(key.Get(), "Empty", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "");
}

TEST_F(RegistryTest, DwordsAndTypeChecks) {
  Key key = Create(HKEY_CURRENT_USER, "Software\\Test");
  // All four bytes differ, so a mix-up in their order would change the value.
  ASSERT_EQ(RegSetDword(key.Get(), "Mode", 0x01020304u), ERROR_SUCCESS);
  DWORD value = 0;
  ASSERT_EQ(RegQueryDword(key.Get(), "Mode", &value), ERROR_SUCCESS);
  EXPECT_EQ(value, 0x01020304u);
  std::string text;
  EXPECT_EQ(RegQueryString(key.Get(), "Mode", &text), ERROR_UNSUPPORTED_TYPE);
  ASSERT_EQ(RegSetString(key.Get(), "Text", "1"), ERROR_SUCCESS);
  // The typed readers do not convert: the text "1" is not read as a number, nor the number above
  // as text.
  EXPECT_EQ(RegQueryDword(key.Get(), "Text", &value), ERROR_UNSUPPORTED_TYPE);
  const DWORD two[2] = {1, 2};
  // Two DWORDs are 8 bytes, and a REG_DWORD of that size is refused rather than cut to the first
  // one.
  EXPECT_EQ(RegSetValueEx(key.Get(), "Long", REG_DWORD, two, sizeof two), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegSetValueEx(key.Get(), "Binary", 3, two, sizeof two), ERROR_UNSUPPORTED_TYPE);
  EXPECT_EQ(RegQueryDword(key.Get(), "Missing", &value), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ValuesKeepTheOrderTheyWereFirstSetIn) {
  Key key = Create(HKEY_LOCAL_MACHINE, "Software\\Order");
  // The names are not in alphabetical order, so a store that sorted them would fail here.
  for (const char* name : {"CLSID", "IVersion", "Company", "Version"}) ASSERT_EQ(RegSetString(key.Get(), name, "x"), 0);
  // Setting a value under another case replaces its data but keeps its place in the order and its
  // first spelling.
  ASSERT_EQ(RegSetString(key.Get(), "ivERSION", "again"), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key.Get()), (std::vector<std::string>{"CLSID", "IVersion", "Company", "Version"}));
  ASSERT_EQ(RegDeleteValue(key.Get(), "company"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key.Get(), "Company"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ValueNames(key.Get()), (std::vector<std::string>{"CLSID", "IVersion", "Version"}));
  std::string text;
  ASSERT_EQ(RegQueryString(key.Get(), "IVersion", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "again");
}

TEST_F(RegistryTest, TheAccessMaskLimitsWhatAHandleMayDo) {
  // The returned Key is dropped at once; the key stays in the store for the opens below.
  Create(HKEY_CURRENT_USER, "Software\\Masked");
  Key reader;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Masked", KEY_READ, reader.Put()), ERROR_SUCCESS);
  EXPECT_EQ(RegSetString(reader.Get(), "A", "b"), ERROR_ACCESS_DENIED);
  Key child;
  // The parent's handle decides whether a child may be created, even though the child is asked for
  // with read access only.
  EXPECT_EQ(RegCreateKeyEx(reader.Get(), "Child", KEY_READ, child.Put()), ERROR_ACCESS_DENIED);
  Key writer;
  // This right alone allows setting values but not reading them, so the query through the same
  // handle is refused.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Masked", KEY_SET_VALUE, writer.Put()), ERROR_SUCCESS);
  ASSERT_EQ(RegSetString(writer.Get(), "A", "b"), ERROR_SUCCESS);
  std::string text;
  EXPECT_EQ(RegQueryString(writer.Get(), "A", &text), ERROR_ACCESS_DENIED);
  // The reader was opened before the value was set and still sees it: handles share the store's
  // current state.
  EXPECT_EQ(RegQueryString(reader.Get(), "A", &text), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeletingKeys) {
  Create(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Deeper");
  Key leaf;
  // This handle stays open across the deletion so that its later use can be checked.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tree\\Leaf", KEY_READ, leaf.Put()), ERROR_SUCCESS);
  // RegDeleteKey takes only a key without subkeys; Deeper has to go first.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Deeper"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Deeper"), ERROR_FILE_NOT_FOUND);
  Create(HKEY_CURRENT_USER, "Software\\Tree\\Leaf\\Again\\And");
  ASSERT_EQ(RegDeleteTree(HKEY_CURRENT_USER, "Software\\Tree"), ERROR_SUCCESS);
  Key gone;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Tree", KEY_READ, gone.Put()), ERROR_FILE_NOT_FOUND);
  std::string name;
  // A handle whose key was deleted gets an error of its own, distinct from a closed handle and
  // from the end of a list.
  EXPECT_EQ(RegEnumValue(leaf.Get(), 0, &name, nullptr), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", KEY_READ, gone.Put()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, DeleteTreeWithAnEmptySubKeyEmptiesTheKey) {
  Key parent = Create(HKEY_CURRENT_USER, "Software\\Parent");
  // Creates A as well as B, so the parent has two children, one with a subtree.
  Create(parent.Get(), "A\\B");
  Create(parent.Get(), "C");
  // An empty subkey means the contents only: the key itself survives and its handle can still set
  // values.
  ASSERT_EQ(RegDeleteTree(parent.Get(), ""), ERROR_SUCCESS);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(parent.Get(), 0, &name), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegSetString(parent.Get(), "Still", "here"), ERROR_SUCCESS);
}

TEST_F(RegistryTest, AnEmptyClassesRootReadsAsEmpty) {
  Key classes;
  // Opens although this test has created no class keys; the view must not depend on them.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "", KEY_READ, classes.Put()), ERROR_SUCCESS);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(classes.Get(), 0, &name), ERROR_NO_MORE_ITEMS);
  // An unnamed value that was never set is reported as missing, not as an empty string.
  EXPECT_EQ(RegQueryString(classes.Get(), "", &name), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegEnumKeyEx(HKEY_CLASSES_ROOT, 0, &name), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, ClassesRootIsAViewOfTheMachineClasses) {
  // Written through the classes root and read back through the machine root: both paths must reach
  // the same key. The empty value name is the key's unnamed value.
  Key clsid = Create(HKEY_CLASSES_ROOT, "CLSID\\{X}\\InprocServer32");
  ASSERT_EQ(RegSetString(clsid.Get(), "", "/lib/x.so"), ERROR_SUCCESS);
  Key machine;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Classes\\CLSID\\{X}\\InprocServer32", KEY_READ,
                         machine.Put()),
            ERROR_SUCCESS);
  std::string path;
  ASSERT_EQ(RegQueryString(machine.Get(), "", &path), ERROR_SUCCESS);
  EXPECT_EQ(path, "/lib/x.so");
}

TEST_F(RegistryTest, AReadOnlyKeyProtectsItselfAndEverythingBelowIt) {
  Create(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Existing");
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, "Software\\Vendor", true), ERROR_SUCCESS);
  Key key;
  // Neither New nor Key exists, so the refusal comes from the read-only ancestor Vendor.
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Vendor\\New\\Key", KEY_READ | KEY_WRITE, key.Put()),
            ERROR_ACCESS_DENIED);
  // Opening an existing key below Vendor is refused too when write access is asked for; the
  // read-only open further down succeeds.
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Existing", KEY_READ | KEY_WRITE, key.Put()),
            ERROR_ACCESS_DENIED);
  // Software is not marked itself, but its tree contains a read-only key, so the whole deletion is
  // refused.
  EXPECT_EQ(RegDeleteTree(HKEY_LOCAL_MACHINE, "Software"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Existing"), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Vendor\\Existing", KEY_READ, key.Put()), ERROR_SUCCESS);
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Other", KEY_READ | KEY_WRITE, key.Put()), ERROR_SUCCESS);

  // The mark can be cleared by path while the key is read-only, and writing below it then works
  // again.
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_LOCAL_MACHINE, "Software\\Vendor", false), ERROR_SUCCESS);
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Vendor\\New", KEY_WRITE, key.Put()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ClosedHandlesAreInvalid) {
  Key key = Create(HKEY_CURRENT_USER, "Software\\Closing");
  // Keeps the bare handle value, which after Close no longer refers to an open key.
  const HKEY raw = key.Get();
  key.Close();
  EXPECT_EQ(RegSetString(raw, "A", "b"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(raw), ERROR_INVALID_HANDLE);
  // The predefined roots can be closed with success, unlike a handle that is already closed.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

TEST_F(RegistryTest, TheStoreOutlivesTheProcessState) {
  {
    Key key = Create(HKEY_CURRENT_USER, "Software\\Kept");
    ASSERT_EQ(RegSetString(key.Get(), "Text", "caf\xC3\xA9 \"quoted\"\n"), ERROR_SUCCESS);
  }
  // The inner scope has dropped its Key by now. After the reset the path is set to the same file
  // again, so the text must come from disk.
  registry::Reset();
  registry::SetStorePath(store_.StoreFile());
  Key key;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Kept", KEY_READ, key.Put()), ERROR_SUCCESS);
  std::string text;
  ASSERT_EQ(RegQueryString(key.Get(), "Text", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "caf\xC3\xA9 \"quoted\"\n");
  // Only the store and its lock file may remain; a temporary file left by a rewrite would fail
  // here.
  for (const auto& entry : std::filesystem::directory_iterator(store_.Folder().Path())) {
    EXPECT_TRUE(entry.path() == store_.StoreFile() || entry.path().extension() == ".lock") << entry.path();
  }
}

TEST_F(RegistryTest, TheEnvironmentNamesTheStoreWhenNoPathIsSet) {
  // An empty path removes the explicit setting. The lookup then goes through TUNEBEACON_REGISTRY,
  // XDG_CONFIG_HOME and the home folder, and the steps below take these away one by one.
  registry::SetStorePath({});
  EXPECT_EQ(registry::StorePath(), store_.StoreFile());
  ::unsetenv("TUNEBEACON_REGISTRY");
  ::setenv("XDG_CONFIG_HOME", "/tmp/config-home", 1);
  EXPECT_EQ(registry::StorePath(), std::filesystem::path("/tmp/config-home/Tunebeacon/registry.ini"));
  ::unsetenv("XDG_CONFIG_HOME");
  // Without HOME the store stays in the user's home folder, never below the
  // current folder.
  const char* savedHome = std::getenv("HOME");
  // Copied before unsetenv, since the pointer from getenv may not outlive a change to the
  // environment. The null check further down keeps an unset HOME from being restored as an empty
  // one.
  const std::string home = savedHome != nullptr ? savedHome : "";
  ::unsetenv("HOME");
  EXPECT_EQ(registry::StorePath(), std::filesystem::path(folders::Home()) / ".config/Tunebeacon/registry.ini");
  EXPECT_TRUE(registry::StorePath().is_absolute());
  if (savedHome != nullptr) ::setenv("HOME", home.c_str(), 1);
}

TEST_F(RegistryTest, ConcurrentWritersLoseNothing) {
  constexpr int kThreads = 4;
  constexpr int kEach = 10;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run. A failed
    // ASSERT leaves only this lambda, so the thread still ends and can be joined.
    threads.emplace_back([t] {
      Key key;
      ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Busy", KEY_WRITE, key.Put()), ERROR_SUCCESS);
      for (int i = 0; i < kEach; ++i) {
        // Names run from T0-0 to T3-9, so no two writes share one.
        ASSERT_EQ(RegSetDword(key.Get(), "T" + std::to_string(t) + "-" + std::to_string(i), DWORD(i)), 0);
      }
    });
  }
  for (auto& t : threads) t.join();
  Key key;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Busy", KEY_READ, key.Put()), ERROR_SUCCESS);
  // All 4 x 10 = 40 values must be there. A writer that saved a stale copy of the store would drop
  // values set by the others.
  EXPECT_EQ(ValueNames(key.Get()).size(), size_t{kThreads * kEach});
}

}  // namespace

namespace {

using namespace registry;

TEST(RegistryBatch, SeveralValuesAreSetAndDeletedInOneRewriteEach) {
  testsupport::ScopedRegistry store;
  Key key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Batch", KEY_READ | KEY_WRITE, key.Put()), ERROR_SUCCESS);
  // Created after the key, so the rewrite that made the key is not counted.
  testsupport::RenameCounter rewrites(store.StoreFile().string());
  // Title appears twice; the later entry wins, and the whole batch still costs one rewrite.
  const StringValue values[] = {{"Title", "T"}, {"Author", "A"}, {"Album", "B"}, {"Title", "T2"}};
  EXPECT_EQ(RegSetStrings(key.Get(), values), ERROR_SUCCESS);
  EXPECT_EQ(rewrites.Count(), 1);
  std::string text;
  EXPECT_EQ(RegQueryString(key.Get(), "title", &text), ERROR_SUCCESS);
  EXPECT_EQ(text, "T2");

  // Name was never set. A missing name does not fail the batch as long as another one is deleted.
  const std::string_view names[] = {"Title", "Album", "Name"};
  EXPECT_EQ(RegDeleteValues(key.Get(), names), ERROR_SUCCESS);
  EXPECT_EQ(rewrites.Count(), 2);
  EXPECT_EQ(RegQueryString(key.Get(), "Title", &text), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryString(key.Get(), "Author", &text), ERROR_SUCCESS);
  // None of the names is left, so the call reports that and does not rewrite the store: the count
  // stays at 2.
  EXPECT_EQ(RegDeleteValues(key.Get(), names), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(rewrites.Count(), 2);
}

TEST(RegistryBatch, ABatchNeedsTheRightAndAReadOnlyKeyTakesNone) {
  testsupport::ScopedRegistry store;
  Key readOnly;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Batch", KEY_READ, readOnly.Put()), ERROR_SUCCESS);
  const StringValue values[] = {{"Title", "T"}};
  EXPECT_EQ(RegSetStrings(readOnly.Get(), values), ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegSetKeyReadOnly(HKEY_CURRENT_USER, "Software\\Batch", true), ERROR_SUCCESS);
  Key writable;
  // The refusal comes at the open, so a handle that could set values is not handed out for a
  // read-only key.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Batch", KEY_SET_VALUE, writable.Put()), ERROR_ACCESS_DENIED);
}

}  // namespace
