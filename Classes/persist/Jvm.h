#pragma once

#include <jni.h>

#include <atomic>

namespace kob {

/// The process's Java VM, kept in this one place for every JNI support class
/// of the library (JNIUtilities, the nativeInit classes' JniSupport, the
/// platform bridge), with the steps they all take: the calling thread's
/// environment, attaching and detaching it, class and method look-up, and
/// clearing a pending Java exception. Each support class keeps its own
/// failure reporting on top.
class Jvm {
 public:
  /// Stored by the library's load hook; read from any thread.
  static void set(JavaVM* vm);
  /// nullptr until the load hook ran.
  static JavaVM* get();

  /// How the calling thread came by its environment.
  enum class EnvState {
    Ready,         ///< the thread was attached already
    Attached,      ///< attached for the caller, who detaches it again
    NoVm,          ///< no VM stored
    Detached,      ///< not attached, and the caller did not ask to attach it
    AttachFailed,  ///< AttachCurrentThread failed
    GetEnvFailed,  ///< the VM does not offer JNI 1.6
  };
  /// The calling thread's environment (JNI 1.6) in `env`, nullptr unless the
  /// state is Ready or Attached. `attach` lets it attach a detached thread.
  static EnvState environment(JNIEnv** env, bool attach);
  /// Detaches the calling thread; only after environment() answered Attached.
  static void detachCurrentThread();

  /// The calling thread's environment for the length of one call: attached
  /// when it was not, and detached again at the end only then.
  class ThreadScope {
   public:
    ThreadScope() : m_state(environment(&m_env, true)) {}
    ~ThreadScope() {
      if (m_state == EnvState::Attached) detachCurrentThread();
    }
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;

    /// nullptr when the thread has no environment (see state()).
    JNIEnv* env() const { return m_env; }
    EnvState state() const { return m_state; }

   private:
    JNIEnv* m_env = nullptr;
    EnvState m_state;
  };

  /// The class of the slash-separated `name` as a local reference; nullptr,
  /// with the NoClassDefFoundError described and cleared, when it is missing.
  static jclass findClass(JNIEnv* env, const char* name);
  /// The static method `name` with `signature` of `clazz`; nullptr when it is
  /// missing, with the NoSuchMethodError cleared (and described when
  /// `describe`: some callers report the failure in their own words).
  static jmethodID findStaticMethod(JNIEnv* env, jclass clazz, const char* name, const char* signature,
                                    bool describe = true);
  /// The same, looked up only while the operation's `cache` is empty; a found
  /// id is kept there (method ids stay valid while the class is loaded).
  static jmethodID cachedStaticMethod(JNIEnv* env, jclass clazz, std::atomic<jmethodID>& cache, const char* name,
                                      const char* signature);
  /// When a Java exception is pending: describes it (when `describe`), clears
  /// it and returns true.
  static bool clearException(JNIEnv* env, bool describe = true);
};

}  // namespace kob
