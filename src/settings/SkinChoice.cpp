/*
 * Finds the installed skins on disk, makes one current by menu index or at random, and writes a
 * menu choice or the sound switch back to the settings file. The current name lives in
 * TheSettings().Skin, from which the path of the skin's file is built. The menu list, the random
 * pool and the generator sit in one static state that lasts between calls.
 */
#include "settings/SkinChoice.h"

#include <filesystem>
#include <system_error>

#include "settings/Settings.h"
#include "settings/SettingsFile.h"

namespace tb {
namespace {

namespace fs = std::filesystem;

// The C library's classic generator (the 15-bit linear congruential one), kept
// here so that the sequence is the same on every system and a test can seed it.
class SkinRandom {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  int Next() {
    // With state 1 the new state is 2745024, and its bits from 16 up give 41. The unsigned
    // arithmetic wraps by design.
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_ = 1;
};

struct SkinChoiceState {
  std::vector<std::string> menu;
  std::vector<std::string> pool;
  SkinRandom random;
};

SkinChoiceState& State() {
  static SkinChoiceState state;
  return state;
}

}  // namespace

std::string SkinFilePath(const std::string& name) { return TheSettings().Path + name + "/Config.INI"; }

std::string SkinFilePath() { return SkinFilePath(TheSettings().Skin); }

size_t EnumerateSkins(std::vector<std::string>& list) {
  list.clear();
  std::error_code ec;
  // An error ends the loop, so a missing skins folder gives an empty list. Errors on a single
  // entry go to entryError and only skip that entry.
  for (fs::directory_iterator it(TheSettings().Path, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_directory(entryError)) continue;
    if (fs::is_regular_file(it->path() / "Config.INI", entryError)) list.push_back(it->path().filename().string());
  }
  return list.size();
}

void SeedSkinRandom(uint32_t seed) { State().random.Seed(seed); }

std::string PickRandomSkin() {
  auto& state = State();
  // Skins added to the folder later can be picked only after the next refill.
  if (state.pool.empty()) EnumerateSkins(state.pool);
  if (state.pool.empty()) return TheSettings().Skin;
  const size_t n = state.pool.size();
  // Next() stays below 32768, so the quotient is below 1 and the index below n: 16384 with 5 skins
  // gives 2.5, cut to 2.
  const size_t index = n <= 1 ? 0 : static_cast<size_t>(static_cast<double>(state.random.Next()) / 32768.0 * n);
  TheSettings().Skin = state.pool[index];
  state.pool.erase(state.pool.begin() + static_cast<std::ptrdiff_t>(index));
  return TheSettings().Skin;
}

std::vector<std::string>& SkinsMenuList() { return State().menu; }

void SelectSkin(int index) {
  auto& menu = State().menu;
  // Negative values must be caught before the cast to size_t, which would turn -1 into a huge
  // index.
  if (index < 0) {
    PickRandomSkin();
  } else if (static_cast<size_t>(index) < menu.size()) {
    TheSettings().Skin = menu[static_cast<size_t>(index)];
  } else {
    return;
  }
  WriteBackSetting("Skin", TheSettings().Skin);
}

void SwitchSound() {
  auto& s = TheSettings();
  s.EnableSound = !s.EnableSound;
  WriteBackSetting("EnableSound", s.EnableSound ? "True" : "False");
}

void ClearSkinLists() {
  State().menu.clear();
  State().pool.clear();
}

}  // namespace tb
