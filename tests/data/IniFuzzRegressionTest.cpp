#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/IniExercise.h"

namespace {

/// Every file of `folder` but the hidden ones (the folder's own notes).
std::vector<std::filesystem::path> casesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') cases.push_back(entry.path());
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

void replay(const std::filesystem::path& folder) {
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  for (const std::filesystem::path& path : casesIn(folder)) {
    SCOPED_TRACE(path.string());
    std::ifstream stream(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // An exact-size heap copy, so the address sanitizer sees a read past the end.
    std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    EXPECT_EQ(exerciseIniReader(exact.data(), exact.size()), "");
  }
}

// Every input the fuzzer ever crashed on is kept in fuzz/regressions/ini.
TEST(IniFuzzRegressionTest, EveryKeptCrashReadsSafely) { replay(KOB_FUZZ_REGRESSIONS_DIR); }

TEST(IniFuzzRegressionTest, EverySeedReadsSafely) { replay(KOB_FUZZ_SEEDS_DIR); }

}  // namespace
