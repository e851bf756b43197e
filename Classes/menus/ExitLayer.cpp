#include "menus/ExitLayer.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Menu.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "menus/SettingLayer.h"
#include "persist/PlayerState.h"
#include "rules/GameState.h"
#include "social/CPlatfromsJNI.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"

namespace {

constexpr int kTextZ = 3;
constexpr int kQuestionText = 32;
constexpr float kQuestionFontSize = 35.0f;
constexpr std::uint8_t kVeilOpacity = 100;
// Wide enough for the question on one line in Chinese, where a narrower box
// wraps its closing question mark onto a line of its own.
const engine::Size kTextBox(460.0f, 160.0f);

const IniConf* buttons() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "22"); }
const IniConf* captions() { return GameInfo::shareGameInfo()->getLayout("ui_wz.ini", "22"); }
// The question borrows the sign-in screen's panel.
const IniConf* panel() { return GameInfo::shareGameInfo()->getLayout("ui_02.ini", "23"); }

}  // namespace

ExitLayer* ExitLayer::create() { return engine::create<ExitLayer>(); }

bool ExitLayer::init() {
  if (buttons() == nullptr || captions() == nullptr || panel() == nullptr) {
    engine::log("quit dialog: layout sections ui_02.ini 22/23 or ui_wz.ini 22 are missing");
    return false;
  }
  if (!BasicLayer::init()) return false;
  setBackground(panel()[0].image.c_str(), panel()[0].pos);
  setOpacity(kVeilOpacity);
  return true;
}

void ExitLayer::initSprites() {
  static const int kCaptions[] = {0, 1};
  addSprites(captions(), kCaptions, 2);
  engine::LabelTTF* text =
      engine::LabelTTF::create(GameInfo::shareGameInfo()->getText(kQuestionText), "", kQuestionFontSize, kTextBox,
                               engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  if (text == nullptr) return;
  text->setColor(engine::Color3B(0, 0, 0));
  text->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(400.0f, 240.0f));
  addChild(text, kTextZ);
}

void ExitLayer::initMenu() {
  static const int kButtons[] = {1, 2};
  static const engine::MenuCallback kHandlers[] = {engine::memberCallback<&ExitLayer::onConfirmClick>(),
                                                   engine::memberCallback<&ExitLayer::onCancelClick>()};
  addMenuItem(buttons(), kButtons, kHandlers, 2);
}

void ExitLayer::onConfirmClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  engine::Director::sharedDirector()->end();
  // The platform account the player signed in with goes with the game.
  CPlatfromsJNI::logoutPlatforms(GameState::sharedGameState()->getPlayerState()->getPlatform());
}

void ExitLayer::onCancelClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (engine::Node* parent = getParent()) {
    // The account panel locks itself while it asks to quit.
    if (auto* panelLayer = dynamic_cast<engine::Layer*>(parent->getChildByTag(SettingLayer::kAccountPanelTag))) {
      panelLayer->setTouchEnabled(true);
      if (auto* menu = dynamic_cast<engine::Menu*>(panelLayer->getChildByTag(tags::kScreenMenu))) {
        menu->setEnabled(true);
      }
    }
  }
  removeFromParentAndCleanup(true);
}
