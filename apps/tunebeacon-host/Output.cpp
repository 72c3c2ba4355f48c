/*
 * Writes the command's progress lines and notes to the standard streams. Step remembers its first
 * failure and from then on returns at once, while Note and Fail ignore write errors.
 */
#include "Output.h"

#include <cerrno>
#include <cstdarg>

#include "platform/files/AtomicFile.h"

namespace tbhost {

void Output::Step(const char* format, ...) {
  if (!stepsFailure_.empty()) return;
  va_list args;
  va_start(args, format);
  // Cleared so that an older error is not reported as the reason; the flush below makes a failed
  // write show at this step.
  errno = 0;
  const bool written = std::fputs("tunebeacon-host: ", steps_) >= 0 && std::vfprintf(steps_, format, args) >= 0 &&
                       std::fputc('\n', steps_) != EOF && std::fflush(steps_) == 0;
  va_end(args);
  if (!written) {
    stepsFailure_ =
        "output not written: " + files::Describe(steps_ == stderr ? "stderr" : "stdout", files::LastSystemError());
  }
}

void Note(const std::string& message) { std::fprintf(stderr, "tunebeacon-host: %s\n", message.c_str()); }

int Fail(int status, const std::string& message) {
  Note(message);
  return status;
}

}  // namespace tbhost
