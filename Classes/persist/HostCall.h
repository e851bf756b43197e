#pragma once

#include <jni.h>

#include <atomic>
#include <string>
#include <vector>

namespace kob {

/// One call of a static method of the host's utility class, from
/// preparation to clean-up: the environment (the thread attached when it was
/// not), the class and the cached method id; Java strings made for the call;
/// and, when it ends, its local references deleted and the thread detached
/// again if it was attached for the call, whichever way the call went.
class HostCall {
 public:
  /// Prepares the call (see JNIUtilities::prepareJni); `method` is the
  /// operation's cache of the method id.
  HostCall(std::atomic<jmethodID>& method, const char* name, const char* signature);
  ~HostCall();
  HostCall(const HostCall&) = delete;
  HostCall& operator=(const HostCall&) = delete;

  /// false when preparing failed (already logged).
  bool ready() const { return m_ready; }
  JNIEnv* env() const { return m_env; }
  jclass clazz() const { return m_class; }
  jmethodID method() const { return m_method; }

  /// A Java string of `text` that lives until the call ends; nullptr when it
  /// cannot be made (not UTF-8, out of memory).
  jstring string(const std::string& text);
  /// Keeps a local reference the call received, to delete it at the end.
  void keep(jobject local);
  /// true when the Java method threw; the exception is described and cleared.
  bool threw();

 private:
  JNIEnv* m_env = nullptr;
  jclass m_class = nullptr;
  jmethodID m_method = nullptr;
  bool m_attached = false;
  bool m_ready = false;
  std::vector<jobject> m_locals;
};

}  // namespace kob
