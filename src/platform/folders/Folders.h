#pragma once

#include <string>

// The folders that stand in for the system's special folders. Each returns an
// absolute folder path that ends with '/'. They read the environment at each
// call, so a test can point them elsewhere with setenv.
namespace folders {

// $XDG_CONFIG_HOME, or ~/.config: where per-user settings live.
std::string ApplicationData();

// The user's documents folder: XDG_DOCUMENTS_DIR from ~/.config/user-dirs.dirs
// (with $HOME expanded), or ~/Documents.
std::string Documents();

// The first folder of $XDG_CONFIG_DIRS, or /etc/xdg: system-wide settings.
std::string SystemConfig();

// $TMPDIR, or /tmp.
std::string Temporary();

// The folder of the shared object or program that holds this code.
std::string ModuleFolder();

// $HOME when it holds an absolute path, else the user database's home
// folder for the user (getpwuid_r), else "/". Every folder above that is
// below the home folder comes from here, so an unset or empty HOME never
// puts them below the current folder.
std::string Home();

}  // namespace folders
