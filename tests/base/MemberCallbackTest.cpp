#include "engine/base/MemberCallback.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Unrelated {
  virtual ~Unrelated() = default;
  int m_padding = 0;
};

/// Ref is not its first base: the callback must find the Listener from the
/// Ref part of it.
class Listener : public Unrelated, public engine::Ref {
 public:
  void onText(const std::string& text) { m_heard = text; }
  std::string m_heard;
};

TEST(MemberCallbackTest, CallsTheDerivedMemberOnTheTarget) {
  auto* listener = new Listener();
  engine::Ref* target = listener;
  const auto callback = engine::memberCallback<&Listener::onText>();
  engine::invoke<const std::string&>(target, callback, "loaded");
  EXPECT_EQ(listener->m_heard, "loaded");

  engine::invoke<const std::string&>(nullptr, callback, "nobody");
  engine::invoke<const std::string&>(target, nullptr, "nothing");
  EXPECT_EQ(listener->m_heard, "loaded");
  listener->release();
}

}  // namespace
