#pragma once

#include <vector>

#include "engine/MenuItem.h"

class BasicLayer;
struct IniConf;

/// The paging arrows of a screen of a few pages (the achievements, the
/// help): a page-up and a page-down button, each with a dim look that shows
/// at its end of the pages instead of it.
class PageArrows {
 public:
  /// The arrows' tags in the screen's menu.
  struct Tags {
    int upFirst;   ///< the dim page-up arrow, on the first page
    int up;
    int downLast;  ///< the dim page-down arrow, on the last page
    int down;
  };

  /// Appends the four arrows to `items`, as the first page shows them: the
  /// dim look is the picture of `dim`, the live one that of `live`; page-up
  /// stands at `dim`'s place, page-down at `live`'s, drawn mirrored. The dim
  /// arrows show the same picture pressed or not.
  static void add(BasicLayer& screen, const IniConf& dim, const IniConf& live, engine::MenuCallback pre,
                  engine::MenuCallback next, const Tags& tags, std::vector<engine::MenuItem*>& items);

  /// Turns the arrows among `menu`'s buttons as paging one page `forward`
  /// (or back) onto `page` does: only the arrow of the end just left or
  /// reached changes its look, so a screen that jumps pages by paging from
  /// the page before keeps the other arrow as it was.
  static void pagedTo(engine::Node* menu, int page, int pageCount, bool forward, const Tags& tags);
};
