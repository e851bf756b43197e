// The layout files: sections present are checked against the entries the game
// reads; the sections and files not there yet are listed as still to come.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DataFolder.h"
#include "DataSet.h"
#include "Findings.h"

namespace {

using datacheck::PendingSections;
using datacheck::Report;
using datacheck::Severity;
using datacheck_test::allFindings;
using datacheck_test::DataSet;
using datacheck_test::hasKeyFinding;
using datacheck_test::TempFolder;

// Writes the set to a fresh folder and checks it there. The folder is deleted on return, so the
// tests work from the report alone.
Report checkSet(const DataSet& data) {
  TempFolder folder;
  data.writeTo(folder.path());
  Report report;
  datacheck::checkDataFolder(folder.path(), report);
  return report;
}

// Gives nullptr when the report lists nothing to come for the file. Callers keep the report in a
// local variable, because the pointer is meant to refer to an entry inside it.
const PendingSections* pendingOf(const Report& report, const std::string& file) {
  for (const PendingSections& pending : report.pending()) {
    if (pending.file == file) return &pending;
  }
  return nullptr;
}

TEST(LayoutTest, SectionsAndFilesNotThereYetAreStillToCome) {
  const Report report = checkSet(DataSet());
  EXPECT_FALSE(report.hasErrors()) << allFindings(report);

  const PendingSections* ui02 = pendingOf(report, "ui_02.ini");
  ASSERT_NE(ui02, nullptr);
  EXPECT_TRUE(ui02->filePresent);
  EXPECT_EQ(ui02->sections.size(), 20u) << "22 sections, of which 130 and 150 are present";
  // A section that is present must not be listed, even though its file still has others to come.
  EXPECT_EQ(std::count(ui02->sections.begin(), ui02->sections.end(), "150"), 0);
  EXPECT_EQ(ui02->sections.front(), "21");

  const PendingSections* uiWz = pendingOf(report, "ui_wz.ini");
  ASSERT_NE(uiWz, nullptr);
  EXPECT_FALSE(uiWz->filePresent);
  EXPECT_EQ(uiWz->sections.size(), 17u);

  const PendingSections* map01 = pendingOf(report, "map01.ini");
  ASSERT_NE(map01, nullptr);
  EXPECT_EQ(map01->sections, std::vector<std::string>{"map01"});
  // The total is the sum over the three files: 20 for ui_02.ini, 17 for ui_wz.ini and 1 for
  // map01.ini.
  EXPECT_EQ(report.pendingSectionCount(), 38u);
}

TEST(LayoutTest, AFileOfCommentsAloneHasAllItsSectionsToCome) {
  DataSet data;
  // The default set has no map01.ini, so this file comes from the raw bytes alone. It exists but
  // holds no section, which must count as still to come and not raise a warning.
  data.setRaw("map01.ini", "\xEF\xBB\xBF; the level map brings its section\r\n");
  const Report report = checkSet(data);
  EXPECT_EQ(report.warningCount(), 0u) << allFindings(report);
  const PendingSections* map01 = pendingOf(report, "map01.ini");
  ASSERT_NE(map01, nullptr);
  EXPECT_TRUE(map01->filePresent);
  EXPECT_EQ(map01->sections, std::vector<std::string>{"map01"});
}

TEST(LayoutTest, ACompleteFileHasNothingToCome) {
  DataSet data;
  // The section is complete with entries 0 to 50. The first call to file() creates the empty
  // document that the later calls fill.
  for (int i = 0; i < 51; ++i) {
    data.file("map01.ini").set("map01", "png_" + std::to_string(i), "m" + std::to_string(i));
    data.file("map01.ini").set("map01", "pos_" + std::to_string(i), "{400,240}");
  }
  const Report report = checkSet(data);
  EXPECT_FALSE(report.hasErrors()) << allFindings(report);
  EXPECT_EQ(pendingOf(report, "map01.ini"), nullptr);
}

// Each row damages one thing in ui_02.ini and names the severity, key and message part it must
// lead to. Section "130" has entries 0 to 2 and "150" has 0 to 6, so png_7 is the first one past
// the count, and {810,100} is 10 beyond the right edge. The unknown section has an empty key
// because that finding concerns the section itself.
TEST(LayoutTest, ReportsEachEntryFaultAtItsKey) {
  const struct {
    const char* what;
    std::function<void(datacheck_test::IniDocument&)> damage;
    Severity severity;
    const char* section;
    const char* key;
    const char* fragment;
  } cases[] = {
      {"entry missing", [](auto& f) { f.remove("150", "png_6").remove("150", "pos_6"); }, Severity::Error, "150",
       "pos_6", "entry 6 missing: the section has 7 entries"},
      {"image name with its suffix", [](auto& f) { f.set("130", "png_0", "bg.png"); }, Severity::Error, "130",
       "png_0", "reading \"bg.png.png\""},
      {"empty image name", [](auto& f) { f.set("130", "png_2", ""); }, Severity::Error, "130", "png_2",
       "empty image name"},
      {"position not a point", [](auto& f) { f.set("150", "pos_1", "12,40"); }, Severity::Error, "150", "pos_1",
       "not a point"},
      {"scale not a number", [](auto& f) { f.set("150", "scale_y_3", "big"); }, Severity::Error, "150",
       "scale_y_3", "not a number"},
      {"entry past the count", [](auto& f) { f.set("150", "png_7", "extra"); }, Severity::Warning, "150", "png_7",
       "entries 0..6"},
      {"zero scale", [](auto& f) { f.set("130", "scale_x_1", "0"); }, Severity::Warning, "130", "scale_x_1",
       "reads as scale 1.0"},
      {"off the design screen", [](auto& f) { f.set("130", "pos_2", "{810,100}"); }, Severity::Warning, "130",
       "pos_2", "outside the 800 x 480"},
      {"section the game does not read", [](auto& f) { f.set("999", "png_0", "x"); }, Severity::Warning, "999", "",
       "unknown section"},
  };
  for (const auto& c : cases) {
    // A fresh set for each row keeps one row's damage out of the next. The change must be made
    // before checkSet writes the files.
    DataSet data;
    c.damage(data.file("ui_02.ini"));
    const Report report = checkSet(data);
    EXPECT_TRUE(hasKeyFinding(report, c.severity, "ui_02.ini", c.section, c.key, c.fragment))
        << c.what << ": expected [" << c.section << "] " << c.key << " \"" << c.fragment << "\", got\n"
        << allFindings(report);
  }
}

// The rows sit on both sides of each limit. In section "100" of either file, y may run from -1110
// to 480 inclusive, so -1110 passes and -1111 warns, while x keeps the range 0 to 800. In other
// sections a y of -1 already warns.
TEST(LayoutTest, TheAccountPanelsScrolledContentMayLieBelowTheScreenAndNoOtherSection) {
  const struct {
    const char* file;
    const char* section;
    const char* position;
    bool warned;
  } cases[] = {
      {"ui_02.ini", "100", "{400,-740}", false},
      {"ui_02.ini", "100", "{400,-1110}", false},  // the end of the scroll
      {"ui_wz.ini", "100", "{80,-1110}", false},
      {"ui_02.ini", "100", "{400,480}", false},
      {"ui_02.ini", "100", "{400,-1111}", true},
      {"ui_wz.ini", "100", "{400,-1200}", true},
      {"ui_02.ini", "100", "{400,481}", true},
      {"ui_02.ini", "100", "{810,-300}", true},
      {"ui_wz.ini", "100", "{-1,-300}", true},
      {"ui_02.ini", "130", "{400,-1}", true},
      {"ui_wz.ini", "81", "{400,-300}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " [" + c.section + "] " + c.position);
    DataSet data;
    // Sets entry 0 alone, adding the file or section where the default set lacks it. Other
    // findings may follow from such a short section, so the test looks at this one warning and not
    // at the totals.
    data.file(c.file).set(c.section, "png_0", "p").set(c.section, "pos_0", c.position);
    const Report report = checkSet(data);
    EXPECT_EQ(hasKeyFinding(report, Severity::Warning, c.file, c.section, "pos_0", "lies outside"), c.warned)
        << allFindings(report);
  }
  // The warning for this section must also state its own range, not that of the plain screen.
  DataSet data;
  data.file("ui_02.ini").set("100", "pos_0", "{400,-1200}");
  EXPECT_TRUE(hasKeyFinding(checkSet(data), Severity::Warning, "ui_02.ini", "100", "pos_0",
                            "outside the scrolled content (x 0..800, y -1110..480)"));
}

// Entry 3 keeps its position and entry 4 its image, so neither counts as absent. Compare the
// "entry missing" row above, where both lines are removed.
TEST(LayoutTest, AnEntryMayGiveOnlyAnImageOrOnlyAPosition) {
  DataSet data;
  data.file("ui_02.ini").remove("150", "png_3").remove("150", "pos_4");
  const Report report = checkSet(data);
  EXPECT_EQ(report.errorCount(), 0u) << allFindings(report);
}

}  // namespace
