/*
 * Shows what the level asks for: its pass goal and up to three tasks, on one page layer that is
 * emptied and refilled when another page is chosen. init() opens the goal page; a task button
 * leads through its handler to showTaskPage(), which looks the task up by its kind, 1 to 4, and
 * draws its goal, reward, progress and claim button. A claim goes to the board's move sequence,
 * after which the page is drawn again. Most nodes are found again by tag or z order rather than
 * kept in members, so those numbers are part of the logic.
 */
#include "game/PassTipsLayer.h"

#include <cstdio>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/base/Create.h"
#include "game/GameLayer.h"
#include "rules/GameState.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kPageZ = 3;
constexpr int kMenuZ = 4;
constexpr int kPanelZ = 5;
// claimButton() recognises the task page's menu by this z, so it has to differ from kPassMenuZ,
// the z of the goal page's menu.
constexpr int kPageMenuZ = 4;
constexpr int kPassMenuZ = 2;
constexpr std::uint8_t kVeilOpacity = 100;
constexpr float kPartGap = 5.0f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kNumberColour(0, 0, 255);
/// The page's texts: dark on the pale panel, where white would not be read.
const engine::Color3B kPageText(70, 45, 20);
const engine::Color3B kPanelOff(77, 77, 77);
const engine::Color3B kPressedTint(150, 110, 30);
// Indexed by the task kind less 1, as is the handler table in initMenu().
const char* const kTaskFrames[] = {"q40.png", "q41.png", "q42.png", "q43.png"};

engine::Point real(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }

engine::LabelTTF* text(const std::string& words, float size, const engine::Color3B& colour) {
  engine::LabelTTF* label = engine::LabelTTF::create(words, "", size);
  if (label != nullptr) label->setColor(colour);
  return label;
}

std::string number(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", value);
  return digits;
}

/// A row of parts from a start point, each anchored at its lower left.
class TaskLine {
 public:
  // The pen is kept in design coordinates; place() converts it when a part is added.
  TaskLine(engine::Node* page, float x, float y) : m_page(page), m_x(x), m_y(y) {}

  /// Adds `part` at the pen and moves the pen past it, plus the gap.
  void add(engine::Node* part, float scale = 1.0f) {
    // A missing picture or text takes no room, and the parts after it close up.
    if (part == nullptr) return;
    place(part, scale);
    // From x 300, a part 40 wide at scale 0.5 moves the pen to 325: 20 for the part and 5 for the
    // gap.
    m_x += part->getContentSize().width * scale + kPartGap;
  }
  /// Adds `part` at the pen and moves the pen by `advance` only.
  void addAdvancing(engine::Node* part, float scale, float advance) {
    if (part == nullptr) return;
    place(part, scale);
    m_x += advance;
  }
  void skip(float advance) { m_x += advance; }

 private:
  void place(engine::Node* part, float scale) {
    part->setAnchorPoint(engine::Point(0.0f, 0.0f));
    part->setScale(scale);
    part->setPosition(real(m_x, m_y));
    m_page->addChild(part);
  }

  engine::Node* m_page;
  float m_x;
  float m_y;
};

