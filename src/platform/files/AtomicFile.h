#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

// Replacing a file's contents so that readers only ever see the old file or
// the whole new one. Every file the program writes for the user (settings,
// pictures, the registry store, the host's frames) goes through here.
//
// Errors are returned as the system's error code (empty on success); nothing
// here throws. Safe to call from several threads for different files.
namespace files {

// Writes data to a temporary file in the folder of path ("<name>.XXXXXX"),
// flushes it to the disk, and renames it over path. An existing file keeps its
// permission bits; a new one gets newFileMode less the process's umask. When
// path is a symbolic link (or a chain of them), the file it ends at is the one
// replaced, in that file's folder, and the link stays. On every failure the
// temporary file is removed and path is left as it was.
std::error_code WriteAtomically(const std::string& path, std::string_view data, mode_t newFileMode = 0666);

// The same for contents made while they are written: write gets the
// temporary file's descriptor and returns its error (empty when all went
// well); an error leaves path as it was and removes the temporary file.
std::error_code WriteAtomicallyWith(const std::string& path, const std::function<std::error_code(int fd)>& write,
                                    mode_t newFileMode = 0666);

// Writes all of data to fd, going on after short writes and interruptions.
std::error_code WriteAll(int fd, std::string_view data);

// The file a chain of symbolic links starting at path ends at; path itself
// when it is no link or does not exist. Relative link targets are taken from
// the link's folder. A chain longer than the system's limit gives path.
std::string ResolveLinks(const std::string& path);

// Whether name is one of WriteAtomically's temporary files for target: the
// target's file name, a dot and six letters or digits.
bool IsTemporaryFor(std::string_view name, std::string_view target);

// errno as an error code, or EIO when errno holds none (a stream that failed
// without saying why).
std::error_code LastSystemError();

// "<path>: <reason>" for a message to the user.
std::string Describe(const std::string& path, const std::error_code& error);

}  // namespace files
