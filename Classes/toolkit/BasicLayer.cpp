/*
 * Sets up a screen in a fixed order and turns layout entries into sprites and buttons. Init makes
 * the background holder first, then calls the derived screen's picture and button hooks, which can
 * use the builders here. Design positions pass through the layout manager on their way to a node.
 * The holder and the menu are found again later by tag, not through stored pointers.
 */
#include "toolkit/BasicLayer.h"

#include <vector>

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/base/Assert.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"
#include "toolkit/ScreenEvents.h"

namespace {

const engine::Color3B kPressedTint(150, 110, 30);
/// Middle pieces of an input box frame follow each other at this step.
constexpr float kTextFieldPieceStep = 16.0f;

engine::Point realPosition(const engine::Point& designPoint) {
  return LayoutManager::sharedLayoutManager()->toRealPosition(designPoint);
}

// Passes a missing frame on as null, so each caller decides whether to skip the piece or give up.
engine::Sprite* frameSprite(const std::string& frameName, bool flipX) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
  if (sprite != nullptr) sprite->setFlipX(flipX);
  return sprite;
}

}  // namespace

bool BasicLayer::init() {
  const engine::Size design = GameInfo::getDesignSize();
  if (!initWithColor(engine::Color4B(0, 0, 0, 0), design.width, design.height)) return false;
  // The holder starts without a picture and is added before the hooks run, so initSprites and
  // initMenu can already call setBackground, which looks it up by tag.
  addChild(engine::Sprite::create(), zorders::kBackgroundHolder, tags::kBackgroundHolder);
  // Both hooks are virtual and run inside init, so a derived screen must set whatever members they
  // read before it calls this init.
  initSprites();
  initMenu();
  setTouchEnabled(true);
  setKeypadEnabled(true);
  return true;
}

engine::MenuItemSprite* BasicLayer::createMenuItem(const char* frameName, const engine::Point& position,
                                                   engine::MenuCallback handler, bool flipX, float scaleX,
                                                   float scaleY) {
  engine::Sprite* normal = frameSprite(frameName, flipX);
  // The pressed look needs a sprite of its own; tinting a shared one would colour the normal look
  // too.
  engine::Sprite* pressed = frameSprite(frameName, flipX);
  if (normal == nullptr || pressed == nullptr) return nullptr;
  pressed->setColor(kPressedTint);
  engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed, nullptr, nullptr);
  if (item == nullptr) return nullptr;
  // The button lives inside this screen, so it calls the screen without
  // holding it: a held screen would hold itself through its own menu.
  item->setCallback([this, handler](engine::Ref* sender) { engine::invoke<engine::Ref*>(this, handler, sender); });
  item->setScaleX(scaleX);
  item->setScaleY(scaleY);
  item->setPosition(realPosition(position));
  return item;
}

void BasicLayer::setButtonFrame(engine::Node* node, const char* frameName) {
  auto* button = dynamic_cast<engine::MenuItemSprite*>(node);
  if (button == nullptr) return;
  // Both pictures are made before either is set, so a missing frame leaves the button as it was.
  // The new pictures are unflipped, even when the button was created with flipX.
  engine::Sprite* normal = frameSprite(frameName, false);
  engine::Sprite* pressed = frameSprite(frameName, false);
  if (normal == nullptr || pressed == nullptr) return;
  pressed->setColor(kPressedTint);
  button->setNormalImage(normal);
  button->setSelectedImage(pressed);
}

engine::MenuItemSprite* BasicLayer::createMenuItem(const IniConf* entries, int index, engine::MenuCallback handler) {
  // The table carries no length, so index must lie within it.
  const IniConf& entry = entries[index];
  return createMenuItem(entry.image.c_str(), entry.pos, handler, false, entry.scaleX, entry.scaleY);
}

engine::Sprite* BasicLayer::createSprite(const IniConf* entries, int index) {
  const IniConf& entry = entries[index];
  engine::Sprite* sprite = frameSprite(entry.image, false);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(realPosition(entry.pos));
  sprite->setScaleX(entry.scaleX);
  sprite->setScaleY(entry.scaleY);
  return sprite;
}

