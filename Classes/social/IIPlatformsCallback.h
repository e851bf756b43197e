#pragma once

#include "social/Person.h"

/// A screen waiting on a social platform. The platform bridge calls the one
/// current listener on the main thread; every operation has an empty default,
/// so a screen overrides only the answers it waits for.
class IIPlatformsCallback {
 public:
  virtual ~IIPlatformsCallback() = default;

  virtual void kobLogin(int /*platform*/) {}
  virtual void kobLoginError(int /*platform*/) {}
  virtual void kobGetMe(int /*platform*/, const Person& /*me*/) {}
  virtual void kobGetMeError(int /*platform*/, bool /*flag*/) {}
  virtual void kobGetTotalFriends(int /*platform*/, const PersonList& /*friends*/) {}
  virtual void kobGetGameFriends(int /*platform*/, const PersonList& /*friends*/) {}
  virtual void kobGetInvitationalFriends(int /*platform*/, const PersonList& /*friends*/) {}
  virtual void kobGetFriendsError(int /*platform*/, bool /*flag*/) {}
  virtual void kobPublish(int /*platform*/) {}
  virtual void kobPublishError(int /*platform*/, bool /*flag*/) {}
  virtual void kobGetFriendsFace(int /*platform*/) {}
  virtual void kobGetMyFace(int /*platform*/) {}
  virtual void savePictureSucceed(const char* /*path*/) {}
  virtual void savePictureFailed(int /*errorCode*/) {}
};
