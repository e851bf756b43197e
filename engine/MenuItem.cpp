/*
 * Keeps a button's handler and its look in step with its state. A menu drives an item through
 * selected, unselected and activate; the base class records the state and calls the handler, and
 * the subclasses add the visible change. Sprite buttons recompute which picture shows after each
 * change of state, while label buttons alter their own scale and colour and remember the old
 * values.
 */
#include "engine/MenuItem.h"

#include "engine/Sprite.h"
#include "engine/base/Create.h"

namespace engine {

MenuItem* MenuItem::create(Ref* target, MenuCallback callback) {
  return createWith<MenuItem>(&MenuItem::initWithTarget, target, callback);
}

bool MenuItem::initWithTarget(Ref* target, MenuCallback callback) {
  m_anchorPoint = Point(0.5f, 0.5f);
  setTarget(target, callback);
  return true;
}

MenuItem::~MenuItem() = default;

void MenuItem::setTarget(Ref* target, MenuCallback callback) {
  m_target = target;
  m_callback = callback;
  // One form of handler is kept at a time: setting a target drops the function, and setCallback
  // clears the target first.
  m_function = nullptr;
}

void MenuItem::setCallback(std::function<void(Ref*)> callback) {
  setTarget(nullptr, nullptr);
  m_function = std::move(callback);
}

Rect MenuItem::rect() const {
  // Steps back from the anchor to the bottom-left corner, using the unscaled size. An 80 by 20
  // item centred at (100, 50) gives origin (60, 40).
  return Rect(m_position.x - m_contentSize.width * m_anchorPoint.x, m_position.y - m_contentSize.height * m_anchorPoint.y,
              m_contentSize.width, m_contentSize.height);
}

void MenuItem::activate() {
  if (!m_enabled) return;
  // The handler may remove the menu and this item: both live until it returns.
  retain();
  Ref* target = m_target;
  if (target) target->retain();
  if (m_function) {
    // Runs a copy, because the handler may set a new callback on this item and so destroy the
    // function that is still executing.
    const std::function<void(Ref*)> function = m_function;
    function(this);
  } else {
    invoke<Ref*>(target, m_callback, this);
  }
  if (target) target->release();
  release();
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Ref* target, MenuCallback callback) {
  return create(normal, selected, nullptr, target, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       MenuCallback callback) {
  return createWith<MenuItemSprite>(&MenuItemSprite::initWithNormalSprite, normal, selected, disabled, target,
                                    callback);
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target,
                                          MenuCallback callback) {
  // The normal picture is required, since it gives the item its size and is the fallback for the
  // other two states.
  if (!normal || !initWithTarget(target, callback)) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  // Buttons hand their colour and opacity to their pictures, like menus.
  m_cascadeColor = true;
  m_cascadeOpacity = true;
  return true;
}

// Swaps the picture in one slot, passed by reference so that the three setters share the code. The
// slots hold plain pointers; the child list keeps the pictures alive.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
  // Setting the same picture again must stop here: it is already a child, and adding it twice
  // would fail the parent check in addChild.
  if (image == slot) return;
  if (image) {
    addChild(image);
    // With anchor and position both at zero, the picture's bottom-left corner sits on the item's,
    // so all pictures overlap.
    image->setAnchorPoint(Point(0, 0));
    image->setPosition(Point(0, 0));
  }
  if (slot) removeChild(slot, true);
  slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(m_normal, image);
  if (m_normal) setContentSize(m_normal->getContentSize());
  showImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(m_selectedImage, image);
  showImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(m_disabled, image);
  showImages();
}

// Picks one picture from the two flags and hides the rest. Disabled wins over pressed, and a state
// without its own picture keeps the normal one: a pressed item with no selected picture looks
// unchanged.
void MenuItemSprite::showImages() {
  Node* shown = m_normal;
  if (!m_enabled && m_disabled) shown = m_disabled;
  if (m_enabled && m_selected && m_selectedImage) shown = m_selectedImage;
  for (Node* image : {m_normal, m_selectedImage, m_disabled}) {
    if (image) image->setVisible(image == shown);
  }
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  showImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showImages();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity) { MenuItem::setOpacity(opacity); }

void MenuItemSprite::setColor(const Color3B& color) { MenuItem::setColor(color); }

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Ref* target,
                                     MenuCallback callback) {
  Sprite* normal = Sprite::create(normalFile);
  if (!normal) return nullptr;
  // An empty name means no pressed picture, so the normal one stays visible during a press.
  Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
  auto* item = new MenuItemImage();
  if (!item->initWithNormalSprite(normal, selected, nullptr, target, callback)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, MenuCallback callback) {
  return createWith<MenuItemLabel>(&MenuItemLabel::initWithLabel, label, target, callback);
}

bool MenuItemLabel::initWithLabel(Node* label, Ref* target, MenuCallback callback) {
  if (!label || !initWithTarget(target, callback)) return false;
  m_label = label;
  addChild(label);
  label->setAnchorPoint(Point(0, 0));
  label->setPosition(Point(0, 0));
  // The touch area is the label's size at this moment.
  setContentSize(label->getContentSize());
  m_cascadeColor = true;
  m_cascadeOpacity = true;
  return true;
}

void MenuItemLabel::selected() {
  if (!m_enabled) return;
  MenuItem::selected();
  // The current scale is saved so that unselected can put it back: an item at 0.5 grows to 0.6 and
  // returns to 0.5.
  m_originalScale = m_scaleX;
  setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
  if (!m_enabled) return;
  MenuItem::unselected();
  setScale(m_originalScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
  // Without this test a second disabling would save the grey as the colour to restore.
  if (enabled == m_enabled) return;
  if (!enabled) {
    m_colorBeforeDisabled = m_color;
    // The grey reaches the label through colour cascading: a white label is drawn at 126 in each
    // channel.
    setColor(Color3B(126, 126, 126));
  } else {
    setColor(m_colorBeforeDisabled);
  }
  MenuItem::setEnabled(enabled);
}

}  // namespace engine
