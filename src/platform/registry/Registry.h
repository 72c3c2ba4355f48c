#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/registry/Hive.h"
#include "platform/registry/StoreFile.h"

// The registry: keys under three roots with REG_SZ and REG_DWORD values,
// reached through handles. The calls, codes and access rights are those the
// plug-in was written against; the differences are that names and texts are
// UTF-8 and that only REG_SZ and REG_DWORD exist.
//
// HKEY_CLASSES_ROOT is a view of HKEY_LOCAL_MACHINE\Software\Classes. Key and
// value names are compared ignoring ASCII case. Key names may not contain
// control characters; '\' separates them in paths (a trailing '\' is
// allowed, a leading or doubled one is ERROR_BAD_PATHNAME).
//
// The store is one file (see StoreFile.h): the path set with SetStorePath,
// else $TUNEBEACON_REGISTRY, else $XDG_CONFIG_HOME/Tunebeacon/registry.ini
// ($XDG_CONFIG_HOME defaults to ~/.config). It is read for every call, so
// several processes, and a library loaded with its own copy of this layer,
// share it; to point such a library at a test's store, set the variable.
namespace registry {

using LSTATUS = std::int32_t;
using REGSAM = std::uint32_t;

// A handle: one of the three roots, or a key opened with RegOpenKeyEx or
// RegCreateKeyEx, valid until RegCloseKey.
enum class HKEY : std::uint32_t {};
constexpr HKEY kNoKey{};
constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};

constexpr LSTATUS ERROR_SUCCESS = 0;
constexpr LSTATUS ERROR_FILE_NOT_FOUND = 2;
constexpr LSTATUS ERROR_ACCESS_DENIED = 5;
constexpr LSTATUS ERROR_INVALID_HANDLE = 6;
constexpr LSTATUS ERROR_INVALID_PARAMETER = 87;
constexpr LSTATUS ERROR_BAD_PATHNAME = 161;
constexpr LSTATUS ERROR_MORE_DATA = 234;
constexpr LSTATUS ERROR_NO_MORE_ITEMS = 259;
constexpr LSTATUS ERROR_CANTREAD = 1012;
constexpr LSTATUS ERROR_CANTWRITE = 1013;
constexpr LSTATUS ERROR_KEY_DELETED = 1018;
constexpr LSTATUS ERROR_UNSUPPORTED_TYPE = 1630;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM DELETE = 0x00010000;
constexpr REGSAM READ_CONTROL = 0x00020000;
constexpr REGSAM WRITE_DAC = 0x00040000;
constexpr REGSAM WRITE_OWNER = 0x00080000;
constexpr REGSAM KEY_READ = READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
constexpr REGSAM KEY_WRITE = READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens subKey of key, creating it and its missing ancestors. Creating a
// key needs KEY_CREATE_SUB_KEY on key. ERROR_ACCESS_DENIED when the new key
// would lie in a read-only key, or when access asks for any write right on a
// read-only key. disposition (optional) says whether the key was created.
LSTATUS RegCreateKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result,
                       DWORD* disposition = nullptr);

// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LSTATUS RegOpenKeyEx(HKEY key, std::string_view subKey, REGSAM access, HKEY* result);

// Closes an opened key; closing a root does nothing.
LSTATUS RegCloseKey(HKEY key);

// Sets a value (KEY_SET_VALUE). REG_SZ data is UTF-8 text and size counts
// its terminating zero; the text ends at the first zero within size, so a
// size that leaves the zero out stores the text all the same. REG_DWORD data
// is four bytes. Another type is ERROR_UNSUPPORTED_TYPE.
LSTATUS RegSetValueEx(HKEY key, std::string_view name, DWORD type, const void* data, DWORD size);

// Reads a value (KEY_QUERY_VALUE). type and data are optional; size is
// required with data. A REG_SZ value's size includes its terminating zero.
// When data is null only the type and size are returned; when *size is too
// small it is set to the size needed and the result is ERROR_MORE_DATA.
LSTATUS RegQueryValueEx(HKEY key, std::string_view name, DWORD* type, void* data, DWORD* size);

LSTATUS RegDeleteValue(HKEY key, std::string_view name);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has some).
LSTATUS RegDeleteKey(HKEY key, std::string_view subKey);

// Deletes a key and everything below it; nothing is deleted when any key of
// the tree is read-only. An empty subKey deletes what is below key only.
LSTATUS RegDeleteTree(HKEY key, std::string_view subKey);

// The index-th direct subkey (KEY_ENUMERATE_SUB_KEYS) or value
// (KEY_QUERY_VALUE); ERROR_NO_MORE_ITEMS past the last. Subkeys come in name
// order, values in the order they were first set.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, std::string* name);
LSTATUS RegEnumValue(HKEY key, DWORD index, std::string* name, DWORD* type);

// Typed forms: a string is set with its terminating zero counted.
// RegQueryString and RegQueryDword give ERROR_UNSUPPORTED_TYPE for a value of
// the other type.
LSTATUS RegSetString(HKEY key, std::string_view name, std::string_view value);
LSTATUS RegSetDword(HKEY key, std::string_view name, DWORD value);
LSTATUS RegQueryString(HKEY key, std::string_view name, std::string* value);
LSTATUS RegQueryDword(HKEY key, std::string_view name, DWORD* value);

// Several values of one key in one change of the store (one rewrite, where
// the calls above make one each). RegSetStrings sets every value (KEY_SET_VALUE;
// the checks of RegSetValueEx, any failing one sets none).
// RegDeleteValues deletes those of the names that exist (KEY_SET_VALUE),
// ERROR_FILE_NOT_FOUND when none did (and nothing is rewritten).
struct StringValue {
  std::string_view name;
  std::string_view text;
};
LSTATUS RegSetStrings(HKEY key, std::span<const StringValue> values);
LSTATUS RegDeleteValues(HKEY key, std::span<const std::string_view> names);

// Makes subKey of key (created when missing) read-only or writable again:
// the stand-in for a key the user has no write permission on.
LSTATUS RegSetKeyReadOnly(HKEY key, std::string_view subKey, bool readOnly);

// The store in use and where problems with it are reported (default:
// one line on stderr). An empty path returns to the default resolution.
void SetStorePath(std::filesystem::path path);
std::filesystem::path StorePath();
void SetReporter(Reporter reporter);

// Closes every open handle, forgets the store path and the reporter.
void Reset();

}  // namespace registry
