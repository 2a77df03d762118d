#include "qt/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace vellumo::qt {

ToolkitTranslation::ToolkitTranslation() {
  // Without the translations installed the toolkit's words stay English: nothing else changes.
  installed_ = translator_.load(QStringLiteral("qtbase_zh_CN"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
               QCoreApplication::installTranslator(&translator_);
}

ToolkitTranslation::~ToolkitTranslation() {
  if (installed_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace vellumo::qt
