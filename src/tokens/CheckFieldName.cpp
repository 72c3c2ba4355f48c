/*
 * Passes a name through, filling the shared set first when it is empty and warning when a filled
 * set lacks the name.
 */
#include "tokens/CheckFieldName.h"

#include "host/HostAccess.h"
#include "report/Report.h"
#include "tokens/FieldNameSet.h"

namespace tb {

std::string_view CheckFieldName(std::string_view name) {
  FieldNameSet& names = FieldNameSet::Instance();
  if (names.Empty()) names.Fill(FieldInfo());
  if (!names.Empty() && !names.Contains(name)) {
    // The length is passed explicitly because a string_view need not end in a zero byte.
    ShowWarning(FormatMessage("The database field '%.*s' does not exist!", static_cast<int>(name.size()), name.data()));
  }
  return name;
}

}  // namespace tb
