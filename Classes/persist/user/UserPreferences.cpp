/*
 * Forwards preference reads, writes and removals to static methods of a registered host class over
 * JNI. The keyed operations go through one template that opens the scope, finds the method,
 * converts the key, runs the operation's lambda and checks for an exception. Writers add a second
 * layer that also demands a true answer from Java. The class is shared by all calls and must be
 * set before them; until then each call logs a failure and returns false. Readers touch the
 * caller's output only on success.
 */
#include "persist/user/UserPreferences.h"

#include "persist/JavaText.h"
#include "persist/user/JniSupport.h"

namespace kob {
namespace {

const char* const kTag = "com.brightquill.UserPreferences";

JniSupport::RegisteredClass g_class;

/// One call of a static method that takes the key first. `invoke` receives
/// the scope, the class, the method and the Java key, and returns the result
/// or nothing when it could not make its other arguments.
template <typename Result, typename Invoke>
bool callWithKey(const char* operation, const char* signature, const std::string& key, Result& out,
                 Invoke invoke) {
  // The scope is opened first and closed last: it attaches the thread if needed, and the key and
  // other local references made below live only as long as it does. The operation text serves both
  // as the Java method name and as the label in the log.
  JniSupport::Scope scope(kTag, operation);
  jclass clazz = g_class.get();
  jmethodID method = scope.staticMethod(clazz, operation, signature);
  // Past this check the environment is known to be present, because staticMethod also returns
  // nullptr without one. The lambdas rely on that when they use scope.env() unchecked.
  if (method == nullptr) {
    return false;
  }
  jstring javaKey = scope.string(key, "key");
  if (javaKey == nullptr) {
    return false;
  }
  Result result{};
  // The order matters: a lambda that returns false skips threw(), so it must report its own
  // failure and leave no exception pending. The result is held in a local because a JNI call that
  // threw returns no meaningful value.
  if (!invoke(scope, clazz, method, javaKey, result) || scope.threw()) {
    return false;
  }
  out = result;
  return true;
}

// Two conditions make a write succeed: the call completed, and Java answered true. A completed
// call that answers false gives false here without a log line. The answer is read only after
// callWithKey has filled it.
template <typename Call>
bool putter(const char* operation, const char* signature, const std::string& key, Call call) {
  jboolean stored = JNI_FALSE;
  return callWithKey(operation, signature, key, stored,
                     [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey,
                         jboolean& result) { return call(scope, clazz, method, javaKey, result); }) &&
         stored == JNI_TRUE;
}

}  // namespace

void UserPreferences::setClass(JNIEnv* env, jclass clazz) {
  g_class.keep(env, clazz);
}

// The default is handed to Java, which decides when to use it; it is not a fallback for a failed
// call. On failure the result is false and the caller's text is unchanged.
bool UserPreferences::getString(const std::string& key, const std::string& defaultValue, std::string& out) {
  std::string value;
  const bool ok = callWithKey(
      "getString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", key, value,
      [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, std::string& result) {
        jstring javaDefault = scope.string(defaultValue, "defaultValue");
        if (javaDefault == nullptr) {
          return false;
        }
        auto text = static_cast<jstring>(scope.env()->CallStaticObjectMethod(clazz, method, javaKey, javaDefault));
        // Checked before the conversion, since most JNI functions must not be called with an
        // exception pending. Returning true lets callWithKey reach threw(), which logs and clears
        // it and makes the whole read fail; returning false would leave it pending.
        if (scope.env()->ExceptionCheck()) {
          return true;  // reported by the caller's check
        }
        if (!javaStringToUtf8(scope.env(), text, result)) {
          JniSupport::fail(kTag, "getString", "result == 0");
          return false;
        }
        return true;
      });
  if (ok) {
    out = value;
  }
  return ok;
}

// With a default of 7 and out holding 3, a call that fails returns false and leaves 3, not 7. The
// same holds for the readers below.
bool UserPreferences::getInt32(const std::string& key, int defaultValue, int& out) {
  jint value = 0;
  const bool ok = callWithKey("getInt32", "(Ljava/lang/String;I)I", key, value,
                              [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey,
                                  jint& result) {
                                result = scope.env()->CallStaticIntMethod(clazz, method, javaKey,
                                                                          static_cast<jint>(defaultValue));
                                return true;
                              });
  if (ok) {
    out = value;
  }
  return ok;
}

bool UserPreferences::getInt64(const std::string& key, int64_t defaultValue, int64_t& out) {
  jlong value = 0;
  const bool ok = callWithKey("getInt64", "(Ljava/lang/String;J)J", key, value,
                              [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey,
                                  jlong& result) {
                                // The signature, the call function and the cast must agree: J is a
                                // 64-bit Java long, and the variable arguments are read by the
                                // signature, not by their C++ types.
                                result = scope.env()->CallStaticLongMethod(clazz, method, javaKey,
                                                                           static_cast<jlong>(defaultValue));
                                return true;
                              });
  if (ok) {
    out = value;
  }
  return ok;
}

bool UserPreferences::getFloat(const std::string& key, float defaultValue, float& out) {
  jfloat value = 0;
  const bool ok = callWithKey("getFloat", "(Ljava/lang/String;F)F", key, value,
                              [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey,
                                  jfloat& result) {
                                result = scope.env()->CallStaticFloatMethod(clazz, method, javaKey,
                                                                            static_cast<jfloat>(defaultValue));
                                return true;
                              });
  if (ok) {
    out = value;
  }
  return ok;
}

bool UserPreferences::getBoolean(const std::string& key, bool defaultValue, bool& out) {
  jboolean value = JNI_FALSE;
  const bool ok = callWithKey("getBoolean", "(Ljava/lang/String;Z)Z", key, value,
                              [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey,
                                  jboolean& result) {
                                result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey,
                                                                              defaultValue ? JNI_TRUE : JNI_FALSE);
                                return true;
                              });
  if (ok) {
    // The return value tells whether the read worked, while out carries the preference; a stored
    // false gives true with out set to false.
    out = value == JNI_TRUE;
  }
  return ok;
}

