#pragma once

#include <cstdio>
#include <string>

#include "EventLog.h"

// Where tunebeacon-host writes: the steps of a command, one line each, and
// the events of a run. The steps go to stdout, or to stderr when the events
// do, so that stdout then holds nothing but JSON lines. Everything is flushed
// at once, so a reader sees it as it happens. The first write that fails is
// remembered (see Failure) and ends the run; later ones are not tried.
namespace tbhost {

class Output {
 public:
  // Both files stay open while the output is in use; eventsName names the
  // events file in messages.
  Output(std::FILE* steps, std::FILE* events, EventLog::Form form, std::string eventsName = "stdout")
      : steps_(steps), events_(events, form, std::move(eventsName)) {}

  // One step: "tunebeacon-host: " and the formatted text.
  [[gnu::format(printf, 2, 3)]] void Step(const char* format, ...);

  EventLog& Events() { return events_; }

  // Why the steps or the events could not be written, the first failure
  // first; empty while everything was written.
  const std::string& Failure() const { return stepsFailure_.empty() ? events_.Failure() : stepsFailure_; }

 private:
  std::FILE* steps_;
  EventLog events_;
  std::string stepsFailure_;
};

// Writes "tunebeacon-host: message" to stderr.
void Note(const std::string& message);

// Notes message and returns status.
int Fail(int status, const std::string& message);

}  // namespace tbhost
