#include "EmbeddedJvm.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "persist/JavaText.h"
#include "persist/Jvm.h"

namespace kob {
namespace {

std::mutex g_startLock;

/// Calls a static void method taking one string; false (described) when it throws.
bool callStatic(JNIEnv* env, const char* className, const char* method, const std::string& argument) {
  jclass clazz = Jvm::findClass(env, className);
  if (clazz == nullptr) {
    return false;
  }
  jmethodID id = Jvm::findStaticMethod(env, clazz, method, "(Ljava/lang/String;)V");
  jstring text = id == nullptr ? nullptr : newJavaString(env, argument);
  if (text != nullptr) {
    env->CallStaticVoidMethod(clazz, id, text);
    env->DeleteLocalRef(text);
  }
  env->DeleteLocalRef(clazz);
  return !Jvm::clearException(env) && text != nullptr;
}

/// Runs `work` with an environment of the calling thread, attaching it for the while.
template <typename Work>
bool withEnv(Work work) {
  Jvm::ThreadScope thread;
  return thread.env() != nullptr && work(thread.env());
}

}  // namespace

JavaVM* EmbeddedJvm::start(const std::string& prefsFolder, bool flushToDisk) {
  std::lock_guard<std::mutex> lock(g_startLock);
  // The library's load hook stores the VM once it runs; a VM stored means
  // this process has started it already (a process cannot make a second).
  if (JavaVM* started = Jvm::get()) {
    return usePreferenceFolder(prefsFolder) ? started : nullptr;
  }
  std::vector<std::string> texts = {
      "-Djava.class.path=" KOB_HOST_JAR,
      "-Xrs",
      "-Xss1m",
      "-XX:+UseSerialGC",
      "-Dkob.prefs.dir=" + prefsFolder,
      std::string("-Dkob.prefs.flush=") + (flushToDisk ? "true" : "false"),
  };
  std::vector<JavaVMOption> options(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    options[i].optionString = const_cast<char*>(texts[i].c_str());
    options[i].extraInfo = nullptr;
  }
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_6;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "EmbeddedJvm: JNI_CreateJavaVM failed\n");
    return nullptr;
  }
  // Loading through Java runs the library's load hook, as on the phone.
  if (!callStatic(env, "com/brightquill/host/NativeLibrary", "load", KOB_LIBRARY_PATH)) {
    std::fprintf(stderr, "EmbeddedJvm: cannot load %s\n", KOB_LIBRARY_PATH);
    return nullptr;
  }
  if (Jvm::get() != vm) {
    std::fprintf(stderr, "EmbeddedJvm: the load hook of %s did not run in this process's copy\n",
                 KOB_LIBRARY_PATH);
    return nullptr;
  }
  return vm;
}

bool EmbeddedJvm::usePreferenceFolder(const std::string& folder) {
  return withEnv([&](JNIEnv* env) {
    return callStatic(env, "com/brightquill/host/PreferenceFile", "useFolder", folder);
  });
}

}  // namespace kob

namespace kob {

bool EmbeddedJvm::setFlushToDisk(bool flush) {
  return withEnv([&](JNIEnv* env) {
    jclass clazz = Jvm::findClass(env, "com/brightquill/host/PreferenceFile");
    jmethodID method = clazz == nullptr ? nullptr : Jvm::findStaticMethod(env, clazz, "setFlushToDisk", "(Z)V");
    if (method != nullptr) {
      env->CallStaticVoidMethod(clazz, method, flush ? JNI_TRUE : JNI_FALSE);
    }
    if (clazz != nullptr) {
      env->DeleteLocalRef(clazz);
    }
    return !Jvm::clearException(env) && method != nullptr;
  });
}

}  // namespace kob
