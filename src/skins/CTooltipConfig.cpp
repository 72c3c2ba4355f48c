#include "skins/CTooltipConfig.h"

#include "settings/Colour.h"

namespace tb {
namespace {

constexpr std::size_t kColourTextLimit = 2048;

gfx::Colour ReadColour(const CIni& ini, const std::string& section, std::string_view key, std::string_view def) {
  std::string value = ini.GetString(section, key, def);
  if (value.size() > kColourTextLimit) value.resize(kColourTextLimit);
  return ParseColour(value);
}

}  // namespace

CTooltipConfig::~CTooltipConfig() = default;

std::shared_ptr<CTooltipConfig> CTooltipConfig::FromIni(const CIni& ini, const std::string& section) {
  auto config = std::make_shared<CTooltipConfig>();
  config->FontName = ini.GetString(section, "FontName", config->FontName);
  config->FontSize = ini.GetInt(section, "FontSize", config->FontSize);
  config->FontBold = ini.GetBool(section, "FontBold", config->FontBold);
  config->FontItalic = ini.GetBool(section, "FontItalic", config->FontItalic);
  config->FontUnderline = ini.GetBool(section, "FontUnderline", config->FontUnderline);
  config->FontStrikeout = ini.GetBool(section, "FontStrikeout", config->FontStrikeout);
  config->ForegroundColor = ReadColour(ini, section, "ForegroundColor", "COLOR_INFOTEXT");
  config->BackgroundColor = ReadColour(ini, section, "BackgroundColor", "COLOR_INFOBK");
  return config;
}

}  // namespace tb
