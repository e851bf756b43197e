// The command: its output, the quiet option and the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "DataSet.h"
#include "Run.h"

namespace {

using datacheck_test::DataSet;
using datacheck_test::TempFolder;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Passes the temporary folder as the default one, so a run without a folder argument checks the
// given set. Both streams are captured as text before the folder is deleted.
Outcome run(const DataSet& data, std::vector<std::string> arguments) {
  TempFolder folder;
  data.writeTo(folder.path());
  std::ostringstream out;
  std::ostringstream err;
  const int status = datacheck::runDatacheck(arguments, folder.path(), out, err);
  return {status, out.str(), err.str()};
}

TEST(RunTest, ExitStatusIsOneOnlyWhenThereIsAnError) {
  DataSet clean;
  const Outcome good = run(clean, {});
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_NE(good.out.find("ui_wz.ini: still to come: (file not present yet) [21] [22]"), std::string::npos)
      << good.out;
  // The six files are those of the default set. Layout sections still to come are counted apart
  // from errors and warnings, and leave the status at 0.
  EXPECT_NE(good.out.find("6 files checked, 0 errors, 0 warnings, 38 layout sections still to come"),
            std::string::npos)
      << good.out;

  DataSet warned;
  // An unknown key is a warning, which is printed but does not change the exit status.
  warned.file("store.ini").set("2", "colour", "red");
  const Outcome warning = run(warned, {});
  EXPECT_EQ(warning.status, 0) << warning.out;
  EXPECT_NE(warning.out.find("store.ini: [2] colour: warning: unknown key"), std::string::npos) << warning.out;

  DataSet broken;
  broken.file("store.ini").set("2", "gold", "-1");
  const Outcome error = run(broken, {});
  EXPECT_EQ(error.status, 1) << error.out;
  EXPECT_NE(error.out.find("store.ini: [2] gold: error: -1 is below 0"), std::string::npos) << error.out;
}

// The warning is hidden but still counted in the summary. The searches include the colon, because
// the summary itself contains "warnings" and "still to come" without one.
TEST(RunTest, QuietPrintsOnlyErrorsAndTheSummary) {
  DataSet data;
  data.file("store.ini").set("2", "colour", "red").set("3", "gold", "-1");
  const Outcome quiet = run(data, {"--quiet"});
  EXPECT_EQ(quiet.status, 1);
  EXPECT_EQ(quiet.out.find("warning:"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("still to come:"), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("store.ini: [3] gold: error"), std::string::npos) << quiet.out;
  EXPECT_NE(quiet.out.find("1 errors, 1 warnings"), std::string::npos) << quiet.out;
}

// Status 2 sets a wrong call apart from status 1, which stands for errors found. An unknown option
// and a second folder both count as wrong calls.
TEST(RunTest, BadCommandLineIsRefused) {
  EXPECT_EQ(run(DataSet(), {"--fast"}).status, 2);
  EXPECT_EQ(run(DataSet(), {"a", "b"}).status, 2);
}

// The default folder is /tmp here, so the message naming the other path shows that the argument
// was used. A folder that does not exist is reported on the output stream with status 1.
TEST(RunTest, FolderArgumentOverridesTheDefault) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(datacheck::runDatacheck({"/nonexistent/datacheck"}, "/tmp", out, err), 1);
  EXPECT_NE(out.str().find("/nonexistent/datacheck: error: no such folder"), std::string::npos) << out.str();
}

}  // namespace
