#pragma once

#include <string_view>

// The check every database field token's name goes through.
namespace tb {

// Returns name unchanged. On first use it reads the host's field names into
// the process-wide FieldNameSet (through FieldInfo, whose crash guard
// reports a failure; host failures pass to the caller). While the host lists
// no field at all every name is accepted (and the list is asked for again at
// the next check). A name the list does not hold, ignoring case, is reported
// in a warning box, "The database field '<name>' does not exist!", each time
// it is checked; the caller goes on and asks the host for it all the same.
std::string_view CheckFieldName(std::string_view name);

}  // namespace tb
