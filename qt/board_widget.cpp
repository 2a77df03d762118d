#include "qt/board_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

const QColor kBackground(128, 160, 128);
const QColor kOwnTextColour(255, 255, 255);

QColor FromColourRef(Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// The object's own colour moved toward its tint by the tint's strength.
QColor TextColour(const BoardObject& object) {
  if (!object.tint || object.tintStrength == 0) return kOwnTextColour;
  const QColor tint = FromColourRef(*object.tint);
  const double t = object.tintStrength / 100.0;
  const auto mix = [t](int own, int tinted) { return static_cast<int>(own + (tinted - own) * t); };
  return QColor(mix(kOwnTextColour.red(), tint.red()), mix(kOwnTextColour.green(), tint.green()),
                mix(kOwnTextColour.blue(), tint.blue()));
}

// Text drawn see-through over the board's own plain background looks the same as opaque text
// of the colour between the two, which is drawn without blending each pixel at an opacity.
QColor FadedTextColour(const BoardObject& object) {
  const QColor text = TextColour(object);
  const double shown = 1.0 - object.transparency / 100.0;
  const auto mix = [shown](int background, int own) {
    return static_cast<int>(std::lround(background + (own - background) * shown));
  };
  return QColor(mix(kBackground.red(), text.red()), mix(kBackground.green(), text.green()),
                mix(kBackground.blue(), text.blue()));
}

// No screen shows more of one line than this; a longer caption (a lesson text of one huge line)
// is cut here, so that measuring and painting it stays quick.
constexpr qsizetype kLongestShownCaption = 1000;

// The practice marks: the A–B range's bar at the left, the repeat count after its line.
constexpr int kRangeBarLeft = 8;
constexpr int kRangeBarWidth = 5;
const QColor kRangeBarColour(0xFF, 0xD2, 0x4A);
const QColor kNoteColour(0xFF, 0xE6, 0x8A);
constexpr int kNoteGap = 8;
constexpr int kInkOverhang = 2;

}  // namespace

QString ShownCaption(std::string_view caption) {
  // Four UTF-8 bytes at most per character: convert no more than can be shown.
  constexpr std::size_t kBytesEnough = 4 * kLongestShownCaption + 4;
  QString text = ToQString(caption.substr(0, kBytesEnough));
  if (caption.size() <= kBytesEnough && text.size() <= kLongestShownCaption) return text;
  text.truncate(kLongestShownCaption);
  if (text.back().isHighSurrogate()) text.chop(1);
  return text + QChar(0x2026);
}

QFont TemplateObjectFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  return font;
}

BoardWidget::BoardWidget(QWidget* parent)
    : QWidget(parent), font_(TemplateObjectFont()), measure_(font_), model_(measure_) {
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
  painter.fillRect(ToQRect(area).translated(0, shiftDown), kBackground);
  painter.setFont(font_);
  const int ascent = QFontMetrics(font_).ascent();
  std::pair<int, int> columns{area.left + area.width, area.left};
  const auto drewIn = [&columns](int left, int right) {
    // Antialiased glyphs may reach a pixel or two past their advance.
    columns = {std::min(columns.first, left - kInkOverhang),
               std::max(columns.second, right + kInkOverhang)};
  };
  model_.ForEachObjectIn(area, [&](int, const BoardObject& object) {
    if (object.transparency >= 100) return;
    painter.setPen(FadedTextColour(object));
    painter.drawText(object.rect.left, object.rect.top + shiftDown + ascent,
                     ShownCaption(object.caption));
    drewIn(object.rect.left, object.rect.left + object.rect.width);
  });
  const auto [marksLeft, marksRight] = PaintPracticeMarks(painter, shiftDown, ascent);
  if (marksLeft < marksRight) drewIn(marksLeft, marksRight);
  return columns;
}

std::pair<int, int> BoardWidget::PaintPracticeMarks(QPainter& painter, int shiftDown,
                                                    int ascent) const {
  std::pair<int, int> columns{0, 0};
  const BoardRangeBar& bar = model_.RangeBar();
  const std::optional<Rect> first = model_.RectOfObject(bar.firstId);
  const std::optional<Rect> last = model_.RectOfObject(bar.lastId);
  if (first && last) {
    const int top = std::min(first->top, last->top);
    const int bottom = std::max(first->top + first->height, last->top + last->height);
    painter.fillRect(kRangeBarLeft, top + shiftDown, kRangeBarWidth, bottom - top, kRangeBarColour);
    columns = {kRangeBarLeft, kRangeBarLeft + kRangeBarWidth};
  }
  const BoardNote& note = model_.Note();
  if (const std::optional<Rect> line = model_.RectOfObject(note.id); line && !note.text.empty()) {
    painter.setPen(kNoteColour);
    const int left = line->left + line->width + kNoteGap;
    const QString text = ToQString(note.text);
    painter.drawText(left, line->top + shiftDown + ascent, text);
    const int right = left + QFontMetrics(font_).horizontalAdvance(text);
    columns = columns.first < columns.second
                  ? std::pair{std::min(columns.first, left), std::max(columns.second, right)}
                  : std::pair{left, right};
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
  const Rect area{0, dy < 0 ? 0 : -reach, width(), height() + reach};
  const qreal ratio = devicePixelRatioF();
  layer_ = QPixmap(QSize(area.width, area.height) * ratio);
  layer_.setDevicePixelRatio(ratio);
  QPainter painter(&layer_);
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
  if (!layer_.isNull()) {
    painter.drawPixmap(0, layerTop_, layer_);
    return;
  }
  PaintObjects(painter, ToRect(event->rect()), 0);
}

void BoardWidget::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton || events_ == nullptr) return;
  const QPoint at = event->position().toPoint();
  const std::optional<int> id = model_.ObjectAt(at.x(), at.y());
  if (!id) return;
  events_->OnObjectEvent(*id, 0);
  events_->OnClickEvent(0);
}

}  // namespace vellumo::qt
