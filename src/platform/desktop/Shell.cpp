#include "platform/desktop/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/desktop/Desktop.h"

extern char** environ;

namespace desktop {

bool ShellOpen(std::string_view verb, std::string_view target, const std::vector<std::string>& arguments) {
  if (target.empty()) return false;
  return Desktop::Instance().CurrentBackend().ShellOpen(verb, target, arguments);
}

bool Backend::ShellOpen(std::string_view, std::string_view target, const std::vector<std::string>& arguments) {
  return SpawnDetached(ShellOpenCommand(target, arguments));
}

std::vector<std::string> ShellOpenCommand(std::string_view target, const std::vector<std::string>& arguments) {
  std::string safeTarget(target);
  if (safeTarget.starts_with('-')) safeTarget.insert(0, "./");
  std::vector<std::string> command;
  if (arguments.empty()) command.emplace_back("xdg-open");
  command.push_back(std::move(safeTarget));
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

bool SpawnDetached(const std::vector<std::string>& command) {
  if (command.empty() || command.front().empty()) return false;
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace desktop
