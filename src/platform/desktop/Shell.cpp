/*
 * Decides how a target is opened and starts the process for it. The free ShellOpen refuses an
 * empty target and hands the rest to the current backend; Backend::ShellOpen builds an argument
 * vector with ShellOpenCommand and runs it with SpawnDetached. Success means that a process was
 * started, not that it did its work.
 */
#include "platform/desktop/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Styles.h"

extern char** environ;

namespace desktop {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  // The mode's bits as well as access(): for root, access() says yes to a
  // file that nobody may execute.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0 &&
         ::access(path.c_str(), X_OK) == 0;
}

bool OnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "";
  while (!folders.empty()) {
    const size_t end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    // Empty entries are skipped, so "/usr/bin::/bin" tries two folders and does not take the gap
    // as the current folder.
    if (!folder.empty() && IsExecutableFile(std::string(folder) + "/" + std::string(name))) return true;
    if (end == std::string_view::npos) break;
    folders.remove_prefix(end + 1);
  }
  return false;
}

}  // namespace

bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments, int show) {
  if (target.empty()) return false;
  return Desktop::Instance().CurrentBackend().ShellOpen(verb, target, arguments, show);
}

bool Backend::ShellOpen(std::string_view, std::string_view target, const std::vector<std::string>& arguments,
                        int show) {
  return SpawnDetached(ShellOpenCommand(target, arguments), show == SW_HIDE);
}

std::vector<std::string> ShellOpenCommand(std::string_view target, const std::vector<std::string>& arguments) {
  std::string program(target);
  const bool bare = program.find('/') == std::string::npos;
  const bool found = bare && !program.starts_with('-') && OnPath(program);
  // posix_spawnp searches PATH for a name without a slash, so "tool" found just in the current
  // folder has to become "./tool". PATH wins when both have it.
  if (!found && bare && IsExecutableFile(program)) program.insert(0, "./");
  if (program.starts_with('-')) program.insert(0, "./");
  if (found || IsExecutableFile(program)) {
    std::vector<std::string> command{std::move(program)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
  }
  std::string document(target);
  // Starts again from the target as given, with the same guard against a leading dash: "-a.pdf" is
  // passed as "./-a.pdf".
  if (document.starts_with('-')) document.insert(0, "./");
  return {"xdg-open", std::move(document)};
}

bool SpawnDetached(const std::vector<std::string>& command, bool quiet) {
  if (command.empty() || command.front().empty()) return false;
  std::vector<char*> argv;
  // The pointers borrow the strings of command, which outlives the spawn call; the cast is there
  // because argv takes char* and the strings are not written to.
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  // Closes every descriptor above stderr in the child. The file actions run in the order they were
  // added, so the redirections are done by then.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  // The spawn functions return the error number itself, so zero is success and errno is not
  // consulted.
  const int failed = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  // An ended child stays a zombie until its parent waits for it. The detached thread does that
  // without blocking the caller, and repeats the wait when a signal interrupts it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace desktop
