/*
 * Lays out the props and a Close button on a four-column grid and passes a chosen prop to the
 * board. Each button's tag carries its prop number from initMenu to onPropsClick. Both kinds of
 * press leave through close(), which gives the HUD its menu back before the store goes.
 */
#include "menus/StandInStoreLayer.h"

#include <vector>

#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/base/Create.h"
#include "game/GameLayer.h"
#include "game/PVEInfoLayer.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr const char* kButtonFrame = "a01.png";
constexpr float kButtonScale = 0.6f;
constexpr int kColumns = 4;
constexpr float kColumnStep = 170.0f;
constexpr float kRowStep = 80.0f;
constexpr float kTopRowY = 330.0f;
constexpr int kTextZ = 4;
// A name's index becomes its button's tag and then the number given to useProps(), so reordering
// the names changes what the buttons do.
const char* const kPropsNames[] = {"Strength +100", "Strength +200", "Ruby",   "Hammer", "Staff",
                                   "Unit 1",        "Unit 2",        "Unit 3", "Unit 4", "Undo"};
constexpr int kPropsCount = sizeof kPropsNames / sizeof kPropsNames[0];

void addText(engine::Node* parent, const char* text, float size, const engine::Point& design) {
  if (engine::LabelTTF* label = engine::LabelTTF::create(text, "", size)) {
    label->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(design));
    parent->addChild(label, kTextZ);
  }
}

}  // namespace

StandInStoreLayer* StandInStoreLayer::create() { return engine::create<StandInStoreLayer>(); }

// Columns are centred on x = 400, which puts the leftmost at 400 - 170 * 3 / 2 = 145. Prop 5 falls
// in column 1 of row 1, at (315, 250).
engine::Point StandInStoreLayer::propsButtonPosition(int props) {
  const float left = 400.0f - kColumnStep * static_cast<float>(kColumns - 1) / 2.0f;
  return engine::Point(left + kColumnStep * static_cast<float>(props % kColumns),
                       kTopRowY - kRowStep * static_cast<float>(props / kColumns));
}

// With ten props this is slot 11, at (655, 170), leaving slot 10 empty between the last prop and
// Close.
engine::Point StandInStoreLayer::closeButtonPosition() { return propsButtonPosition(kPropsCount + 1); }

void StandInStoreLayer::initSprites() {
  setOpacity(160);
  addText(this, "Store (stand-in): props for free", 30.0f, engine::Point(400.0f, 420.0f));
}

void StandInStoreLayer::initMenu() {
  std::vector<engine::MenuItem*> items;
  auto button = [this, &items](const char* text, const engine::Point& at, engine::MenuCallback handler, int tag) {
    engine::MenuItemSprite* item = createMenuItem(kButtonFrame, at, handler, false, kButtonScale, kButtonScale);
    // A button whose sprite can't be made is left out along with its text, and the others still
    // appear.
    if (item == nullptr) return static_cast<engine::MenuItem*>(nullptr);
    item->setTag(tag);
    items.push_back(item);
    addText(this, text, 18.0f, at);
    return static_cast<engine::MenuItem*>(item);
  };
  for (int props = 0; props < kPropsCount; ++props) {
    button(kPropsNames[props], propsButtonPosition(props), engine::memberCallback<&StandInStoreLayer::onPropsClick>(),
           props);
  }
  // The tag -1 lies outside the prop numbers; m_close stays null if the button could not be made.
  m_close = button("Close", closeButtonPosition(), engine::memberCallback<&StandInStoreLayer::onCloseClick>(), -1);
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, zorders::kScreenMenu, tags::kScreenMenu);
}

void StandInStoreLayer::onPropsClick(engine::Ref* sender) {
  Music::playClickMenuEffect();
  const int props = static_cast<engine::Node*>(sender)->getTag();
  engine::Node* gameScene = getParent();
  // Looked up before close(), because the store loses its parent there.
  auto* board = gameScene == nullptr ? nullptr : dynamic_cast<GameLayer*>(gameScene->getChildByTag(tags::kBoard));
  // Holds the store through its own removal until the handler is done.
  retain();
  close();
  if (board != nullptr) {
    // The purchase is booked before the prop is used, and for an undo as well.
    board->purchaseProps();
    if (props == PROPS_UNDO) {
      board->unDo();
    } else {
      board->useProps(props);
    }
  }
  release();
}

void StandInStoreLayer::onCloseClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  close();
}

void StandInStoreLayer::close() {
  engine::Node* gameScene = getParent();
  // A store already removed has no parent, so closing it again does nothing.
  if (gameScene == nullptr) return;
  if (auto* hud = dynamic_cast<PVEInfoLayer*>(gameScene->getChildByTag(tags::kLevelHud))) hud->enableMenu();
  removeFromParentAndCleanup(true);
}
