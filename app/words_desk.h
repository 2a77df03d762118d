// The words of the open lesson: when its text gives each line's time but not its words' (most
// lessons), the recording is decoded in the background and each English line's words are found
// in it, so the word being spoken is lit as in a word-timed lesson; what was found is kept in the
// learner's cache, by the recording and the lines it came from. Any lesson whose words' times are
// known lets a word be heard alone: "." plays the word being spoken, or the one after the word
// last heard, "," the one before; a click on a line still plays the line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/practice_mode.h"
#include "lesson/board_lines.h"
#include "lesson/lesson_timeline.h"
#include "lesson/reading_window_form.h"
#include "lesson/sound_decoder.h"
#include "lesson/speech_engine.h"
#include "platform/background_work.h"
#include "platform/file_saving.h"
#include "platform/file_system.h"

namespace vellumo {

inline constexpr const char* kFindingWordsCaption = "正在找出每个词的时间";

struct WordsPorts {
  SoundDecoder* decoder = nullptr;  // the whole recording's sound, the words' own
  SpeechEngine* engine = nullptr;
  CacheFolder* cache = nullptr;
  BackgroundWork* work = nullptr;
};

class WordsDesk final : public PracticeMode {
 public:
  // While `editor` is on, lines change with every edit: their words are found once it is off.
  WordsDesk(PracticeHost& host, FileSystem& files, WordsPorts ports, ReadingWindowForm& reading,
            const LessonTimeline& timeline, const BoardLines& lines, const PracticeMode& editor);
  ~WordsDesk() override;
  WordsDesk(const WordsDesk&) = delete;
  WordsDesk& operator=(const WordsDesk&) = delete;

  // On while the words are being found.
  bool On() const override { return finding_; }
  void LessonOpening(const LessonFiles& lesson) override;
  void LinesTaken() override;
  void OnClockTick(int ms) override;
  bool OnAction(LearnerAction action) override;

  // The cache file's name for the lines of `key` (the recording and its lines' times and words).
  static std::string CacheName(std::string_view key);
  // The bytes kept for `words` and read back from them (nullopt for bytes of another kind).
  static std::string CacheBytes(
      const std::unordered_map<std::int32_t, std::vector<WordStart>>& words);
  static std::optional<std::unordered_map<std::int32_t, std::vector<WordStart>>> WordsOfCacheBytes(
      std::string_view bytes);

  struct Job;

 private:
  void Stop();
  void Found(std::unordered_map<std::int32_t, std::vector<WordStart>> words);
  void ShowProgress(double done);
  void HearWord(int step);

  PracticeHost& host_;
  FileSystem& files_;
  WordsPorts ports_;
  ReadingWindowForm& reading_;
  const LessonTimeline& timeline_;
  const BoardLines& lines_;
  const PracticeMode& editor_;
  std::string recording_;
  std::string cacheName_;
  // Lines taken while the editor was on, or before the engine's model was there.
  bool waiting_ = false;
  bool finding_ = false;
  std::shared_ptr<Job> job_;
  std::uint64_t generation_ = 0;  // counts the findings begun: a late answer is passed over
  // The word last heard alone: its line and its place among the line's word starts.
  std::int32_t aloneLine_ = 0;
  std::size_t aloneWord_ = 0;
};

}  // namespace vellumo
