// Conversions between the core's plain types and Qt's.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

#include "lesson/animation_board.h"
#include "platform/controls.h"

namespace vellumo::qt {

// The length is passed along, so the view needs no terminating zero.
inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) {
  return text.toStdString();
}

inline QColor ToQColor(Colour colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

inline QRect ToQRect(const Rect& r) {
  return {r.left, r.top, r.width, r.height};
}

// Uses width and height, not right(), which in QRect is left + width - 1: at x 10 and 20 wide,
// right() is 29.
inline Rect ToRect(const QRect& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

}  // namespace vellumo::qt
