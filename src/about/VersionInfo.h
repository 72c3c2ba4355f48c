#pragma once

#include <string>
#include <string_view>

// The version information embedded in the plug-in library, read the way a
// version resource is read: by a block path such as
// "\StringFileInfo\080904e4\ProductVersion". The build generates it from the
// project's version; it sits in the library's "tb_version" section as
// "path=value" lines, so that tools can read it from the file too.
namespace tb {

// The language and code-page block the plug-in's strings are kept in.
constexpr std::string_view kVersionBlock = "\\StringFileInfo\\080904e4\\";

// The value at path, or an empty string when there is none.
std::string QueryVersionValue(std::string_view path);

// The value of one entry of the plug-in's block ("ProductVersion",
// "LegalCopyright", "CompanyName" …), or an empty string.
std::string VersionString(std::string_view name);

}  // namespace tb
