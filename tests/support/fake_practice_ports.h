// Fakes of the ports of practice that answers back: a dictation strip and a shadowing strip that
// keep what they were given, a data folder in memory, a microphone the test speaks into, a take
// player that keeps what it was given to play, and background work done at once.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "lesson/dictation_view.h"
#include "lesson/microphone.h"
#include "lesson/shadowing_view.h"
#include "lesson/take_player.h"
#include "platform/background_work.h"
#include "platform/file_saving.h"

namespace vellumo {

// `written` serves both ways: the test sets it as the learner's typing, and setWrittenText
// overwrites it. `focused` stays true once set, until the test resets it.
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
  // A refused save leaves the bytes kept earlier under that name; reading and forgetting work on
  // regardless of `refuses`.
  bool Keep(std::string_view name, std::string_view bytes) override {
    if (refuses) return false;
    files[std::string(name)] = std::string(bytes);
    return true;
  }
  void Forget(std::string_view name) override { files.erase(std::string(name)); }

  std::map<std::string, std::string> files;
  bool refuses = false;
};

class FakeMicrophone : public Microphone {
 public:
  // A second start replaces the callbacks of the first and is counted again.
  void startListening(std::function<void(std::span<const float>)> heard,
                      std::function<void(const std::string&)> failed) override {
    ++starts;
    heard_ = std::move(heard);
    failed_ = std::move(failed);
  }
  void stopListening() override {
    heard_ = nullptr;
    failed_ = nullptr;
  }
  bool Listening() const { return static_cast<bool>(heard_); }
  // The microphone hears `samples`, in pieces of 50 ms.
  void Hear(std::span<const float> samples) {
    // 2000 samples arrive as pieces of 800, 800 and 400. The loop looks at heard_ before each
    // piece, so a listener that stops listening gets no more of them.
    for (std::size_t at = 0; at < samples.size() && heard_; at += 800) {
      // Called through a copy, because the listener may call stopListening, which would otherwise
      // destroy the function while it runs.
      auto heard = heard_;
      heard(samples.subspan(at, std::min<std::size_t>(800, samples.size() - at)));
    }
  }
  void Fail(const std::string& what) {
    // Copied for the same reason as in Hear. Without a listener nothing happens, and a failure
    // does not by itself end the listening.
    if (auto failed = failed_) failed(what);
  }
  int starts = 0;

 private:
  std::function<void(std::span<const float>)> heard_;
  std::function<void(const std::string&)> failed_;
};

class FakeTakePlayer : public TakePlayer {
 public:
  // The take ends at once: `finished` runs before playTake returns, so the caller must have its
  // state ready beforehand. The samples are stored first, so the callback already finds them in
  // `played`.
  void playTake(std::vector<float> samples, std::function<void()> finished) override {
    played.push_back(std::move(samples));
    finished();
  }
  // Only counted, as `finished` has already run by the time a take could be stopped.
  void stopTake() override { ++stops; }
  std::vector<std::vector<float>> played;
  int stops = 0;
};

class FakeShadowingView : public ShadowingView {
 public:
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override { rect_ = rect; }
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  // The picture is the latest one only, while `levels` keeps the level of each showing in order.
  void showShadowing(const ShadowPicture& shown) override {
    picture = shown;
    levels.push_back(shown.level);
  }
  ShadowPicture picture;
  std::vector<int> levels;

 private:
  Rect rect_;
  bool visible_ = false;
};

class ImmediateWork : public BackgroundWork {
 public:
  // The first call does the work and the second runs the function it returns, both on the caller's
  // thread before this returns. An empty function in either place would throw
  // std::bad_function_call.
  void RunInBackground(std::function<std::function<void()>()> work) override { work()(); }
};

}  // namespace vellumo
