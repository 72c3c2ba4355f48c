#include "settings/ProfileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/files/FileLock.h"
#include "platform/text/AsciiCase.h"
#include "plugin/Trace.h"
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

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

// Reads the whole file into content; a missing file is an empty one. Any
// other failure (no read permission, a folder, an I/O error) is returned, so
// a file that cannot be read is never taken as empty and replaced.
std::error_code ReadExisting(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? std::error_code() : files::LastSystemError();
  char buffer[65536];
  std::error_code error;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = files::LastSystemError();
    if (n <= 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return error;
}

}  // namespace

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  // A link is followed to the file it names, which is the one changed (and
  // locked), in its own folder.
  const std::string target = files::ResolveLinks(path);
  const files::FileLock lock(target);
  if (!lock.Held()) {
    Trace("The setting %.*s could not be written to %s: %s", static_cast<int>(key.size()), key.data(),
          target.c_str(), lock.Error().message().c_str());
    return false;
  }
  std::string raw;
  std::error_code error = ReadExisting(target, raw);
  if (!error) {
    const DecodedText decoded = DecodeProfileText(raw);
    error = files::WriteAtomically(target, EncodeProfileText(Rewrite(decoded.utf8, section, key, value), decoded.encoding));
  }
  // The rename gives the file a new identity, but a reader must not depend on
  // that: drop what is cached.
  ProfileCache::Reset();
  if (error) {
    Trace("The setting %.*s could not be written to %s: %s", static_cast<int>(key.size()), key.data(),
          target.c_str(), error.message().c_str());
  }
  return !error;
}

}  // namespace tb
