#pragma once

#include <memory>
#include <string>

#include "settings/CIni.h"
#include "skins/CSkinObjectBase.h"
#include "skins/SkinKeys.h"

namespace tb {

// A frame four lines thick in the 3-D colours along the inside of the box: a
// raised edge outside, a sunken edge within it.
class CSkinObjectBorder : public CSkinObjectBase {
 public:
  CSkinObjectBorder(int top, int left, int width, int height);
  ~CSkinObjectBorder() override;

  // The keys of a border section.
  static SkinKeyTable KeyTable();
  // Always an object: every key has a default.
  static std::shared_ptr<CSkinObjectBorder> FromIni(const CIni& ini, const std::string& section,
                                                    const std::string& skinFolder);

  SkinObjectType GetType() const override { return SkinObjectType::kBorder; }
  void Draw(SkinDrawContext& context) override;
};

}  // namespace tb
