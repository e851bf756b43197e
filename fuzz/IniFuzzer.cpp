// libFuzzer target for the data-file reader and its typed getters: any bytes
// must be read without a crash or a read outside them, and exactly as the
// byte-by-byte reading of the format reads them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/IniExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault = exerciseIniReader(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "ini reader: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
