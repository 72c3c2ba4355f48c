# Where everything goes, installed and in the build tree.
#
#   bin/                              tunebeacon-host, tunebeacon-render
#   lib/tunebeacon/                   libtunebeacon.so (the plug-in), libtb_desktop.so, libtb_ftp.so,
#                                     Skins -> ../../share/tunebeacon/Skins
#   share/tunebeacon/Skins/           the bundled skins
#   share/doc/tunebeacon/             README.md, LICENSE, docs/, examples/
#   share/man/man1, man5              the manual pages
#
# The plug-in looks for its skins in "Skins" beside itself; the installed
# plug-in folder holds a link to the skins under share/. The apps find the
# plug-in and the examples relative to themselves, so a staged or relocated
# tree works as well as the installed one; the build tree has the same layout
# relative to bin/ (the skins are copied there rather than linked).

# The documents' folder is named after the program rather than the project.
if(NOT CMAKE_INSTALL_DOCDIR)
  set(CMAKE_INSTALL_DOCDIR "share/doc/tunebeacon")
endif()
include(GNUInstallDirs)

set(TB_PLUGIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/tunebeacon" CACHE PATH
    "Folder under the install prefix that holds the plug-in library and its Skins link")
set(TB_SKINS_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/tunebeacon/Skins")
set(TB_EXAMPLES_INSTALL_DIR "${CMAKE_INSTALL_DOCDIR}/examples")

# The same places as absolute paths, and as paths relative to the programs'
# folder (what the apps and the RUNPATHs use).
foreach(place PLUGIN SKINS EXAMPLES)
  cmake_path(ABSOLUTE_PATH TB_${place}_INSTALL_DIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
             OUTPUT_VARIABLE TB_${place}_INSTALL_FULL_DIR)
  file(RELATIVE_PATH TB_${place}_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${TB_${place}_INSTALL_FULL_DIR}")
endforeach()
file(RELATIVE_PATH TB_SKINS_FROM_PLUGIN "${TB_PLUGIN_INSTALL_FULL_DIR}" "${TB_SKINS_INSTALL_FULL_DIR}")

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
cmake_path(ABSOLUTE_PATH TB_PLUGIN_FROM_BIN BASE_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" NORMALIZE
           OUTPUT_VARIABLE CMAKE_LIBRARY_OUTPUT_DIRECTORY)
cmake_path(ABSOLUTE_PATH TB_EXAMPLES_FROM_BIN BASE_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}" NORMALIZE
           OUTPUT_VARIABLE TB_EXAMPLES_BUILD_DIR)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/archive)

# Installed programs and libraries find the libraries of the plug-in folder
# through a RUNPATH relative to themselves.
set(TB_PROGRAM_RUNPATH "$ORIGIN/${TB_PLUGIN_FROM_BIN}")
set(TB_LIBRARY_RUNPATH "$ORIGIN")
