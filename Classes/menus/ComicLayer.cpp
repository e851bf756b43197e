/*
 * Shows a picture with a pulsing next button and leads from it into the tutorial level. init lays
 * the first page and the button. The first press lays the second page over it, and the press after
 * that builds the level on the parent node and removes this layer. m_secondPageShown alone tells
 * the two presses apart.
 */
#include "menus/ComicLayer.h"

#include "engine/ActionScale.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Repeat.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/GameLayer.h"
#include "game/GameSceneSetup.h"
#include "game/TutorialLayer.h"
#include "rules/SingleLevelState.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/Music.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"

namespace {

constexpr const char* kFirstPage = "xs01.jpg";
constexpr const char* kSecondPage = "xs02.jpg";
constexpr const char* kNextFrame = "wf07.png";
const engine::Color3B kPressedTint(150, 110, 30);
// The second page at 1 covers the first at 0, and the menu at 3 keeps the button above both.
constexpr int kFirstPageZ = 0;
constexpr int kSecondPageZ = 1;
constexpr int kMenuZ = 3;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.5f;

engine::Point mapped(float x, float y) { return LayoutManager::sharedLayoutManager()->toRealPosition(x, y); }

// A picture that cannot be loaded is logged and skipped. The callers ignore the result, so the
// comic goes on without that page.
bool addPage(engine::Node* parent, const char* file, int z) {
  engine::Sprite* page = engine::Sprite::create(file);
  if (page == nullptr) {
    engine::log("comic: picture %s is missing", file);
    return false;
  }
  page->setPosition(mapped(400.0f, 240.0f));
  parent->addChild(page, z);
  return true;
}

}  // namespace

ComicLayer* ComicLayer::create() { return engine::create<ComicLayer>(); }

bool ComicLayer::init() {
  if (!engine::Layer::init()) return false;
  addPage(this, kFirstPage, kFirstPageZ);
  // Two sprites of one frame, because each state needs a node of its own and only the pressed one
  // is tinted.
  engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(kNextFrame);
  engine::Sprite* pressed = engine::Sprite::createWithSpriteFrameName(kNextFrame);
  if (normal == nullptr || pressed == nullptr) {
    // The page still shows rather than an empty scene; the log says why
    // the player cannot go on.
    engine::log("comic: frame %s is missing; the comic has no next button", kNextFrame);
    return true;
  }
  pressed->setColor(kPressedTint);
  m_next = engine::MenuItemSprite::create(normal, pressed, nullptr, nullptr);
  if (m_next == nullptr) return true;
  m_next->setCallback([this](engine::Ref* sender) { onNextClick(sender); });
  m_next->setPosition(mapped(750.0f, 450.0f));
  // One pulse lasts a second: 0.5 s up to scale 1.5 and 0.5 s back to 1.0.
  m_next->runAction(engine::RepeatForever::create(engine::Sequence::create(
      {engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)})));
  engine::Menu* menu = engine::Menu::createWithArray({m_next});
  if (menu == nullptr) return true;
  menu->setPosition(mapped(0.0f, 0.0f));
  addChild(menu, kMenuZ);
  return true;
}

void ComicLayer::onEnter() {
  engine::Layer::onEnter();
  ScreenEvents::screenShown(*this);
}

void ComicLayer::onNextClick(engine::Ref* /*sender*/) {
  Music::playClickMenuEffect();
  if (!m_secondPageShown) {
    addPage(this, kSecondPage, kSecondPageZ);
    // Set even if the picture failed to load, so the next press still moves on.
    m_secondPageShown = true;
    return;
  }
  startTutorialLevel();
}

void ComicLayer::startTutorialLevel() {
  engine::Node* gameScene = getParent();
  if (gameScene == nullptr) return;
  // The board joins the scene before startLevel is handed that scene, and the tutorial overlay
  // follows the started level.
  addLevelBackground(gameScene);
  gameScene->addChild(GameLayer::create(), zorders::kBoard, tags::kBoard);
  startLevel(gameScene, SingleLevelState::kTutorialLevel);
  gameScene->addChild(TutorialLayer::create(), zorders::kTutorialOverlay, tags::kTutorialOverlay);
  // Comes last, since losing the parent's reference can destroy this layer.
  removeFromParentAndCleanup(true);
}
