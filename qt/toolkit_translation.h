// The toolkit's own words in Chinese, as the rest of the program is: the buttons of its dialogs
// (保存, 不保存, 取消), its file dialog, its context menus. Installed while it lives.
#pragma once

#include <QTranslator>

namespace vellumo::qt {

class ToolkitTranslation {
 public:
  ToolkitTranslation();
  ~ToolkitTranslation();
  ToolkitTranslation(const ToolkitTranslation&) = delete;
  ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace vellumo::qt
