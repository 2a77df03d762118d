// A 300-dpi A4 scan as a scanner writes it, for tests and benchmarks of page turns: 2480 x 3508
// pixels of JPEG with lines of text on paper of the given colour, headed by its page number (each
// page of a book is a picture of its own).
#pragma once

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <string>

namespace vellumo {

inline std::string A4Scan(Qt::GlobalColor paper, int number = 1) {
  QImage page(2480, 3508, QImage::Format_RGB32);
  page.fill(paper);
  QPainter painter(&page);
  painter.setFont(QFont(QStringLiteral("Sans"), 60));
  painter.drawText(1200, 120, QString::number(number));
  for (int y = 200; y < 3400; y += 120) {
    painter.drawText(150, y,
                     QStringLiteral("Unit 3  Where is the library? It is next to the park."));
  }
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  page.save(&buffer, "JPG", 90);
  return bytes.toStdString();
}

}  // namespace vellumo
