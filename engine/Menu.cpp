/*
 * Follows a press from finger down to finger up over a group of buttons. touchBegan picks and
 * holds an item, touchMoved passes the hold to the item now under the finger or to none, and
 * touchEnded fires the held item, while touchCancelled and onExit let go without firing. The held
 * item is the state these steps share.
 */
#include "engine/Menu.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Menu* Menu::create() { return engine::create<Menu>(); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray(std::vector<MenuItem*>{item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  return createWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  m_touchPriority = -128;
  m_swallowsTouches = true;
  m_touchEnabled = true;
  m_cascadeColor = true;
  m_cascadeOpacity = true;
  const Size win = Director::sharedDirector()->getWinSize();
  setPosition(Point(win.width / 2, win.height / 2));
  int z = 0;
  for (MenuItem* item : items) {
    // Null entries are skipped without using up a z-order: {a, null, b} gives a 0 and b 1.
    if (item) addChild(item, z++);
  }
  return true;
}

Menu::~Menu() {
  if (m_selectedItem) m_selectedItem->release();
}

void Menu::addChild(Node* child, int zOrder, int tag) {
  // The cast also fails for null, so a null child is logged and refused here.
  if (!dynamic_cast<MenuItem*>(child)) {
    log("engine: a menu takes only menu items");
    return;
  }
  Layer::addChild(child, zOrder, tag);
}

void Menu::setSelectedItem(MenuItem* item) {
  // Retain comes before release so that setting the item already held cannot destroy it in
  // between.
  if (item) item->retain();
  if (m_selectedItem) m_selectedItem->release();
  m_selectedItem = item;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
  const Point location = touch->getLocation();
  for (Node* child : m_children) {
    auto* item = dynamic_cast<MenuItem*>(child);
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // Testing in the item's own space lets its scale and rotation, and those of its ancestors,
    // count.
    const Point local = item->convertToNodeSpace(location);
    const Size size = item->getContentSize();
    if (rectContainsPoint(Rect(0, 0, size.width, size.height), local)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
  // While an item is held, a second finger is not claimed.
  if (m_selectedItem || !m_visible || !m_enabled) return false;
  for (const Node* node = m_parent; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  setSelectedItem(item);
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* touch) {
  MenuItem* item = itemForTouch(touch);
  if (item == m_selectedItem) return;
  // The old item is told before setSelectedItem drops the menu's reference to it.
  if (m_selectedItem) m_selectedItem->unselected();
  setSelectedItem(item);
  if (item) item->selected();
}

void Menu::touchEnded(Touch* /*touch*/) {
  if (!m_selectedItem) return;
  MenuItem* item = m_selectedItem;
  // Keeps the item alive once the menu lets go. The hold is cleared before the handler runs, so a
  // handler that takes the menu off the scene finds nothing pressed in onExit.
  item->retain();
  setSelectedItem(nullptr);
  item->unselected();
  item->activate();
  item->release();
}

void Menu::touchCancelled(Touch* /*touch*/) {
  if (m_selectedItem) m_selectedItem->unselected();
  setSelectedItem(nullptr);
}

void Menu::onExit() {
  if (m_selectedItem) m_selectedItem->unselected();
  setSelectedItem(nullptr);
  Layer::onExit();
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  // Starts one padding short because n items have n - 1 gaps. Heights 40 and 60 with padding 10
  // give 110, so the centres land at 35 and -25.
  float height = -padding;
  for (Node* child : m_children) height += child->getContentSize().height * child->getScaleY() + padding;
  float y = height / 2.0f;
  for (Node* child : m_children) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(Point(0, y - h / 2.0f));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (Node* child : m_children) width += child->getContentSize().width * child->getScaleX() + padding;
  float x = -width / 2.0f;
  for (Node* child : m_children) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(Point(x + w / 2.0f, 0));
    x += w + padding;
  }
}

}  // namespace engine
