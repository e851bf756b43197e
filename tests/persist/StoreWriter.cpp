// A writer for the kill-during-write test: changes two signed records in a
// loop through the real store and reports each completed round on standard
// output, until it is killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "EmbeddedJvm.h"
#include "persist/sgpgz.h"

namespace {

bool report(const std::string& line) {
  const std::string text = line + "\n";
  return write(STDOUT_FILENO, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool ensureRecord(const std::string& key) {
  std::string value;
  if (!sgpgz::KobGetStringByDecipher(key, value)) {
    return false;
  }
  if (!value.empty()) {
    return true;
  }
  value = "start|0|" + key;
  return sgpgz::KobPutStringByEncrypt(key, value);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || kob::EmbeddedJvm::start(argv[1]) == nullptr) {
    std::fprintf(stderr, "usage: store_writer <preference folder>\n");
    return 2;
  }
  if (!ensureRecord("User") || !ensureRecord("Level7")) {
    return 1;
  }
  int round = 0;
  if (!sgpgz::GetIntByKey("User", 1, round) || !report("ready")) {
    return 1;
  }
  for (;;) {
    ++round;
    if (!sgpgz::AlterData("User", 1, round) || !sgpgz::AlterData("Level7", 1, round) ||
        !report(std::to_string(round))) {
      return 1;
    }
  }
}
