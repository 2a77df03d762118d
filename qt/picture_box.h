// The page picture: the bytes of a picture file, decoded on a worker and shown scaled to fit the
// box, keeping its aspect. Pages can be prepared ahead of time by their paths; a page that was
// prepared, or shown before, is swapped in at once, and one being prepared is shown when it is
// ready: each is read and decoded once. A 300-dpi scan never stops the window.
#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "qt/qt_placed.h"

namespace vellumo::qt {

class PageCache;

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  // Pages decoded smaller than their files are kept in `folder` from now on, and read from there.
  void KeepPagesIn(std::filesystem::path folder);
  // Shows the picture `bytes` hold: at once when it was decoded before, else when a worker has
  // decoded it; a later call wins. The picture on show already is left as it is.
  void ShowDecoded(std::string bytes);
  // Reads and decodes the file at `hostPath` on a worker, to have it ready as `path`; nothing
  // when it is kept, sharp enough for the box, or being prepared already.
  void Prepare(std::string path, std::string hostPath);
  // Shows the picture prepared as `path`, now or when it is ready; false when there is none.
  bool ShowPrepared(const std::string& path);
  const QImage& Picture() const { return picture_; }
  // The picture fits above the box's bottom `pixels`.
  void KeepFootClear(int pixels);
  // The device pixels a picture is fitted into: the box less its foot kept clear.
  QSize BoxPixels() const;
  bool IsDecoding() const { return decodingUnderWay_ || waitingFor_.has_value(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Decoded {
    std::size_t key = 0;  // of the bytes it was decoded from
    QImage picture;
    QSize whole;  // the picture's own size: larger than `picture` when decoded scaled down
    std::vector<std::string> paths;  // prepared as: pages of a book may be the same picture
    std::string hostPath;            // where it was read from, to decode it sharper
  };
  void SetPicture(QImage picture);
  void Keep(Decoded decoded);
  Decoded* Kept(std::size_t key);
  const Decoded* KeptAs(std::string_view path) const;
  bool SharperFits(const Decoded& decoded) const;
  void SharpenShownPicture();
  // Decodes `bytes` on the worker to fit the box, then shows them if they are still wanted.
  void Decode(std::shared_ptr<const std::string> bytes, std::size_t key);
  // Whether `decoded` can be decoded again: from its file, or from the bytes on show.
  bool CanDecodeAgain(const Decoded& decoded) const;

  // One worker, at a lower priority than the window: decoding ahead takes a core of its own at
  // most and gives way to the window and the sound.
  QThreadPool workers_;
  std::shared_ptr<PageCache> pages_;  // none: every page is decoded from its file
  QFutureWatcher<Decoded> decoding_;
  bool decodingUnderWay_ = false;
  // Of the bytes on show: the play clock shows a marked page again at every tick of its second.
  std::optional<std::size_t> shownKey_;
  // The bytes of the picture on show when it was given as bytes (the cover, a page read by the
  // caller), to decode it again sharper when the box grows; none for one read from a file.
  std::shared_ptr<const std::string> shownBytes_;
  std::list<Decoded> kept_;                       // the pictures decoded last, newest first
  std::set<std::string, std::less<>> preparing_;  // paths given to a worker, not yet kept
  std::optional<std::string> waitingFor_;         // a path being prepared, to show when ready
  QTimer resized_;  // a box grown by dragging is decoded sharper once the drag rests
  QImage picture_;
  QImage scaled_;  // the picture at the box's size, made once per picture and size
  int clearFoot_ = 0;
};

class QtPictureBox : public QtPlaced<PictureBox, PictureWidget> {
 public:
  using QtPlaced::QtPlaced;
  void showPicture(std::string jpegBytes) override;
  void preparePicture(std::string_view path) override;
  bool showPreparedPicture(std::string_view path) override;
  void keepFootClear(int pixels) override { widget_.KeepFootClear(pixels); }
};

}  // namespace vellumo::qt
