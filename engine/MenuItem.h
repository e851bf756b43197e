#pragma once

#include <functional>
#include <string>

#include "engine/Node.h"

namespace engine {

/// A button handler: `void Screen::onStartClick(Ref* sender)`, made with
/// `memberCallback<&Screen::onStartClick>()`; `sender` is the item.
using MenuCallback = MemberCallback<Ref*>;

/// A button of a menu. Anchored at its centre; pressed it is "selected",
/// released over it, it is activated and calls its handler on its target.
class MenuItem : public Node {
 public:
  static MenuItem* create(Ref* target, MenuCallback callback);
  bool initWithTarget(Ref* target, MenuCallback callback);

  /// The rectangle the item takes in its parent's space.
  Rect rect() const;
  virtual void activate();
  virtual void selected() { m_selected = true; }
  virtual void unselected() { m_selected = false; }
  bool isSelected() const { return m_selected; }
  virtual void setEnabled(bool enabled) { m_enabled = enabled; }
  bool isEnabled() const { return m_enabled; }
  /// The handler as a target and member. The target is not retained: it is
  /// the screen that holds the menu, and holding it back would be a cycle.
  void setTarget(Ref* target, MenuCallback callback);
  /// The handler as any function of the sender; replaces the target form.
  void setCallback(std::function<void(Ref*)> callback);

 protected:
  ~MenuItem() override;

  bool m_selected = false;
  bool m_enabled = true;
  Ref* m_target = nullptr;  ///< not retained; outlives the item
  MenuCallback m_callback = nullptr;
  std::function<void(Ref*)> m_function;
};

/// A button drawn with sprites: a normal picture, optionally one while
/// pressed and one while disabled. Its size is the normal picture's; its
/// colour and opacity go to the pictures.
class MenuItemSprite : public MenuItem {
 public:
  static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, MenuCallback callback);
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target, MenuCallback callback);
  bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Ref* target, MenuCallback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return m_normal; }
  Node* getSelectedImage() const { return m_selectedImage; }
  Node* getDisabledImage() const { return m_disabled; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;
  void setOpacity(std::uint8_t opacity) override;
  void setColor(const Color3B& color) override;

 private:
  void replaceImage(Node*& slot, Node* image);
  void showImages();

  Node* m_normal = nullptr;
  Node* m_selectedImage = nullptr;
  Node* m_disabled = nullptr;
};

/// A sprite button from picture files.
class MenuItemImage : public MenuItemSprite {
 public:
  /// Null when the normal picture is missing.
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Ref* target,
                               MenuCallback callback);
};

/// A button showing a label (any node); pressed it grows by 1.2.
class MenuItemLabel : public MenuItem {
 public:
  static MenuItemLabel* create(Node* label, Ref* target, MenuCallback callback);
  bool initWithLabel(Node* label, Ref* target, MenuCallback callback);
  Node* getLabel() const { return m_label; }
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  Node* m_label = nullptr;
  float m_originalScale = 1.0f;
  Color3B m_colorBeforeDisabled;
};

}  // namespace engine