// Null for a unit without a picture, which TaskLine then skips.
engine::Sprite* unitPicture(UnitType unit) {
  const std::string name = PassTipsLayer::getFileNameById(unit);
  return name.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

PassTipsLayer* PassTipsLayer::create() { return engine::create<PassTipsLayer>(); }

std::string PassTipsLayer::getFileNameById(UnitType unit) {
  char name[24];
  if (unit >= UNIT_MAIN_1 && unit <= UNIT_MAIN_9) {
    // The number in the name is the unit's value less the base of its group: in this range 13
    // gives unit1_03.png. The next two groups subtract 20 and 30 in the same way, so the names
    // depend on the numeric values of UnitType.
    std::snprintf(name, sizeof name, "unit1_%02d.png", unit - 10);
  } else if (unit >= UNIT_REMAINS_1 && unit <= UNIT_REMAINS_5) {
    std::snprintf(name, sizeof name, "unit3_%02d.png", unit - 20);
  } else if (unit == UNIT_STONE_1 || unit == UNIT_STONE_2) {
    std::snprintf(name, sizeof name, "unit4_%02d.png", unit - 30);
  } else if (unit == UNIT_GENERAL) {
    return "unit2_01.png";
  } else if (unit == UNIT_TAOIST) {
    return "unit2_02.png";
  } else {
    return "";
  }
  return name;
}

bool PassTipsLayer::init() {
  if (!BasicLayer::init()) return false;
  setBackground("k03.png", engine::Point(400.0f, 240.0f));
  engine::Layer* pageLayer = engine::Layer::create();
  // The page has to be in place before showPassPage(), which draws nothing without one.
  addChild(pageLayer, kPageZ, kPageTag);
  // Silent, because the page opens here without a tap on its button.
  showPassPage(false);
  setOpacity(kVeilOpacity);
  return true;
}

void PassTipsLayer::initSprites() {
  if (engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("wb25.png")) {
    panel->setPosition(real(400.0f, 100.0f));
    // Hidden at first, as the goal page has no use for it; showTaskPage() reveals it and
    // showPassPage() hides it again.
    panel->setVisible(false);
    addChild(panel, kPanelZ, kPanelTag);
  }
}

void PassTipsLayer::initMenu() {
  std::vector<engine::MenuItem*> items;
  // Left of the kind tabs, which our art draws wide enough to cover 580.
  m_close = createMenuItem("a02.png", engine::Point(530.0f, 400.0f),
                           engine::memberCallback<&PassTipsLayer::onCloseClick>(), false, 1.0f, 1.0f);
  if (m_close != nullptr) items.push_back(m_close);
  if (engine::MenuItemSprite* pass =
          createMenuItem("q39.png", engine::Point(650.0f, 360.0f),
                         engine::memberCallback<&PassTipsLayer::onPassClick>(), false, 1.0f, 1.0f)) {
    pass->setTag(kPassButtonTag);
    items.push_back(pass);
  }
  static const engine::MenuCallback kHandlers[] = {
      engine::memberCallback<&PassTipsLayer::onTaskAClick>(), engine::memberCallback<&PassTipsLayer::onTaskBClick>(),
      engine::memberCallback<&PassTipsLayer::onTaskCClick>(), engine::memberCallback<&PassTipsLayer::onTaskDClick>()};
  const std::vector<int>& tasks = SingleLevelState::sharedSingleLevel()->getCurrentLevelTask();
  // The first three tasks get a button, in rows at y 270, 180 and 90.
  for (std::size_t i = 0; i < tasks.size() && i < 3; ++i) {
    const int kind = tasks[i];
    // An unknown kind would index outside the two tables. Its row stays empty, since the position
    // depends on i and not on the number of buttons made.
    if (kind < 1 || kind > 4) continue;
    engine::MenuItemSprite* button =
        createMenuItem(kTaskFrames[kind - 1], engine::Point(650.0f, 270.0f - 90.0f * static_cast<float>(i)),
                       kHandlers[kind - 1], false, 1.0f, 1.0f);
    if (button == nullptr) continue;
    // The tag stands for the row, not the kind, which lets scaleMenuItem() go through the column
    // without knowing the tasks.
    button->setTag(kFirstTaskButtonTag + static_cast<int>(i));
    items.push_back(button);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, kMenuZ, kMenuTag);
}

engine::MenuItem* PassTipsLayer::columnButton(int tag) const {
  engine::Node* menu = getChildByTag(kMenuTag);
  return menu == nullptr ? nullptr : dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag));
}

// Walks the page's children for a menu at the task page's z and returns its first item. On the
// goal page the menu has another z, so the result is null.
engine::MenuItem* PassTipsLayer::claimButton() const {
  engine::Node* pageLayer = page();
  if (pageLayer == nullptr) return nullptr;
  for (engine::Node* child : pageLayer->getChildren()) {
    auto* menu = dynamic_cast<engine::Menu*>(child);
    if (menu == nullptr || menu->getZOrder() != kPageMenuZ) continue;
    for (engine::Node* item : menu->getChildren()) {
      if (auto* button = dynamic_cast<engine::MenuItem*>(item)) return button;
    }
  }
  return nullptr;
}

void PassTipsLayer::scaleMenuItem(engine::Ref* sender) {
  // Goes from the goal button's tag to that of the third task, so these tags have to follow one
  // another upwards. Rows without a button give null and are passed over.
  for (int tag = kPassButtonTag; tag < kFirstTaskButtonTag + 3; ++tag) {
    if (engine::MenuItem* button = columnButton(tag)) button->setScale(1.0f);
  }
  // A null sender stands for the goal button. The chosen button is enlarged after the loop, which
  // would otherwise set it back to normal size.
  auto* chosen = sender != nullptr ? dynamic_cast<engine::Node*>(sender) : columnButton(kPassButtonTag);
  if (chosen != nullptr) chosen->setScale(1.2f);
}

void PassTipsLayer::onCloseClick(engine::Ref* /*sender*/) { removeFromParentAndCleanup(true); }

