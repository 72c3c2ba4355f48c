#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/HostState.h"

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

// The seven application tokens for a host of this version (as read when
// attaching to it, see AttachedHostVersion): "<Application.Name>",
// "<Application.Version>" (the version text), "<Application.HomePage>",
// "<Application.SupportPage>", and "<Application.VersionMajor>",
// "<Application.VersionMinor>", "<Application.VersionBuild>" as unsigned
// decimal numbers.
ApplicationTokens MakeApplicationTokens(const HostVersionInfo& version);

// The process's application tokens, which every template is expanded with.
// The popup settings reader fills them at start-up; until then the table is
// empty and those tokens stay as typed. Reset empties it (tests).
ApplicationTokens& TheApplicationTokens();
void ResetApplicationTokens();

}  // namespace tb
