/*
 * Builds a simple screen from data given to the constructor: initSprites draws the caption, and
 * initMenu turns the button list into the parallel arrays that addMenuItem takes. Both place
 * things in design units.
 */
#include "toolkit/StandInLayer.h"

#include <utility>

#include "engine/LabelTTF.h"
#include "toolkit/LayoutManager.h"
#include "toolkit/NodeTags.h"

namespace {

/// The interface sheet's plain button, drawn at 0.6 as the screens use it.
constexpr const char* kButtonFrame = "a01.png";
constexpr float kButtonScale = 0.6f;
constexpr float kButtonSpacing = 220.0f;
constexpr float kCaptionSize = 30.0f;
constexpr float kButtonTextSize = 22.0f;
constexpr int kTextZOrder = 4;

// Adds a label at a design position and returns it for further styling, or null when it could not
// be created, in which case the parent is left unchanged.
engine::LabelTTF* addText(engine::Node* parent, const std::string& text, float size, const engine::Point& design) {
  engine::LabelTTF* label = engine::LabelTTF::create(text, "", size);
  if (label == nullptr) return nullptr;
  label->setPosition(LayoutManager::sharedLayoutManager()->toRealPosition(design));
  parent->addChild(label, kTextZOrder);
  return label;
}

}  // namespace

StandInLayer::StandInLayer(std::string caption, std::vector<Button> buttons, float captionY, float buttonY)
    : m_caption(std::move(caption)), m_buttons(std::move(buttons)), m_captionY(captionY), m_buttonY(buttonY) {}

engine::Point StandInLayer::buttonPosition(int index, int count, float y) {
  // Centres the row on x 400: one button sits at 400, two at 290 and 510, three at 180, 400 and
  // 620.
  const float first = 400.0f - kButtonSpacing * static_cast<float>(count - 1) / 2.0f;
  return engine::Point(first + kButtonSpacing * static_cast<float>(index), y);
}

void StandInLayer::initSprites() {
  if (engine::LabelTTF* caption = addText(this, m_caption, kCaptionSize, engine::Point(400.0f, m_captionY))) {
    caption->setColor(engine::Color3B(255, 240, 200));
  }
}

void StandInLayer::initMenu() {
  const int count = static_cast<int>(m_buttons.size());
  // Entries, indexes and handlers share one order, so position i in each must describe the same
  // button.
  std::vector<IniConf> entries(m_buttons.size());
  std::vector<int> indexes;
  std::vector<engine::MenuCallback> handlers;
  for (int i = 0; i < count; ++i) {
    entries[i].set(kButtonFrame, buttonPosition(i, count, m_buttonY), kButtonScale, kButtonScale);
    indexes.push_back(i);
    handlers.push_back(m_buttons[i].handler);
    // The frame image carries no text, so the label is a separate node at the same position as its
    // button.
    addText(this, m_buttons[i].text, kButtonTextSize, buttonPosition(i, count, m_buttonY));
  }
  addMenuItem(entries.data(), indexes.data(), handlers.data(), count);
}
