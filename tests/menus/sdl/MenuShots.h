#pragma once

// What the menus' screenshot tests share: a window of the design size on
// SDL's offscreen driver that opens one screen and takes its picture, the
// sheet frames and layout entries a picture is compared with, and the
// comparisons themselves.

#include <functional>
#include <string>

#include "ScreenPicture.h"
#include "data/GameInfo.h"
#include "engine/Types.h"

namespace engine {
class Scene;
}  // namespace engine

namespace menushots {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

/// One screenshot of the screen `build` makes (with the interface and game
/// sheets loaded, in English), after `seconds`; an empty picture when the
/// window could not run. The writable folder is a fresh one meanwhile.
ScreenPicture shoot(const std::function<engine::Scene*()>& build, double seconds = 0.5);

/// A picture file of the game's resources.
ScreenPicture resource(const std::string& name);
/// Sheet frame `name` of sheet `sheet` as its own picture.
ScreenPicture frame(const std::string& sheet, const std::string& name);

/// The window rectangle of a picture of w x h centred at design `at`.
PixelRect around(const engine::Point& at, int w, int h);
PixelRect inner(const PixelRect& r, int margin);

/// How far the shot differs, inside `rect` less `margin`, from `part` drawn
/// at `rect` over it: small where the part shows there opaque.
double differenceFrom(const ScreenPicture& shot, const ScreenPicture& part, const PixelRect& rect, int margin);
/// The same for `part` centred at design `at`, less a quarter of its size.
double shownAt(const ScreenPicture& shot, const ScreenPicture& part, const engine::Point& at);

/// Entry `index` of layout section `section` of `file`.
const IniConf& entry(const char* file, const char* section, int index);

}  // namespace menushots
