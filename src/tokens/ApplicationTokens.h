#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The application tokens: values about the host that every template can use,
// filled once at start-up.
namespace tb {

// Token text (with its angle brackets) to value, ordered by key with case
// kept; expansion replaces them in this order.
using ApplicationTokens = std::map<std::string, std::string>;

// The host maker's web sites, fixed in the program: neither a setting nor
// anything the host reports gives them.
inline constexpr std::string_view kHostHomePage = "https://www.host-maker.example/";
inline constexpr std::string_view kHostSupportPage = "https://support.host-maker.example/forum/";

// The application's name as its token gives it.
inline constexpr std::string_view kHostApplicationName = "Media Center";

// The host's version values as read at start-up.
struct HostVersionValues {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::string text;
};

// The seven application tokens for a host of this version: "<Application.Name>",
// "<Application.Version>" (the version text), "<Application.HomePage>",
// "<Application.SupportPage>", and "<Application.VersionMajor>",
// "<Application.VersionMinor>", "<Application.VersionBuild>" as unsigned
// decimal numbers.
ApplicationTokens MakeApplicationTokens(const HostVersionValues& version);

}  // namespace tb
