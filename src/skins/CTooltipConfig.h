#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Colour.h"
#include "settings/CIni.h"
#include "skins/SkinKeys.h"

namespace tb {

// A skin's own tooltip look, read from its "TooltipConfig" section. It is
// loaded with the skin and handed to the popup, which shares it.
class CTooltipConfig {
 public:
  CTooltipConfig() = default;
  virtual ~CTooltipConfig();

  // The keys of the section.
  static SkinKeyTable KeyTable();
  // Reads the section through KeyTable; missing keys take its defaults.
  static std::shared_ptr<CTooltipConfig> FromIni(const CIni& ini, const std::string& section);

  std::string FontName;
  int FontSize = 0;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeout = false;
  gfx::Colour ForegroundColor = gfx::NoColour;
  gfx::Colour BackgroundColor = gfx::NoColour;
};

}  // namespace tb
