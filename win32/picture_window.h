// The page picture on Win32: JPEG (or any picture WIC reads) decoded through WIC at the size it is
// shown, painted centred on the area's own background.
#pragma once

#include <windows.h>

#include <string>

#include "platform/controls.h"
#include "win32/form_window.h"

namespace vellumo::win32 {

class PictureWindow : public PictureBox {
 public:
  explicit PictureWindow(FormWindow& form, const Rect& rect);
  ~PictureWindow() override;
  HWND Handle() const { return hwnd_; }
  // The decoded picture's size in pixels, or 0 × 0 for none.
  SIZE Shown() const { return shown_; }

  Rect rect() const override;
  void setRect(const Rect& rect) override;
  bool isVisible() const override;
  void setVisible(bool visible) override;
  void showPicture(std::string jpegBytes) override;
  // Pictures decode quickly at the size they are shown; nothing is done ahead of time.
  void preparePicture(std::string_view /*path*/) override {}
  bool showPreparedPicture(std::string_view /*path*/) override { return false; }
  void keepFootClear(int pixels) override;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Decode();
  void Paint();
  // The client area's height the picture is fitted into, above the part kept clear.
  int RoomHeight() const;

  HWND hwnd_ = nullptr;
  std::string bytes_;
  HBITMAP bitmap_ = nullptr;
  SIZE shown_{};
  int clearFoot_ = 0;  // design pixels
};

}  // namespace vellumo::win32
