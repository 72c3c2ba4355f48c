#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The command-line reader both apps share. Each app states its options as a
// table of OptionSpec rows, so adding an option is adding a row (and its
// lines in the usage text and the man page, which a test holds against the
// table). Options are whole words ("--library FILE"); a value never starts
// with "--", so a missing value is reported as missing rather than taking the
// next option.
namespace apps {

// Whether an option takes a value: never, always, or when one follows.
enum class Takes { Nothing, Value, OptionalValue };

template <class Options>
struct OptionSpec {
  const char* name;
  Takes takes;
  // What the value must be, for the message "NAME needs WHAT".
  const char* needs;
  // Stores the value (empty for Takes::Nothing or an absent optional value);
  // false for a value it refuses.
  std::function<bool(Options&, const std::string&)> apply;
};

// Takes an argument that is not an option (a skin folder, say); false when
// the app takes no such argument or has one already.
template <class Options>
using Positional = std::function<bool(Options&, const std::string&)>;

// Reads args (without the program name) into options, row by row of the
// table. Returns why the command line was refused, naming the argument, or
// an empty string when every argument was taken.
template <class Options>
std::string ParseCommandLine(const std::vector<OptionSpec<Options>>& table, const std::vector<std::string>& args,
                             Options& options,
                             const std::type_identity_t<Positional<Options>>& positional = nullptr) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const OptionSpec<Options>* spec = nullptr;
    for (const OptionSpec<Options>& candidate : table) {
      if (arg == candidate.name) spec = &candidate;
    }
    if (spec == nullptr) {
      if (arg.starts_with("-") || !positional || !positional(options, arg)) {
        return "unexpected argument '" + arg + "'";
      }
      continue;
    }
    const bool valueFollows = i + 1 < args.size() && !args[i + 1].starts_with("--");
    if (spec->takes == Takes::Value && !valueFollows) return arg + " needs " + spec->needs;
    std::string value;
    if (spec->takes != Takes::Nothing && valueFollows) value = args[++i];
    if (!spec->apply(options, value)) return arg + " needs " + spec->needs;
  }
  return {};
}

// The option names of a table, in its order.
template <class Options>
std::vector<std::string> OptionNames(const std::vector<OptionSpec<Options>>& table) {
  std::vector<std::string> names;
  for (const OptionSpec<Options>& spec : table) names.emplace_back(spec.name);
  return names;
}

// The synopsis of a usage text: its lines up to the first empty one, which a
// refused command line shows under its reason.
std::string_view UsageLines(std::string_view usage);

}  // namespace apps
