#pragma once

#include <string>
#include <vector>

#include "skins/SkinProblem.h"
#include "skins/TemplateCheck.h"

// The skin checker: everything in a skin file that loads differently from
// what it says, or does not load at all, each with the line it is about.
// It judges the file against the same key tables the loaders read through
// and builds the objects with the same loaders, so it cannot disagree with
// the plug-in about what a skin means.
//
// It finds, as errors: a missing file, a background that is missing, does
// not decode (with the decoder's reason) or has no size; pictures and sounds
// that are missing or do not decode; values that do not parse (integers,
// numbers, colours such as "grey"); unknown keys (with the nearest known
// key); unknown tokens, and field tokens the host lacks when its field names
// are given; sections of a kind that lack the key without which they make no
// object. As warnings: unknown sections, repeated sections and keys (the
// first wins), booleans that are not boolean words, numbers outside their
// range and counts above their kind's limit (read as the nearest end),
// numbered sections that the counts name but the file lacks, sections the
// counts do not reach, fonts that fontconfig substitutes (and by which face),
// a transparent colour on a background that is not 24-bit, and objects that
// reach outside the background or have an empty box.
//
// The checker draws nothing and shows no message; it asks fontconfig through
// the font engine and decodes every picture the file names.
namespace tb {

struct SkinCheckOptions {
  // The host's database field names; null leaves field tokens unchecked.
  const FieldNames* fields = nullptr;
};

// The problems of the skin file at iniPath, ordered by line (those about
// the file as a whole first).
std::vector<SkinProblem> CheckSkin(const std::string& iniPath, const SkinCheckOptions& options = {});

bool HasErrors(const std::vector<SkinProblem>& problems);

}  // namespace tb
