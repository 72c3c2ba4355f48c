/*
 * Hands the command-line arguments, without the program name, to the render tool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "RenderTool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return render::RunRenderTool(args, std::cout, std::cerr);
}
