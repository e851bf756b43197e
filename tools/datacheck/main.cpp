// datacheck: checks the game's INI data files against the reader's byte
// format and against what the game reads from them.
#include <iostream>
#include <string>
#include <vector>

#include "Run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return datacheck::runDatacheck(arguments, DATACHECK_DEFAULT_FOLDER, std::cout, std::cerr);
}
