// Fakes of the timing editor's ports: a decoder the test finishes when it likes, saving into the
// fake file system, a cache in memory, dialogs with set answers and a waveform view that keeps
// what it was given.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "lesson/learner_dialogs.h"
#include "lesson/sound_decoder.h"
#include "lesson/waveform_view.h"
#include "platform/clipboard.h"
#include "platform/file_saving.h"
#include "tests/support/fake_file_system.h"

namespace vellumo {

// Decoded sound with a 200 Hz tone at half scale over each [from, to) millisecond span and a faint
// hiss elsewhere: speech and pauses as the pause finder hears them.
inline std::vector<float> SpokenSamples(
    std::int32_t totalMs, const std::vector<std::pair<std::int32_t, std::int32_t>>& spoken) {
  std::vector<float> samples(static_cast<std::size_t>(totalMs) * kDecodedSoundRate / 1000);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double ms = 1000.0 * static_cast<double>(i) / kDecodedSoundRate;
    bool speaking = false;
    for (const auto& [from, to] : spoken) speaking = speaking || (ms >= from && ms < to);
    samples[i] = speaking ? static_cast<float>(0.5 * std::sin(2 * 3.14159265 * 200 * ms / 1000))
                          : static_cast<float>(static_cast<int>((i * 7919) % 13) - 6) * 1e-4F;
  }
  return samples;
}

class FakeSoundDecoder : public SoundDecoder {
 public:
  void decodeSound(std::string_view path, std::function<void(std::span<const float>)> take,
                   std::function<void(double)> progress,
                   std::function<void(bool)> finished) override {
    ++decodings;
    path_ = path;
    take_ = std::move(take);
    progress_ = std::move(progress);
    finished_ = std::move(finished);
  }
  void stopDecoding() override { finished_ = nullptr; }

  bool Busy() const { return static_cast<bool>(finished_); }
  // The decoding under way ends: with `sounds`' samples for its path, or failing without them.
  void Finish() {
    if (!finished_) return;
    const auto found = sounds.find(path_);
    if (found != sounds.end()) {
      progress_(0.5);
      take_(found->second);
    }
    auto finished = std::move(finished_);
    finished_ = nullptr;
    finished(found != sounds.end());
  }

  std::map<std::string, std::vector<float>> sounds;  // by path
  int decodings = 0;

 private:
  std::string path_;
  std::function<void(std::span<const float>)> take_;
  std::function<void(double)> progress_;
  std::function<void(bool)> finished_;
};

class FakeCacheFolder : public CacheFolder {
 public:
  std::optional<std::string> ReadCached(std::string_view name) override {
    const auto found = files.find(std::string(name));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  void WriteCached(std::string_view name, std::string_view bytes) override {
    files[std::string(name)] = std::string(bytes);
  }
  std::map<std::string, std::string> files;
};

// Saves into the fake file system, keeping the original once as ".bak"; a folder named in
// `readOnlyFolders` cannot be written, and `failure` makes every save fail.
class FakeFileSaving : public FileSaving {
 public:
  explicit FakeFileSaving(FakeFileSystem& files) : files_(files) {}
  SaveOutcome SaveReplacing(std::string_view path, std::string_view bytes) override {
    for (const std::string& folder : readOnlyFolders) {
      if (path.starts_with(folder)) return {SaveOutcome::Kind::kFolderNotWritable, "read-only"};
    }
    if (!failure.empty()) return {SaveOutcome::Kind::kFailed, failure};
    const std::string backup = std::string(path) + ".bak";
    if (const auto original = files_.ReadWholeFile(path); original && !files_.FileExists(backup)) {
      files_.AddFile(backup, *original);
    }
    files_.AddFile(std::string(path), std::string(bytes));
    ++saves;
    return {};
  }
  std::vector<std::string> readOnlyFolders;
  std::string failure;
  int saves = 0;

 private:
  FakeFileSystem& files_;
};

class FakeLearnerDialogs : public LearnerDialogs {
 public:
  UnsavedEditsAnswer askAboutUnsavedEdits(std::string_view lesson) override {
    asked.emplace_back(lesson);
    return answer;
  }
  std::optional<std::string> chooseWhereToSave(std::string_view suggested) override {
    suggestions.emplace_back(suggested);
    return chosenPath;
  }
  void tellSaveFailed(std::string_view message) override { failures.emplace_back(message); }
  std::optional<std::string> rewriteLines(std::string_view lines) override {
    shownLines.emplace_back(lines);
    return rewritten;
  }

  UnsavedEditsAnswer answer = UnsavedEditsAnswer::kStay;
  std::optional<std::string> chosenPath;
  std::optional<std::string> rewritten;  // the learner's rewrite; nullopt: they cancel
  std::vector<std::string> shownLines;
  std::vector<std::string> asked;
  std::vector<std::string> suggestions;
  std::vector<std::string> failures;
};

class FakeClipboard : public Clipboard {
 public:
  std::string text() override { return copied; }
  std::string copied;
};

class FakeWaveformView : public WaveformView {
 public:
  Rect rect() const override { return rect_; }
  void setRect(const Rect& rect) override { rect_ = rect; }
  bool isVisible() const override { return visible_; }
  void setVisible(bool visible) override { visible_ = visible; }
  void showWaveform(const WaveformPicture& shown) override { picture = shown; }
  WaveformPicture picture;

 private:
  Rect rect_;
  bool visible_ = false;
};

}  // namespace vellumo
