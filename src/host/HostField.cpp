#include "host/HostField.h"

namespace tb {
namespace {

enum Member : com::DISPID { kName = 1 };

}  // namespace

// The host's argument picks the name's form; the plug-in always asks for
// the plain one.
std::string HostField::Name() const { return Call<std::string>(kName, false); }

}  // namespace tb
