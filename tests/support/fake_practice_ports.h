// Fakes of the ports of practice that answers back: a dictation strip that keeps what it was
// given, and a data folder in memory.
#pragma once

#include <map>
#include <string>

#include "lesson/dictation_view.h"
#include "platform/file_saving.h"

namespace vellumo {

class FakeDictationView : public DictationView {
 public:
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override { rect_ = rect; }
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  std::string writtenText() const override { return written; }
  void setWrittenText(std::string_view text) override { written = text; }
  void setVerdict(std::string_view text) override { verdict = text; }
  void focusWriting() override { focused = true; }
  void showReport(std::string_view text, const Rect& over) override {
    report = text;
    reportOver = over;
  }

  std::string written;
  std::string verdict;
  std::string report;
  Rect reportOver;
  bool focused = false;

 private:
  Rect rect_;
  bool visible_ = false;
};

class FakeLearnerData : public LearnerData {
 public:
  std::optional<std::string> ReadKept(std::string_view name) override {
    const auto found = files.find(std::string(name));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Keep(std::string_view name, std::string_view bytes) override {
    if (refuses) return false;
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  void Forget(std::string_view name) override { files.erase(std::string(name)); }

  std::map<std::string, std::string> files;
  bool refuses = false;
};

}  // namespace vellumo
