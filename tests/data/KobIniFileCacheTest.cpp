/*
 * Covers the cache's synchronous side: a file is read on first use and answered from memory until
 * removeAllFiles. Tests load a file, change it on disk and tell from the value that comes back
 * whether it was read again. Missing and rejected files are cached as well, as empty ones, and the
 * reason goes to the log once. The fixture gives each test its own cache; only the last test asks
 * for the shared one.
 */
#include "data/KobIniFileCache.h"

#include <gtest/gtest.h>

#include "base/MessageBoxCapture.h"
#include "data/IniBytes.h"
#include "data/TempResources.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace {

// The list lives on from test to test, so it is cleared before lines are counted. It has no lock,
// because no test here loads asynchronously.
std::vector<std::string>& loggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

void keepLine(const char* line) { loggedLines().emplace_back(line); }

class KobIniFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cache = kob::KobIniFileCache::create();
    m_cache->retain();
    // Ends the reference create() left behind, so that release() in TearDown gives back the last
    // one.
    engine::runFrame(0);
  }
  void TearDown() override { m_cache->release(); }

  TempResources m_resources;
  kob::KobIniFileCache* m_cache = nullptr;
};

TEST_F(KobIniFileCacheTest, AFileIsReadOnceAndFoundByNameOrFullPath) {
  m_resources.write("level.ini", iniFile("[level3]\r\npassScore=1200\r\npos={1,2}\r\n"));
  kob::KobIniFile* file = m_cache->addFile("level.ini");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->getInt("level3", "passScore"), 1200);

  // Changing the file on disk changes nothing: it is cached.
  m_resources.write("level.ini", iniFile("[level3]\r\npassScore=1\r\n"));
  EXPECT_EQ(m_cache->addFile("level.ini"), file);
  EXPECT_EQ(m_cache->getIniFileByPath(m_resources.fullPath("level.ini")), file);
  EXPECT_EQ(m_cache->getInt("level.ini", "level3", "passScore"), 1200);
  EXPECT_EQ(m_cache->getPoint("level.ini", "level3", "pos"), engine::Point(1, 2));

  // The cache alone keeps it alive.
  engine::runFrame(0);
  // The frame before this lets temporary references run out, so the count shows lasting holders
  // only.
  EXPECT_EQ(file->getReferenceCount(), 1u);
}

TEST_F(KobIniFileCacheTest, RemovingAllFilesReadsThemAgainOnNextUse) {
  m_resources.write("level.ini", iniFile("[level3]\r\npassScore=1200\r\n"));
  kob::KobIniFile* held = m_cache->addFile("level.ini");
  // Without this reference removeAllFiles could destroy the object, and the last read through held
  // would use freed memory.
  held->retain();

  m_resources.write("level.ini", iniFile("[level3]\r\npassScore=5\r\n"));
  m_cache->removeAllFiles();
  // The cache now answers 5 from a new object, while held still answers 1200 from the old one.
  EXPECT_EQ(m_cache->getInt("level.ini", "level3", "passScore"), 5);
  EXPECT_EQ(held->getInt("level3", "passScore"), 1200) << "a holder's reference stays valid";
  held->release();
}

TEST_F(KobIniFileCacheTest, MissingAndRejectedFilesAreCachedEmpty) {
  m_resources.write("nobom.ini", "[a]\r\nk=7\r\n");
  for (const char* name : {"nobom.ini", "missing.ini"}) {
    SCOPED_TRACE(name);
    kob::KobIniFile* file = m_cache->addFile(name);
    // A file that cannot be used still gives an object, so the getters have something to ask and
    // answer 0 or empty text.
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->getSectionList().empty());
    EXPECT_EQ(m_cache->getInt(name, "a", "k"), 0);
    EXPECT_EQ(m_cache->getString(name, "a", "k"), "");
  }
  // Not read again once the file is fixed.
  m_resources.write("nobom.ini", iniFile("[a]\r\nk=7\r\n"));
  // The file on disk now says 7; the 0 comes from the empty file cached earlier.
  EXPECT_EQ(m_cache->getInt("nobom.ini", "a", "k"), 0);
}

// An empty level.ini would be a level with pass score 0, passed by its
// first move: whoever looks into that needs the file and the reason.
TEST_F(KobIniFileCacheTest, AFileThatCannotBeUsedIsLoggedOnceWithItsReason) {
  struct Case {
    const char* name;
    std::string bytes;  ///< empty: the file is not written
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"nobom.ini", "[a]\r\nk=7\r\n", "no UTF-8 byte order mark"},
      {"stray.ini", iniFile("[a]\r\nk=7\r\n").insert(3, ";c\r\nx=1\r\n"), "line 2"},
      {"notutf8.ini", iniFile("[a]\r\nk=\x80\r\n"), "not UTF-8"},
      {"missing.ini", "", "cannot be read"},
  };
  engine::setLogSink(keepLine);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.bytes.empty()) m_resources.write(c.name, c.bytes);
    loggedLines().clear();
    m_cache->addFile(c.name);
    // A second use is answered from the cache and must not add a second line to the log.
    m_cache->getInt(c.name, "a", "k");
    ASSERT_EQ(loggedLines().size(), 1u);
    EXPECT_NE(loggedLines()[0].find(c.name), std::string::npos) << loggedLines()[0];
    EXPECT_NE(loggedLines()[0].find(c.reason), std::string::npos) << loggedLines()[0];
  }
  loggedLines().clear();
  m_resources.write("good.ini", iniFile("[a]\r\nk=7\r\n"));
  // The sink is still set here, so the empty list below shows that a good file logs nothing.
  EXPECT_EQ(m_cache->getInt("good.ini", "a", "k"), 7);
  engine::setLogSink(nullptr);
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(KobIniFileCacheTest, ANullPathIsAFailedCheckAndGivesNull) {
  MessageBoxCapture boxes;
  EXPECT_EQ(m_cache->addFile(nullptr), nullptr);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find(" function:addFile line:"), std::string::npos);
}

TEST_F(KobIniFileCacheTest, TheSharedCacheIsOneInstance) {
  EXPECT_EQ(kob::KobIniFileCache::sharedKobIniFileCache(), kob::KobIniFileCache::sharedKobIniFileCache());
}

}  // namespace