void PassTipsLayer::onPassClick(engine::Ref* /*sender*/) { showPassPage(true); }

void PassTipsLayer::showPassPage(bool sound) {
  if (sound) Music::playClickMenuEffect();
  scaleMenuItem(columnButton(kPassButtonTag));
  engine::Node* pageLayer = page();
  if (pageLayer == nullptr) return;
  pageLayer->removeAllChildren();
  if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName("wf06.png")) {
    caption->setPosition(real(350.0f, 300.0f));
    pageLayer->addChild(caption);
  }
  SingleLevelState* level = SingleLevelState::sharedSingleLevel();
  // Level 2 has a worded goal, text 75, in place of a pass score.
  const std::string goal = level->getCurrentLevel() == 2 ? GameInfo::shareGameInfo()->getText(75)
                                                         : number(level->getCurrentLevelPassScore());
  if (engine::LabelTTF* label = text(goal, 30.0f, kPageText)) {
    label->setPosition(real(400.0f, 240.0f));
    pageLayer->addChild(label);
  }
  if (engine::Node* panel = getChildByTag(kPanelTag)) panel->setVisible(false);
  if (engine::Sprite* ok = engine::Sprite::createWithSpriteFrameName("wb01.png")) {
    ok->setPosition(real(400.0f, 100.0f));
    // Lies at z 3 over the close button below, which has the same centre and a menu at z 2.
    pageLayer->addChild(ok, 3);
  }
  if (engine::MenuItemSprite* close =
          createMenuItem("a01.png", engine::Point(400.0f, 100.0f),
                         engine::memberCallback<&PassTipsLayer::onCloseClick>(), false, 0.6f, 0.6f)) {
    engine::Menu* menu = engine::Menu::createWithItem(close);
    menu->setPosition(engine::Point(0.0f, 0.0f));
    pageLayer->addChild(menu, kPassMenuZ);
  }
}

// The four task handlers differ just in the kind they pass on. They play the click themselves and
// pass false, so that it is not heard twice.
void PassTipsLayer::onTaskAClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  scaleMenuItem(sender);
  showTaskPage(1, false);
}

void PassTipsLayer::onTaskBClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  scaleMenuItem(sender);
  showTaskPage(2, false);
}

void PassTipsLayer::onTaskCClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  scaleMenuItem(sender);
  showTaskPage(3, false);
}

void PassTipsLayer::onTaskDClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  scaleMenuItem(sender);
  showTaskPage(4, false);
}

