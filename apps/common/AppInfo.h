#pragma once

#include <string>

// What both apps say about themselves and where they find what the
// installation put beside them. Every place is taken relative to the running
// program, with the relative paths of the installation layout (bin/ to
// share/doc/tunebeacon/examples/, bin/ to lib/tunebeacon/), so an installed
// program finds its own files wherever the tree was installed or staged; the
// build tree has the same layout.
namespace apps {

// "Tune Beacon 1.0.0": the product and the project's version.
std::string VersionLine();

// The folder of the running program, with a trailing '/'; empty when the
// system does not say.
std::string ProgramFolder();

// The example library installed with the apps, the default --library.
std::string ExampleLibrary();

// The plug-in library installed with the apps.
std::string InstalledPlugin();

}  // namespace apps
