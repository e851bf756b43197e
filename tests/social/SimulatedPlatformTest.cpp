// The platform bridge end to end: CPlatfromsJNI starts each operation in the
// Java host, whose simulated platform answers on threads of its own through
// the native callbacks, and the answers reach the listener in a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SimulatedHost.h"
#include "SocialHostFixture.h"
#include "social/CPlatfromsJNI.h"

namespace socialtest {
namespace {

using Answers = std::vector<std::string>;

// A full sign-in gives two answers, "login" and then "me"; a refused one gives a single
// "loginError". The size of each expected list therefore also tells answersTo how many answers to
// wait for.
TEST_F(SocialHostTest, SignInEndsAsTheBehaviourSaysAndFetchesTheUser) {
  const struct {
    const char* behaviour;
    int platform;
    Answers answers;
  } cases[] = {
      {"reset", 0, {"login 0", "me 0 fb-10001/Avery Quill/sim://fb/fb-10001.png"}},
      {"reset", 1, {"login 1", "me 1 weibo-10001/Lin Chen/sim://weibo/weibo-10001.png"}},
      {"reset", 2, {"login 2", "me 2 renren-10001/Wang Lei/sim://renren/renren-10001.png"}},
      {"reset", 4, {"login 4", "me 4 me2day-10001/Min-jun Park/sim://me2day/me2day-10001.png"}},
      {"reset", 5, {"login 5", "me 5 kaixin-10001/Zhao Yun/sim://kaixin/kaixin-10001.png"}},
      {"reset", 6, {"login 6", "me 6 mixi-10001/Haruto Sato/sim://mixi/mixi-10001.png"}},
      {"reset", 3, {"loginError 3"}},  // a platform the host does not offer
      {"login=cancel", 0, {"loginError 0"}},
      {"login=fail", 1, {"loginError 1"}},
      {"me=fail", 2, {"login 2", "meError true"}},
      {"me=hostile", 4, {"login 4", "loginError 4"}},  // an answer that is no JSON
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.behaviour) + " platform " + std::to_string(c.platform));
    // Each text replaces the one before: the row "me=fail" expects "login 2" although the row
    // above it set "login=fail".
    ASSERT_TRUE(SimulatedHost::setBehaviour(c.behaviour));
    EXPECT_EQ(answersTo(
                  [&] {
                    const bool started = CPlatfromsJNI::loginPlatforms(c.platform, &listener);
                    // answersTo emptied the list just before this call, so anything in it now
                    // would have been delivered from inside loginPlatforms instead of by a frame.
                    EXPECT_TRUE(listener.heard.empty()) << "answers come in a frame";
                    return started;
                  },
                  c.answers.size()),
              c.answers);
    // Platforms 0, 1, 2 and 4 come up again in later rows, which must start signed out.
    CPlatfromsJNI::logoutPlatforms(c.platform);
  }
}

TEST_F(SocialHostTest, TheUserIsThereUntilLogout) {
  // The same request is made before the sign-in, during it and after the logout, so only the
  // session can explain the different answers.
  const auto me = [this] { return CPlatfromsJNI::getMyInfo(5, &listener); };
  EXPECT_EQ(answersTo(me, 1), Answers{"meError false"}) << "not signed in";
  signInTo(5);
  EXPECT_EQ(answersTo(me, 1), Answers{"me 5 kaixin-10001/Zhao Yun/sim://kaixin/kaixin-10001.png"});
  // The bridge keeps the fetched user itself, besides passing it to the listener.
  EXPECT_EQ(bridge().getMe().uid, "kaixin-10001");
  ASSERT_TRUE(CPlatfromsJNI::logoutPlatforms(5));
  EXPECT_EQ(answersTo(me, 1), Answers{"meError false"});
}