void PassTipsLayer::showTaskPage(int kind, bool sound) {
  if (sound) Music::playClickMenuEffect();
  engine::Node* pageLayer = page();
  if (pageLayer == nullptr) return;
  // The old page goes before the task is looked up, so a kind the level does not have leaves an
  // empty page.
  pageLayer->removeAllChildren();
  SingleLevelState* level = SingleLevelState::sharedSingleLevel();
  const auto& infos = level->getCurrentLevelTaskInfo();
  const auto info = infos.find(kind);
  if (info == infos.end()) return;
  const Task& task = info->second;
  GameInfo* game = GameInfo::shareGameInfo();
  // Language 1 decides where the lines of kinds 1 and 4 start and whether kind 4 gets a closing
  // text.
  const bool chinese = game->getLanguage() == 1;

  // The fixed captions of the page, placed by their lower left corners in design coordinates.
  const std::pair<const char*, engine::Point> frames[] = {
      {"wf03.png", {280, 284}}, {"wf04.png", {280, 204}}, {"wf05.png", {280, 150}}};
  for (const auto& [name, at] : frames) {
    if (engine::Sprite* caption = engine::Sprite::createWithSpriteFrameName(name)) {
      caption->setAnchorPoint(engine::Point(0.0f, 0.0f));
      caption->setPosition(real(at.x, at.y));
      pageLayer->addChild(caption);
    }
  }

  const UnitType unit = static_cast<UnitType>(task.unitType);
  auto words = [game](int index) { return text(game->getText(index), 18.0f, kPageText); };
  auto needed = [&task]() { return text(number(task.needNum), 23.0f, kNumberColour); };
  switch (kind) {
    case 1: {
      // The line reads text, number, picture. Other languages start 20 further left, which leaves
      // the line more room.
      TaskLine line(pageLayer, chinese ? 300.0f : 280.0f, 250.0f);
      line.add(words(51));
      line.add(needed());
      line.add(unitPicture(unit), 0.5f);
      break;
    }
    case 2: {
      TaskLine line(pageLayer, 300.0f, 250.0f);
      line.add(words(52));
      line.add(needed());
      line.add(unitPicture(unit), 0.5f);
      break;
    }
    case 3: {
      TaskLine line(pageLayer, 300.0f, 250.0f);
      line.add(words(53));
      line.add(needed());
      line.add(unitPicture(unit), 0.5f);
      // Unlike kinds 1 and 2, this sentence goes on after the picture.
      line.add(words(54));
      break;
    }
    case 4: {
      TaskLine line(pageLayer, chinese ? 300.0f : 270.0f, 250.0f);
      line.add(words(55));
      engine::Sprite* from = unitPicture(unit);
      // A picture 50 wide is drawn 25 wide and moves the pen by 20. The zero just avoids reading a
      // null picture, since addAdvancing() leaves the pen alone in that case.
      const float overlap = from != nullptr ? from->getContentSize().width - 30.0f : 0.0f;
      // The picture is drawn at half size, so the next text starts over its
      // right part by design.
      line.addAdvancing(from, 0.5f, overlap);
      line.add(words(56));
      UnitType raised = unit;
      // For this kind needNum counts steps up the unit levels, not pieces: with 2, the second
      // picture shows the unit two levels above the first. With 0 both pictures are the same.
      for (int step = 0; step < task.needNum; ++step) raised = GameInfo::getNextLevel(raised);
      engine::Sprite* to = unitPicture(raised);
      line.addAdvancing(to, 0.5f, to != nullptr ? to->getContentSize().width - 30.0f : 0.0f);
      if (!chinese) line.add(words(100));
      break;
    }
    default:
      break;
  }

  if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("q01.png")) {
    coin->setScale(0.5f);
    coin->setPosition(real(340.0f, 140.0f));
    pageLayer->addChild(coin);
  }
  if (engine::LabelTTF* reward = text(number(task.rewardGold), 20.0f, kPageText)) {
    reward->setPosition(real(400.0f, 140.0f));
    pageLayer->addChild(reward);
  }
  engine::MenuItemSprite* claim =
      createMenuItem("a01.png", engine::Point(400.0f, 100.0f),
                     engine::memberCallback<&PassTipsLayer::onGetRewardClick>(), false, 0.6f, 0.6f);
  if (claim != nullptr) {
    // The tag carries the kind to onGetRewardClick(), which is given nothing but the sender.
    claim->setTag(kind);
    engine::Menu* menu = engine::Menu::createWithItem(claim);
    menu->setPosition(engine::Point(0.0f, 0.0f));
    pageLayer->addChild(menu, kPageMenuZ);
  }

  const auto& states = level->getCurrentLevelTaskState();
  const auto state = states.find(kind);
  // A kind without a recorded state counts as not done.
  const bool done = state != states.end() && state->second == SingleLevelState::kTaskDone;
  // The cast relies on kPanelTag being given to the sprite made in initSprites(); if that failed
  // to load, the result is null and is skipped.
  auto* panel = static_cast<engine::Sprite*>(getChildByTag(kPanelTag));
  if (panel != nullptr) {
    panel->setVisible(true);
    // The colour tints the picture, so white shows it unchanged and the grey darkens it while the
    // task is open.
    panel->setColor(done ? kWhite : kPanelOff);
  }
  std::string progress;
  if (done) {
    progress = game->getText(58);
  } else {
    // The button stays visible but cannot be pressed until the task is done.
    if (claim != nullptr) claim->setEnabled(false);
    // For kinds 1 and 2 the state holds a running count, shown as it is, or as 0 if there is none
    // yet. Kinds 3 and 4 have no count to show and use text 57.
    progress = kind <= 2 ? number(state != states.end() ? state->second : 0) : game->getText(57);
  }
  if (engine::LabelTTF* label = text(progress, 25.0f, kPageText)) {
    label->setPosition(real(400.0f, 190.0f));
    pageLayer->addChild(label);
  }
}

void PassTipsLayer::onGetRewardClick(engine::Ref* sender) {
  // The kind is read first because showTaskPage() below clears the page, and with it the button
  // that sent this; the sender is not used after that.
  const int kind = static_cast<engine::Node*>(sender)->getTag();
  engine::Node* parent = getParent();
  auto* board = parent == nullptr ? nullptr : dynamic_cast<GameLayer*>(parent->getChildByTag(tags::kBoard));
  // Without a board there is no move sequence to pay the reward, so the page stays as it is.
  if (board == nullptr) return;
  // The sequence pays the reward once and draws the next task of the kind;
  // the HUD hears of the gold through the board.
  board->moveSequence().claimTask(kind);
  showTaskPage(kind, false);
}
