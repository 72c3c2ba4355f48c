#include "tokens/CheckFieldName.h"

#include <cstdio>

#include "host/HostAccess.h"
#include "platform/desktop/MessageBox.h"
#include "tokens/FieldNameSet.h"

namespace tb {

std::string_view CheckFieldName(std::string_view name) {
  FieldNameSet& names = FieldNameSet::Instance();
  if (names.Empty()) names.Fill(FieldInfo());
  if (!names.Empty() && !names.Contains(name)) {
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "The database field '%.*s' does not exist!", static_cast<int>(name.size()),
                  name.data());
    desktop::MessageBox(buffer, "Tune Beacon", desktop::MB_ICONEXCLAMATION | desktop::MB_OK);
  }
  return name;
}

}  // namespace tb
