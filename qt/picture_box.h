// The page picture: the bytes of a picture file, decoded on a worker and shown scaled to fit the
// box, keeping its aspect. Pages can be prepared ahead of time by their paths; a page that was
// prepared, or shown before, is swapped in at once. A 300-dpi scan never stops the window.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <cstddef>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/controls.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  // Shows the picture `bytes` hold: at once when it was decoded before, else when a worker has
  // decoded it; a later call wins. The picture on show already is left as it is.
  void ShowDecoded(std::string bytes);
  // Reads and decodes the file at `hostPath` on a worker, to have it ready.
  void Prepare(std::string hostPath);
  const QImage& Picture() const { return picture_; }
  bool IsDecoding() const { return decodingUnderWay_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Decoded {
    std::size_t key = 0;  // of the bytes it was decoded from
    QImage picture;
  };
  void SetPicture(QImage picture);
  void Keep(const Decoded& decoded);
  const QImage* Kept(std::size_t key) const;
  QSize LargestShown() const;

  QFutureWatcher<Decoded> decoding_;
  bool decodingUnderWay_ = false;
  // Of the bytes on show: the play clock shows a marked page again at every tick of its second.
  std::optional<std::size_t> shownKey_;
  std::list<Decoded> kept_;          // the pictures decoded last, newest first
  std::set<std::string> preparing_;  // paths given to a worker, not yet kept
  QImage picture_;
  QImage scaled_;  // the picture at the box's size, made once per picture and size
};

class QtPictureBox : public QtPlaced<PictureBox, PictureWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showPicture(std::string jpegBytes) override;
  void preparePicture(std::string_view path) override;
};

}  // namespace vellumo::qt
