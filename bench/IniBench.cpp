// Reading a data file from memory: our reader against Debian's inih
// (INIReader), both building a map that can be queried by section and key,
// on the same megabyte of entries shaped like the game's data files.
#include <INIReader.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "data/KobIniFile.h"

namespace {

/// About 1 MB in the data files' format (byte order mark, CR LF): levels, the
/// store, language texts and many screen-layout sections.
std::string realisticData() {
  // Both readers have to get past a UTF-8 byte order mark and a comment line before they reach the
  // first section.
  std::string text = "\xEF\xBB\xBF; generated for the benchmark\r\n";
  for (int level = 3; level <= 27; ++level) {
    text += "[level" + std::to_string(level) + "]\r\n";
    text += "passScore=" + std::to_string(1000 + level * 750) + "\r\n";
    text += "passReward=" + std::to_string(20 + level * 5) + "\r\n";
    // For example, level 3 gets unit_5={188,55}: 5 * 37 + 3 = 188, and 5 * 11 = 55. The braces and
    // comma are part of the value, so each reader has to keep them as plain text.
    for (int unit = 0; unit < 21; ++unit) {
      text += "unit_" + std::to_string(unit) + "={" + std::to_string((unit * 37 + level) % 1000) + "," +
              std::to_string((unit * 11) % 100) + "}\r\n";
    }
    text += "init_num=3\r\ninit_0={11,4}\r\ninit_1={12,2}\r\ninit_2={21,1}\r\n";
  }
  for (int item = 0; item < 18; ++item) {
    text += "[item_" + std::to_string(item) + "]\r\nid=" + std::to_string(item + 1) + "\r\ncoin=" +
            std::to_string(100 * (item + 1)) + "\r\ngold=" + std::to_string(10 * item) + "\r\nui_id=store_" +
            std::to_string(item) + ".png\r\n";
  }
  for (const char* language : {"english", "chinese"}) {
    text += std::string("[") + language + "]\r\n";
    for (int line = 0; line <= 140; ++line) {
      text += "l_" + std::to_string(line) + "=The merge of three units gives one of the next level (" +
              std::to_string(line) + ")\r\n";
    }
  }
  const char* const kScreens[] = {"game_layer", "store_layer", "map_layer", "rank_layer", "task_layer"};
  // The size is tested only between sections, so the text ends with a whole section and runs a
  // little past 1,000,000 bytes. The page number goes on counting while the five screen names
  // repeat (game_layer_0, then game_layer_5), which keeps every section name unique. INIReader
  // joins the values of a repeated key, so duplicates could make the two maps differ.
  for (int page = 0; text.size() < 1000000; ++page) {
    text += std::string("[") + kScreens[page % 5] + "_" + std::to_string(page) + "]\r\n";
    text += "; elements of the screen\r\nnum=40\r\n";
    for (int i = 0; i < 40; ++i) {
      const std::string n = std::to_string(i);
      text += "png_" + n + "=ui/" + kScreens[page % 5] + "/button_" + n + ".png\r\n";
      text += "pos_" + n + "={" + std::to_string((i * 53 + page) % 800) + "," +
              std::to_string((i * 29 + page) % 480) + "}\r\n";
      text += "scale_x_" + n + "=0.5\r\nscale_y_" + n + "=0.75\r\n";
    }
  }
  return text;
}

const std::string& data() {
  // Built on the first call only. main() makes that call through readersAgree(), so generating the
  // text never falls into a timed loop.
  static const std::string s_data = realisticData();
  return s_data;
}

void BM_IniParse_kob(benchmark::State& state) {
  const std::string& bytes = data();
  for (auto _ : state) {
    // Creating and releasing the reader stay inside the timed loop, to match INIReader below,
    // whose constructor and destructor also run in every pass.
    auto* file = new kob::KobIniFile();
    const bool parsed = file->initWithCString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    benchmark::DoNotOptimize(parsed);
    file->release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_IniParse_inih(benchmark::State& state) {
  const std::string& bytes = data();
  for (auto _ : state) {
    // INIReader parses in its constructor; ParseError() only reports the outcome, 0 meaning
    // success.
    INIReader reader(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(reader.ParseError());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

/// Both readers must have read the same thing, or the race is not fair.
bool readersAgree() {
  const std::string& bytes = data();
  auto* file = new kob::KobIniFile();
  const bool parsed = file->initWithCString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  INIReader reader(bytes.data(), bytes.size());
  bool agree = parsed && reader.ParseError() == 0;
  for (const auto& section : file->sections()) {
    for (const auto& pair : section.second) {
      // The default "?" stands for a missing key. No generated value is "?", so a key that
      // INIReader lacks counts as a difference. After the first mismatch the && skips the
      // remaining lookups.
      agree = agree && reader.Get(section.first, pair.first, "?") == pair.second;
    }
  }
  // Released only after the loop, which walks the sections through this object.
  file->release();
  return agree;
}

}  // namespace

BENCHMARK(BM_IniParse_kob)->Name("BM_IniParse/kob")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniParse_inih)->Name("BM_IniParse/inih")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // The check comes before any benchmark is run, so readers that disagree give exit code 1 and no
  // timings at all.
  if (!readersAgree()) {
    std::fprintf(stderr, "ini_bench: the two readers read the data differently\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