bool UserPreferences::putString(const std::string& key, const std::string& value) {
  return putter("putString", "(Ljava/lang/String;Ljava/lang/String;)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  // A second Java string is needed besides the key. If it cannot be made,
                  // scope.string has already logged and cleared the error, so false ends the write
                  // before Java is called.
                  jstring javaValue = scope.string(value, "value");
                  if (javaValue == nullptr) {
                    return false;
                  }
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey, javaValue);
                  return true;
                });
}

bool UserPreferences::putInt32(const std::string& key, int value) {
  return putter("putInt32", "(Ljava/lang/String;I)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey, static_cast<jint>(value));
                  return true;
                });
}

bool UserPreferences::putInt64(const std::string& key, int64_t value) {
  return putter("putInt64", "(Ljava/lang/String;J)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey, static_cast<jlong>(value));
                  return true;
                });
}

bool UserPreferences::putFloat(const std::string& key, float value) {
  return putter("putFloat", "(Ljava/lang/String;F)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey, static_cast<jfloat>(value));
                  return true;
                });
}

bool UserPreferences::putBoolean(const std::string& key, bool value) {
  return putter("putBoolean", "(Ljava/lang/String;Z)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey, value ? JNI_TRUE : JNI_FALSE);
                  return true;
                });
}

// Goes through putter although nothing is stored, because the Java method has the same shape: key
// first, boolean answer.
bool UserPreferences::remove(const std::string& key) {
  return putter("remove", "(Ljava/lang/String;)Z", key,
                [&](JniSupport::Scope& scope, jclass clazz, jmethodID method, jstring javaKey, jboolean& result) {
                  result = scope.env()->CallStaticBooleanMethod(clazz, method, javaKey);
                  return true;
                });
}

// Repeats the steps of callWithKey by hand, since there is no key to convert.
bool UserPreferences::clear() {
  JniSupport::Scope scope(kTag, "clear");
  jclass clazz = g_class.get();
  jmethodID method = scope.staticMethod(clazz, "clear", "()Z");
  if (method == nullptr) {
    return false;
  }
  const jboolean cleared = scope.env()->CallStaticBooleanMethod(clazz, method);
  // The exception test comes first so that it is cleared even when the answer would be false.
  return !scope.threw() && cleared == JNI_TRUE;
}

}  // namespace kob
