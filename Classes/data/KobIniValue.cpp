/*
 * Reads one INI value text as a point, size, rectangle, quoted list or image name with position.
 * Points and sizes share one brace splitter, a rectangle is cut into a point text and a size text,
 * and image info ends in a point too. Results are built in locals, so a rejected shape leaves the
 * caller's outputs as they were.
 */
#include "data/KobIniValue.h"

#include <cstdlib>

#include "data/StringUtil.h"

namespace kob {
namespace {

float toFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

/// Splits "{a,b}" into a and b; neither may hold a brace or a comma.
bool splitPair(const std::string& text, std::string& first, std::string& second) {
  // Three characters are the least that hold both braces and a comma: `{,}` passes with two empty
  // parts, which `atof` reads as 0.
  if (text.size() < 3 || text.front() != '{' || text.back() != '}') return false;
  const std::string inner = text.substr(1, text.size() - 2);
  if (inner.find_first_of("{}") != std::string::npos) return false;
  const std::size_t comma = inner.find(',');
  if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos) return false;
  first = inner.substr(0, comma);
  second = inner.substr(comma + 1);
  return true;
}

}  // namespace

bool parseIniPoint(const std::string& text, engine::Point& point) {
  std::string x;
  std::string y;
  if (!splitPair(text, x, y)) return false;
  point = engine::Point(toFloat(x), toFloat(y));
  return true;
}

bool parseIniSize(const std::string& text, engine::Size& size) {
  std::string width;
  std::string height;
  if (!splitPair(text, width, height)) return false;
  size = engine::Size(toFloat(width), toFloat(height));
  return true;
}

bool parseIniRect(const std::string& text, engine::Rect& rect) {
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
  const std::string inner = text.substr(1, text.size() - 2);
  // The first `}` ends the point: in `{{1,2},{3,4}}` the inner text is `{1,2},{3,4}`, so
  // `pointEnd` is 4, the comma is at 5 and the size starts at 6.
  const std::size_t pointEnd = inner.find('}');
  if (pointEnd == std::string::npos || pointEnd + 1 >= inner.size() || inner[pointEnd + 1] != ',') {
    return false;
  }
  engine::Point origin;
  engine::Size size;
  if (!parseIniPoint(inner.substr(0, pointEnd + 1), origin) ||
      !parseIniSize(inner.substr(pointEnd + 2), size)) {
    return false;
  }
  rect.origin = origin;
  rect.size = size;
  return true;
}

std::vector<std::string> parseIniStringList(const std::string& text) {
  std::vector<std::string> items;
  std::size_t open = text.find('"');
  while (open != std::string::npos) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    items.push_back(text.substr(open + 1, close - open - 1));
    open = text.find('"', close + 1);
  }
  return items;
}

bool parseIniImageInfo(const std::string& text, std::string& name, engine::Point& pos) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  const std::vector<std::string> parts = StringUtil::split(text.substr(1, text.size() - 2), ",");
  if (parts.size() != 3) return false;
  engine::Point point;
  // Splitting also cut the point at its own comma: `hat,{3,4}` became `hat`, `{3` and `4}`, and
  // joining the last two restores `{3,4}`.
  parseIniPoint(parts[1] + "," + parts[2], point);
  name = parts[0];
  pos = point;
  return true;
}

}  // namespace kob
