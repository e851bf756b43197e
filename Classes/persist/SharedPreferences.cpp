/*
 * Reads and writes key-value preferences by calling static methods of a Java host class through
 * HostCall. Numeric and boolean operations, and all the putters, share callWithKey(), which
 * prepares the call, makes the Java key, runs the operation's lambda and checks for an exception.
 * getString(), clear() and the two secret methods have other argument or result shapes and follow
 * the same order themselves. A failed call is logged and reported as false, and successful reads
 * and writes log their key, with text values filtered by logText().
 */
#include "persist/SharedPreferences.h"

#include <atomic>
#include <cctype>
#include <cinttypes>

#include "engine/base/Log.h"
#include "persist/HostCall.h"
#include "persist/JNIUtilities.h"

namespace kob {
namespace {

/// The signed records carry the account and the protected password: their
/// values never reach the log, only their length.
bool isRecordKey(const std::string& key) {
  // These two names must match exactly; "User2" is not a record key.
  if (key == "User" || key == "Achievement") {
    return true;
  }
  const std::string level = "Level";
  // At least one character must follow the prefix, so "Level" alone is not a record. "Level12"
  // passes both tests, while "Level1a" fails at the digit check below.
  if (key.size() <= level.size() || key.compare(0, level.size(), level) != 0) {
    return false;
  }
  for (size_t i = level.size(); i < key.size(); ++i) {
    // The cast matters because isdigit is undefined for negative values, which a plain char can
    // have for non-ASCII bytes.
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) {
      return false;
    }
  }
  return true;
}

void logText(const char* verb, const std::string& key, const std::string& value) {
  if (isRecordKey(key)) {
    // A record's key is still printed; only its text is replaced by its size in bytes.
    engine::log("Key: %s, %s: <%zu characters>", key.c_str(), verb, value.size());
  } else {
    engine::log("Key: %s, %s: %s", key.c_str(), verb, value.c_str());
  }
}

/// The error lines of one operation: getInt32 tells its failures apart.
struct ErrorLines {
  // Logged when the host call is not ready, before any argument is made.
  const char* prepare;
  // Logged when the Java string for the key could not be created.
  const char* key;
  // Logged when an exception is found after the host method was invoked.
  const char* thrown;
};
const ErrorLines kPlainErrors{"Error!", "Error!", "Error!"};
const ErrorLines kInt32Errors{"Error1!", "Error2!", "Error3!"};

/// Runs one store method taking the key (and maybe more) and returning a
/// primitive; `invoke` gets the call and the Java key and gives the result.
template <typename Result, typename Invoke>
bool callWithKey(std::atomic<jmethodID>& cache, const char* name, const char* signature,
                 const std::string& key, const ErrorLines& errors, Result& out, Invoke invoke) {
  HostCall call(cache, name, signature);
  if (!call.ready()) {
    engine::log("%s", errors.prepare);
    return false;
  }
  jstring javaKey = call.string(key);
  if (javaKey == nullptr) {
    engine::log("%s", errors.key);
    return false;
  }
  // After a throw the returned primitive means nothing, so it is held in a local and reaches `out`
  // only once the check below has passed. The caller's variable therefore keeps its value on
  // failure.
  const Result result = invoke(call, javaKey);
  if (call.threw()) {
    engine::log("%s", errors.thrown);
    return false;
  }
  out = result;
  return true;
}

/// A putter: the host's boolean is the answer.
template <typename Invoke>
bool put(std::atomic<jmethodID>& cache, const char* name, const char* signature,
         const std::string& key, Invoke invoke) {
  // Gives the template its result type, jboolean, as well as a start value.
  jboolean stored = JNI_FALSE;
  if (!callWithKey(cache, name, signature, key, kPlainErrors, stored, invoke)) {
    return false;
  }
  // A false from put() can mean a failed call or a host that answered no; only the failed call has
  // logged an error line here.
  return stored == JNI_TRUE;
}

/// A String to String method of the host: `argument` in, `out` the answer.
/// false on a failed call and on a null answer.
bool transformText(std::atomic<jmethodID>& cache, const char* name, const std::string& argument,
                   std::string& out) {
  // `cache` comes from the caller because the method name varies; one cache shared by two names
  // could mix up their ids.
  HostCall call(cache, name, "(Ljava/lang/String;)Ljava/lang/String;");
  if (!call.ready()) {
    engine::log("Error!");
    return false;
  }
  jstring javaArgument = call.string(argument);
  if (javaArgument == nullptr) {
    engine::log("Error!");
    return false;
  }
  auto result = static_cast<jstring>(
      call.env()->CallStaticObjectMethod(call.clazz(), call.method(), javaArgument));
  // Checked before the returned reference is used, since a call that threw has no valid result.
  if (call.threw()) {
    engine::log("Error!");
    return false;
  }
  call.keep(result);
  return JNIUtilities::jstringToString(call.env(), result, out);
}

}  // namespace

