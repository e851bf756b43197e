/*
 * Finds where a screen's language texts do not fit, by comparing boxes measured in world
 * coordinates. checkScreen first maps each text of the current language to its key, then collect
 * walks the node tree for visible labels, numbers and buttons. Each label is laid out again with
 * the measuring backend; a text with a box is checked against that box at once, and its world box
 * is kept. A second pass needs all those boxes together, since it compares each keyed text without
 * a box to the screen, frames, other texts and numbers. The language must be the one the screen
 * was built in, because keys are found by exact text.
 */
#include "TextCheck.h"

#include <algorithm>
#include <map>

#include "data/GameInfo.h"
#include "engine/Fonts.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/TextLayouter.h"
#include "widgets/KobScrollView.h"

namespace textfit {
namespace {

constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
/// Less than a pixel is rounding, not overflow.
constexpr float kTolerance = 0.5f;
// Texts are looked up from this index down to 1; one with a higher index would get no key and so
// no checks of its own.
constexpr int kHighestTextIndex = 400;

/// The Chinese marks that close a phrase: a wrapped line must not start with
/// one, it belongs at the end of the line above.
const char* const kClosingMarks[] = {"\xEF\xBC\x8C", "\xE3\x80\x82", "\xEF\xBC\x81", "\xEF\xBC\x9F",
                                     "\xEF\xBC\x9B", "\xEF\xBC\x9A", "\xE3\x80\x81", "\xEF\xBC\x89",
                                     "\xE3\x80\x8B", "\xE3\x80\x8D", "\xE2\x80\x9D"};

/// The closing mark `line` starts with, or an empty text.
std::string leadingClosingMark(const std::string& line) {
  for (const char* mark : kClosingMarks) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test on the mark's UTF-8 bytes.
    if (line.rfind(mark, 0) == 0) return mark;
  }
  return std::string();
}

// An axis-aligned rectangle with y growing upwards, so top is above bottom.
struct Box {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
  // The shorter side of the shared area, or 0 when the boxes are apart or only touch. Boxes
  // sharing an area 10 wide and 30 high give 10.
  float overlap(const Box& other) const {
    const float width = std::min(right, other.right) - std::max(left, other.left);
    const float height = std::min(top, other.top) - std::max(bottom, other.bottom);
    return width > 0.0f && height > 0.0f ? std::min(width, height) : 0.0f;
  }
  /// The part of this box inside `other`; empty (right < left) when none.
  Box clippedTo(const Box& other) const {
    return Box{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
               std::min(top, other.top)};
  }
  bool empty() const { return right <= left || top <= bottom; }
  /// How far this box reaches out of `outer`.
  float beyond(const Box& outer) const {
    // Only the worst side counts, and the 0 keeps a box that lies inside from giving a negative
    // result. A right edge at 812 against a screen ending at 800 gives 12.
    return std::max({outer.left - left, right - outer.right, outer.bottom - bottom, top - outer.top, 0.0f});
  }
};

/// The text's key in the current language, or empty for a text that is not one.
std::string keyOf(const std::string& text, const std::map<std::string, int>& keys) {
  auto found = keys.find(text);
  return found == keys.end() ? std::string() : "l_" + std::to_string(found->second);
}

// The box a node would cover if it had the given size. With a width of 200, anchor 0.5, scale 1
// and the anchor point at x 400, it runs from 300 to 500.
Box worldBox(const engine::Node* node, float width, float height) {
  const engine::Point anchor = node->getAnchorPoint();
  const engine::Point corners[2] = {node->convertToWorldSpace(engine::Point(0.0f, 0.0f)),
                                    node->convertToWorldSpace(engine::Point(width, height))};
  // Measured sizes replace the content size, placed by the anchor.
  const engine::Point origin =
      node->getParent() != nullptr ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  // The scale comes from how far apart the two corners land in the world; the lower limit of 1
  // avoids dividing by zero for an empty text.
  const float sx = (corners[1].x - corners[0].x) / std::max(width, 1.0f);
  const float sy = (corners[1].y - corners[0].y) / std::max(height, 1.0f);
  Box box;
  box.left = origin.x - anchor.x * width * sx;
  box.bottom = origin.y - anchor.y * height * sy;
  box.right = box.left + width * sx;
  box.top = box.bottom + height * sy;
  return box;
}

Box nodeBox(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  const engine::Point a = node->convertToWorldSpace(engine::Point(0.0f, 0.0f));
  const engine::Point b = node->convertToWorldSpace(engine::Point(size.width, size.height));
  // Taking minimum and maximum keeps left below right even when a negative scale mirrors the node.
  return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A hidden ancestor hides the node too, so the whole parent chain is walked.
bool shown(const engine::Node* node) {
  for (; node != nullptr; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// A measured label. The pointer is borrowed from the screen's tree, which must outlive it.
struct Shown {
  const engine::LabelTTF* label;
  std::string key;
  Box box;
  bool inBox;
};

/// What a screen shows: its labels, and the boxes of its numbers and
/// buttons as far as a clipping list lets them show.
struct Collected {
  std::vector<engine::LabelTTF*> labels;
  std::vector<Box> numbers;
  std::vector<Box> buttons;
};

// Goes down the tree with the area still visible; nested clipping lists narrow it further, as each
// one intersects its own area with the one it was given.
void collect(engine::Node* node, const Box& clip, Collected& found) {
  if (!shown(node)) return;
  Box inside = clip;
  if (auto* list = dynamic_cast<KobScrollView*>(node); list != nullptr && list->isClipping()) {
    const engine::Rect area = list->getScissorArea();
    inside = clip.clippedTo(Box{area.origin.x, area.origin.y, area.origin.x + area.size.width,
                                area.origin.y + area.size.height});
  }
  if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
    // A text scrolled out of its list is not seen.
    if (!nodeBox(label).clippedTo(inside).empty() || label->getString().empty()) found.labels.push_back(label);
    return;
  }
  const Box box = nodeBox(node).clippedTo(inside);
  if (!box.empty()) {
    if (dynamic_cast<engine::LabelAtlas*>(node) != nullptr) found.numbers.push_back(box);
    if (dynamic_cast<engine::MenuItem*>(node) != nullptr) found.buttons.push_back(box);
  }
  // Children are visited even when the node's own box is empty, since a container without a size
  // can still hold visible parts.
  for (engine::Node* child : node->getChildren()) collect(child, inside, found);
}

}  // namespace

std::vector<Finding> checkScreen(engine::Backend& measure, engine::Node* screen, const std::string& screenName,
                                 const std::string& language, const std::vector<engine::Node*>& backings) {
  GameInfo* info = GameInfo::shareGameInfo();
  std::map<std::string, int> keys;
  // Counting down lets the lowest index win when several texts are identical: if 12 and 40 read
  // the same, the key is l_12.
  for (int index = kHighestTextIndex; index >= 1; --index) {
    const std::string& text = info->getText(index);
    if (!text.empty()) keys[text] = index;
  }
  Collected shownParts;
  collect(screen, Box{-1e6f, -1e6f, 1e6f, 1e6f}, shownParts);
  const std::vector<engine::LabelTTF*>& labels = shownParts.labels;

  std::vector<Finding> findings;
  auto report = [&](const std::string& key, const std::string& where, float overflow) {
    if (overflow > kTolerance) findings.push_back({key, language, screenName, where, overflow});
  };
  std::vector<Shown> texts;
  for (const engine::LabelTTF* label : labels) {
    const std::string& text = label->getString();
    const std::string key = keyOf(text, keys);
    const engine::FontSpec font = engine::Fonts::resolve(label->getFontName(), label->getFontSize(), text);
    const engine::Size box = label->getDimensions();
    const engine::TextLayout layout = engine::TextLayouter::layout(
        measure, font, text, box, label->getHorizontalAlignment(), engine::TextVAlignment::Top);
    float widest = 0.0f;
    for (const auto& line : layout.lines) widest = std::max(widest, measure.measureText(font, line.text));
    const float height = layout.lineHeight * static_cast<float>(layout.lines.size());
    // A width of 0 means the text stands at a point; a height of 0 in a box with a width sets no
    // limit on height.
    const bool inBox = box.width > 0.0f;
    if (inBox && !key.empty()) {
      const std::string where = "its " + std::to_string(static_cast<int>(box.width)) + " x " +
                                std::to_string(static_cast<int>(box.height)) + " box";
      // For a 120 x 40 box, lines up to 130 wide and 72 high in total give max(10, 32) = 32.
      report(key, where, std::max(widest - box.width, box.height > 0.0f ? height - box.height : 0.0f));
      // By how much the line above falls short of taking its closing mark.
      for (std::size_t line = 1; line < layout.lines.size(); ++line) {
        const std::string mark = leadingClosingMark(layout.lines[line].text);
        if (mark.empty()) continue;
        const float above = measure.measureText(font, layout.lines[line - 1].text + mark);
        // At least 1, so that a misplaced mark passes the tolerance even if the line above had
        // room for it.
        report(key, "its line break between \"" + layout.lines[line - 1].text + "\" and \"" + mark + "\"",
               std::max(above - box.width, 1.0f));
      }
    }
    // Texts without a key are kept as well, because keyed ones must stay clear of them.
    texts.push_back({label, key,
                     worldBox(label, inBox ? box.width : widest, inBox && box.height > 0.0f ? box.height : height),
                     inBox});
  }

  const Box screenBox{0.0f, 0.0f, kScreenWidth, kScreenHeight};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Shown& text = texts[i];
    if (text.key.empty() || text.inBox) continue;
    report(text.key, "the screen", text.box.beyond(screenBox));
    const float centreX = (text.box.left + text.box.right) / 2.0f;
    const float centreY = (text.box.bottom + text.box.top) / 2.0f;
    std::vector<std::pair<Box, std::string>> frames;
    for (const Box& button : shownParts.buttons) frames.emplace_back(button, "a button");
    for (engine::Node* backing : backings) {
      if (shown(backing)) frames.emplace_back(nodeBox(backing), "its backing");
    }
    for (const auto& [frame, name] : frames) {
      // The text's centre decides whether it belongs to the frame and must stay inside it, or is a
      // neighbour and must not touch it.
      if (frame.contains(centreX, centreY)) {
        report(text.key, name, text.box.beyond(frame));
      } else {
        report(text.key, name, text.box.overlap(frame));
      }
    }
    // Two overlapping keyed texts without boxes are each reported, once from either side.
    for (std::size_t j = 0; j < texts.size(); ++j) {
      if (j == i) continue;
      report(text.key,
             texts[j].key.empty() ? "the text \"" + texts[j].label->getString() + "\"" : "the text " + texts[j].key,
             text.box.overlap(texts[j].box));
    }
    for (const Box& number : shownParts.numbers) report(text.key, "a number", text.box.overlap(number));
  }
  return findings;
}

}  // namespace textfit
