/*
 * Checks that a host, port and game key set at run time replace the build's values, and that a
 * refused value leaves the previous one in place. The settings are static and shared by the
 * process, so the fixture restores the defaults after each test.
 */
#include "net/ServerSettings.h"

#include <gtest/gtest.h>

namespace {

using kob::ServerSettings;

class ServerSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { ServerSettings::restoreDefaults(); }
};

TEST_F(ServerSettingsTest, BuildDefaultsCanBeOverriddenAndRestored) {
  const std::string host = ServerSettings::host();
  const int port = ServerSettings::port();
  const std::string key = ServerSettings::gameKey();
  EXPECT_FALSE(host.empty());
  EXPECT_EQ(key.size(), ServerSettings::kGameKeyLength);

  ServerSettings::setHost("localhost");
  EXPECT_TRUE(ServerSettings::setPort(40404));
  EXPECT_TRUE(ServerSettings::setGameKey("Another-Key"));
  EXPECT_EQ(ServerSettings::host(), "localhost");
  EXPECT_EQ(ServerSettings::port(), 40404);
  EXPECT_EQ(ServerSettings::gameKey(), "Another-Key");

  ServerSettings::restoreDefaults();
  EXPECT_EQ(ServerSettings::host(), host);
  EXPECT_EQ(ServerSettings::port(), port);
  EXPECT_EQ(ServerSettings::gameKey(), key);
}

TEST_F(ServerSettingsTest, RefusesPortsAndKeysTheServerCouldNotShare) {
  ASSERT_TRUE(ServerSettings::setPort(30303));
  ASSERT_TRUE(ServerSettings::setGameKey("ElevenChars"));
  // The values lie just outside the valid range of 1 to 65535.
  for (int port : {0, -1, 65536}) EXPECT_FALSE(ServerSettings::setPort(port)) << port;
  // The last two are eleven bytes long, so their length passes and only the space or the non-ASCII
  // character can cause the refusal.
  for (const char* key : {"", "TenChars10", "TwelveChars!", "Eleven char", "Elev\xc3\xa9nChar"}) {
    EXPECT_FALSE(ServerSettings::setGameKey(key)) << key;
  }
  EXPECT_EQ(ServerSettings::port(), 30303);
  EXPECT_EQ(ServerSettings::gameKey(), "ElevenChars");
}

}  // namespace
