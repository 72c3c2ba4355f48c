#pragma once

#include <memory>
#include <string>

#include "platform/gfx/Colour.h"
#include "settings/CIni.h"

namespace tb {

// A skin's own tooltip look, read from its "TooltipConfig" section. It is
// loaded with the skin and handed to the popup, which shares it.
class CTooltipConfig {
 public:
  CTooltipConfig() = default;
  virtual ~CTooltipConfig();

  // Reads the section; missing keys keep the defaults below. The colours
  // are read as text (at most 2048 characters) and parsed as colours.
  static std::shared_ptr<CTooltipConfig> FromIni(const CIni& ini, const std::string& section);

  std::string FontName = "Tahoma";
  int FontSize = 10;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikeout = false;
  gfx::Colour ForegroundColor = gfx::NoColour;
  gfx::Colour BackgroundColor = gfx::NoColour;
};

}  // namespace tb
