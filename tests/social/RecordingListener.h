/*
 * Turns each callback of the platform interface into one line of text and appends it to a shared
 * list, so a test can compare a whole exchange, order and number of answers included, with a
 * single vector. Error lines other than the login's leave out the platform, and friends are
 * reduced to their uids. Nothing is ever removed here: a test that reuses the listener clears the
 * list itself.
 */
#pragma once

#include <string>
#include <vector>

#include "social/IIPlatformsCallback.h"

namespace socialtest {

/// A screen that writes down every platform answer it hears, in order, as
/// short texts ("login 1", "friends a;b;", "friendsError true", ...).
class RecordingListener : public IIPlatformsCallback {
 public:
  void kobLogin(int platform) override { heard.push_back("login " + std::to_string(platform)); }
  void kobLoginError(int platform) override { heard.push_back("loginError " + std::to_string(platform)); }
  void kobGetMe(int platform, const Person& me) override {
    heard.push_back("me " + std::to_string(platform) + " " + me.uid + "/" + me.name + "/" + me.face);
  }
  void kobGetMeError(int /*platform*/, bool flag) override { heard.push_back(flag ? "meError true" : "meError false"); }
  // A semicolon follows each uid, the last one too, so an empty list is heard as "friends " with
  // its trailing space.
  void kobGetTotalFriends(int /*platform*/, const PersonList& friends) override {
    std::string ids;
    for (const Person& person : friends) ids += person.uid + ";";
    heard.push_back("friends " + ids);
  }
  void kobGetFriendsError(int /*platform*/, bool flag) override {
    heard.push_back(flag ? "friendsError true" : "friendsError false");
  }
  void kobPublish(int platform) override { heard.push_back("published " + std::to_string(platform)); }
  void kobPublishError(int /*platform*/, bool flag) override {
    heard.push_back(flag ? "publishError true" : "publishError false");
  }
  void kobGetMyFace(int platform) override { heard.push_back("myFace " + std::to_string(platform)); }
  void kobGetFriendsFace(int platform) override { heard.push_back("friendsFace " + std::to_string(platform)); }
  // The path is appended as a C string and must not be null.
  void savePictureSucceed(const char* path) override { heard.push_back(std::string("saved ") + path); }
  void savePictureFailed(int errorCode) override { heard.push_back("saveFailed " + std::to_string(errorCode)); }

  std::vector<std::string> heard;
};

}  // namespace socialtest
