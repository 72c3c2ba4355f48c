#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The installed skins and the choice among them. A skin is a folder of the
// skins folder that holds a "Config.INI"; its name is the folder's name.
namespace tb {

// Skins folder + name + "/Config.INI"; without a name, the current skin's.
std::string SkinFilePath(const std::string& name);
std::string SkinFilePath();

// Fills list with the installed skins' names in the order the file system
// lists them (not sorted) and returns their number.
size_t EnumerateSkins(std::vector<std::string>& list);

// Seeds the random choice; start-up calls it once with the tick count.
void SeedSkinRandom(uint32_t seed);

// Makes a random skin current without writing it back. The choice comes from
// a pool that is refilled when empty, so every skin is used once before any
// repeats. With no skins installed the current skin stays. Returns the name.
std::string PickRandomSkin();

// The list the skins menu was built from (SelectSkin picks from it).
std::vector<std::string>& SkinsMenuList();

// Makes skin number index of the menu list current (negative: a random one)
// and writes "Skin" back. An index past the list changes nothing.
void SelectSkin(int index);

// Flips EnableSound and writes it back as "True" or "False".
void SwitchSound();

// Empties the menu list and the random pool (shutdown; tests).
void ClearSkinLists();

}  // namespace tb
