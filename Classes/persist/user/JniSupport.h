#pragma once

#include <jni.h>

#include <string>

#include "persist/GlobalClassRef.h"
#include "persist/Jvm.h"

namespace kob {

/// The JNI support of the classes that hosts register through `nativeInit`
/// (UserPreferences, JniUtilities): the VM, a thread attached for one call,
/// method lookup on a class handed over, strings. It needs nothing of
/// JNIUtilities: both stand on the same VM and JNI steps (Jvm), and this
/// class adds the failure reports of the registered classes, logged at the
/// fatal priority as "%s: %s" (operation, reason) or "%s: exception thrown",
/// under the caller's tag.
class JniSupport {
 public:
  /// The process's VM (Jvm::get).
  static JavaVM* getJavaVM();

  /// Logs "F/<tag>: <operation>: <reason>".
  static void fail(const char* tag, const char* operation, const char* reason);

  /// The class a host handed over through `nativeInit`, kept as a global
  /// reference and read from any thread.
  class RegisteredClass {
   public:
    /// Keeps a global reference to `clazz`, replacing an older one.
    void keep(JNIEnv* env, jclass clazz);
    /// The class, nullptr until one was kept.
    jclass get();

   private:
    GlobalClassRef m_class;
  };

  /// One call on a thread: attached on construction when it is not, detached
  /// at the end if it was attached here; local references made for the call
  /// are dropped with it.
  class Scope {
   public:
    Scope(const char* tag, const char* operation);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    /// nullptr when the thread has no environment (already logged).
    JNIEnv* env() const { return m_env; }
    /// The static method `name` of `clazz`; nullptr (logged) when the class
    /// is not set or lacks the method.
    jmethodID staticMethod(jclass clazz, const char* name, const char* signature);
    /// A Java string of `text`, or nullptr (logged as `what` == 0).
    jstring string(const std::string& text, const char* what);
    /// true when the call threw; logged, described and cleared.
    bool threw();

   private:
    const char* m_tag;
    const char* m_operation;
    Jvm::ThreadScope m_thread;  ///< destroyed after the local frame is popped
    JNIEnv* m_env = nullptr;
    bool m_framed = false;  ///< a local frame was pushed and must be popped
  };
};

}  // namespace kob
