#pragma once

#include <functional>

// Runs a check with file permissions in force. A test that runs as root
// (CI does) would read and write any file whatever its mode; there the
// check runs in a child process that has given up root for the "nobody"
// user (uid and gid 65534), so files and folders it touches must be open to
// that user. As any other user the check runs in this process.
namespace testsupport {

// The check's result; false too when the child could not drop root.
bool RunUnprivileged(const std::function<bool()>& check);

}  // namespace testsupport
