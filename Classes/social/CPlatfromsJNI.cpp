/*
 * Starts platform, picture and payment work by calling static void methods of the app's Java side
 * through JNI. The operations with a listener make it current in CPlatformsCallback, then use
 * callHelper, which finds the class and method, converts the texts, makes the call and frees its
 * local references. Logout and purchase take no listener and go through kob::HostCall. The
 * returned bool tells only whether the call went through; the outcome arrives later as a separate
 * answer.
 */
#include "social/CPlatfromsJNI.h"

#include <jni.h>

#include <atomic>
#include <initializer_list>

#include "engine/base/Log.h"
#include "persist/HostCall.h"
#include "persist/JavaText.h"
#include "persist/Jvm.h"
#include "social/CPlatformsCallback.h"

namespace {

constexpr const char* kHelperClass = "com/brightquill/jni/jniutilities/GameHelperJNIUtilities";

/// One call of a static void method of the platform helper class: the class
/// is looked up for each call (it may be loaded late), the method id kept in
/// the operation's cache. Java strings are made from `texts` and deleted
/// again; `platform` goes first when `withPlatform`.
bool callHelper(std::atomic<jmethodID>& cache, const char* name, const char* signature, bool withPlatform,
                int platform, std::initializer_list<const std::string*> texts) {
  // Supplies the environment used below, so it is declared first and lives until the function
  // returns.
  kob::Jvm::ThreadScope scope;
  JNIEnv* env = scope.env();
  if (env == nullptr) {
    engine::log("CPlatfromsJNI %s: no Java environment", name);
    return false;
  }
  jclass clazz = kob::Jvm::findClass(env, kHelperClass);
  if (clazz == nullptr) {
    engine::log("CPlatfromsJNI %s: no class %s", name, kHelperClass);
    return false;
  }
  const jmethodID method = kob::Jvm::cachedStaticMethod(env, clazz, cache, name, signature);
  if (method == nullptr) {
    engine::log("CPlatfromsJNI %s: no such method", name);
    env->DeleteLocalRef(clazz);
    return false;
  }
  // Room for the platform and six texts; the largest call, publish, fills six of the seven slots.
  // Nothing checks the bounds, so an operation with more texts needs larger arrays.
  jvalue args[7];
  jstring made[6] = {};
  int count = 0;
  int strings = 0;
  // The slots must follow the Java signature in order and type. getMyFace puts the platform in
  // args[0] and the address in args[1]; savePicture has no platform, so its first text goes in
  // args[0].
  if (withPlatform) args[count++].i = platform;
  bool ready = true;
  for (const std::string* text : texts) {
    jstring string = kob::newJavaString(env, *text);
    if (string == nullptr) {
      // A Java exception left pending here would make later JNI calls invalid.
      kob::Jvm::clearException(env, false);
      engine::log("CPlatfromsJNI %s: a text is not UTF-8", name);
      ready = false;
      // Leaves the loop instead of returning, so the strings already made are deleted below.
      break;
    }
    made[strings++] = string;
    args[count++].l = string;
  }
  bool called = false;
  if (ready) {
    env->CallStaticVoidMethodA(clazz, method, args);
    // clearException reports whether an exception was pending, so a Java method that threw gives
    // false.
    called = !kob::Jvm::clearException(env);
  }
  // Deleted by hand because a native thread that stays attached does not return to Java, where
  // local references would be freed.
  for (int i = 0; i < strings; ++i) env->DeleteLocalRef(made[i]);
  env->DeleteLocalRef(clazz);
  return called;
}

void listen(IIPlatformsCallback* listener) { CPlatformsCallback::sharedPlatformsCallback()->setListener(listener); }

}  // namespace

bool CPlatfromsJNI::loginPlatforms(int platform, IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  // The listener stays the current one even when the Java call then fails and this returns false.
  listen(listener);
  return callHelper(cache, "kobLogin", "(I)V", true, platform, {});
}

bool CPlatfromsJNI::logoutPlatforms(int platform) {
  static std::atomic<jmethodID> cache{nullptr};
  kob::HostCall call(cache, "kobLogout", "(I)V");
  if (!call.ready()) return false;
  call.env()->CallStaticVoidMethod(call.clazz(), call.method(), static_cast<jint>(platform));
  return !call.threw();
}

bool CPlatfromsJNI::getMyInfo(int platform, IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  return callHelper(cache, "getMyInfo", "(I)V", true, platform, {});
}

bool CPlatfromsJNI::getMyFace(int platform, const std::string& address, IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  return callHelper(cache, "getMyFace", "(ILjava/lang/String;)V", true, platform, {&address});
}

bool CPlatfromsJNI::getPlatformsFriends(int platform, int friendType, const std::string& filterAddress,
                                        IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  // Must come before the Java call, since friends may arrive on a Java thread as soon as it
  // starts. kobGetFriends finishes only when the list size equals the total: if a late reset wiped
  // the first of three, the size would stop at two and the collection would not complete.
  CPlatformsCallback::sharedPlatformsCallback()->prepareFriendCollection(friendType, filterAddress);
  return callHelper(cache, "kobGetAllFriends", "(I)V", true, platform, {});
}

bool CPlatfromsJNI::getFriendsFace(int platform, const std::string& addresses, IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  return callHelper(cache, "getFriendsFace", "(ILjava/lang/String;)V", true, platform, {&addresses});
}

bool CPlatfromsJNI::publish(int platform, const std::string& text1, const std::string& text2,
                            const std::string& text3, const std::string& text4, const std::string& text5,
                            IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  // The texts are passed in the order of the signature, one for each of its five strings after the
  // int.
  return callHelper(cache, "publish",
                    "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    true, platform, {&text1, &text2, &text3, &text4, &text5});
}

bool CPlatfromsJNI::savePicture(const std::string& address, const std::string& path, IIPlatformsCallback* listener) {
  static std::atomic<jmethodID> cache{nullptr};
  listen(listener);
  // With withPlatform false the 0 is ignored, matching a signature that has no int.
  return callHelper(cache, "savePicture", "(Ljava/lang/String;Ljava/lang/String;)V", false, 0, {&address, &path});
}

// Takes no listener: the answer raises the purchase flag in the game state instead of calling a
// screen.
bool CPlatfromsJNI::purchase(const std::string& order, int playerId) {
  static std::atomic<jmethodID> cache{nullptr};
  kob::HostCall call(cache, "kobPurchase", "(Ljava/lang/String;I)V");
  if (!call.ready()) return false;
  jstring text = call.string(order);
  if (text == nullptr) {
    engine::log("CPlatfromsJNI purchase: the order is not UTF-8");
    return false;
  }
  call.env()->CallStaticVoidMethod(call.clazz(), call.method(), text, static_cast<jint>(playerId));
  return !call.threw();
}