TEST_F(SocialHostTest, FriendsArriveOneCallEachAndAreReportedOnceAllCame) {
  const auto friends = [this] { return CPlatfromsJNI::getPlatformsFriends(1, 0, "", &listener); };
  EXPECT_EQ(answersTo(friends, 1), Answers{"friendsError false"}) << "not signed in";
  signInTo(1);
  // The last row repeats the first: a fetch that stopped short of its total must leave no friends
  // behind to mix into the next one.
  const struct {
    const char* behaviour;
    Answers answers;
  } cases[] = {
      {"reset", {"friends weibo-20001;weibo-20002;weibo-20003;weibo-20004;"}},
      {"friends=fail", {"friendsError true"}},
      // A name holding '|' is refused; the friends after it never make the total.
      {"friends=hostile", {"friendsError false"}},
      {"reset", {"friends weibo-20001;weibo-20002;weibo-20003;weibo-20004;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.behaviour);
    ASSERT_TRUE(SimulatedHost::setBehaviour(c.behaviour));
    EXPECT_EQ(answersTo(friends, 1), c.answers);
  }
}

TEST_F(SocialHostTest, SavedPicturesArePngAvatarsAtTheGivenPath) {
  const std::string path = prefsFolder() + "/sns6.png";
  EXPECT_EQ(answersTo([&] { return CPlatfromsJNI::savePicture("sim://mixi/mixi-10001.png", path, &listener); }, 1),
            Answers{"saved " + path});
  Picture picture;
  ASSERT_TRUE(decodePng(path, picture));
  EXPECT_EQ(picture.width, 96u);
  EXPECT_EQ(picture.height, 96u);
  // The picture is square but the avatar is round, so its corner must stay transparent. The second
  // point lies on the middle row, 28 pixels left of the centre at (48, 48).
  EXPECT_EQ(picture.alphaAt(0, 0), 0u) << "outside the disc";
  EXPECT_EQ(picture.alphaAt(20, 48), 255u) << "on the disc";

  // The number tells the two kinds of failure apart: 2 when the picture could not be had, 1 when
  // it could not be written to the path, be it a missing folder or an empty path.
  const struct {
    const char* behaviour;
    std::string path;
    const char* answer;
  } failures[] = {
      {"picture=fail", prefsFolder() + "/sns0.png", "saveFailed 2"},
      {"reset", prefsFolder() + "/no/such/folder/sns0.png", "saveFailed 1"},
      {"reset", "", "saveFailed 1"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.behaviour + (" " + c.path));
    ASSERT_TRUE(SimulatedHost::setBehaviour(c.behaviour));
    EXPECT_EQ(answersTo([&] { return CPlatfromsJNI::savePicture("sim://fb/fb-10001.png", c.path, &listener); }, 1),
              Answers{c.answer});
    EXPECT_FALSE(std::filesystem::exists(prefsFolder() + "/sns0.png"));
  }
  for (const auto& entry : std::filesystem::directory_iterator(prefsFolder())) {
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "no half-written file left";
  }
}

TEST_F(SocialHostTest, APublishedMessageCarriesItsFiveTextsAndAPictureThatExists) {
  const std::string picture = prefsFolder() + "/share.png";
  // The picture has to exist first, because a publish with a missing file ends in "publishError
  // false", as the failures below show.
  ASSERT_EQ(answersTo([&] { return CPlatfromsJNI::savePicture("sim://fb/fb-10001.png", picture, &listener); }, 1),
            Answers{"saved " + picture});
  const auto publish = [&](const std::string& message, const std::string& path) {
    // `message` and `path` are copied because they are parameters of the outer lambda and end when
    // it returns, before answersTo runs the inner one. The rest outlives both and is held by
    // reference.
    return [&, message, path] {
      return CPlatfromsJNI::publish(0, "", "Lantern Valley", message, "http://store", path, &listener);
    };
  };
  // An earlier test in the same VM may have published something, so the check below compares with
  // this text and not with a fixed one.
  const std::string before = SimulatedHost::lastPublished();
  ASSERT_TRUE(SimulatedHost::setBehaviour("login=cancel"));
  EXPECT_EQ(answersTo(publish("Join me", picture), 1), Answers{"loginError 0"}) << "the sign-in before it cancelled";
  ASSERT_TRUE(SimulatedHost::setBehaviour("reset"));
  // The sign-in does not carry on with the publish. The caller has to publish again after "login
  // 0", which the next publish does.
  EXPECT_EQ(answersTo(publish("Join me", picture), 1), Answers{"login 0"}) << "not signed in: the sign-in comes first";
  EXPECT_EQ(SimulatedHost::lastPublished(), before) << "and nothing is posted yet";
  EXPECT_EQ(answersTo(publish("Join me & play = 100%", picture), 1), Answers{"published 0"});
  // The first of the five texts is empty, hence the leading newline. The message must come through
  // with its "&", "=" and "%" unchanged.
  const std::string published = "\nLantern Valley\nJoin me & play = 100%\nhttp://store\n" + picture;
  EXPECT_EQ(SimulatedHost::lastPublished(), published);

  // The flag separates the causes: true when the platform fails the publish, false when the
  // picture file is missing or is no picture.
  const struct {
    const char* behaviour;
    std::string picture;
    const char* answer;
  } failures[] = {
      {"publish=fail", picture, "publishError true"},
      {"reset", prefsFolder() + "/missing.png", "publishError false"},
      {"reset", prefsFolder() + "/preferences.txt", "publishError false"},  // a file that is no picture
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.behaviour + (" " + c.picture));
    ASSERT_TRUE(SimulatedHost::setBehaviour(c.behaviour));
    EXPECT_EQ(answersTo(publish("again", c.picture), 1), Answers{c.answer});
  }
  EXPECT_EQ(SimulatedHost::lastPublished(), published) << "failed publishes are not kept";
}

// This test makes no sign-in: a face is fetched by its address alone, and the answer names the
// platform that was passed in.
TEST_F(SocialHostTest, FacesAreFetchedForTheirPlatform) {
  EXPECT_EQ(answersTo([&] { return CPlatfromsJNI::getMyFace(2, "sim://renren/renren-10001.png", &listener); }, 1),
            Answers{"myFace 2"});
  EXPECT_EQ(
      answersTo([&] { return CPlatfromsJNI::getFriendsFace(2, "sim://renren/renren-20001.png", &listener); }, 1),
      Answers{"friendsFace 2"});
}

TEST_F(SocialHostTest, AnUnknownBehaviourIsRefusedAndChangesNothing) {
  const std::string before = SimulatedHost::lastPublished();
  ASSERT_TRUE(SimulatedHost::setBehaviour("login=cancel"));
  // The first half of this text is valid. Were it applied before the second half is refused, the
  // login at the end would succeed; "loginError 0" shows that the cancel is still in force.
  EXPECT_FALSE(SimulatedHost::setBehaviour("login=ok,login=maybe"));
  EXPECT_FALSE(SimulatedHost::setBehaviour("teleport=ok"));
  EXPECT_FALSE(SimulatedHost::setBehaviour("login"));
  EXPECT_EQ(answersTo([&] { return CPlatfromsJNI::loginPlatforms(0, &listener); }, 1), Answers{"loginError 0"});
}

}  // namespace
}  // namespace socialtest
