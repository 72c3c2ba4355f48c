#pragma once

#include <string>

// What both apps say about themselves and where they find what the
// installation put beside them. Every place is taken relative to the running
// program, with the relative paths of the installation layout (bin/ to
// share/doc/tunebeacon/examples/, bin/ to lib/tunebeacon/), so an installed
// program finds its own files wherever the tree was installed or staged; the
// build tree has the same layout.
namespace apps {

// What --version prints: the About box's lines, each ending with a line
// feed, for a program that is not connected to a host, with the main
// settings file and the installed plug-in's skins folder.
std::string VersionText();

// The folder of the running program, with a trailing '/'; empty when the
// system does not say.
std::string ProgramFolder();

// The example library installed with the apps, the default --library.
std::string ExampleLibrary();

// The plug-in library installed with the apps.
std::string InstalledPlugin();

}  // namespace apps
