/*
 * Finds the host's Java utility class and calls its static methods from whatever thread asks.
 * onLoad has to run first: it stores the VM that the environment lookups go through, and the class
 * that prepareJni hands out. A call then gets an environment, attaching the thread if needed,
 * resolves class and method, and detaches only what it attached. getVersionCode and getChannelId
 * share that path except for the class, which they look up by name each time.
 */
#include "persist/JNIUtilities.h"

#include <atomic>

#include "engine/base/Log.h"
#include "persist/GlobalClassRef.h"
#include "persist/JavaText.h"
#include "persist/Jvm.h"

namespace kob {
namespace {

const char* const kUtilitiesClassName = "com/brightquill/jni/JNIUtilities";
// Version and channel look the class up afresh on every call, by this name.
const char* const kUtilitiesDottedName = "com.brightquill.jni.JNIUtilities";

// Filled by onLoad and still null when the class was not found; prepareJni then fails with its
// second message.
GlobalClassRef g_utilitiesClass;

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
  *clazz = Jvm::findClass(env, slashName(kUtilitiesDottedName).c_str());
  if (*clazz == nullptr) {
    return false;
  }
  // On success the caller owns the local class reference and must delete it. On failure it is
  // deleted here, so a caller that gets false has nothing to release.
  if (Jvm::cachedStaticMethod(env, *clazz, cache, name, signature) == nullptr) {
    env->DeleteLocalRef(*clazz);
    return false;
  }
  return true;
}

}  // namespace

jint JNIUtilities::onLoad(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    return JNI_ERR;
  }
  jclass local = Jvm::findClass(env, kUtilitiesClassName);
  // A missing class does not fail the load, but a class that was found and cannot be kept does.
  // The local reference goes either way, since the global one replaces it.
  if (local != nullptr) {
    const bool kept = g_utilitiesClass.keep(env, local);
    env->DeleteLocalRef(local);
    if (!kept) {
      return JNI_ERR;
    }
  }
  Jvm::set(vm);
  return JNI_VERSION_1_6;
}

JavaVM* JNIUtilities::getJavaVM() { return Jvm::get(); }

bool JNIUtilities::getJNIEnv(JNIEnv** env) { return Jvm::environment(env, false) == Jvm::EnvState::Ready; }

bool JNIUtilities::getJNIEnv(JNIEnv** env, bool& attached) {
  const Jvm::EnvState state = Jvm::environment(env, true);
  // True only when this very call attached the thread. A thread that was attached before reports
  // false and stays attached, as its owner may still be using the environment.
  attached = state == Jvm::EnvState::Attached;
  return state == Jvm::EnvState::Ready || attached;
}

void JNIUtilities::detachCurrentThread(bool attached) {
  if (attached) {
    Jvm::detachCurrentThread();
  }
}

bool JNIUtilities::prepareJni(JNIEnv** env, jclass* clazz, jmethodID* method, const char* name,
                              const char* signature, bool& attached) {
  // Nothing to detach here: when getJNIEnv returns false, attached is false as well.
  if (!getJNIEnv(env, attached)) {
    engine::log("prepareJni1");
    return false;
  }
  *clazz = g_utilitiesClass.get();
  if (*clazz == nullptr) {
    engine::log("prepareJni2");
    detachCurrentThread(attached);
    // Cleared after the detach because callers pass the flag to detachCurrentThread again, as the
    // HostCall destructor does; left true, it would detach twice.
    attached = false;
    return false;
  }
  // A method id already in the caller's cache skips the lookup, so name and signature are then not
  // looked at. One cache must serve one method only.
  if (*method == nullptr) {
    *method = Jvm::findStaticMethod(*env, *clazz, name, signature);
    if (*method == nullptr) {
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

bool JNIUtilities::clearException(JNIEnv* env) { return Jvm::clearException(env); }

int JNIUtilities::getVersionCode() {
  // The id outlives the call while the class reference does not: the class is looked up and
  // released each time.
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
    // The result of a Java method that threw means nothing, so it is taken only once no exception
    // was pending.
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
    // The exception is cleared first, before any further JNI call. A null string makes the
    // conversion return false, and the fallback text stays.
    if (!clearException(env) && jstringToString(env, result, text)) {
      channel = text;
    }
    if (result != nullptr) {
      env->DeleteLocalRef(result);
    }
    // Local references are deleted before the detach, while env is still valid. On a thread that
    // stays attached they could otherwise pile up.
    env->DeleteLocalRef(clazz);
  }
  detachCurrentThread(attached);
  return channel;
}

jclass JNIUtilities::utilitiesClass() { return g_utilitiesClass.get(); }

void JNIUtilities::setUtilitiesClass(jclass globalReference) { g_utilitiesClass.exchange(globalReference); }

}  // namespace kob
