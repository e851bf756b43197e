#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace kob {

/// The shapes an INI value text may take, read strictly: any other shape
/// gives the zero result. Numbers inside are read as `atof` reads them.

/// "{x,y}" into (x, y); false, with `point` untouched, for any other shape.
bool parseIniPoint(const std::string& text, engine::Point& point);
/// "{w,h}" into a size; false for any other shape.
bool parseIniSize(const std::string& text, engine::Size& size);
/// "{{x,y},{w,h}}" into a rectangle; false for any other shape.
bool parseIniRect(const std::string& text, engine::Rect& rect);
/// The contents of each pair of double quotes, in order; text outside the
/// pairs and an unpaired last quote are ignored.
std::vector<std::string> parseIniStringList(const std::string& text);
/// `"name,{x,y}"`: a quoted text of exactly three comma-separated parts, the
/// last two making the point. The point's own shape is not checked: a bad one
/// reads as (0,0). False, with the outputs untouched, for any other shape.
bool parseIniImageInfo(const std::string& text, std::string& name, engine::Point& pos);

}  // namespace kob
