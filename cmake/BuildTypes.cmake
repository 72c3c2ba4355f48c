# The build types. Without one the build is RelWithDebInfo. The rasterisers'
# inner loops (fills, blends) are written to be vectorised, which GCC does
# fully only at -O3: bench_gfx draws its popup scene in about 42 us at -O3 and
# 64 us at -O2. So RelWithDebInfo optimises as Release does (-O3), except in
# the sanitizer build, which is for finding faults and keeps CMake's -O2 (GCC
# 12 at -O3 with the sanitizers reports false maybe-uninitialized warnings in
# stb_image). Flags that differ from both defaults were set by whoever
# configures and are kept. No target sets optimisation flags of its own, so a
# packager's flags (build type None, or CMAKE_CXX_FLAGS_<TYPE>) hold for all.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
if(TB_SANITIZE)
  set(tb_relwithdebinfo_flags "-O2 -g -DNDEBUG")
else()
  set(tb_relwithdebinfo_flags "-O3 -g -DNDEBUG")
endif()
foreach(lang C CXX)
  if(CMAKE_${lang}_FLAGS_RELWITHDEBINFO MATCHES "^-O[23] -g -DNDEBUG$")
    set_property(CACHE CMAKE_${lang}_FLAGS_RELWITHDEBINFO PROPERTY VALUE "${tb_relwithdebinfo_flags}")
  endif()
endforeach()
