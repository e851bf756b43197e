#pragma once

#include <jni.h>

#include <string>

namespace kob {

/// The game's JNI support over the process's VM (kept in Jvm): the calling
/// thread's environment, the host's utility class
/// `com/brightquill/jni/JNIUtilities` and its static methods, and the app's
/// version code and channel id.
class JNIUtilities {
 public:
  /// The steps of the library's load hook: environment for JNI 1.6, a global
  /// reference to the utility class (left empty when the class is missing),
  /// the VM stored in Jvm. Returns JNI_VERSION_1_6, or JNI_ERR on failure
  /// (the VM then not stored).
  static jint onLoad(JavaVM* vm);

  /// The VM stored at library load; nullptr before.
  static JavaVM* getJavaVM();

  /// The calling thread's environment (JNI 1.6); false if the thread is not attached.
  static bool getJNIEnv(JNIEnv** env);
  /// Same, attaching the thread first when needed; `attached` then tells the
  /// caller to detach afterwards (detachCurrentThread).
  static bool getJNIEnv(JNIEnv** env, bool& attached);
  /// Undoes an attach made by getJNIEnv or prepareJni; does nothing when `attached` is false.
  static void detachCurrentThread(bool attached);

  /// Environment (attaching if needed), the cached utility class and the static
  /// method `name` with `signature`. `method` is the caller's cache: looked up
  /// only while it is null. On failure logs "prepareJni1" (no environment),
  /// "prepareJni2" (no class) or "prepareJni3  name: %s", detaches a thread it
  /// attached and returns false.
  static bool prepareJni(JNIEnv** env, jclass* clazz, jmethodID* method, const char* name,
                         const char* signature, bool& attached);

  /// Copies a Java string as UTF-8; false for null.
  static bool jstringToString(JNIEnv* env, jstring string, std::string& out);

  /// When a Java exception is pending: describes it, clears it and returns true.
  static bool clearException(JNIEnv* env);

  /// The app's version code; 0 when the class, the method or the call fails.
  static int getVersionCode();
  /// The distribution channel; "no Find ChannelId" when the class, the method or the call fails.
  static std::string getChannelId();

  /// The utility class the load hook keeps (a global reference), or nullptr.
  static jclass utilitiesClass();
  /// Drops the kept class reference; for tests of a host without the class.
  static void setUtilitiesClass(jclass globalReference);
};

}  // namespace kob
