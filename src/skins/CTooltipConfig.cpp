/*
 * Reads a skin's tooltip font and colours into a plain object with public fields. FromIni takes
 * each field through the key table, which supplies type and default, so the zero and NoColour
 * initial values in the class last only until it has run.
 */
#include "skins/CTooltipConfig.h"

#include "skins/SkinSectionReader.h"

namespace tb {
namespace {

// A section with no keys gives plain 10-point Tahoma in the system's own tooltip colours. FromIni
// reads by these names, so rename a key in both places.
constexpr SkinKey kTooltipKeys[] = {
    {"FontName", SkinKeyType::kFont, "Tahoma"},
    {"FontSize", SkinKeyType::kInteger, "10", false, kFontSizeRange},
    {"FontBold", SkinKeyType::kBoolean, "False"},
    {"FontItalic", SkinKeyType::kBoolean, "False"},
    {"FontUnderline", SkinKeyType::kBoolean, "False"},
    {"FontStrikeout", SkinKeyType::kBoolean, "False"},
    {"ForegroundColor", SkinKeyType::kColour, "COLOR_INFOTEXT"},
    {"BackgroundColor", SkinKeyType::kColour, "COLOR_INFOBK"},
};

}  // namespace

CTooltipConfig::~CTooltipConfig() = default;

SkinKeyTable CTooltipConfig::KeyTable() { return kTooltipKeys; }

std::shared_ptr<CTooltipConfig> CTooltipConfig::FromIni(const CIni& ini, const std::string& section) {
  const SkinSectionReader read(ini, section, kTooltipKeys);
  auto config = std::make_shared<CTooltipConfig>();
  config->FontName = read.Text("FontName");
  config->FontSize = read.Integer("FontSize");
  config->FontBold = read.Boolean("FontBold");
  config->FontItalic = read.Boolean("FontItalic");
  config->FontUnderline = read.Boolean("FontUnderline");
  config->FontStrikeout = read.Boolean("FontStrikeout");
  config->ForegroundColor = read.Colour("ForegroundColor");
  config->BackgroundColor = read.Colour("BackgroundColor");
  return config;
}

}  // namespace tb
