/*
 * Draws the last picture given to Show: the speaker's row, the take's row with its word bars, a
 * level meter when there is a level, and a line of text. Show only stores the picture and asks for
 * a repaint; paintEvent redraws everything from that copy, with places worked out afresh from the
 * widget's size.
 */
#include "qt/shadowing_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// One entry is one pixel column, cut off at the width of `place`. `low` is read at the indexes of
// `high`, so it must be at least as long; `pitch` may have its own length.
void PaintRow(QPainter& painter, const ShadowRow& row, const Rect& place, Colour colour) {
  painter.setPen(ToQColor(colour));
  for (std::size_t x = 0; x < row.high.size() && static_cast<int>(x) < place.width; ++x) {
    const int column = place.left + static_cast<int>(x);
    painter.drawLine(column, ShadowSampleY(place, row.high[x]), column,
                     ShadowSampleY(place, row.low[x]));
  }
  // The pitch as a line, broken where there is none.
  QPainterPath pitch;
  bool drawing = false;
  for (std::size_t x = 0; x < row.pitch.size() && static_cast<int>(x) < place.width; ++x) {
    // A negative pitch means none. For 40, -1, 50, 52 the path starts at column 0, starts anew at
    // column 2 and draws a line to column 3, not across the gap.
    if (row.pitch[x] < 0) {
      drawing = false;
      continue;
    }
    const QPointF at(place.left + static_cast<int>(x), ShadowPitchY(place, row.pitch[x]));
    if (drawing) {
      pitch.lineTo(at);
    } else {
      pitch.moveTo(at);
    }
    drawing = true;
  }
  painter.setPen(QPen(ToQColor(kPitchColour), 2));
  painter.drawPath(pitch);
}

}  // namespace

ShadowingWidget::ShadowingWidget(QWidget* parent) : QWidget(parent) {
  // Qt then leaves the background unerased, so paintEvent must fill the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  hide();
}

void ShadowingWidget::Show(const ShadowPicture& picture) {
  if (picture == picture_) return;
  picture_ = picture;
  update();
}

void ShadowingWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), ToQColor(kShadowBackground));
  const ShadowStripPlaces places = PlacesInShadowStrip(width(), height(), picture_.level >= 0);
  PaintRow(painter, picture_.speaker, places.speaker, kSpeakerWaveColour);
  PaintRow(painter, picture_.take, places.take, kTakeWaveColour);
  for (const ShadowWordMark& word : picture_.words) {
    painter.fillRect(places.take.left + word.fromColumn,
                     places.take.top + places.take.height - kShadowWordBarPixels,
                     word.toColumn - word.fromColumn, kShadowWordBarPixels, ToQColor(word.colour));
  }
  if (picture_.level >= 0) {
    const Rect& meter = places.meter;
    // Level is a percentage: 25 in a meter 60 high lights 15 pixels, from 45 down to the foot.
    // Multiplying first keeps the integer division from giving 0.
    const int lit = meter.height * picture_.level / 100;
    painter.fillRect(meter.left + 2, meter.top + meter.height - lit, meter.width - 4, lit,
                     ToQColor(kLevelColour));
  }
  QFont small = font();
  small.setPixelSize(kShadowTextPixels);
  painter.setFont(small);
  painter.setPen(ToQColor(kShadowTextColour));
  painter.drawText(ToQRect(places.text), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromStdString(picture_.text));
}

}  // namespace vellumo::qt
