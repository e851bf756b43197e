/*
 * Calls static methods of a registered host class over JNI. The setter must run first, since until
 * then the class is null and calls fail with a log line. Each call opens a scope that supplies the
 * thread's environment and drops local references at its end, so the activity leaves only as a
 * global reference.
 */
#include "persist/user/JniUtilities.h"

#include "persist/user/JniSupport.h"

namespace kob {
namespace {

const char* const kTag = "com.brightquill.JniUtilities";

JniSupport::RegisteredClass g_class;

/// A static boolean method of one string argument.
bool callWithText(const char* operation, const std::string& text, const char* what) {
  JniSupport::Scope scope(kTag, operation);
  // A null class needs no check here: staticMethod logs it and returns nullptr, as it does for a
  // missing environment.
  jclass clazz = g_class.get();
  jmethodID method = scope.staticMethod(clazz, operation, "(Ljava/lang/String;)Z");
  if (method == nullptr) {
    return false;
  }
  jstring javaText = scope.string(text, what);
  if (javaText == nullptr) {
    return false;
  }
  const jboolean opened = scope.env()->CallStaticBooleanMethod(clazz, method, javaText);
  // threw() runs first because it also clears the exception; the returned value means nothing
  // after a throw.
  return !scope.threw() && opened == JNI_TRUE;
}

}  // namespace

void JniUtilities::setClass(JNIEnv* env, jclass clazz) {
  g_class.keep(env, clazz);
}

jobject JniUtilities::getActivity() {
  JniSupport::Scope scope(kTag, "getActivity");
  jclass clazz = g_class.get();
  // The desktop host has no android.app.Activity; its method answers an Object.
  jmethodID method = scope.staticMethod(clazz, "getActivity", "()Ljava/lang/Object;");
  if (method == nullptr) {
    return nullptr;
  }
  jobject activity = scope.env()->CallStaticObjectMethod(clazz, method);
  if (scope.threw() || activity == nullptr) {
    return nullptr;
  }
  // The local reference dies with the scope, so a global one is made before returning.
  return scope.env()->NewGlobalRef(activity);
}

bool JniUtilities::viewMarketByApp(const std::string& packageName) {
  return callWithText("viewMarketByApp", packageName, "packageName");
}

bool JniUtilities::viewMarketByBrowser(const std::string& packageName) {
  return callWithText("viewMarketByBrowser", packageName, "packageName");
}

bool JniUtilities::viewUrl(const std::string& url) { return callWithText("viewUrl", url, "url"); }

}  // namespace kob
