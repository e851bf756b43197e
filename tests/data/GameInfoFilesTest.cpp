// GameInfo reading the game's data files: levels, layouts, texts, store items
// and achievements, each from a small file written for the test.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/GameInfo.h"
#include "data/GameInfoTestAccess.h"
#include "data/TempResources.h"

namespace {

/// An INI file in the reader's byte format from lines joined by CR LF.
std::string iniText(std::initializer_list<const char*> lines) {
  // Begins with the three bytes of the UTF-8 byte order mark; every line, the last included, then
  // ends in CR LF.
  std::string text = "\xEF\xBB\xBF";
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// The first number of each unit is added to a running total, so unitOdds never falls from one
// index to the next: 500, then 500 + 300 = 800, then 800 + 40 = 840. The second number is stored
// as it stands.
TEST(GameInfoFilesTest, StoryLevelKeepsRunningSumsOfTheShares) {
  TempResources resources;
  resources.write("level.ini", iniText({"[level5]", "passScore=3000", "passReward=200", "unit_0={500,100}",
                                        "unit_1={300,0}", "unit_16={40.9,7}", "init_num=2", "init_0={11,4}",
                                        "init_1={41,1}"}));
  GameInfo* info = GameInfo::shareGameInfo();
  info->setLevelInformation(5);
  const LevelInfo& level = info->getLevelInformation();

  EXPECT_EQ(level.passScore, 3000);
  EXPECT_EQ(level.passReward, 200);
  EXPECT_EQ(level.unitOdds[0], 500);
  EXPECT_EQ(level.unitRepeatOdds[0], 100);
  // Units 2 to 15 have no key and add nothing, so they repeat the total reached at unit 1.
  for (int i = 1; i < 16; ++i) EXPECT_EQ(level.unitOdds[i], 800) << "index " << i;
  EXPECT_EQ(level.unitOdds[16], 840) << "coordinates are truncated";
  EXPECT_EQ(level.unitRepeatOdds[16], 7);
  EXPECT_EQ(level.unitOdds[20], 840);
  ASSERT_EQ(level.initUnits.size(), 2u);
  EXPECT_EQ(level.initUnits[0], MapPoint(11, 4));
  EXPECT_EQ(level.initUnits[1], MapPoint(41, 1));
}

TEST(GameInfoFilesTest, MissingOrDamagedLevelDataReadsAsEmptyOrBounded) {
  TempResources resources;
  resources.write("level.ini", iniText({"[level6]", "passScore=10", "[level7]", "init_num=1000000000",
                                        "unit_0={1e30,-1e30}"}));
  GameInfo* info = GameInfo::shareGameInfo();

  // GameInfo is one shared object, so each load must replace all that an earlier one left, even
  // when the section does not exist.
  info->setLevelInformation(9);  // no such section
  EXPECT_EQ(info->getLevelInformation().passScore, 0);
  EXPECT_TRUE(info->getLevelInformation().initUnits.empty());
  EXPECT_EQ(info->getLevelInformation().unitOdds[20], 0);

  info->setLevelInformation(6);  // no init_num: no start units
  EXPECT_EQ(info->getLevelInformation().passScore, 10);
  EXPECT_TRUE(info->getLevelInformation().initUnits.empty());

  info->setLevelInformation(7);  // absurd numbers are held in range, not trusted
  // The file asks for a billion start units; the list has to stay within 100 whatever init_num
  // says.
  EXPECT_LE(info->getLevelInformation().initUnits.size(), 100u);
  // Converting 1e30 straight to int is undefined in C++, so values out of range must end at the
  // nearest limit.
  EXPECT_EQ(info->getLevelInformation().unitOdds[0], INT_MAX);
  EXPECT_EQ(info->getLevelInformation().unitRepeatOdds[0], INT_MIN);
}

TEST(GameInfoFilesTest, EndlessLevelIgnoresTheLevelFile) {
  TempResources resources;
  resources.write("level.ini", iniText({"[level2]", "passScore=5", "init_num=0"}));
  GameInfo* info = GameInfo::shareGameInfo();
  // The file written above holds passScore=5 and init_num=0, so neither value expected below can
  // come from it.
  info->setLevelInformation(GameInfo::kEndlessLevel);
  EXPECT_EQ(info->getLevelInformation().passScore, 999999999);
  EXPECT_EQ(info->getLevelInformation().initUnits.size(), 4u);
}

TEST(GameInfoFilesTest, LayoutEntriesReadImagePositionAndScaleWithDefaults) {
  TempResources resources;
  resources.write("layout.ini", iniText({"[7]", "png_0=button", "pos_0={12.5,40}", "scale_x_0=0",
                                         "scale_y_0=0.5", "scale_x_1=-2", "pos_1=12,40"}));
  // Asks for three entries although the section has keys for only two, so that the last one is
  // made of defaults alone.
  IniConf entries[3];
  GameInfo::readDataFromIniFile(entries, "layout.ini", "7", 3);

  // The file gives the name without its extension and the reader appends \".png\", which is why a
  // missing name reads as \".png\" alone.
  EXPECT_EQ(entries[0].image, "button.png");
  EXPECT_EQ(entries[0].pos, engine::Point(12.5f, 40.0f));
  EXPECT_FLOAT_EQ(entries[0].scaleX, 1.0f) << "a zero scale reads as 1";
  EXPECT_FLOAT_EQ(entries[0].scaleY, 0.5f);
  EXPECT_EQ(entries[1].image, ".png") << "a missing image";
  EXPECT_EQ(entries[1].pos, engine::Point()) << "a point without braces";
  EXPECT_FLOAT_EQ(entries[1].scaleX, 1.0f) << "a negative scale reads as 1";
  EXPECT_FLOAT_EQ(entries[2].scaleY, 1.0f) << "a missing scale reads as 1";
}

TEST(GameInfoFilesTest, EveryLayoutSectionHasItsEntryCount) {
  const struct {
    const char* file;
    const char* section;
    int count;
  } cases[] = {{"ui_02.ini", "23", 22}, {"ui_02.ini", "81", 51},  {"ui_02.ini", "100", 68},
               {"ui_02.ini", "160", 20}, {"ui_wz.ini", "90", 1},  {"ui_wz.ini", "100", 23},
               {"map01.ini", "map01", 51}, {"ui_wz.ini", "40", 0}, {"ui_03.ini", "21", 0}};
  for (const auto& c : cases) {
    // Starts at -1 so that a count of 0 must be written by the call; such a section also gives a
    // null pointer.
    int count = -1;
    const IniConf* first = GameInfo::shareGameInfo()->getLayout(c.file, c.section, &count);
    EXPECT_EQ(count, c.count) << c.file << " " << c.section;
    EXPECT_EQ(first != nullptr, c.count > 0) << c.file << " " << c.section;
  }
}

TEST(GameInfoFilesTest, LanguageOneIsChineseAnyOtherEnglish) {
  TempResources resources;
  // The key's prefix decides where a text goes: l_ and a number for getText, l_at for achievement
  // names, l_pn and l_pi for a store item's name and description.
  resources.write("language.ini",
                  iniText({"[english]", "l_0=Hello", "l_140=Last", "l_at12=Builder", "l_pn3=Hammer",
                           "l_pi3=Breaks one unit", "[chinese]", "l_0=\xE4\xBD\xA0\xE5\xA5\xBD"}));
  GameInfo* info = GameInfo::shareGameInfo();
  // Language 7 is reported back unchanged; only the choice of section falls back to English.
  for (int language : {0, 7}) {
    info->setLanguage(language);
    EXPECT_EQ(info->getLanguage(), language);
    EXPECT_EQ(info->getText(0), "Hello") << "language " << language;
  }
  EXPECT_EQ(info->getText(140), "Last");
  EXPECT_EQ(info->getText(141), "") << "past the last text";
  EXPECT_EQ(info->getText(-1), "");
  EXPECT_EQ(info->getAchievementInfo().names.at(UNIT_MAIN_2), "Builder");
  EXPECT_EQ(info->getStoreItem(3).name, "Hammer");
  EXPECT_EQ(info->getStoreItem(3).info, "Breaks one unit");

  // Switching replaces the whole set of texts: index 140 exists only in the English section, so it
  // must turn empty instead of keeping \"Last\".
  info->setLanguage(1);
  EXPECT_EQ(info->getText(0), "\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(info->getText(140), "") << "a text the section lacks";
}

TEST(GameInfoFilesTest, StoreItemsAndAchievementsComeFromTheirFiles) {
  TempResources resources;
  resources.write("store.ini", iniText({"[3]", "id=3", "coin=300", "gold=2", "ui_id=store_hammer.png"}));
  // The section number picks the unit, here 25 for UNIT_REMAINS_5. Keys count levels from 1 but
  // the arrays from 0, so an3=9 lands in need's level[2], ag1=10 in gold's level[0] and ar2=5 in
  // reward's level[1].
  resources.write("achievement.ini", iniText({"[25]", "an1=1", "an2=3", "an3=9", "ag1=10", "ag2=20", "ag3=30",
                                              "ar1=4", "ar2=5", "ar3=6"}));
  GameInfo* info = GameInfo::shareGameInfo();
  info->readStoreInfo();
  info->readAchievementInfo();

  EXPECT_EQ(info->getStoreItem(3).id, 3);
  EXPECT_EQ(info->getStoreItem(3).coin, 300);
  EXPECT_EQ(info->getStoreItem(3).gold, 2);
  EXPECT_EQ(info->getStoreItem(3).uiId, "store_hammer.png");
  EXPECT_EQ(info->getStoreItem(4).coin, 0) << "a missing section";
  // An index past the end yields an empty item, so callers read zeros there.
  EXPECT_EQ(info->getStoreItem(18).coin, 0) << "past the last item";

  const AchievementInfo& achievements = info->getAchievementInfo();
  EXPECT_EQ(achievements.need.at(UNIT_REMAINS_5).level[2], 9);
  EXPECT_EQ(achievements.gold.at(UNIT_REMAINS_5).level[0], 10);
  EXPECT_EQ(achievements.reward.at(UNIT_REMAINS_5).level[1], 5);
  // The file has no section for this unit, yet its entry must exist with zeros, because at()
  // throws on a missing key.
  EXPECT_EQ(achievements.need.at(UNIT_MAIN_2).level[0], 0);
}

}  // namespace
