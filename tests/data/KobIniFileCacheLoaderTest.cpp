/*
 * Drives the cache's asynchronous loading with files on disk and a running loader thread. A test
 * writes files, requests them with a Receiver as target and runs frames by hand, because a file
 * that is not cached yet is handed over during a frame. The Receiver records each delivery with
 * its frame number, and its reference count shows whether the cache has let go of it. The loader's
 * speed is unknown, so tests wait for a condition with a time limit rather than for a set number
 * of frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/MessageBoxCapture.h"
#include "data/IniBytes.h"
#include "data/KobIniFileCache.h"
#include "data/TempResources.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace {

// Guards g_logLines, which the loader thread can append to while the test thread runs frames or
// reads it.
std::mutex g_logLock;
std::vector<std::string> g_logLines;

/// The loader thread logs too.
void keepLine(const char* line) {
  std::lock_guard<std::mutex> lock(g_logLock);
  g_logLines.emplace_back(line);
}

/// Collects the files handed to it: the name of each file's first section,
/// the frame it came in and whether it came on the main thread.
class Receiver : public engine::Ref {
 public:
  struct Delivery {
    std::string firstSection;
    // Not retained, so it is valid only as long as someone else holds the file. The tests use it
    // just to compare addresses.
    kob::KobIniFile* file;
    int frame;
    bool onMainThread;
  };

  // The frame counter is kept by reference, so each delivery reads its value at that moment. It
  // has to outlive the receiver.
  explicit Receiver(const int& frame, bool* destroyed = nullptr) : m_frame(frame), m_destroyed(destroyed) {}

  void onLoaded(kob::KobIniFile* file) {
    const std::vector<std::string> sections = file->getSectionList();
    m_deliveries.push_back({sections.empty() ? "" : sections[0], file, m_frame, engine::isMainThread()});
  }
  static kob::IniFileLoadedCallback callback() { return engine::memberCallback<&Receiver::onLoaded>(); }

  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const Delivery& delivery : m_deliveries) result.push_back(delivery.firstSection);
    return result;
  }

  std::vector<Delivery> m_deliveries;

 protected:
  // Reports the moment the last reference goes, which is how a test sees that a pending request
  // kept its target alive.
  ~Receiver() override {
    if (m_destroyed) *m_destroyed = true;
  }

 private:
  const int& m_frame;
  bool* m_destroyed;
};

class KobIniFileCacheLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_cache = kob::KobIniFileCache::create();
    // Retained before the frame runs, since the reference create() leaves behind ends with a
    // frame. After that the fixture holds the cache alone, and a single release() destroys it.
    m_cache->retain();
    m_receiver = new Receiver(m_frame);
    engine::runFrame(0);
  }
  void TearDown() override {
    // Null when the test has already destroyed the cache itself.
    if (m_cache) m_cache->release();
    m_receiver->release();
  }

  /// Writes a valid file whose only section is `name`.
  void writeFile(const std::string& name) {
    // The section carries the file's own name, so the first section of a delivery tells which file
    // came.
    m_resources.write(name + ".ini", iniFile("[" + name + "]\r\nk=" + name + "\r\n"));
  }

  void request(const std::string& fileName) {
    m_cache->addFileAsync(fileName.c_str(), m_receiver, Receiver::callback());
  }

  void frame() {
    // Counted before the frame runs, so 0 can only mean a delivery made before the first frame().
    ++m_frame;
    engine::runFrame(1.0f / 60);
  }

  /// Runs frames until `done` holds; false after ten seconds.
  bool runFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // A loader that hangs makes the test fail here instead of blocking the whole run.
      if (std::chrono::steady_clock::now() > deadline) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  /// Runs frames for a while, long enough for the loader to finish what it has.
  void runFramesFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::size_t delivered() const { return m_receiver->m_deliveries.size(); }

  TempResources m_resources;
  kob::KobIniFileCache* m_cache = nullptr;
  int m_frame = 0;
  Receiver* m_receiver = nullptr;
};

TEST_F(KobIniFileCacheLoaderTest, DeliversOnTheMainThreadInRequestOrderOnePerFrame) {
  // The first file is big, so a loader that did not keep order would show it.
  std::string big = "[a]\r\n";
  for (int i = 0; i < 20000; ++i) big += "png_" + std::to_string(i) + "=ui/button.png\r\n";
  m_resources.write("a.ini", iniFile(big));
  writeFile("b");
  writeFile("c");
  // No byte order mark, so the loader has to reject this one.
  m_resources.write("bad.ini", "[bad]\r\nk=v\r\n");

  // The two unusable files stand between good ones, to show that a failure neither stops nor
  // reorders what follows.
  for (const char* name : {"a.ini", "bad.ini", "missing.ini", "b.ini", "c.ini"}) request(name);
  // The fixture's own reference plus one for each of the five requests makes 6.
  EXPECT_EQ(m_receiver->getReferenceCount(), 6u);  // retained by each pending request
  ASSERT_TRUE(runFramesUntil([&] { return delivered() == 3; }));
  // Frames go on after the third delivery, so that a surplus one would still turn up in the list
  // of names.
  runFramesFor(std::chrono::milliseconds(50));

  EXPECT_EQ(m_receiver->names(), (std::vector<std::string>{"a", "b", "c"}));
  for (std::size_t i = 0; i < delivered(); ++i) {
    EXPECT_TRUE(m_receiver->m_deliveries[i].onMainThread);
    if (i > 0) {
      // Strictly less: two files handed over in the same frame would fail here.
      EXPECT_LT(m_receiver->m_deliveries[i - 1].frame, m_receiver->m_deliveries[i].frame);
    }
  }
  EXPECT_EQ(m_receiver->getReferenceCount(), 1u);  // dropped requests released it too

  // Delivered files are cached by full path; the rejected one was not kept.
  EXPECT_EQ(m_cache->addFile("a.ini"), m_receiver->m_deliveries[0].file);
  EXPECT_EQ(m_cache->getIniFileByPath(m_resources.fullPath("c.ini")), m_receiver->m_deliveries[2].file);
  m_resources.write("bad.ini", iniFile("[fixed]\r\n"));
  // The asynchronous path keeps nothing for a rejected file, so the repaired one is read now.
  // After addFile had rejected it, an empty file would still be cached and the list would be
  // empty.
  EXPECT_EQ(m_cache->getSectionList("bad.ini"), std::vector<std::string>{"fixed"});
}

TEST_F(KobIniFileCacheLoaderTest, AFileTheLoaderCannotUseIsLoggedWithItsReason) {
  m_resources.write("bad.ini", "[bad]\r\nk=v\r\n");
  writeFile("b");
  // Set before the first request, because the loader may log before any frame has run.
  engine::setLogSink(keepLine);
  for (const char* name : {"bad.ini", "missing.ini", "b.ini"}) request(name);
  // b.ini was requested last, so its arrival means both failures are behind it. The result is
  // asserted only after the sink is removed, since a failing ASSERT returns at once and would
  // leave keepLine installed.
  const bool loaded = runFramesUntil([&] { return delivered() == 1; });
  runFramesFor(std::chrono::milliseconds(20));
  engine::setLogSink(nullptr);
  ASSERT_TRUE(loaded);
  std::lock_guard<std::mutex> lock(g_logLock);
  ASSERT_EQ(g_logLines.size(), 2u);
  EXPECT_NE(g_logLines[0].find("bad.ini"), std::string::npos) << g_logLines[0];
  EXPECT_NE(g_logLines[0].find("no UTF-8 byte order mark"), std::string::npos) << g_logLines[0];
  EXPECT_NE(g_logLines[1].find("missing.ini"), std::string::npos) << g_logLines[1];
  EXPECT_NE(g_logLines[1].find("cannot be read"), std::string::npos) << g_logLines[1];
}

TEST_F(KobIniFileCacheLoaderTest, ACachedFileIsHandedOverAtOnce) {
  writeFile("a");
  kob::KobIniFile* file = m_cache->addFile("a.ini");
  request("a.ini");
  // No frame has run since the request, so the callback must have been called inside addFileAsync.
  ASSERT_EQ(delivered(), 1u);
  EXPECT_EQ(m_receiver->m_deliveries[0].file, file);
  EXPECT_EQ(m_receiver->m_deliveries[0].frame, 0);
  EXPECT_EQ(m_receiver->getReferenceCount(), 1u);
  m_cache->addFileAsync("a.ini", nullptr, Receiver::callback());  // no target: nothing to call
}

TEST_F(KobIniFileCacheLoaderTest, TwinRequestsAndASynchronousLoadShareOneFile) {
  writeFile("a");
  request("a.ini");
  request("a.ini");
  // Loaded before any frame can deliver, so this object is in the cache first. Both requests must
  // hand it over, not a second copy parsed by the loader.
  kob::KobIniFile* cached = m_cache->addFile("a.ini");
  ASSERT_TRUE(runFramesUntil([&] { return delivered() == 2; }));
  EXPECT_EQ(m_receiver->m_deliveries[0].file, cached);
  EXPECT_EQ(m_receiver->m_deliveries[1].file, cached);
  runFramesFor(std::chrono::milliseconds(5));
  // The one reference left is the cache's; neither request still holds the file.
  EXPECT_EQ(cached->getReferenceCount(), 1u);
}

TEST_F(KobIniFileCacheLoaderTest, ATargetOutlivesItsOwnerUntilItsCallback) {
  writeFile("a");
  bool destroyed = false;
  auto* orphan = new Receiver(m_frame, &destroyed);
  m_cache->addFileAsync("a.ini", orphan, Receiver::callback());
  // The test gives up its own reference while the request holds another, so the receiver lives
  // until its callback has run.
  orphan->release();
  EXPECT_FALSE(destroyed);
  ASSERT_TRUE(runFramesUntil([&] { return destroyed; }));
}

TEST_F(KobIniFileCacheLoaderTest, RequestsInterleavedWithFramesArriveInOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 60; ++i) {
    const std::string name = "f" + std::to_string(100 + i);
    writeFile(name);
    expected.push_back(name);
  }
  for (const std::string& name : expected) {
    // A frame after each request lets new requests come in while earlier ones are still being
    // loaded or delivered.
    request(name + ".ini");
    frame();
  }
  ASSERT_TRUE(runFramesUntil([&] { return delivered() == expected.size(); }));
  EXPECT_EQ(m_receiver->names(), expected);
}

TEST_F(KobIniFileCacheLoaderTest, DestroyingTheCacheWithRequestsPendingReleasesThem) {
  for (int i = 0; i < 30; ++i) {
    writeFile("f" + std::to_string(i));
    request("f" + std::to_string(i) + ".ini");
  }
  frame();
  m_cache->release();
  // Cleared so that TearDown does not release the cache a second time.
  m_cache = nullptr;
  // A frame after the cache is gone shows that nothing left over from it still runs or holds the
  // receiver.
  frame();
  EXPECT_EQ(m_receiver->getReferenceCount(), 1u);
  EXPECT_LE(delivered(), 1u);  // at most what the one frame before could hand over
}

TEST_F(KobIniFileCacheLoaderTest, ANullPathIsAFailedCheckAndRetainsNothing) {
  MessageBoxCapture boxes;
  m_cache->addFileAsync(nullptr, m_receiver, Receiver::callback());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find(" function:addFileAsync line:"), std::string::npos);
  // Only the fixture's reference is left, so the failed check did not leave the target retained.
  EXPECT_EQ(m_receiver->getReferenceCount(), 1u);
}

}  // namespace
