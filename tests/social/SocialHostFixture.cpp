/*
 * Brings the simulated platform and the bridge to a known state around each test, and turns
 * answers that arrive later into a list to compare. answersTo empties the listener, starts the
 * operation, runs frames until enough was heard and then checks for extras; signInTo builds on it.
 * decodePng stands apart and reads a file with libpng.
 */
#include "SocialHostFixture.h"

#include <png.h>

#include <chrono>
#include <thread>

#include "SimulatedHost.h"
#include "social/CPlatfromsJNI.h"

namespace socialtest {

void SocialHostTest::SetUp() {
  ServerScreenTest::SetUp();
  ASSERT_TRUE(SimulatedHost::setBehaviour("reset"));
  bridge().setNeedResolveFriends(false);
}

void SocialHostTest::TearDown() {
  for (int platform = 0; platform < 8; ++platform) CPlatfromsJNI::logoutPlatforms(platform);
  SimulatedHost::setBehaviour("reset");
  bridge().setNeedResolveFriends(true);
  // The listener is a member of the fixture, so its address must be gone before the fixture is.
  bridge().removeListener(&listener);
  CPlatformsCallback::releasePlatformsCallback();
  ServerScreenTest::TearDown();
}

bool SocialHostTest::heard(std::size_t count) {
  return framesUntil([this, count] { return listener.heard.size() >= count; });
}

std::vector<std::string> SocialHostTest::answersTo(const std::function<bool()>& start, std::size_t count) {
  listener.heard.clear();
  if (!start()) return {"<not started>"};
  // A timeout is not reported here; the short list fails the caller's comparison.
  heard(count);
  // The simulated platform answers within milliseconds: an answer too many
  // would have come by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  m_runner.frames(2);
  return listener.heard;
}

void SocialHostTest::signInTo(int platform) {
  const std::vector<std::string> answers =
      answersTo([&] { return CPlatfromsJNI::loginPlatforms(platform, &listener); }, 2);
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[0], "login " + std::to_string(platform));
  ASSERT_EQ(answers[1].rfind("me ", 0), 0u) << answers[1];
  listener.heard.clear();
}

bool decodePng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGBA;
  // The size depends on the format set above: 96 x 96 in RGBA takes 36864 bytes.
  picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  picture.width = image.width;
  picture.height = image.height;
  return true;
}

}  // namespace socialtest
