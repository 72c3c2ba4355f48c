#include "settings/ProfileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/text/AsciiCase.h"
#include "settings/ProfileFile.h"

namespace tb {
namespace {

std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

struct Line {
  std::string text;  // without its line end
  bool hasEnd = true;
};

std::vector<Line> SplitLines(const std::string& content) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < content.size()) {
    const size_t eol = content.find('\n', start);
    if (eol == std::string::npos) {
      lines.push_back({content.substr(start), false});
      break;
    }
    lines.push_back({content.substr(start, eol - start), true});
    start = eol + 1;
  }
  return lines;
}

std::string Rewrite(const std::string& content, std::string_view section, std::string_view key,
                    std::string_view value) {
  std::vector<Line> lines = SplitLines(content);
  const std::string cr = content.find("\r\n") != std::string::npos ? "\r" : "";

  // The first section of that name, its first key line of that name, and the
  // line after its last non-blank line (where a new key goes).
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t sectionLine = kNone;
  size_t keyLine = kNone;
  size_t insertAt = lines.size();
  for (size_t i = 0; i < lines.size() && keyLine == kNone; ++i) {
    const ProfileLine line = ClassifyProfileLine(lines[i].text);
    if (line.kind == ProfileLine::Kind::Section) {
      if (sectionLine != kNone) break;
      if (text::EqualsNoCase(line.name, section)) {
        sectionLine = i;
        insertAt = i + 1;
      }
    } else if (sectionLine != kNone && line.kind != ProfileLine::Kind::Blank) {
      insertAt = i + 1;
      if (line.kind == ProfileLine::Kind::Key && text::EqualsNoCase(line.name, key)) keyLine = i;
    }
  }

  const std::string entry = "=" + OneLine(value) + cr;
  if (keyLine != kNone) {
    // The key keeps its own spelling.
    lines[keyLine].text = std::string(ClassifyProfileLine(lines[keyLine].text).name) + entry;
  } else {
    std::vector<Line> added;
    if (sectionLine == kNone) {
      if (!lines.empty() && ClassifyProfileLine(lines.back().text).kind != ProfileLine::Kind::Blank) {
        added.push_back({cr, true});
      }
      added.push_back({"[" + OneLine(section) + "]" + cr, true});
    }
    added.push_back({OneLine(key) + entry, true});
    if (insertAt > 0) lines[insertAt - 1].hasEnd = true;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
  }

  std::string out;
  for (const auto& l : lines) {
    out += l.text;
    if (l.hasEnd) out += '\n';
  }
  return out;
}

bool WriteAtomically(const std::string& path, const std::string& content) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  struct stat st {};
  const mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  bool ok = fchmod(fd, mode) == 0;
  size_t done = 0;
  while (ok && done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n <= 0) {
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  ok = ok && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::string content;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream s;
      s << in.rdbuf();
      content = std::move(s).str();
    }
  }
  const bool ok = WriteAtomically(path, Rewrite(content, section, key, value));
  // The rename gives the file a new identity, but a reader must not depend on
  // that: drop what is cached.
  ProfileCache::Reset();
  return ok;
}

}  // namespace tb
