# One warning set for every target of the project; third-party headers come in
# as system includes and are not affected.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wformat=2 -Wmissing-declarations)
if(TB_WERROR)
  add_compile_options(-Werror)
endif()
