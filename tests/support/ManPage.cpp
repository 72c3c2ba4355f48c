/*
 * Loads a manual page as plain text and collects the option words of a text into a sorted set
 * without duplicates, so that two texts can be compared.
 */
#include "support/ManPage.h"

#include <fstream>
#include <sstream>

// Plain scanning instead of <regex>: GCC 12 with the sanitizers reports
// false maybe-uninitialized warnings inside libstdc++'s regex compiler.
namespace testsupport {
namespace {

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool IsOptionChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

std::string ReadManPage(const std::string& name) {
  std::ifstream in(std::string(TB_MAN_PAGE_DIR) + "/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  std::string page = text.str();
  // Erasing the backslash moves the hyphen to at, so the search goes on one further: "\-\-help"
  // becomes "--help".
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at + 1)) page.erase(at, 1);
  return page;
}

std::set<std::string> OptionWords(std::string_view text) {
  std::set<std::string> words;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // In "plug-in" the hyphen follows a "g", so it starts no option.
    if (text[at] != '-' || (at > 0 && IsWordChar(text[at - 1]))) continue;
    std::size_t name = at + 1;
    if (name < text.size() && text[name] == '-') ++name;
    if (name >= text.size() || text[name] < 'a' || text[name] > 'z') continue;
    std::size_t end = name;
    while (end < text.size() && IsOptionChar(text[end])) ++end;
    words.emplace(text.substr(at, end - at));
    // The loop's own increment then continues at end, the first character after the word.
    at = end - 1;
  }
  return words;
}

}  // namespace testsupport
