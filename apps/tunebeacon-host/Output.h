#pragma once

#include <cstdio>
#include <string>

#include "EventLog.h"

// Where tunebeacon-host writes: the steps of a command, one line each, and
// the events of a run. The steps go to stdout, or to stderr when the events
// do, so that stdout then holds nothing but JSON lines. Everything is flushed
// at once, so a reader sees it as it happens.
namespace tbhost {

class Output {
 public:
  // Both files stay open while the output is in use.
  Output(std::FILE* steps, std::FILE* events, EventLog::Form form) : steps_(steps), events_(events, form) {}

  // One step: "tunebeacon-host: " and the formatted text.
  [[gnu::format(printf, 2, 3)]] void Step(const char* format, ...);

  EventLog& Events() { return events_; }

 private:
  std::FILE* steps_;
  EventLog events_;
};

// Writes "tunebeacon-host: message" to stderr and returns status.
int Fail(int status, const std::string& message);

}  // namespace tbhost
