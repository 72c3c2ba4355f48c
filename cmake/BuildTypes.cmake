# The build types. Without one the build is RelWithDebInfo. The rasterisers'
# inner loops (fills, blends) are written to be vectorised, which GCC does
# fully only at -O3: bench_gfx draws its popup scene in about 42 us at -O3 and
# 64 us at -O2. So RelWithDebInfo optimises as Release does (-O3), unless its
# flags were set by whoever configures; no target sets optimisation flags of
# its own, so a packager's flags (build type None, or CMAKE_CXX_FLAGS_<TYPE>)
# hold for every target.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
foreach(lang C CXX)
  if(CMAKE_${lang}_FLAGS_RELWITHDEBINFO STREQUAL "-O2 -g -DNDEBUG")
    set_property(CACHE CMAKE_${lang}_FLAGS_RELWITHDEBINFO PROPERTY VALUE "-O3 -g -DNDEBUG")
  endif()
endforeach()
