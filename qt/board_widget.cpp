/*
 * Paints the subtitle board from its model and keeps it moving through glides. The model calls
 * back into the widget: a repaint request drops the cached layer and starts the tick if something
 * glides, and a scroll step shifts the layer or builds one. paintEvent then shows the layer if
 * there is one, or else draws the objects afresh. Both ways go through PaintObjects, whose
 * shiftDown turns board coordinates into those of the surface painted on. A change to how the
 * board looks must drop the layer, or old lines stay on screen.
 */
#include "qt/board_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "board/board_looks.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// Antialiased glyphs may reach a pixel or two past their advance.
constexpr int kInkOverhang = 2;

}  // namespace

QString ShownCaption(std::string_view caption) {
  const std::string_view part = ShownCaptionPart(caption);
  QString text = ToQString(part);
  if (part.size() < caption.size()) text += ToQString(kCutMark);
  return text;
}

QFont TemplateObjectFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  return font;
}

// measure_ is built from font_ and model_ from measure_, so the members must stay declared in that
// order.
BoardWidget::BoardWidget(QWidget* parent)
    : QWidget(parent), font_(TemplateObjectFont()), measure_(font_), model_(measure_) {
  // Qt no longer clears the widget before painting, so paintEvent has to cover every pixel it is
  // asked for.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  tick_.setTimerType(Qt::PreciseTimer);
  tick_.setInterval(BoardModel::kTickMs);
  connect(&tick_, &QTimer::timeout, this, [this] {
    model_.Tick();
    if (!model_.IsGliding()) tick_.stop();
  });
  model_.SetRepaint([this](const Rect& area) {
    DropLayer();
    update(ToQRect(area).adjusted(-1, -1, 1, 1));
    if (model_.IsGliding() && !tick_.isActive()) tick_.start();
  });
  model_.SetScrolled([this](int dy, int remaining) { Scrolled(dy, remaining); });
  model_.SetTextSized([this](int pixels) {
    font_.setPixelSize(pixels);
    DropLayer();
  });
  model_.SetPlaced([this] {
    setGeometry(ToQRect(model_.rect()));
    setVisible(model_.isVisible());
  });
}

std::pair<int, int> BoardWidget::PaintObjects(QPainter& painter, const Rect& area,
                                              int shiftDown) const {
  painter.fillRect(ToQRect(area).translated(0, shiftDown), ToQColor(kBoardBackground));
  painter.setFont(font_);
  const QFontMetrics metrics(font_);
  const int ascent = metrics.ascent();
  // The columns start inside out, so the first object sets both ends: for an area from 0 to 800
  // they begin as {800, 0}, and an object from 100 to 300 makes them {98, 302} with the overhang.
  std::pair<int, int> columns{area.left + area.width, area.left};
  const auto drewIn = [&columns](int left, int right) {
    columns = {std::min(columns.first, left - kInkOverhang),
               std::max(columns.second, right + kInkOverhang)};
  };
  model_.ForEachObjectIn(area, [&](int id, const BoardObject& object) {
    if (object.transparency >= 100) return;
    drewIn(object.rect.left, object.rect.left + object.rect.width);
    if (const std::optional<Rect> veil = VeilOf(object)) {
      painter.fillRect(ToQRect(*veil).translated(0, shiftDown), ToQColor(kVeilColour));
      return;
    }
    const int baseline = object.rect.top + shiftDown + ascent;
    const std::optional<Shrink> shrink = ShrinkOf(model_, object);
    if (shrink) {
      painter.save();
      // The last translate acts first: the fixed point goes to the origin, the scaling happens
      // there, and the first translate moves it back. With scale 0.5 about x = 100, x = 140 is
      // drawn at 120.
      painter.translate(shrink->x, shrink->y + shiftDown);
      painter.scale(shrink->scale, shrink->scale);
      painter.translate(-shrink->x, -(shrink->y + shiftDown));
    }
    painter.setPen(ToQColor(ShownTextColour(object)));
    painter.drawText(object.rect.left, baseline, ShownCaption(object.caption));
    // Marked words and the word being spoken, over the same letters in their own colours.
    for (const ColouredPart& part :
         ColouredPartsOf(model_, id, object, ShownCaptionPart(object.caption))) {
      painter.setPen(ToQColor(part.colour));
      painter.drawText(object.rect.left + metrics.horizontalAdvance(ToQString(part.before)),
                       baseline, ToQString(part.part));
    }
    if (shrink) painter.restore();
  });
  const auto [marksLeft, marksRight] = PaintPracticeMarks(painter, shiftDown, ascent);
  if (marksLeft < marksRight) drewIn(marksLeft, marksRight);
  return columns;
}

