#include "persist/user/JniSupport.h"

#include <atomic>
#include <string>

#include "engine/base/Log.h"
#include "persist/JavaText.h"

namespace kob {
namespace {

const char* const kTag = "com.brightquill.JniSupport";
std::atomic<JavaVM*> g_vm{nullptr};

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JniSupport::getJavaVM() { return g_vm.load(); }

void JniSupport::fail(const char* tag, const char* operation, const char* reason) {
  engine::log("F/%s: %s: %s", tag, operation, reason);
}

void JniSupport::RegisteredClass::keep(JNIEnv* env, jclass clazz) {
  auto global = static_cast<jclass>(env->NewGlobalRef(clazz));
  if (global == nullptr) {
    fail(kTag, "keepClass", "NewGlobalRef == 0");
    return;
  }
  std::lock_guard<std::mutex> lock(m_lock);
  if (m_class != nullptr) {
    env->DeleteGlobalRef(m_class);
  }
  m_class = global;
}

jclass JniSupport::RegisteredClass::get() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_class;
}

JniSupport::Scope::Scope(const char* tag, const char* operation) : m_tag(tag), m_operation(operation) {
  JavaVM* vm = g_vm.load();
  if (vm == nullptr) {
    fail(kTag, operation, "sg_jvm == 0");
    return;
  }
  const jint state = vm->GetEnv(reinterpret_cast<void**>(&m_env), JNI_VERSION_1_6);
  if (state == JNI_EDETACHED) {
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&m_env), nullptr) == JNI_OK) {
      m_attached = true;
    } else {
      m_env = nullptr;
      fail(kTag, operation, "AttachCurrentThread failed");
    }
  } else if (state != JNI_OK) {
    m_env = nullptr;
    fail(kTag, operation, "GetEnv failed");
  }
  // A thread that stays attached keeps its local references until it returns
  // to Java, which a native loop never does: give the call a frame of its own.
  if (m_env != nullptr && !m_attached) {
    m_framed = m_env->PushLocalFrame(8) == 0;
    if (!m_framed) {
      m_env->ExceptionClear();
    }
  }
}

JniSupport::Scope::~Scope() {
  if (m_env == nullptr) {
    return;
  }
  if (m_attached) {
    g_vm.load()->DetachCurrentThread();
  } else if (m_framed) {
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
  jmethodID method = m_env->GetStaticMethodID(clazz, name, signature);
  if (method == nullptr) {
    m_env->ExceptionClear();
    fail(m_tag, m_operation, "method not found");
  }
  return method;
}

jstring JniSupport::Scope::string(const std::string& text, const char* what) {
  jstring result = newJavaString(m_env, text);
  if (result == nullptr) {
    m_env->ExceptionClear();
    fail(m_tag, m_operation, (std::string(what) + " == 0").c_str());
  }
  return result;
}

bool JniSupport::Scope::threw() {
  if (!m_env->ExceptionCheck()) {
    return false;
  }
  engine::log("F/%s: %s: exception thrown", m_tag, m_operation);
  m_env->ExceptionDescribe();
  m_env->ExceptionClear();
  return true;
}

}  // namespace kob
