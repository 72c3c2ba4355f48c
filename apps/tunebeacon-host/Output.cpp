#include "Output.h"

#include <cstdarg>

namespace tbhost {

void Output::Step(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::fputs("tunebeacon-host: ", steps_);
  std::vfprintf(steps_, format, args);
  std::fputc('\n', steps_);
  std::fflush(steps_);
  va_end(args);
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "tunebeacon-host: %s\n", message.c_str());
  return status;
}

}  // namespace tbhost
