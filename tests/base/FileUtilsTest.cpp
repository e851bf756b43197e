/*
 * Checks file lookup and reading against real files in a temporary folder made anew for each test.
 * The fixture puts two folders on the search path, build before source, and the tests write files
 * there and ask for them by name or by full path. The search path is shared by the whole process,
 * so it is reset after each test.
 */
#include "engine/base/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char folder[] = "/tmp/kob_fileutils_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_root = folder;
    std::filesystem::create_directories(m_root + "/build");
    std::filesystem::create_directories(m_root + "/source");
    // One folder is given without a closing slash and one with it; the expected paths below hold a
    // single slash in both cases.
    engine::FileUtils::setSearchPaths({m_root + "/build", m_root + "/source/"});
  }
  void TearDown() override {
    engine::FileUtils::setSearchPaths({});
    std::filesystem::remove_all(m_root);
  }
  void write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen((m_root + "/" + path).c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  std::string m_root;
};

TEST_F(FileUtilsTest, TheFirstFolderOfTheSearchPathHoldingTheFileWins) {
  write("build/both.ini", "b");
  write("source/both.ini", "s");
  write("source/only.ini", "s");
  EXPECT_EQ(engine::FileUtils::fullPathForFilename("both.ini"), m_root + "/build/both.ini");
  EXPECT_EQ(engine::FileUtils::fullPathForFilename("only.ini"), m_root + "/source/only.ini");
  // A name found nowhere comes back unchanged, not as an empty string.
  EXPECT_EQ(engine::FileUtils::fullPathForFilename("none.ini"), "none.ini");
  EXPECT_EQ(engine::FileUtils::fullPathForFilename(m_root + "/source/both.ini"), m_root + "/source/both.ini");
  // A folder is no file.
  EXPECT_EQ(engine::FileUtils::fullPathForFilename("source"), "source");
}

TEST_F(FileUtilsTest, ReadsEveryByteAndReportsAMissingFile) {
  // The length is given because the zero byte would otherwise end the string: 3 marker bytes, 3
  // for [a], 2 for the line end, 1 zero and 3 for k=v make 12.
  const std::string bytes("\xEF\xBB\xBF[a]\r\n\0k=v", 12);
  write("source/data.ini", bytes);
  // Starts with a stray byte to show that reading replaces the contents and does not append.
  std::vector<unsigned char> read{'x'};
  ASSERT_TRUE(engine::FileUtils::getFileData(engine::FileUtils::fullPathForFilename("data.ini"), read));
  EXPECT_EQ(std::string(read.begin(), read.end()), bytes);

  EXPECT_FALSE(engine::FileUtils::getFileData(m_root + "/source/missing.ini", read));
  EXPECT_TRUE(read.empty());
  EXPECT_FALSE(engine::FileUtils::getFileData(m_root + "/source", read));
}

TEST_F(FileUtilsTest, AnEmptySearchPathRestoresTheResourceFolders) {
  engine::FileUtils::setSearchPaths({});
  const std::vector<std::string> folders = engine::FileUtils::getSearchPaths();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(std::filesystem::path(folders[1]).filename(), "Resources");
  EXPECT_TRUE(std::filesystem::is_directory(folders[1])) << folders[1];
}

}  // namespace
