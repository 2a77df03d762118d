#include "qt/board_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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

// No screen shows more of one line than this; a longer caption (a lesson text of one huge line)
// is cut here, so that measuring and painting it stays quick.
constexpr qsizetype kLongestShownCaption = 1000;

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
    update(ToQRect(area).adjusted(-1, -1, 1, 1));
    if (model_.IsGliding() && !tick_.isActive()) tick_.start();
  });
  model_.SetPlaced([this] {
    setGeometry(ToQRect(model_.rect()));
    setVisible(model_.isVisible());
  });
}

void BoardWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), kBackground);
  painter.setFont(font_);
  const int ascent = QFontMetrics(font_).ascent();
  model_.ForEachObjectIn(ToRect(event->rect()), [&](int, const BoardObject& object) {
    if (object.transparency >= 100) return;
    painter.setOpacity(1.0 - object.transparency / 100.0);
    painter.setPen(TextColour(object));
    painter.drawText(object.rect.left, object.rect.top + ascent, ShownCaption(object.caption));
  });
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
