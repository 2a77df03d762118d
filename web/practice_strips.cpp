/*
 * Draws the two practice strips by composing a list of shapes and sending it to the page's canvas
 * as JSON. Each strip keeps its last picture, so it can be drawn again whenever a new picture, a
 * new size or becoming visible calls for it. PageStrip holds the place and visibility and calls
 * the strip's Redraw, which ends in Draw; a hidden strip sends nothing. Coordinates start at the
 * strip's own top left corner, and later shapes lie over earlier ones.
 */
#include "web/practice_strips.h"

#include <algorithm>

#include "web/page_bridge.h"
#include "web/practice_bridge.h"

namespace vellumo::web {
namespace {

// A row of shadowing's strip: its sound as columns, its pitch as a line broken where there is
// none.
void DrawRow(StripDrawing& drawing, const ShadowRow& row, const Rect& place, Colour colour) {
  std::vector<StripDrawing::Column> columns;
  // A negative width is made 0 first; as an unsigned number it would be huge and let every column
  // through.
  const std::size_t width = static_cast<std::size_t>(std::max(place.width, 0));
  for (std::size_t x = 0; x < row.high.size() && x < width; ++x) {
    columns.push_back({ShadowSampleY(place, row.high[x]), ShadowSampleY(place, row.low[x])});
  }
  drawing.Columns(place.left, columns, colour);
  std::vector<int> pitch;
  // Draws the points gathered so far and starts a new line. Called at each gap and once after the
  // loop, without which the last stretch would be lost.
  const auto endPitch = [&] {
    drawing.Line(pitch, kPitchColour, 2);
    pitch.clear();
  };
  for (std::size_t x = 0; x < row.pitch.size() && x < width; ++x) {
    if (row.pitch[x] < 0) {
      endPitch();
      continue;
    }
    // Points are a flat list of x, y pairs; with place.left 40, column 3 lies at x 43.
    pitch.push_back(place.left + static_cast<int>(x));
    pitch.push_back(ShadowPitchY(place, row.pitch[x]));
  }
  endPitch();
}

}  // namespace

// Keeps the pointer, not a copy, so `canvas` must outlive the strip, as a literal does. The unit
// is hidden at once to agree with `visible_`, since ShowStrip(false) would return early.
PageStrip::PageStrip(const char* canvas) : canvas_(canvas) {
  SetUnitVisible(canvas_, false);
}

void PageStrip::PlaceStrip(const Rect& rect) {
  if (rect == rect_) return;
  rect_ = rect;
  SetUnitRect(canvas_, rect.left, rect.top, rect.width, rect.height);
  // A hidden strip just remembers its place; ShowStrip draws it at that size later.
  if (visible_) Redraw();
}

void PageStrip::ShowStrip(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  SetUnitVisible(canvas_, visible);
  if (visible_) Redraw();
}

void PageStrip::Draw(const StripDrawing& drawing) const {
  if (visible_) DrawStrip(canvas_, rect_.width, rect_.height, drawing.Json());
}

void WaveformStrip::showWaveform(const WaveformPicture& picture) {
  // An equal picture costs no drawing. A new one is stored even while hidden, for when the strip
  // is shown.
  if (picture == picture_) return;
  picture_ = picture;
  Redraw();
}

void WaveformStrip::Redraw() {
  const Rect place = StripRect();
  StripDrawing drawing;
  drawing.Fill({0, 0, place.width, place.height}, kWaveformBackground);
  const int middle = place.height / 2;
  // Maps a 16-bit sample to half the height less a margin of 2 pixels. At height 100 the middle is
  // 50 and the factor 48 / 32767, so a sample of 16384 lies 24 pixels up, at y 26.
  const double scale = (place.height / 2.0 - 2.0) / 32767.0;
  std::vector<StripDrawing::Column> columns;
  for (std::size_t x = 0; x < picture_.high.size() && x < picture_.low.size(); ++x) {
    const int top = middle - static_cast<int>(picture_.high[x] * scale);
    const int bottom = middle - static_cast<int>(picture_.low[x] * scale);
    // The bottom is never above the top, so no column is upside down.
    columns.push_back({top, std::max(top, bottom)});
  }
  drawing.Columns(0, columns, kWaveformColour);
  for (const WaveformMark& mark : picture_.marks) {
    const Colour colour = mark.current ? kWaveformCurrentMarkColour : kWaveformMarkColour;
    drawing.Line({mark.x, 0, mark.x, place.height}, colour, mark.current ? 2 : 1);
    drawing.Text(mark.x + 3, 7, mark.label, colour, kWaveformLabelPixels);
  }
  // A negative playX means there is no play line.
  if (picture_.playX >= 0) {
    drawing.Line({picture_.playX, 0, picture_.playX, place.height}, kWaveformPlayColour);
  }
  Draw(drawing);
}

void ShadowingStrip::showShadowing(const ShadowPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  Redraw();
}

void ShadowingStrip::Redraw() {
  const Rect place = StripRect();
  const ShadowStripPlaces places =
      PlacesInShadowStrip(place.width, place.height, picture_.level >= 0);
  StripDrawing drawing;
  drawing.Fill({0, 0, place.width, place.height}, kShadowBackground);
  DrawRow(drawing, picture_.speaker, places.speaker, kSpeakerWaveColour);
  DrawRow(drawing, picture_.take, places.take, kTakeWaveColour);
  // Bars along the bottom of the take's row, drawn after its sound so as to lie over it. Columns
  // count from the row's left edge: 10 to 35 gives a bar 25 wide.
  for (const ShadowWordMark& word : picture_.words) {
    drawing.Fill({places.take.left + word.fromColumn,
                  places.take.top + places.take.height - kShadowWordBarPixels,
                  word.toColumn - word.fromColumn, kShadowWordBarPixels},
                 word.colour);
  }
  if (picture_.level >= 0) {
    const Rect& meter = places.meter;
    // Multiplied before dividing, as level / 100 alone would be 0 below 100. A meter 60 high at
    // level 50 lights its lower 30 pixels.
    const int lit = meter.height * picture_.level / 100;
    drawing.Fill({meter.left + 2, meter.top + meter.height - lit, meter.width - 4, lit},
                 kLevelColour);
  }
  drawing.Text(places.text.left, places.text.top + places.text.height / 2, picture_.text,
               kShadowTextColour, kShadowTextPixels);
  Draw(drawing);
}

}  // namespace vellumo::web