void BasicLayer::addSprites(const IniConf* entries, const int* indexes, int count) {
  for (int i = 0; i < count; ++i) {
    // A missing picture is left out and the remaining ones are still added.
    if (engine::Sprite* sprite = createSprite(entries, indexes[i])) addChild(sprite, zorders::kScreenSprites);
  }
}

void BasicLayer::addMenuItem(const IniConf* entries, const int* indexes, const engine::MenuCallback* handlers,
                             int count) {
  std::vector<engine::MenuItem*> items;
  for (int i = 0; i < count; ++i) {
    // A button without its frame is dropped and later ones move up: with three entries and the
    // second frame missing, the third entry's button becomes second in the list. An index given to
    // menuButton therefore need not match the position in indexes.
    if (engine::MenuItemSprite* item = createMenuItem(entries, indexes[i], handlers[i])) items.push_back(item);
  }
  engine::Menu* menu = engine::Menu::createWithArray(items);
  if (menu == nullptr) return;
  // At the origin every button keeps its own design position.
  menu->setPosition(engine::Point(0.0f, 0.0f));
  addChild(menu, zorders::kScreenMenu, tags::kScreenMenu);
}

void BasicLayer::addTextFieldBackground(const IniConf* entries, const int* indexes, int count) {
  if (engine::Sprite* left = createSprite(entries, indexes[0])) addChild(left, zorders::kScreenSprites);
  if (engine::Sprite* right = createSprite(entries, indexes[1])) {
    right->setFlipX(true);
    addChild(right, zorders::kScreenSprites);
  }
  const IniConf& middle = entries[indexes[2]];
  // The casts drop any fraction, so x 100.7 starts at 100 and three pieces stand at 100, 116 and
  // 132 before mapping. The middle entry's scales are not applied.
  const float startX = static_cast<float>(static_cast<int>(middle.pos.x));
  const float y = static_cast<float>(static_cast<int>(middle.pos.y));
  for (int i = 0; i < count; ++i) {
    engine::Sprite* piece = frameSprite(middle.image, false);
    // Every piece uses the same frame, so after one miss the rest would miss too.
    if (piece == nullptr) return;
    piece->setPosition(realPosition(engine::Point(startX + kTextFieldPieceStep * static_cast<float>(i), y)));
    addChild(piece, zorders::kScreenSprites);
  }
}

void BasicLayer::setBackground(const char* frameName, const engine::Point& position) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
  if (!KOB_ASSERT(frame != nullptr)) return;
  // The unchecked cast relies on this tag belonging to the sprite that init added; no other kind
  // of child may take it.
  auto* holder = static_cast<engine::Sprite*>(getChildByTag(tags::kBackgroundHolder));
  if (holder == nullptr) return;
  holder->setDisplayFrame(frame);
  holder->setPosition(realPosition(position));
}

void BasicLayer::replaceLayer(engine::Node* layer, int tag) {
  engine::Node* parent = getParent();
  if (parent == nullptr || layer == nullptr) return;
  parent->addChild(layer, zorders::kMainScreen, tag);
  // This comes last because the parent may hold the last reference to this screen, so no member
  // may be touched afterwards.
  removeFromParentAndCleanup(true);
}

void BasicLayer::onEnter() {
  engine::LayerColor::onEnter();
  ScreenEvents::screenShown(*this);
}

engine::MenuItem* BasicLayer::menuButton(int index) {
  engine::Node* menu = getChildByTag(tags::kScreenMenu);
  if (menu == nullptr || index < 0 || index >= static_cast<int>(menu->getChildrenCount())) return nullptr;
  // A child that is not a menu item also gives null.
  return dynamic_cast<engine::MenuItem*>(menu->getChildren()[static_cast<std::size_t>(index)]);
}

void BasicLayer::registerWithTouchDispatcher() {
  // The final true makes the layer swallow the touches it claims, and touchBegan claims them all,
  // so later delegates such as the board at priority 0 get none.
  engine::Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, touchpriority::kScreen,
                                                                                true);
}

bool BasicLayer::touchBegan(engine::Touch* /*touch*/) { return true; }
