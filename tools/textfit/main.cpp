// textfit: builds the game's screens headless in both languages, measures
// every language text they show with the real fonts and sizes through
// SDL_ttf, and fails naming each text that does not fit.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Screens.h"
#include "TextCheck.h"
#include "TtfMeasure.h"
#include "data/GameInfo.h"
#include "engine/Director.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadReleaseQueue.h"
#include "net/ServerCall.h"
#include "shell/LogoLayer.h"
#include "shell/SceneMakers.h"

namespace {

void quiet(const char* /*line*/) {}

}  // namespace

int main(int argc, char** argv) {
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--verbose") == 0) {
      verbose = true;
    } else {
      std::fprintf(stderr,
                   "usage: textfit [--verbose]\n"
                   "Measures every language text of the built screens in both languages; exit 1 when one\n"
                   "does not fit. --verbose keeps the game's log.\n");
      return 2;
    }
  }
  if (!verbose) engine::setLogSink(quiet);
  // The measuring backend outlives the runner, which releases the pictures
  // made while it was installed through it.
  textfit::TtfMeasure measure;
  engine::HeadlessRunner runner;
  if (!measure.ready()) {
    std::fprintf(stderr, "textfit: %s\n", measure.error().c_str());
    return 1;
  }
  // Labels take their sizes from the real fonts, so that what is placed
  // after a text is placed as on a device.
  engine::Director::sharedDirector()->setBackend(&measure);
  installSceneMakers();
  loadInterfaceSheets();

  std::vector<textfit::Finding> findings;
  int texts = 0;
  for (const auto& [language, name] : {std::pair<int, const char*>{0, "English"}, {1, "Chinese"}}) {
    GameInfo::shareGameInfo()->setLanguage(language);
    textfit::checkScreens(measure, name, findings, texts);
  }
  GameInfo::shareGameInfo()->setLanguage(0);
  // The store asked the server for its prices: those calls end first.
  waitForServerCalls(30.0);
  engine::Director::sharedDirector()->purgeScenes();
  engine::drainMainThreadReleases();
  engine::setLogSink(nullptr);

  for (const textfit::Finding& finding : findings) {
    std::printf("textfit: %s (%s) on %s overflows %s by %.0f px\n", finding.key.c_str(), finding.language.c_str(),
                finding.screen.c_str(), finding.where.c_str(), finding.overflow);
  }
  std::printf("textfit: %d texts measured, %zu do not fit\n", texts, findings.size());
  return findings.empty() ? 0 : 1;
}
