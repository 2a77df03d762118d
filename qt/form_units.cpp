/*
 * Builds a window's widgets from a table of rows and finds them again by id. The constructor
 * makes, places and shows a widget for each row, then stacks them so that the first row lies on
 * top. ConnectPresses is a separate step that ties buttons to one handler through the press named
 * in their row.
 */
#include "qt/form_units.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "qt/board_widget.h"
#include "qt/browser_boxes.h"
#include "qt/lesson_list.h"
#include "qt/media_player_widget.h"
#include "qt/picture_box.h"
#include "qt/qt_convert.h"

namespace vellumo::qt {
namespace {

// Each widget is made a child of the window, which deletes it; FormUnits only keeps pointers.
QWidget* Made(QWidget& window, const UnitRow& row) {
  switch (row.kind) {
    case UnitKind::kButton:
      return new QPushButton(QString::fromUtf8(row.caption), &window);
    case UnitKind::kLabel:
      return new QLabel(QString::fromUtf8(row.caption), &window);
    case UnitKind::kPicture:
      return new PictureWidget(&window);
    case UnitKind::kBoard: {
      // The board places itself from its model's rectangle.
      auto* board = new BoardWidget(&window);
      board->Model().setRect(row.rect);
      return board;
    }
    case UnitKind::kFolderBox:
      return new FolderView(&window);
    case UnitKind::kDriveBox:
      return new QComboBox(&window);
    case UnitKind::kLessonList:
      return new LessonList(&window);
    case UnitKind::kPlayer:
      return new MediaPlayerWidget(&window);
  }
  return nullptr;
}

}  // namespace

FormUnits::FormUnits(QWidget& window, std::span<const UnitRow> rows) {
  for (const UnitRow& row : rows) {
    QWidget* widget = Made(window, row);
    if (row.kind != UnitKind::kBoard) widget->setGeometry(ToQRect(row.rect));
    widget->setVisible(row.shown);
    units_.emplace_back(row, widget);
  }
  // Topmost first: raised from the bottom up.
  for (auto unit = units_.rbegin(); unit != units_.rend(); ++unit) unit->second->raise();
}

// Looks through the rows in table order, so the first of two equal ids wins; an unknown id gives
// nullptr.
QWidget* FormUnits::Widget(std::string_view id) const {
  for (const auto& [row, widget] : units_) {
    if (row.id == id) return widget;
  }
  return nullptr;
}

void FormUnits::ConnectPresses(const std::function<void(UnitPress)>& pressed) const {
  for (const auto& [row, widget] : units_) {
    if (row.kind != UnitKind::kButton || row.press == UnitPress::kNothing) continue;
    // The cast holds because Made creates a QPushButton for kButton rows. The handler and the
    // press are copied into the connection, so neither needs to outlive this call.
    QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked,
                     [pressed, press = row.press] { pressed(press); });
  }
}

}  // namespace vellumo::qt
