/*
 * Turns text into placed lines. layout cuts the text at newlines, lets wrapParagraph split each
 * piece to the box width, then measures the finished lines to size the box and place them by the
 * two alignments.
 */
#include "engine/TextLayouter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Utf8.h"

namespace engine {
namespace {

bool isWide(const std::string& text, std::size_t at) {
  return startsWideCharacter(static_cast<unsigned char>(text[at]));
}

std::string trimRight(const std::string& line) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') --end;
  return line.substr(0, end);
}

void wrapParagraph(Backend& backend, const FontSpec& font, const std::string& paragraph, float maxWidth,
                   std::vector<std::string>& lines) {
  if (maxWidth <= 0.0f || backend.measureText(font, paragraph) <= maxWidth) {
    lines.push_back(paragraph);
    return;
  }
  // The code below treats the last entry as the end of the text, so the characters are those
  // before it.
  const std::vector<std::size_t> starts = utf8CharacterStarts(paragraph);
  std::size_t lineStart = 0;  // index into starts
  std::size_t lastBreak = 0;  // index after which the line may break; 0 = none
  std::size_t i = 0;
  while (i + 1 < starts.size()) {
    const std::size_t next = i + 1;
    const std::string candidate = paragraph.substr(starts[lineStart], starts[next] - starts[lineStart]);
    const bool space = paragraph[starts[i]] == ' ';
    // Trailing spaces are not measured, and a space does not trigger a break. i > lineStart leaves
    // at least one character on a line, so the loop moves on even when a single character is wider
    // than the box.
    if (backend.measureText(font, trimRight(candidate)) > maxWidth && i > lineStart && !space) {
      // With one unit per character and a width of 5, "ab cde" overflows at "e" and breaks after
      // the space into "ab" and "cde"; "abcdef" has no break point and is cut into "abcde" and
      // "f".
      std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
      lines.push_back(trimRight(paragraph.substr(starts[lineStart], starts[breakAt] - starts[lineStart])));
      lineStart = breakAt;
      while (lineStart + 1 < starts.size() && paragraph[starts[lineStart]] == ' ') ++lineStart;
      lastBreak = 0;
      i = lineStart;
      continue;
    }
    if (space || isWide(paragraph, starts[i])) lastBreak = next;
    // A line may also break before a wide character, whatever precedes it.
    if (next < starts.size() - 1 && isWide(paragraph, starts[next])) lastBreak = next;
    i = next;
  }
  if (lineStart + 1 < starts.size()) {
    lines.push_back(trimRight(paragraph.substr(starts[lineStart])));
  }
}

}  // namespace

TextLayout TextLayouter::layout(Backend& backend, const FontSpec& font, const std::string& text,
                                const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Runs at least once, and wrapParagraph adds a line even for an empty piece, so empty text makes
  // one line and "a\n" makes two.
  while (true) {
    const std::size_t newline = text.find('\n', start);
    const std::string paragraph = text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
    wrapParagraph(backend, font, paragraph, dimensions.width, lines);
    if (newline == std::string::npos) break;
    start = newline + 1;
  }

  TextLayout layout;
  layout.lineHeight = backend.lineHeight(font);
  std::vector<float> widths;
  float widest = 0.0f;
  for (const std::string& line : lines) {
    widths.push_back(std::ceil(backend.measureText(font, line)));
    widest = std::max(widest, widths.back());
  }
  const float textHeight = layout.lineHeight * static_cast<float>(lines.size());
  layout.size.width = dimensions.width > 0.0f ? dimensions.width : widest;
  layout.size.height = dimensions.height > 0.0f ? dimensions.height : textHeight;

  float top = 0.0f;
  // Rounded down to whole units: a height of 100 with 37 of text gives 31. Text taller than the
  // box gives a negative top: 30 of text in a box of 20 starts at -5.
  if (vAlignment == TextVAlignment::Center) top = std::floor((layout.size.height - textHeight) / 2.0f);
  if (vAlignment == TextVAlignment::Bottom) top = layout.size.height - textHeight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLayout::Line placed;
    placed.text = lines[i];
    if (hAlignment == TextHAlignment::Center) placed.x = std::floor((layout.size.width - widths[i]) / 2.0f);
    if (hAlignment == TextHAlignment::Right) placed.x = layout.size.width - widths[i];
    placed.y = top + layout.lineHeight * static_cast<float>(i);
    layout.lines.push_back(std::move(placed));
  }
  return layout;
}

}  // namespace engine
