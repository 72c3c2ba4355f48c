#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Checks a skin folder the way a skin author would want it checked before
// shipping it: everything its Config.INI names is there and usable, so that
// the skin loads without a warning and draws what it describes.
namespace skinsdata {

// Returns one line per problem found, empty for a sound skin:
// - Config.INI exists; the background picture exists and decodes, or the
//   automatic background has a width and a height;
// - a transparent colour goes with a 24-bit background that holds the colour
//   (so the popup gets a shape);
// - every numbered section that the counts of [Objects] announce exists and
//   has its kind's required key; every picture a section names exists and
//   decodes; every colour key parses to a colour; every hot-spot action is
//   one the plug-in knows; every font family is found by fontconfig;
// - every object starts inside the popup, and pictures drawn at their own
//   size (images, hot spots, sliders, album art) end inside it.
std::vector<std::string> CheckSkin(const std::filesystem::path& folder);

}  // namespace skinsdata
