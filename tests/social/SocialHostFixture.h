#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "RecordingListener.h"
#include "ServerScreenFixture.h"
#include "social/CPlatformsCallback.h"

namespace socialtest {

/// The platform bridge against the Java host's simulated platform and
/// payment, in the test program's VM, with the reference server when a test
/// starts it. Every operation succeeds until a test sets a behaviour; every
/// platform is signed out at the end.
class SocialHostTest : public menustest::ServerScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static CPlatformsCallback& bridge() { return *CPlatformsCallback::sharedPlatformsCallback(); }
  /// Runs frames until the listener has heard `count` answers (at most 20 s).
  bool heard(std::size_t count);
  /// Starts an operation, waits for `count` answers and a little longer for
  /// any that should not come; what was heard, "<not started>" when `start`
  /// returned false.
  std::vector<std::string> answersTo(const std::function<bool()>& start, std::size_t count);
  /// Signs in to `platform` and waits for its "me".
  void signInTo(int platform);

  RecordingListener listener;
};

/// A decoded picture: RGBA bytes, row after row.
struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgba;
  unsigned alphaAt(unsigned x, unsigned y) const { return rgba[(y * width + x) * 4 + 3]; }
};

/// The PNG at `path`; false when it is no PNG.
bool decodePng(const std::string& path, Picture& picture);

}  // namespace socialtest
