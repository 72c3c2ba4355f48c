/*
 * Works out each folder from the environment, the user-dirs file, the user database or the dynamic
 * loader, with a fixed fallback when the source gives nothing usable. Documents looks for its file
 * below ApplicationData, and both build their defaults on Home. Results are computed afresh at
 * each call and no folder is created.
 */
#include "platform/folders/Folders.h"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace folders {
namespace {

std::string WithSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// XDG variables only count when they hold an absolute path.
std::string AbsoluteEnv(const char* name) {
  std::string value = Env(name);
  return (!value.empty() && value.front() == '/') ? value : "";
}

// Reads KEY="value" from a user-dirs file, expanding a leading $HOME.
std::string UserDir(const std::string& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The first line with the key decides: if its value is not an absolute path, the answer is
    // empty and later lines are not read.
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // "$HOME/Docs" loses its first five characters and becomes the home folder followed by
    // "/Docs".
    if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
    return value.empty() || value.front() != '/' ? "" : value;
  }
  return "";
}

// The user's home folder from the user database; empty when it has none.
// The reentrant lookup keeps other threads' lookups intact.
std::string DatabaseHome() {
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  // ERANGE means the buffer was too small; it doubles, from 1024 when the system suggests no size,
  // until it reaches 1 MiB.
  while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (error != 0 || found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return "";
  // pw_dir points into the local buffer, so it is returned as a string copy.
  return found->pw_dir;
}

}  // namespace

// Trailing slashes are dropped so that callers can append "/.config": "/home/u//" becomes
// "/home/u", while a lone "/" stays.
std::string Home() {
  std::string home = AbsoluteEnv("HOME");
  if (home.empty()) home = DatabaseHome();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home.empty() ? "/" : home;
}

std::string ApplicationData() {
  const std::string xdg = AbsoluteEnv("XDG_CONFIG_HOME");
  return WithSlash(xdg.empty() ? Home() + "/.config" : xdg);
}

std::string Documents() {
  const std::string dir = UserDir(ApplicationData() + "user-dirs.dirs", "XDG_DOCUMENTS_DIR");
  return WithSlash(dir.empty() ? Home() + "/Documents" : dir);
}

std::string SystemConfig() {
  const std::string dirs = Env("XDG_CONFIG_DIRS");
  // Without a colon, find gives npos and substr takes the whole value.
  const std::string first = dirs.substr(0, dirs.find(':'));
  return WithSlash(!first.empty() && first.front() == '/' ? first : "/etc/xdg");
}

std::string Temporary() {
  const std::string tmp = AbsoluteEnv("TMPDIR");
  return WithSlash(tmp.empty() ? "/tmp" : tmp);
}

std::string ModuleFolder() {
  Dl_info info{};
  // Looking up this function's own address finds the object it was linked into, which for a
  // plug-in is not the main program.
  if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) return "./";
  std::error_code ec;
  const auto full = std::filesystem::weakly_canonical(info.dli_fname, ec);
  return WithSlash((ec ? std::filesystem::path(info.dli_fname) : full).parent_path().string());
}

}  // namespace folders
