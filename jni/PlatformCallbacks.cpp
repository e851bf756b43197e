// The social platforms' answers from the host app's Java side
// (com.brightquill.sns.platforms.utils.KobNative), handed to the platform
// bridge, which passes them on to the listening screen on the main thread.
#include <jni.h>

#include <string>

#include "persist/JavaText.h"
#include "social/CPlatformsCallback.h"

namespace {

// Every entry below fetches the shared object again on each call, and none of them keeps a pointer
// to it. The result is dereferenced at once, so sharedPlatformsCallback() must give an object by
// the time Java makes its first call.
CPlatformsCallback& bridge() { return *CPlatformsCallback::sharedPlatformsCallback(); }

/// The Java text as UTF-8; false for null.
bool textOf(JNIEnv* env, jstring text, std::string& out) { return kob::javaStringToUtf8(env, text, out); }

}  // namespace

extern "C" {

// The VM finds these functions by their exported names, which spell out package, class and method.
// Renaming or moving KobNative or one of its methods therefore needs the same change here, or the
// Java call fails with UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobLogin(JNIEnv*, jclass, jint platform) {
  bridge().kobLogin(platform);
}

// A failed login carries the platform alone; the other platform errors below add a code.
JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobLoginError(JNIEnv*, jclass,
                                                                                       jint platform) {
  bridge().kobLoginError(platform);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetMe(JNIEnv* env, jclass,
                                                                                  jint platform, jstring me) {
  std::string text;
  // The condition runs first, so `text` is filled before c_str() is taken. A null Java string
  // reaches the bridge as nullptr. The pointer lives only as long as the local `text`, so whatever
  // outlasts this call needs its own copy.
  bridge().kobGetMe(platform, textOf(env, me, text) ? text.c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetFriends(JNIEnv* env, jclass,
                                                                                       jint platform,
                                                                                       jstring person, jint total) {
  std::string text;
  // One text goes over per call, with `total` passed on unchanged beside it. Nothing here counts
  // calls or gathers the persons. The text pointer ends with this call, as in kobGetMe.
  bridge().kobGetFriends(platform, textOf(env, person, text) ? text.c_str() : nullptr, total);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetMeError(JNIEnv*, jclass,
                                                                                       jint platform, jint code) {
  bridge().kobGetMeError(platform, code);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetFriendsError(JNIEnv*, jclass,
                                                                                            jint platform,
                                                                                            jint code) {
  bridge().kobGetFriendsError(platform, code);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobPublishError(JNIEnv*, jclass,
                                                                                         jint platform, jint code) {
  bridge().kobPublishError(platform, code);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobPublish(JNIEnv*, jclass,
                                                                                    jint platform) {
  bridge().kobPublish(platform);
}

// Only the platform is passed, here and in kobGetFriendsFace: neither picture bytes nor a path
// come with the answer.
JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetMyFace(JNIEnv*, jclass,
                                                                                      jint platform) {
  bridge().kobGetMyFace(platform);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_kobGetFriendsFace(JNIEnv*, jclass,
                                                                                           jint platform) {
  bridge().kobGetFriendsFace(platform);
}

// The two picture-saving answers name no platform, so the bridge cannot tell from them which one
// was involved.
JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_savePictureSucceed(JNIEnv* env, jclass,
                                                                                            jstring path) {
  std::string text;
  bridge().savePictureSucceed(textOf(env, path, text) ? text.c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_com_brightquill_sns_platforms_utils_KobNative_savePictureFailed(JNIEnv*, jclass,
                                                                                           jint errorCode) {
  bridge().savePictureFailed(errorCode);
}

}  // extern "C"
