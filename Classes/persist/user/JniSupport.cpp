#include "persist/user/JniSupport.h"

#include <string>

#include "engine/base/Log.h"
#include "persist/JavaText.h"

namespace kob {
namespace {

const char* const kTag = "com.brightquill.JniSupport";

}  // namespace

JavaVM* JniSupport::getJavaVM() { return Jvm::get(); }

void JniSupport::fail(const char* tag, const char* operation, const char* reason) {
  engine::log("F/%s: %s: %s", tag, operation, reason);
}

void JniSupport::RegisteredClass::keep(JNIEnv* env, jclass clazz) {
  if (!m_class.keep(env, clazz)) {
    fail(kTag, "keepClass", "NewGlobalRef == 0");
  }
}

jclass JniSupport::RegisteredClass::get() { return m_class.get(); }

JniSupport::Scope::Scope(const char* tag, const char* operation)
    : m_tag(tag), m_operation(operation), m_env(m_thread.env()) {
  switch (m_thread.state()) {
    case Jvm::EnvState::Ready:
    case Jvm::EnvState::Attached:
      break;
    case Jvm::EnvState::NoVm:
      fail(kTag, operation, "sg_jvm == 0");
      return;
    case Jvm::EnvState::AttachFailed:
      fail(kTag, operation, "AttachCurrentThread failed");
      return;
    case Jvm::EnvState::Detached:
    case Jvm::EnvState::GetEnvFailed:
      fail(kTag, operation, "GetEnv failed");
      return;
  }
  // A thread that stays attached keeps its local references until it returns
  // to Java, which a native loop never does: give the call a frame of its own.
  if (m_thread.state() == Jvm::EnvState::Ready) {
    m_framed = m_env->PushLocalFrame(8) == 0;
    if (!m_framed) {
      m_env->ExceptionClear();
    }
  }
}

JniSupport::Scope::~Scope() {
  // The thread itself is detached afterwards by m_thread, when it was attached for the call.
  if (m_framed) {
    m_env->PopLocalFrame(nullptr);
  }
}

jmethodID JniSupport::Scope::staticMethod(jclass clazz, const char* name, const char* signature) {
  if (m_env == nullptr) {
    return nullptr;
  }
  if (clazz == nullptr) {
    fail(m_tag, m_operation, "sg_jclass == 0");
    return nullptr;
  }
  jmethodID method = Jvm::findStaticMethod(m_env, clazz, name, signature, /*describe=*/false);
  if (method == nullptr) {
    fail(m_tag, m_operation, "method not found");
  }
  return method;
}

jstring JniSupport::Scope::string(const std::string& text, const char* what) {
  jstring result = newJavaString(m_env, text);
  if (result == nullptr) {
    Jvm::clearException(m_env, /*describe=*/false);
    fail(m_tag, m_operation, (std::string(what) + " == 0").c_str());
  }
  return result;
}

bool JniSupport::Scope::threw() {
  if (!m_env->ExceptionCheck()) {
    return false;
  }
  engine::log("F/%s: %s: exception thrown", m_tag, m_operation);
  return Jvm::clearException(m_env);
}

}  // namespace kob
