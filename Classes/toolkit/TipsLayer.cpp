/*
 * Builds a message box from layout tables: init sets the panel and text, while initSprites and
 * initMenu supply the caption image and the confirm button. Pressing that button removes the box.
 */
#include "toolkit/TipsLayer.h"

#include <new>

#include "engine/LabelTTF.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/ScreenEvents.h"

namespace {

constexpr float kTextSize = 30.0f;
const engine::Size kTextBox(300.0f, 300.0f);
constexpr int kTextZOrder = 10;

const IniConf* layout(const char* file) { return GameInfo::shareGameInfo()->getLayout(file, "130"); }

}  // namespace

TipsLayer* TipsLayer::create(const char* text) {
  auto* box = new (std::nothrow) TipsLayer();
  if (box == nullptr) return nullptr;
  box->init(text);
  box->autorelease();
  return box;
}

bool TipsLayer::init(const char* text) {
  if (!BasicLayer::init()) return false;
  // Entry 0 of this table is the panel; initMenu takes the confirm button from entry 1 of the same
  // table.
  const IniConf& panel = layout("ui_02.ini")[0];
  setBackground(panel.image.c_str(), panel.pos);
  engine::LabelTTF* label =
      engine::LabelTTF::create(text != nullptr ? text : "", "", kTextSize, kTextBox, engine::TextHAlignment::Center);
  if (label == nullptr) return false;
  label->setColor(engine::Color3B::black());
  label->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 190.0f));
  addChild(label, kTextZOrder);
  // A null text is replaced first, since a std::string must not be built from a null pointer.
  ScreenEvents::dialogShown(text != nullptr ? text : "");
  return true;
}

void TipsLayer::initSprites() {
  const int caption[] = {0};
  addSprites(layout("ui_wz.ini"), caption, 1);
}

void TipsLayer::initMenu() {
  const int confirm[] = {1};
  const engine::MenuCallback handlers[] = {engine::memberCallback<&TipsLayer::onConfirmClick>()};
  addMenuItem(layout("ui_02.ini"), confirm, handlers, 1);
}

void TipsLayer::onConfirmClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  // Kept last, because removal may drop the final reference to this box.
  removeFromParentAndCleanup(true);
}
