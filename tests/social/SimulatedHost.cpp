/*
 * Drives the Java side of these tests by calling static Java methods through JNI. Each public
 * method picks a class, a method name and a signature, and passes its strings to callStatic, which
 * converts them, makes the call and turns a Java exception into false. No state is kept here:
 * whatever a call changes lives in the VM and lasts beyond it.
 */
#include "SimulatedHost.h"

#include <jni.h>

#include "persist/JavaText.h"
#include "persist/Jvm.h"

namespace socialtest {
namespace {

constexpr const char* kPlatformClass = "com/brightquill/host/sim/SimulatedPlatform";

/// Calls a static method with string arguments; false when it threw. With
/// `result`, the method returns a string, "" for null.
bool callStatic(const char* className, const char* name, const char* signature,
                std::initializer_list<std::string> texts, std::string* result = nullptr) {
  kob::Jvm::ThreadScope scope;
  JNIEnv* env = scope.env();
  if (env == nullptr) return false;
  jclass clazz = kob::Jvm::findClass(env, className);
  if (clazz == nullptr) return false;
  jmethodID method = kob::Jvm::findStaticMethod(env, clazz, name, signature);
  bool ok = method != nullptr;
  // Two slots, so `texts` may hold at most two strings.
  jvalue args[2] = {};
  int count = 0;
  for (const std::string& text : texts) args[count++].l = kob::newJavaString(env, text);
  if (ok) {
    if (result != nullptr) {
      auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(clazz, method, args));
      // Cleared before any other JNI work, as most JNI functions must not run with an exception
      // pending.
      ok = !kob::Jvm::clearException(env);
      result->clear();
      if (answer != nullptr) {
        ok = ok && kob::javaStringToUtf8(env, answer, *result);
        env->DeleteLocalRef(answer);
      }
    } else {
      env->CallStaticVoidMethodA(clazz, method, args);
      ok = !kob::Jvm::clearException(env);
    }
  }
  for (int i = 0; i < count; ++i) env->DeleteLocalRef(args[i].l);
  env->DeleteLocalRef(clazz);
  return ok;
}

}  // namespace

bool SimulatedHost::setBehaviour(const std::string& text) {
  return callStatic(kPlatformClass, "setBehaviour", "(Ljava/lang/String;)V", {text});
}

std::string SimulatedHost::lastPublished() {
  std::string texts;
  return callStatic(kPlatformClass, "lastPublished", "()Ljava/lang/String;", {}, &texts) ? texts : "<none>";
}

bool SimulatedHost::setProperty(const std::string& name, const std::string& value) {
  // The Java method returns the old value, so a result is needed to choose the object call; the
  // value is then dropped.
  std::string previous;
  return callStatic("java/lang/System", "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                    {name, value}, &previous);
}

bool SimulatedHost::clearProperty(const std::string& name) {
  std::string previous;
  return callStatic("java/lang/System", "clearProperty", "(Ljava/lang/String;)Ljava/lang/String;", {name},
                    &previous);
}

}  // namespace socialtest
