/*
 * Turns each drawing call into one JSON object and appends it to a comma-separated list, which
 * Json() wraps in brackets. The order of calls is the order of painting, so later steps cover
 * earlier ones. Calls with nothing to draw add no step.
 */
#include "web/strip_drawing.h"

#include <cstdio>

#include "web/page_json.h"

namespace vellumo::web {
namespace {

// Red is in the lowest byte and blue in the third: 0x0000FF becomes "#ff0000". Seven characters
// and the closing zero fill `text` exactly.
std::string Css(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFU, (colour >> 8U) & 0xFFU,
                (colour >> 16U) & 0xFFU);
  return JsonText(text);
}

std::string Numbers(const std::vector<int>& numbers) {
  std::string list = "[";
  for (const int number : numbers) {
    if (list.size() > 1) list += ",";
    list += std::to_string(number);
  }
  return list + "]";
}

}  // namespace

void StripDrawing::Step(const std::string& step) {
  if (!steps_.empty()) steps_ += ",";
  steps_ += step;
}

void StripDrawing::Fill(const Rect& rect, Colour colour) {
  if (rect.width <= 0 || rect.height <= 0) return;
  Step("{\"fill\":" + Numbers({rect.left, rect.top, rect.width, rect.height}) +
       ",\"colour\":" + Css(colour) + "}");
}

void StripDrawing::Columns(int left, const std::vector<Column>& columns, Colour colour) {
  if (columns.empty()) return;
  // Flattened to top, bottom pairs: columns {3, 9} and {4, 8} give [3,9,4,8].
  std::vector<int> ends;
  ends.reserve(columns.size() * 2);
  for (const Column& column : columns) {
    ends.push_back(column.top);
    ends.push_back(column.bottom);
  }
  Step("{\"columns\":" + Numbers(ends) + ",\"left\":" + std::to_string(left) +
       ",\"colour\":" + Css(colour) + "}");
}

void StripDrawing::Line(const std::vector<int>& points, Colour colour, int width) {
  // Four numbers are two points, the least that makes a line.
  if (points.size() < 4) return;
  Step("{\"line\":" + Numbers(points) + ",\"colour\":" + Css(colour) +
       ",\"width\":" + std::to_string(width) + "}");
}

void StripDrawing::Text(int left, int middle, std::string_view text, Colour colour, int pixels) {
  if (text.empty()) return;
  Step("{\"text\":" + JsonText(text) + ",\"at\":" + Numbers({left, middle}) +
       ",\"colour\":" + Css(colour) + ",\"pixels\":" + std::to_string(pixels) + "}");
}

}  // namespace vellumo::web
