/*
 * Wraps one Java call in an object: the constructor gets environment, class and method, string and
 * keep collect local references, and the destructor releases them. The caller must check ready
 * before using the rest.
 */
#include "persist/HostCall.h"

#include "persist/JNIUtilities.h"
#include "persist/JavaText.h"

namespace kob {

// prepareJni needs a plain pointer, so the atomic cache is copied out and written back on success.
// Two threads may both look the method up; they store the same id.
HostCall::HostCall(std::atomic<jmethodID>& method, const char* name, const char* signature) {
  jmethodID cached = method.load();
  m_ready = JNIUtilities::prepareJni(&m_env, &m_class, &cached, name, signature, m_attached);
  if (m_ready) {
    method.store(cached);
    m_method = cached;
  }
}

HostCall::~HostCall() {
  // After a failed preparation the thread may already be detached and m_env stale, hence the test
  // of m_ready. The references go before the detach, which ends the environment's validity.
  if (m_env != nullptr && m_ready) {
    for (jobject local : m_locals) {
      m_env->DeleteLocalRef(local);
    }
  }
  JNIUtilities::detachCurrentThread(m_attached);
}

jstring HostCall::string(const std::string& text) {
  jstring result = newJavaString(m_env, text);
  if (result == nullptr) {
    // A failed allocation leaves an exception pending, and most JNI calls are not allowed until it
    // is cleared.
    JNIUtilities::clearException(m_env);
    return nullptr;
  }
  m_locals.push_back(result);
  return result;
}

void HostCall::keep(jobject local) {
  if (local != nullptr) {
    m_locals.push_back(local);
  }
}

bool HostCall::threw() { return JNIUtilities::clearException(m_env); }

}  // namespace kob