bool SharedPreferences::getString(const std::string& key, const std::string& defaultValue,
                                  std::string& out) {
  // Function-local, so each operation keeps one method id for the life of the process; atomic,
  // because threads may fill it at the same time.
  static std::atomic<jmethodID> cache{nullptr};
  HostCall call(cache, "getPreferencesString", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  if (!call.ready()) {
    engine::log("Error!");
    return false;
  }
  jstring javaKey = call.string(key);
  // The default is converted only when the key succeeded, so the single null test below covers
  // both strings.
  jstring javaDefault = javaKey == nullptr ? nullptr : call.string(defaultValue);
  if (javaDefault == nullptr) {
    engine::log("Error!");
    return false;
  }
  auto result = static_cast<jstring>(
      call.env()->CallStaticObjectMethod(call.clazz(), call.method(), javaKey, javaDefault));
  if (call.threw()) {
    engine::log("Error!");
    return false;
  }
  call.keep(result);
  std::string value;
  // Converts into a local first, so `out` is still the caller's own value if this fails.
  if (!JNIUtilities::jstringToString(call.env(), result, value)) {
    engine::log("Error!");
    return false;
  }
  out = value;
  // Goes through logText because a string read here may be a whole record.
  logText("Get", key, out);
  return true;
}

bool SharedPreferences::getInt32(const std::string& key, int defaultValue, int& out) {
  static std::atomic<jmethodID> cache{nullptr};
  jint value = 0;
  // The signature, the Call...Method variant and the argument types must change together: JNI
  // takes the arguments as variadic, so the compiler does not catch a mismatch.
  if (!callWithKey(cache, "getPreferencesInt32", "(Ljava/lang/String;I)I", key, kInt32Errors, value,
                   [&](HostCall& call, jstring javaKey) {
                     return call.env()->CallStaticIntMethod(call.clazz(), call.method(), javaKey,
                                                            static_cast<jint>(defaultValue));
                   })) {
    // callWithKey has already logged which step failed. The default is only an argument to the
    // host, so on this path `out` is not set to it.
    return false;
  }
  out = value;
  engine::log("Key: %s, Get: %d", key.c_str(), out);
  return true;
}

bool SharedPreferences::getInt64(const std::string& key, int64_t defaultValue, int64_t& out) {
  static std::atomic<jmethodID> cache{nullptr};
  jlong value = 0;
  if (!callWithKey(cache, "getPreferencesInt64", "(Ljava/lang/String;J)J", key, kPlainErrors, value,
                   [&](HostCall& call, jstring javaKey) {
                     // The argument must really be 64 bits wide to match the J in the signature; a
                     // plain int passed through the variadic call would be read wrongly.
                     return call.env()->CallStaticLongMethod(call.clazz(), call.method(), javaKey,
                                                             static_cast<jlong>(defaultValue));
                   })) {
    return false;
  }
  out = value;
  // PRId64 supplies the right conversion for int64_t, whose underlying type differs between 32-bit
  // and 64-bit platforms.
  engine::log("Key: %s, Get: %" PRId64, key.c_str(), out);
  return true;
}

bool SharedPreferences::getFloat(const std::string& key, float defaultValue, float& out) {
  static std::atomic<jmethodID> cache{nullptr};
  jfloat value = 0;
  if (!callWithKey(cache, "getPreferencesFloat", "(Ljava/lang/String;F)F", key, kPlainErrors, value,
                   [&](HostCall& call, jstring javaKey) {
                     // A jfloat is promoted to double on its way through the variadic call, which
                     // this JNI function expects for an F parameter.
                     return call.env()->CallStaticFloatMethod(call.clazz(), call.method(), javaKey,
                                                              static_cast<jfloat>(defaultValue));
                   })) {
    return false;
  }
  out = value;
  engine::log("Key: %s, Get: %f", key.c_str(), static_cast<double>(out));
  return true;
}

bool SharedPreferences::getBoolean(const std::string& key, bool defaultValue, bool& out) {
  static std::atomic<jmethodID> cache{nullptr};
  jboolean value = JNI_FALSE;
  if (!callWithKey(cache, "getPreferencesBoolean", "(Ljava/lang/String;Z)Z", key, kPlainErrors, value,
                   [&](HostCall& call, jstring javaKey) {
                     // Java's boolean is passed as a jboolean, so the C++ bool is mapped to the
                     // JNI constants in both directions.
                     return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(), javaKey,
                                                                defaultValue ? JNI_TRUE : JNI_FALSE);
                   })) {
    return false;
  }
  out = value == JNI_TRUE;
  engine::log("Key: %s, Get: %d", key.c_str(), out ? 1 : 0);
  return true;
}

