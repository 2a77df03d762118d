// The system's clipboard through Qt.
#pragma once

#include <QClipboard>
#include <QGuiApplication>

#include "platform/clipboard.h"

namespace vellumo::qt {

class QtClipboard : public Clipboard {
 public:
  std::string text() override { return QGuiApplication::clipboard()->text().toStdString(); }
};

}  // namespace vellumo::qt
