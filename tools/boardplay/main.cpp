// boardplay: plays the board rules in a terminal, one command a line, and
// replays a seeded game exactly (see --help).

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "Command.h"
#include "EmbeddedJvm.h"
#include "JsonPrinter.h"
#include "Options.h"
#include "Session.h"
#include "TextPrinter.h"
#include "engine/base/Log.h"

namespace {

void dropLogLine(const char*) {}

/// What the command line names must be what it is taken for: a folder given
/// as the script would read as no commands at all, and a file given as the
/// store could never hold one. False, with the reason in `error`, when not.
bool checkPaths(const boardplay::Options& options, std::string& error) {
  struct stat info {};
  if (!options.scriptPath.empty() && stat(options.scriptPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    error = "--script wants a file of commands, " + options.scriptPath + " is a folder";
    return false;
  }
  if (!options.storeFolder.empty() && stat(options.storeFolder.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
    error = "--store wants a folder, " + options.storeFolder + " is not one";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  boardplay::Options options;
  std::string error;
  if (!boardplay::parseOptions(argc, argv, options, error)) {
    std::cerr << "boardplay: " << error << '\n';
    return 2;
  }
  if (options.help) {
    std::cout << boardplay::usageText(argv[0]);
    return 0;
  }
  if (!checkPaths(options, error)) {
    std::cerr << "boardplay: " << error << '\n';
    return 2;
  }

  // The game logs for its developers; a player at the terminal sees the board.
  if (!options.verbose) engine::setLogSink(dropLogLine);

  std::ifstream script;
  if (!options.scriptPath.empty()) {
    script.open(options.scriptPath);
    if (!script) {
      std::cerr << "boardplay: cannot read " << options.scriptPath << '\n';
      return 2;
    }
  }
  std::istream& input = options.scriptPath.empty() ? std::cin : script;

  // The Java host keeps the preference file, as the app's activity does on
  // the phone; it has to run before the rules first read the profile.
  const bool persistent = !options.storeFolder.empty();
  if (persistent && kob::EmbeddedJvm::start(options.storeFolder) == nullptr) {
    std::cerr << "boardplay: cannot open the store in " << options.storeFolder << '\n';
    return 2;
  }
  // A keyboard shows what is typed; commands from a file or a pipe are echoed
  // so that a replay reads like a game.
  const bool fromKeyboard = options.scriptPath.empty() && isatty(STDIN_FILENO);
  const bool echo = !options.json && !fromKeyboard;
  const bool prompt = !options.json && fromKeyboard;

  std::unique_ptr<boardplay::PlayListener> printer;
  if (options.json) {
    printer = std::make_unique<boardplay::JsonPrinter>(std::cout);
  } else {
    printer = std::make_unique<boardplay::TextPrinter>(std::cout);
  }

  boardplay::Session session(*printer, persistent);
  session.start(options.level, options.seed);

  std::string line;
  while (true) {
    if (prompt) std::cout << "> " << std::flush;
    if (!std::getline(input, line)) break;
    const boardplay::Command command = boardplay::parseCommand(line);
    if (echo && command.kind != boardplay::Command::SKIP) std::cout << "> " << line << '\n';
    if (!session.run(command)) break;
  }
  // Quitting and the end of the input both leave the level as the map button does.
  session.finish();
  return session.saveFailed() ? 1 : 0;
}
