#include "support/ManPage.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace testsupport {

std::string ReadManPage(const std::string& name) {
  std::ifstream in(std::string(TB_MAN_PAGE_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return std::regex_replace(text.str(), std::regex(R"(\\-)"), "-");
}

std::set<std::string> OptionWords(std::string_view text) {
  static const std::regex kOption(R"((^|[^A-Za-z0-9_-])(--?[a-z][a-z0-9-]*))");
  std::set<std::string> words;
  const std::string copy(text);
  for (auto it = std::sregex_iterator(copy.begin(), copy.end(), kOption); it != std::sregex_iterator(); ++it) {
    words.insert((*it)[2].str());
  }
  return words;
}

}  // namespace testsupport
