#pragma once

#include <string>

class IIPlatformsCallback;

/// Starts the social platforms' and the payment's work on the app's Java
/// side. Each returns true when the Java method was called without a pending
/// exception; the answers come back through CPlatformsCallback. The ones
/// taking a listener make it the current one first, so the answer reaches
/// the screen that asked. Main thread.
class CPlatfromsJNI {
 public:
  static bool loginPlatforms(int platform, IIPlatformsCallback* listener);
  static bool logoutPlatforms(int platform);
  static bool getMyInfo(int platform, IIPlatformsCallback* listener);
  static bool getMyFace(int platform, const std::string& address, IIPlatformsCallback* listener);
  /// Also resets what an earlier friend collection gathered and keeps the
  /// friend type and the friend-filter address for this one.
  static bool getPlatformsFriends(int platform, int friendType, const std::string& filterAddress,
                                  IIPlatformsCallback* listener);
  static bool getFriendsFace(int platform, const std::string& addresses, IIPlatformsCallback* listener);
  static bool publish(int platform, const std::string& text1, const std::string& text2, const std::string& text3,
                      const std::string& text4, const std::string& text5, IIPlatformsCallback* listener);
  static bool savePicture(const std::string& address, const std::string& path, IIPlatformsCallback* listener);
  /// `order` is the JSON text naming the pack; the answer comes through
  /// handlePurchaseResponse.
  static bool purchase(const std::string& order, int playerId);
};
