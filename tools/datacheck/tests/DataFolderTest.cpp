// The whole folder: a complete good data set passes, and each fault put into
// it is reported with its file, section and key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataFolder.h"
#include "DataSet.h"
#include "Findings.h"

namespace {

using datacheck::Report;
using datacheck::Severity;
using datacheck_test::allFindings;
using datacheck_test::DataSet;
using datacheck_test::hasKeyFinding;
using datacheck_test::hasLineFinding;
using datacheck_test::TempFolder;

// Writes the set to a folder of its own and runs the full check on it. The report keeps its own
// copies of file names and messages, so it can be returned after the folder object is gone.
Report checkSet(const DataSet& data) {
  TempFolder folder;
  data.writeTo(folder.path());
  Report report;
  datacheck::checkDataFolder(folder.path(), report);
  return report;
}

// One change to a good data set and the finding it must lead to. A null section stands for a
// finding about the file as a whole; an empty key stands for one about a section without a single
// key to blame.
struct ContentCase {
  const char* what;
  // Receives the set before it is written to disk, so it can alter a value, remove a key, section
  // or file, or put in raw bytes.
  std::function<void(DataSet&)> damage;
  Severity severity;
  const char* file;
  const char* section;
  const char* key;
  const char* fragment;
};

const Severity E = Severity::Error;
const Severity W = Severity::Warning;

// The other tests lean on this one: as the untouched set gives no error and no warning, what a
// damaged set reports comes from its damage. Sections still to come are not findings and are not
// tested here.
TEST(DataFolderTest, GoodDataSetPasses) {
  const Report report = checkSet(DataSet());
  EXPECT_EQ(report.errorCount(), 0u) << allFindings(report);
  EXPECT_EQ(report.warningCount(), 0u) << allFindings(report);
}

// Many cases pick the edge of a range, such as level27, store item 17 or variant 35, so a loop
// that stops one short is noticed.
TEST(DataFolderTest, ReportsEachContentFaultAtItsSectionAndKey) {
  // Some expected numbers depend on the rest of the good set. Raising unit_0 to 520 gives 1010
  // because the other shares of the level add up to 490. Setting init_0 to {11,25} gives 26
  // because the remaining entry adds one unit. With init_num raised to 3 the level still holds
  // only init_0 and init_1, so init_2 is missing. Key 2_U31 is unread in section 1, where type 2
  // has 30 variants, though section 2 reads 35. An an2 of 10 fails because it equals an1, and the
  // thresholds must rise.
  const ContentCase cases[] = {
      {"a game file missing", [](DataSet& d) { d.removeFile("task.ini"); }, E, "task.ini", nullptr, nullptr,
       "missing: the game reads it"},
      // level.ini
      {"a story level missing", [](DataSet& d) { d.file("level.ini").removeSection("level27"); }, E, "level.ini",
       "level27", "", "section missing"},
      {"pass score zero", [](DataSet& d) { d.file("level.ini").set("level3", "passScore", "0"); }, E, "level.ini",
       "level3", "passScore", "below 1"},
      {"number with trailing text", [](DataSet& d) { d.file("level.ini").set("level4", "passReward", "12abc"); }, E,
       "level.ini", "level4", "passReward", "not a whole number"},
      {"unit odds with a space", [](DataSet& d) { d.file("level.ini").set("level5", "unit_4", "{10, 0}"); }, E,
       "level.ini", "level5", "unit_4", "not {a,b}"},
      {"unit odds missing", [](DataSet& d) { d.file("level.ini").remove("level5", "unit_20"); }, E, "level.ini",
       "level5", "unit_20", "missing"},
      {"shares above 1000", [](DataSet& d) { d.file("level.ini").set("level6", "unit_0", "{520,100}"); }, E,
       "level.ini", "level6", "", "add up to 1010"},
      {"negative share", [](DataSet& d) { d.file("level.ini").set("level6", "unit_3", "{-5,0}"); }, E, "level.ini",
       "level6", "unit_3", "negative"},
      {"repeat odds above 1000", [](DataSet& d) { d.file("level.ini").set("level7", "unit_2", "{10,1001}"); }, E,
       "level.ini", "level7", "unit_2", "repeat odds 1001"},
      {"start unit not on a board", [](DataSet& d) { d.file("level.ini").set("level8", "init_0", "{51,1}"); }, E,
       "level.ini", "level8", "init_0", "not a board unit"},
      {"start entry missing", [](DataSet& d) { d.file("level.ini").set("level9", "init_num", "3"); }, E, "level.ini",
       "level9", "init_2", "missing"},
      {"start count zero", [](DataSet& d) { d.file("level.ini").set("level9", "init_1", "{41,0}"); }, E, "level.ini",
       "level9", "init_1", "count 0"},
      {"start units crowd the board", [](DataSet& d) { d.file("level.ini").set("level10", "init_0", "{11,25}"); },
       E, "level.ini", "level10", "", "fill 26 of the 35 free cells"},
      {"entry past init_num", [](DataSet& d) { d.file("level.ini").set("level11", "init_2", "{12,1}"); }, W,
       "level.ini", "level11", "init_2", "unknown key"},
      {"endless level in the file", [](DataSet& d) { d.file("level.ini").set("level2", "passScore", "5"); }, W,
       "level.ini", "level2", "", "built into the game"},
      {"tutorial checked like a level", [](DataSet& d) { d.file("level.ini").set("level0", "passScore", "1"); }, E,
       "level.ini", "level0", "unit_0", "missing"},
      {"level past the last", [](DataSet& d) { d.file("level.ini").set("level28", "passScore", "1"); }, W,
       "level.ini", "level28", "", "unknown section"},
      // store.ini
      {"picture not a png", [](DataSet& d) { d.file("store.ini").set("4", "ui_id", "item.jpg"); }, E, "store.ini",
       "4", "ui_id", "ending in \".png\""},
      {"negative price", [](DataSet& d) { d.file("store.ini").set("17", "coin", "-5"); }, E, "store.ini", "17",
       "coin", "below 0"},
      {"store item missing", [](DataSet& d) { d.file("store.ini").removeSection("0"); }, E, "store.ini", "0", "",
       "section missing"},
      // achievement.ini
      {"thresholds not rising", [](DataSet& d) { d.file("achievement.ini").set("19", "an2", "10"); }, E,
       "achievement.ini", "19", "an2", "must be above an1 (10)"},
      {"threshold zero", [](DataSet& d) { d.file("achievement.ini").set("22", "an1", "0"); }, E, "achievement.ini",
       "22", "an1", "below 1"},
      {"achievement unit missing", [](DataSet& d) { d.file("achievement.ini").removeSection("25"); }, E,
       "achievement.ini", "25", "", "section missing"},
      // task.ini
      {"story variant missing", [](DataSet& d) { d.file("task.ini").remove("1", "2_U30"); }, E, "task.ini", "1",
       "2_U30", "missing"},
      {"endless variant missing", [](DataSet& d) { d.file("task.ini").remove("2", "2_N35"); }, E, "task.ini", "2",
       "2_N35", "missing"},
      {"variant no draw reads", [](DataSet& d) { d.file("task.ini").set("1", "2_U31", "12"); }, W, "task.ini", "1",
       "2_U31", "no draw reads"},
      {"task unit outside the catalogue", [](DataSet& d) { d.file("task.ini").set("1", "1_U1", "97"); }, E,
       "task.ini", "1", "1_U1", "not a unit of the catalogue"},
      {"task goal zero", [](DataSet& d) { d.file("task.ini").set("2", "3_N18", "0"); }, E, "task.ini", "2", "3_N18",
       "below 1"},
      // language.ini
      {"arguments differ between languages",
       [](DataSet& d) { d.file("language.ini").set("chinese", "l_5", "%s \xE7\xAC\xAC%d"); }, E, "language.ini",
       "chinese", "l_5", "format arguments %s %d differ from [english] %d %s"},
      {"argument dropped in one language",
       [](DataSet& d) { d.file("language.ini").set("english", "l_77", "%d left"); }, E, "language.ini", "chinese",
       "l_77", "none differ from [english] %d"},
      {"empty text", [](DataSet& d) { d.file("language.ini").set("english", "l_140", ""); }, E, "language.ini",
       "english", "l_140", "empty"},
      {"store text missing", [](DataSet& d) { d.file("language.ini").remove("chinese", "l_pi17"); }, E,
       "language.ini", "chinese", "l_pi17", "missing"},
      {"achievement title missing", [](DataSet& d) { d.file("language.ini").remove("english", "l_at22"); }, E,
       "language.ini", "english", "l_at22", "missing"},
      {"stray percent", [](DataSet& d) { d.file("language.ini").set("english", "l_9", "100%"); }, W,
       "language.ini", "english", "l_9", "starts no conversion"},
      {"text the game never reads", [](DataSet& d) { d.file("language.ini").set("english", "l_141", "x"); }, W,
       "language.ini", "english", "l_141", "unknown key"},
      // other files
      {"a file the game does not read", [](DataSet& d) { d.setRaw("extra.ini", "\xEF\xBB\xBF[a]\r\n"); }, W,
       "extra.ini", nullptr, nullptr, "not a file the game reads"},
  };
  for (const ContentCase& c : cases) {
    // Each case starts from a fresh good set, so damages do not pile up.
    DataSet data;
    c.damage(data);
    const Report report = checkSet(data);
    const bool found = c.section ? hasKeyFinding(report, c.severity, c.file, c.section, c.key, c.fragment)
                                 : hasLineFinding(report, c.severity, c.file, 0, c.fragment);
    // A failed expectation does not stop the loop, so one run shows all failing cases. The text
    // lists what was reported instead; "-" stands for no section or key.
    EXPECT_TRUE(found) << c.what << ": expected " << c.file << " [" << (c.section ? c.section : "-") << "] "
                       << (c.key ? c.key : "-") << " \"" << c.fragment << "\", got\n"
                       << allFindings(report);
    // A warning case must leave the error count at 0, because a single error would change the exit
    // status from 0 to 1. Error cases have no such limit, as one change can cause many: level0
    // with only passScore lacks passReward, 21 unit keys and init_num, 23 errors in all.
    if (c.severity == W) {
      EXPECT_EQ(report.errorCount(), 0u) << c.what << "\n" << allFindings(report);
    }
  }
}

// One misplaced space has to show up in three findings: the required key is missing, the key with
// the space is unknown, and the line itself breaks the byte format.
TEST(DataFolderTest, ContentIsCheckedAsTheGameReadsIt) {
  // "coin =5" stores the key "coin " in the game: both the line and the lost key are reported.
  DataSet data;
  // The key is removed first. If "coin" stayed beside "coin ", the required value would be found
  // and nothing would be missing.
  data.file("store.ini").remove("3", "coin").set("3", "coin ", "5");
  const Report report = checkSet(data);
  EXPECT_TRUE(hasKeyFinding(report, E, "store.ini", "3", "coin", "missing")) << allFindings(report);
  EXPECT_TRUE(hasKeyFinding(report, W, "store.ini", "3", "coin ", "unknown key")) << allFindings(report);
  bool lineReported = false;
  for (const auto& finding : report.findings()) {
    // A line above 0 marks a finding of the byte format. The exact number is left open, since it
    // depends on how DataSet lays out the file; the test only needs such a finding somewhere in
    // the list.
    lineReported |= finding.file == "store.ini" && finding.line > 0 &&
                    finding.message.find("space before '='") != std::string::npos;
  }
  EXPECT_TRUE(lineReported) << allFindings(report);
}

// A file the reader refuses must not reach the content checks, which would bury the real cause
// under a "missing" error for each section.
TEST(DataFolderTest, RejectedFileIsReportedOnceAndNotReadFurther) {
  DataSet data;
  std::string bytes = data.file("achievement.ini").bytes();
  // Dropping three bytes removes the whole mark and leaves the rest of the file as it was, so the
  // mark is the only fault.
  data.setRaw("achievement.ini", bytes.substr(3));  // without the byte order mark
  const Report report = checkSet(data);
  EXPECT_TRUE(hasLineFinding(report, E, "achievement.ini", 1, "byte order mark")) << allFindings(report);
  EXPECT_TRUE(hasLineFinding(report, E, "achievement.ini", 0, "rejected by the game's reader")) << allFindings(report);
  EXPECT_EQ(report.errorCount(), 2u) << allFindings(report);
}

// Asks only that some error is recorded, which is enough for exit status 1; the wording and number
// of errors are left open.
TEST(DataFolderTest, MissingFolderIsAnError) {
  Report report;
  datacheck::checkDataFolder("/nonexistent/datacheck/folder", report);
  EXPECT_TRUE(report.hasErrors());
}

}  // namespace
