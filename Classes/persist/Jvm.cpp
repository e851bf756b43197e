/*
 * Holds one process-wide VM pointer in an atomic and builds the common JNI steps on it.
 * environment() turns that pointer into the calling thread's environment, attaching the thread
 * when asked, and the look-ups answer null through clearException() so that no Java exception
 * stays pending behind a failed search.
 */
#include "persist/Jvm.h"

namespace kob {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

}  // namespace

void Jvm::set(JavaVM* vm) { g_vm.store(vm); }

JavaVM* Jvm::get() { return g_vm.load(); }

Jvm::EnvState Jvm::environment(JNIEnv** env, bool attach) {
  *env = nullptr;
  JavaVM* vm = g_vm.load();
  if (vm == nullptr) {
    return EnvState::NoVm;
  }
  const jint state = vm->GetEnv(reinterpret_cast<void**>(env), JNI_VERSION_1_6);
  if (state == JNI_OK) {
    return EnvState::Ready;
  }
  *env = nullptr;
  // Attaching can only help a detached thread; another error code, such as an unsupported version,
  // ends here.
  if (state != JNI_EDETACHED) {
    return EnvState::GetEnvFailed;
  }
  if (!attach) {
    return EnvState::Detached;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr) != JNI_OK) {
    *env = nullptr;
    return EnvState::AttachFailed;
  }
  return EnvState::Attached;
}

void Jvm::detachCurrentThread() {
  JavaVM* vm = g_vm.load();
  if (vm != nullptr) {
    vm->DetachCurrentThread();
  }
}

jclass Jvm::findClass(JNIEnv* env, const char* name) {
  jclass clazz = env->FindClass(name);
  if (clazz == nullptr) {
    clearException(env);
  }
  return clazz;
}

jmethodID Jvm::findStaticMethod(JNIEnv* env, jclass clazz, const char* name, const char* signature, bool describe) {
  jmethodID method = env->GetStaticMethodID(clazz, name, signature);
  if (method == nullptr) {
    clearException(env, describe);
  }
  return method;
}

// Two threads may both find the cache empty and look the method up; they store the same id, so no
// lock is needed.
jmethodID Jvm::cachedStaticMethod(JNIEnv* env, jclass clazz, std::atomic<jmethodID>& cache, const char* name,
                                  const char* signature) {
  jmethodID method = cache.load();
  if (method == nullptr) {
    method = findStaticMethod(env, clazz, name, signature);
    if (method != nullptr) {
      cache.store(method);
    }
  }
  return method;
}

bool Jvm::clearException(JNIEnv* env, bool describe) {
  if (!env->ExceptionCheck()) {
    return false;
  }
  if (describe) {
    env->ExceptionDescribe();
  }
  // Few JNI calls are allowed while an exception is pending, so it is cleared before the caller
  // goes on.
  env->ExceptionClear();
  return true;
}

}  // namespace kob
