#pragma once

// The plug-in's debug trace: one line on stderr per call, prefixed
// "tunebeacon: ", written only while the TUNEBEACON_DEBUG environment
// variable is set (to anything). The format is printf's.
namespace tb {

bool TraceEnabled();

[[gnu::format(printf, 1, 2)]] void Trace(const char* format, ...);

}  // namespace tb
