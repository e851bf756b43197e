// The desktop runner's native entry: the Java host's DesktopRunner hands over
// the window size and the run options, and this runs the SDL2 frame loop on
// the calling (Java main) thread until the window closes.
#include <jni.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/MainThread.h"
#include "engine/base/Utf8.h"
#include "engine/demo/DemoScene.h"
#include "shell/AppDelegate.h"

namespace {

/// The application the desktop runs: the game's own application delegate, or
/// the engine demo when KOB_ENGINE_DEMO is set (for checking the engine alone).
std::unique_ptr<engine::Application> createApplication() {
  const char* demo = std::getenv("KOB_ENGINE_DEMO");
  if (demo != nullptr && *demo != '\0') return std::make_unique<engine::DemoApplication>();
  return std::make_unique<AppDelegate>();
}

/// A Java string as UTF-8: the VM hands out modified UTF-8, in which a path
/// with a character past the basic plane would name another file.
std::string textOf(JNIEnv* env, jstring text) {
  if (text == nullptr) return std::string();
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) return std::string();
  std::string copy = engine::modifiedUtf8ToUtf8(chars, static_cast<std::size_t>(env->GetStringUTFLength(text)));
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_brightquill_host_DesktopRunner_runNative(
    JNIEnv* env, jclass /*clazz*/, jint width, jint height, jdouble seconds, jstring screenshotFolder,
    jdoubleArray screenshotTimes) {
  // The frame loop, touches and every screen callback run on this thread.
  engine::setMainThread();
  engine::SdlRunOptions options;
  options.width = width > 0 ? width : 800;
  options.height = height > 0 ? height : 480;
  options.seconds = seconds > 0 ? seconds : 0.0;
  options.screenshotFolder = textOf(env, screenshotFolder);
  if (screenshotTimes != nullptr) {
    const jsize count = env->GetArrayLength(screenshotTimes);
    std::vector<jdouble> times(static_cast<std::size_t>(count));
    if (count > 0) env->GetDoubleArrayRegion(screenshotTimes, 0, count, times.data());
    options.screenshotTimes.assign(times.begin(), times.end());
  }
  std::unique_ptr<engine::Application> application = createApplication();
  return engine::runSdlApplication(*application, options);
}
