// The main of the benchmarks that run against the Java host's store: a VM
// with the store in a fresh folder (TMPDIR chooses the file system), the
// store's per-change disk flush off, and the log kept off the terminal.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "EmbeddedJvm.h"
#include "engine/base/Log.h"

namespace {
void discardLine(const char*) {}
}  // namespace

int main(int argc, char** argv) {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kobbench.XXXXXX";
  const char* folder = mkdtemp(pattern.data());
  if (folder == nullptr || kob::EmbeddedJvm::start(folder, false) == nullptr) {
    return 1;
  }
  engine::setLogSink(discardLine);  // the store's log lines would measure the terminal
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
