/*
 * Puts two arrow buttons, a dim and a live one, at each end of a pager and shows one of each pair.
 * add creates the four in the state of the first page, and pagedTo swaps a pair when a page turn
 * reaches or leaves an end.
 */
#include "menus/PageArrows.h"

#include <string>

#include "data/GameInfo.h"
#include "engine/Sprite.h"
#include "toolkit/BasicLayer.h"

namespace {

engine::Sprite* untinted(const std::string& frame, bool flipX) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
  if (sprite != nullptr) sprite->setFlipX(flipX);
  return sprite;
}

void setShown(engine::Node* menu, int tag, bool shown) {
  if (engine::Node* arrow = menu->getChildByTag(tag)) arrow->setVisible(shown);
}

}  // namespace

// Positions do not follow the pictures: `dim` places both up arrows and `live` both down arrows,
// which are the same frames flipped. Items that could not be created are left out of `items`.
void PageArrows::add(BasicLayer& screen, const IniConf& dim, const IniConf& live, engine::MenuCallback pre,
                     engine::MenuCallback next, const Tags& tags, std::vector<engine::MenuItem*>& items) {
  auto append = [&items](engine::MenuItemSprite* item, int tag, bool visible) {
    if (item == nullptr) return;
    item->setTag(tag);
    item->setVisible(visible);
    items.push_back(item);
  };
  engine::MenuItemSprite* dimUp = screen.createMenuItem(dim.image.c_str(), dim.pos, pre, false, dim.scaleX, dim.scaleY);
  // The pressed picture becomes a plain copy of the dim frame.
  if (dimUp != nullptr) dimUp->setSelectedImage(untinted(dim.image, false));
  append(dimUp, tags.upFirst, true);
  append(screen.createMenuItem(live.image.c_str(), dim.pos, pre, false, live.scaleX, live.scaleY), tags.up, false);
  engine::MenuItemSprite* dimDown =
      screen.createMenuItem(dim.image.c_str(), live.pos, next, true, dim.scaleX, dim.scaleY);
  if (dimDown != nullptr) dimDown->setSelectedImage(untinted(dim.image, true));
  append(dimDown, tags.downLast, false);
  append(screen.createMenuItem(live.image.c_str(), live.pos, next, true, live.scaleX, live.scaleY), tags.down, true);
}

// `page` is the page just reached, counted from 0. Only the edges are handled, so pages must turn
// one at a time. With five pages, going forward swaps the up pair at page 1 and the down pair at
// page 4; going back swaps them at 0 and 3.
void PageArrows::pagedTo(engine::Node* menu, int page, int pageCount, bool forward, const Tags& tags) {
  if (menu == nullptr) return;
  if (forward) {
    // Off the first page, onto the last.
    if (page == 1) {
      setShown(menu, tags.up, true);
      setShown(menu, tags.upFirst, false);
    }
    // Not an else: with two pages, page 1 both leaves the first page and reaches the last.
    if (page == pageCount - 1) {
      setShown(menu, tags.downLast, true);
      setShown(menu, tags.down, false);
    }
    return;
  }
  // Onto the first page, off the last.
  if (page == 0) {
    setShown(menu, tags.upFirst, true);
    setShown(menu, tags.up, false);
  }
  if (page == pageCount - 2) {
    setShown(menu, tags.down, true);
    setShown(menu, tags.downLast, false);
  }
}
