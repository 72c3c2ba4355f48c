// Feeds arbitrary bytes to the substitute host's library file reader. The
// reader takes a path, so each input is written to a file of this process
// in the temporary folder first.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "hostsim/Library.h"

namespace {

// The file of this process, removed when the fuzzer exits.
struct LibraryFile {
  LibraryFile()
      : path(std::filesystem::temp_directory_path() / ("fuzz-library-" + std::to_string(getpid()) + ".ini")) {
  }
  ~LibraryFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  std::filesystem::path path;
};

const std::filesystem::path& LibraryPath() {
  static const LibraryFile file;
  return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  {
    std::ofstream out(LibraryPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  try {
    const hostsim::Library library = hostsim::ReadLibrary(LibraryPath());
    (void)library;
  } catch (const hostsim::LibraryError&) {
  }
  return 0;
}
