#include "persist/JNIUtilities.h"

#include <atomic>

#include "engine/base/Log.h"
#include "persist/JavaText.h"

namespace kob {
namespace {

const char* const kUtilitiesClassName = "com/brightquill/jni/JNIUtilities";
// Version and channel look the class up afresh on every call, by this name.
const char* const kUtilitiesDottedName = "com.brightquill.jni.JNIUtilities";

std::atomic<JavaVM*> g_vm{nullptr};
std::atomic<jclass> g_utilitiesClass{nullptr};

/// FindClass wants the slash form of a class name.
std::string slashName(const char* dotted) {
  std::string name = dotted;
  for (char& c : name) {
    if (c == '.') {
      c = '/';
    }
  }
  return name;
}

/// A static method of the utility class looked up by name on this call,
/// the method id cached by the caller.
bool findByName(JNIEnv* env, jclass* clazz, std::atomic<jmethodID>& cache, const char* name,
                const char* signature) {
  *clazz = env->FindClass(slashName(kUtilitiesDottedName).c_str());
  if (*clazz == nullptr) {
    JNIUtilities::clearException(env);
    return false;
  }
  jmethodID method = cache.load();
  if (method == nullptr) {
    method = env->GetStaticMethodID(*clazz, name, signature);
    if (method == nullptr) {
      JNIUtilities::clearException(env);
      env->DeleteLocalRef(*clazz);
      return false;
    }
    cache.store(method);
  }
  return true;
}

}  // namespace

jint JNIUtilities::onLoad(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    return JNI_ERR;
  }
  jclass local = env->FindClass(kUtilitiesClassName);
  if (local == nullptr) {
    clearException(env);
  } else {
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) {
      return JNI_ERR;
    }
    jclass previous = g_utilitiesClass.exchange(global);
    if (previous != nullptr) {
      env->DeleteGlobalRef(previous);
    }
  }
  setJavaVM(vm);
  return JNI_VERSION_1_6;
}

void JNIUtilities::setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* JNIUtilities::getJavaVM() { return g_vm.load(); }

bool JNIUtilities::getJNIEnv(JNIEnv** env) {
  JavaVM* vm = g_vm.load();
  *env = nullptr;
  return vm != nullptr && vm->GetEnv(reinterpret_cast<void**>(env), JNI_VERSION_1_6) == JNI_OK;
}

bool JNIUtilities::getJNIEnv(JNIEnv** env, bool& attached) {
  attached = false;
  JavaVM* vm = g_vm.load();
  *env = nullptr;
  if (vm == nullptr) {
    return false;
  }
  const jint state = vm->GetEnv(reinterpret_cast<void**>(env), JNI_VERSION_1_6);
  if (state == JNI_OK) {
    return true;
  }
  if (state != JNI_EDETACHED) {
    return false;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr) != JNI_OK) {
    *env = nullptr;
    return false;
  }
  attached = true;
  return true;
}

void JNIUtilities::detachCurrentThread(bool attached) {
  JavaVM* vm = g_vm.load();
  if (attached && vm != nullptr) {
    vm->DetachCurrentThread();
  }
}

bool JNIUtilities::prepareJni(JNIEnv** env, jclass* clazz, jmethodID* method, const char* name,
                              const char* signature, bool& attached) {
  if (!getJNIEnv(env, attached)) {
    engine::log("prepareJni1");
    return false;
  }
  *clazz = g_utilitiesClass.load();
  if (*clazz == nullptr) {
    engine::log("prepareJni2");
    detachCurrentThread(attached);
    attached = false;
    return false;
  }
  if (*method == nullptr) {
    *method = (*env)->GetStaticMethodID(*clazz, name, signature);
    if (*method == nullptr) {
      clearException(*env);
      engine::log("prepareJni3  name: %s", name);
      detachCurrentThread(attached);
      attached = false;
      return false;
    }
  }
  return true;
}

bool JNIUtilities::jstringToString(JNIEnv* env, jstring string, std::string& out) {
  return javaStringToUtf8(env, string, out);
}

bool JNIUtilities::clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) {
    return false;
  }
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

int JNIUtilities::getVersionCode() {
  static std::atomic<jmethodID> cache{nullptr};
  JNIEnv* env = nullptr;
  bool attached = false;
  if (!getJNIEnv(&env, attached)) {
    return 0;
  }
  int version = 0;
  jclass clazz = nullptr;
  if (findByName(env, &clazz, cache, "getVersionCode", "()I")) {
    const jint result = env->CallStaticIntMethod(clazz, cache.load());
    if (!clearException(env)) {
      version = result;
    }
    env->DeleteLocalRef(clazz);
  }
  detachCurrentThread(attached);
  return version;
}

std::string JNIUtilities::getChannelId() {
  static std::atomic<jmethodID> cache{nullptr};
  std::string channel = "no Find ChannelId";
  JNIEnv* env = nullptr;
  bool attached = false;
  if (!getJNIEnv(&env, attached)) {
    return channel;
  }
  jclass clazz = nullptr;
  if (findByName(env, &clazz, cache, "getChannelId", "()Ljava/lang/String;")) {
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(clazz, cache.load()));
    std::string text;
    if (!clearException(env) && jstringToString(env, result, text)) {
      channel = text;
    }
    if (result != nullptr) {
      env->DeleteLocalRef(result);
    }
    env->DeleteLocalRef(clazz);
  }
  detachCurrentThread(attached);
  return channel;
}

jclass JNIUtilities::utilitiesClass() { return g_utilitiesClass.load(); }

void JNIUtilities::setUtilitiesClass(jclass globalReference) { g_utilitiesClass.store(globalReference); }

}  // namespace kob
