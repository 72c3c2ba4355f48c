#pragma once

#include <set>
#include <string>
#include <string_view>

// Reading what a manual page or a usage text says, for the tests that hold
// both against the options an app really takes.
namespace testsupport {

// The text of a manual page as the build made it (docs/man/NAME in the
// build tree), with roff's escaped hyphens ("\-") as plain ones; empty
// when it cannot be read.
std::string ReadManPage(const std::string& name);

// Every option word in text ("--library", "-h"): a hyphen or two and a
// lower-case word that does not continue a word before it, so "plug-in" and
// "0-255" are none.
std::set<std::string> OptionWords(std::string_view text);

}  // namespace testsupport