bool SharedPreferences::putString(const std::string& key, const std::string& value) {
  static std::atomic<jmethodID> cache{nullptr};
  // The return type is spelled out because JNI_FALSE is an int constant and the other return is a
  // jboolean; the compiler could not deduce one type from both.
  const bool stored = put(cache, "putPreferencesString", "(Ljava/lang/String;Ljava/lang/String;)Z", key,
                          [&](HostCall& call, jstring javaKey) -> jboolean {
                            jstring javaValue = call.string(value);
                            // Without a Java value the host is not called, and JNI_FALSE makes
                            // put() answer false, so an existing entry is not overwritten.
                            if (javaValue == nullptr) {
                              return JNI_FALSE;
                            }
                            return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(),
                                                                       javaKey, javaValue);
                          });
  // Logged only after the host confirmed the write, so a "Put" line stands for a value it
  // accepted.
  if (stored) {
    logText("Put", key, value);
  }
  return stored;
}

bool SharedPreferences::putInt32(const std::string& key, int value) {
  static std::atomic<jmethodID> cache{nullptr};
  const bool stored = put(cache, "putPreferencesInt32", "(Ljava/lang/String;I)Z", key,
                          [&](HostCall& call, jstring javaKey) {
                            return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(),
                                                                       javaKey, static_cast<jint>(value));
                          });
  if (stored) {
    engine::log("Key: %s, Put: %d", key.c_str(), value);
  }
  return stored;
}

bool SharedPreferences::putInt64(const std::string& key, int64_t value) {
  static std::atomic<jmethodID> cache{nullptr};
  // `value` is captured by reference, which is fine because put() runs the lambda before it
  // returns.
  const bool stored = put(cache, "putPreferencesInt64", "(Ljava/lang/String;J)Z", key,
                          [&](HostCall& call, jstring javaKey) {
                            return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(),
                                                                       javaKey, static_cast<jlong>(value));
                          });
  if (stored) {
    engine::log("Key: %s, Put: %" PRId64, key.c_str(), value);
  }
  return stored;
}

bool SharedPreferences::putFloat(const std::string& key, float value) {
  static std::atomic<jmethodID> cache{nullptr};
  const bool stored = put(cache, "putPreferencesFloat", "(Ljava/lang/String;F)Z", key,
                          [&](HostCall& call, jstring javaKey) {
                            return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(),
                                                                       javaKey, static_cast<jfloat>(value));
                          });
  if (stored) {
    // The explicit cast states the promotion that "%f" relies on.
    engine::log("Key: %s, Put: %f", key.c_str(), static_cast<double>(value));
  }
  return stored;
}

bool SharedPreferences::putBoolean(const std::string& key, bool value) {
  static std::atomic<jmethodID> cache{nullptr};
  const bool stored = put(cache, "putPreferencesBoolean", "(Ljava/lang/String;Z)Z", key,
                          [&](HostCall& call, jstring javaKey) {
                            return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(), javaKey,
                                                                       value ? JNI_TRUE : JNI_FALSE);
                          });
  if (stored) {
    engine::log("Key: %s, Put: %d", key.c_str(), value ? 1 : 0);
  }
  return stored;
}

bool SharedPreferences::remove(const std::string& key) {
  static std::atomic<jmethodID> cache{nullptr};
  // Removal also takes a key and answers with a boolean, so it can share the putters' path,
  // including their error lines.
  const bool removed = put(cache, "preferencesRemove", "(Ljava/lang/String;)Z", key,
                           [&](HostCall& call, jstring javaKey) {
                             return call.env()->CallStaticBooleanMethod(call.clazz(), call.method(), javaKey);
                           });
  if (removed) {
    engine::log("Key: %s", key.c_str());
  }
  return removed;
}

bool SharedPreferences::clear() {
  static std::atomic<jmethodID> cache{nullptr};
  // There is no key to convert, so this bypasses callWithKey and uses HostCall directly.
  HostCall call(cache, "preferencesClear", "()Z");
  if (!call.ready()) {
    engine::log("Error!");
    return false;
  }
  const jboolean cleared = call.env()->CallStaticBooleanMethod(call.clazz(), call.method());
  if (call.threw()) {
    engine::log("Error!");
    return false;
  }
  // A host that answers no leads to false without a log line, unlike an exception.
  if (cleared != JNI_TRUE) {
    return false;
  }
  engine::log("Clear success!");
  return true;
}

bool SharedPreferences::protectSecret(const std::string& plain, std::string& out) {
  static std::atomic<jmethodID> cache{nullptr};
  // The conversion itself is done by the host method; only "Error!" can be logged on this path,
  // not the text going in or out.
  return transformText(cache, "protectSecret", plain, out);
}

bool SharedPreferences::revealSecret(const std::string& stored, std::string& out) {
  static std::atomic<jmethodID> cache{nullptr};
  // Runs the same steps as protectSecret() but calls another host method, with a cache of its own.
  return transformText(cache, "revealSecret", stored, out);
}

}  // namespace kob
