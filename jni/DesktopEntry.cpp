// The desktop runner's native entry: the Java host's DesktopRunner hands over
// its checked options as "name=value" texts, and this runs the SDL2 frame
// loop on the calling (Java main) thread until the window closes, the time is
// up or the input script ends.
#include <fcntl.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/InputScriptSource.h"
#include "engine/backend/sdl/SdlRunner.h"
#include "engine/base/EventLine.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Utf8.h"
#include "engine/demo/DemoScene.h"
#include "net/ServerSettings.h"
#include "rules/MoveSequence.h"
#include "shell/AppDelegate.h"
#include "shell/LaunchOptions.h"
#include "toolkit/ScriptTargets.h"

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

std::map<std::string, std::string> settingsOf(JNIEnv* env, jobjectArray settings) {
  std::map<std::string, std::string> read;
  const jsize count = settings != nullptr ? env->GetArrayLength(settings) : 0;
  for (jsize i = 0; i < count; ++i) {
    auto item = static_cast<jstring>(env->GetObjectArrayElement(settings, i));
    const std::string text = textOf(env, item);
    env->DeleteLocalRef(item);
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) read[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return read;
}

double decimal(const std::map<std::string, std::string>& settings, const char* name, double otherwise) {
  auto found = settings.find(name);
  if (found == settings.end() || found->second.empty()) return otherwise;
  return std::strtod(found->second.c_str(), nullptr);
}

std::string text(const std::map<std::string, std::string>& settings, const char* name) {
  auto found = settings.find(name);
  return found == settings.end() ? std::string() : found->second;
}

/// The game's log, the host's lines and the libraries' complaints (the
/// sound system's above all) go to a file instead of the terminal: standard
/// error itself is moved there, and only what the runner says to the person
/// at the terminal goes to the terminal. The terminal's descriptor, or -1
/// when the terminal keeps everything.
int moveStandardErrorTo(const std::string& logFile) {
  if (logFile.empty()) return -1;
  const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (log < 0) return -1;
  std::fflush(stderr);
  const int terminal = dup(STDERR_FILENO);
  if (terminal < 0 || dup2(log, STDERR_FILENO) < 0) {
    close(log);
    if (terminal >= 0) close(terminal);
    return -1;
  }
  close(log);
  return terminal;
}

void tellTerminal(int terminal, const std::string& message) {
  const std::string line = message + "\n";
  const int target = terminal >= 0 ? terminal : STDERR_FILENO;
  if (write(target, line.data(), line.size()) < 0) {
    // Nowhere left to say it.
  }
}

/// Points the game at the server the runner chose: "none" (no server: every
/// call fails at once and the game plays offline), "built-in" (the build's
/// address) or "HOST:PORT", which the runner has checked.
void useServer(const std::string& server) {
  if (server == "none") {
    kob::ServerSettings::setHost("");
    engine::log("the game plays offline: no game server");
    return;
  }
  const std::size_t colon = server.rfind(':');
  if (server != "built-in" && colon != std::string::npos && colon > 0) {
    const int port = std::atoi(server.c_str() + colon + 1);
    if (kob::ServerSettings::setPort(port)) kob::ServerSettings::setHost(server.substr(0, colon));
  }
  engine::log("the game server: %s:%d", kob::ServerSettings::host().c_str(), kob::ServerSettings::port());
}

}  // namespace

extern "C" JNIEXPORT jstring JNICALL Java_com_brightquill_host_DesktopRunner_gameKey(JNIEnv* env, jclass /*clazz*/) {
  return env->NewStringUTF(kob::ServerSettings::gameKey().c_str());
}

extern "C" JNIEXPORT jint JNICALL Java_com_brightquill_host_DesktopRunner_runNative(JNIEnv* env, jclass /*clazz*/,
                                                                                    jobjectArray settingTexts) {
  // The frame loop, touches and every screen callback run on this thread.
  engine::setMainThread();
  const std::map<std::string, std::string> settings = settingsOf(env, settingTexts);
  const int terminal = moveStandardErrorTo(text(settings, "log"));
  if (terminal >= 0) {
    tellTerminal(terminal, "DesktopRunner: the game's log is in " + text(settings, "log") + " (--verbose shows it here)");
  }

  useServer(text(settings, "server"));

  engine::SdlRunOptions options;
  options.width = static_cast<int>(decimal(settings, "width", 800));
  options.height = static_cast<int>(decimal(settings, "height", 480));
  options.seconds = decimal(settings, "seconds", 0.0);
  options.screenshotFolder = text(settings, "screenshots");
  std::istringstream times(text(settings, "shot-at"));
  for (std::string time; std::getline(times, time, ',');) {
    if (!time.empty()) options.screenshotTimes.push_back(std::strtod(time.c_str(), nullptr));
  }
  options.speed = decimal(settings, "speed", 1.0);
  if (!engine::parseRendererKind(text(settings, "renderer"), options.renderer)) {
    options.renderer = engine::RendererKind::Automatic;
  }
  options.tell = [terminal](const std::string& message) { tellTerminal(terminal, message); };

  if (text(settings, "events") == "1") {
    engine::EventLine::setSink([](const std::string& line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
    options.startedAtMillis = static_cast<long long>(decimal(settings, "started", 0.0));
  }
  const double seed = decimal(settings, "seed", -1.0);
  if (seed >= 0.0) MoveSequence::setLevelSeed(static_cast<long>(seed));
  const double level = decimal(settings, "level", -1.0);
  if (level >= 0.0) LaunchOptions::setStartLevel(static_cast<int>(level));

  std::unique_ptr<engine::InputScriptSource> input;
  const std::string inputPath = text(settings, "input");
  if (inputPath == "-") {
    input = engine::InputScriptSource::fromStream(std::cin);
  } else if (!inputPath.empty()) {
    std::string error;
    input = engine::InputScriptSource::fromFile(inputPath, error);
    if (!input) {
      tellTerminal(terminal, "DesktopRunner: " + error);
      return 2;
    }
  }
  if (input) {
    options.input = input.get();
    options.inputHooks.cellCentre = &ScriptTargets::cellCentre;
    options.inputHooks.buttonCentre = &ScriptTargets::buttonCentre;
    options.inputHooks.closeTopmost = &ScriptTargets::closeTopmost;
  }

  std::unique_ptr<engine::Application> application = createApplication();
  const int status = engine::runSdlApplication(*application, options);
  engine::EventLine::setSink(nullptr);
  return status;
}