// Expects the painter to carry font_ already, as PaintObjects sets it. Returns {0, 0} when there
// is neither bar nor note, which the caller takes as nothing drawn.
std::pair<int, int> BoardWidget::PaintPracticeMarks(QPainter& painter, int shiftDown,
                                                    int ascent) const {
  std::pair<int, int> columns{0, 0};
  if (const std::optional<Rect> bar = RangeBarRect(model_)) {
    painter.fillRect(ToQRect(*bar).translated(0, shiftDown), ToQColor(kRangeBarColour));
    columns = {bar->left, bar->left + bar->width};
  }
  if (const std::optional<NotePlace> note = NotePlacement(model_)) {
    painter.setPen(ToQColor(kNoteColour));
    const QString text = ToQString(note->text);
    painter.drawText(note->left, note->top + shiftDown + ascent, text);
    const int right = note->left + QFontMetrics(font_).horizontalAdvance(text);
    columns = columns.first < columns.second
                  ? std::pair{std::min(columns.first, note->left), std::max(columns.second, right)}
                  : std::pair{note->left, right};
  }
  return columns;
}

void BoardWidget::Scrolled(int dy, int remaining) {
  if (remaining == 0) {  // the glide is over: the lines are drawn anew where they stand
    DropLayer();
    update();
    return;
  }
  if (!layer_.isNull()) {
    layerTop_ += dy;
    update(layerColumns_.first, 0, layerColumns_.second - layerColumns_.first, height());
    return;
  }
  update();
  // The layer holds the board as it stands now and what the rest of the glide brings in.
  const int reach = remaining;
  if (reach > 4 * height()) return;  // a long jump: too tall a layer, paint as usual
  // Lines still to come lie below when the board moves up and above when it moves down. At height
  // 400 with 90 left, the layer covers 0 to 490 going up, or -90 to 400 going down.
  const Rect area{0, dy < 0 ? 0 : -reach, width(), height() + reach};
  const qreal ratio = devicePixelRatioF();
  layer_ = QPixmap(QSize(area.width, area.height) * ratio);
  layer_.setDevicePixelRatio(ratio);
  QPainter painter(&layer_);
  // PaintObjects fills the whole area first, which matters because a new pixmap's content is
  // undefined.
  layerColumns_ = PaintObjects(painter, area, -area.top);
  layerTop_ = area.top;
}

void BoardWidget::DropLayer() {
  layer_ = QPixmap();
}

void BoardWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  DropLayer();
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // The foot the buttons stand in holds no text: the lines are cut at its top edge.
  const QRect text = ToQRect(model_.TextArea());
  // Filled before the clip is set, which would cut the foot off. bottom() is the last row inside,
  // hence the + 1.
  painter.fillRect(QRect(0, text.bottom() + 1, width(), height() - text.height()),
                   ToQColor(kBoardBackground));
  painter.setClipRect(text);
  if (!layer_.isNull()) {
    painter.drawPixmap(0, layerTop_, layer_);
    return;
  }
  PaintObjects(painter, ToRect(event->rect()), 0);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Until SetEvents has given a receiver, presses on the board do nothing.
  if (event->button() != Qt::LeftButton || events_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  PressBoard(model_, events_, at.x(), at.y());
}

}  // namespace vellumo::qt
