// The open lesson's lines made and mended: automatic lines for a recording without a lesson text
// (numbered, or a plain text's lines placed on them), and the timing editor with its waveform,
// its edits and saving. The board shows the lines as they are after each edit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/practice_mode.h"
#include "lesson/board_lines.h"
#include "lesson/learner_dialogs.h"
#include "lesson/lesson_timeline.h"
#include "lesson/reading_window_form.h"
#include "lesson/sound_decoder.h"
#include "lesson/speech_engine.h"
#include "platform/background_work.h"
#include "platform/clipboard.h"
#include "platform/file_saving.h"
#include "platform/file_system.h"
#include "practice/recording_sound.h"
#include "practice/timing_editor.h"

namespace vellumo {

inline constexpr const char* kAnalysingCaption = "正在分析录音，自动分句";
inline constexpr const char* kCannotAnalyseCaption = "这段录音无法分析";
inline constexpr const char* kAutomaticLinesCaption = "已自动分句";
inline constexpr const char* kPlacingByWordsCaption = "正在按词把课文放到录音上";
inline constexpr const char* kEditorCaption =
    "时间编辑：Enter 打点 · Ctrl+←/→ 微调 · Ctrl+K 拆分 · Ctrl+J 合并 · Ctrl+Z 撤销 · Ctrl+S 保存";
inline constexpr const char* kSavedCaption = "已保存 ";
inline constexpr const char* kFirstPageCaption = "第 1 页从头开始，不用翻页";

// The desk's ports; without a decoder a recording without a lesson text gets no lines, and
// without saving nothing can be saved.
struct TimingDeskPorts {
  SoundDecoder* recordingDecoder = nullptr;  // the whole recording's sound, the desk's own
  CacheFolder* cache = nullptr;
  FileSaving* saving = nullptr;
  LearnerDialogs* dialogs = nullptr;
  Clipboard* clipboard = nullptr;
  // A pasted text is placed by its words when both are there; without them, by the pauses.
  SpeechEngine* engine = nullptr;
  BackgroundWork* work = nullptr;
};

class TimingDesk final : public PracticeMode {
 public:
  TimingDesk(PracticeHost& host, FileSystem& files, TimingDeskPorts ports,
             ReadingWindowForm& reading, const LessonTimeline& timeline, const BoardLines& lines);

  bool On() const override { return editorOn_; }
  // A lesson was opened: what the last one had is forgotten, and a recording without a lesson
  // text gets its automatic lines.
  void LessonOpened(const LessonFiles& files) override;
  // Edits not saved are saved, dropped or kept as the learner answers.
  bool MayLeaveLesson() override;
  // The editor's keys, and F3's automatic lines.
  bool OnAction(LearnerAction action) override;
  // After the reading window's layout: the waveform takes the bottom of the board's place.
  void PlaceView() override;
  void OnClockTick(int /*ms*/) override { DrawWaveform(); }
  // Another sentence was started: nudges go to the sentence being spoken again.
  void LineStarted(std::int32_t /*line*/) override { nudgedLine_ = 0; }

  bool EditorOn() const { return editorOn_; }
  bool HasUnsavedEdits() const { return editor_ && editor_->HasUnsavedEdits(); }
  void ToggleEditor();
  void MakeAutomaticLines();
  void StampNextLine();
  void NudgeCurrentLine(std::int32_t deltaMs);
  void SplitCurrentLine();
  void JoinCurrentLine();
  void ShiftAllLines(std::int32_t deltaMs);
  // The words of the sentence being spoken, as the learner writes them again in a dialog.
  void EditSentenceWords();
  // The page the reading window shows turns at the sentence being spoken (or, when it turns there
  // already, no longer turns): the learner shows the page, then marks where it begins.
  void TurnShownPageHere();
  // The clipboard's text, one sentence a line, placed on the recording's sentences in place of
  // the lesson's lines.
  void PasteText();
  void Undo();
  void Redo();
  // Saves the lesson text; false when it was not saved.
  bool Save();

  void OnWaveformPressed(int x);
  void OnWaveformDragged(int x);
  void OnWaveformReleased(int x);

  static constexpr int kWaveformHeight = 96;
  // How far a paused player's position may read from one moment to the next.
  static constexpr double kPositionJitterMs = 100.0;
  // How far from the key's moment a split looks for the speaker's pause.
  static constexpr std::int32_t kSplitReachMs = 400;

 private:
  // `what` as the reading window says it for the open lesson.
  std::string Notice(std::string_view what) const;
  // Runs `use` with the envelope once there, saying on the caption that it is being made.
  void WithEnvelope(std::function<void(const SoundEnvelope&)> use);
  // `texts` placed on the recording by following their words (decoded once more, the words
  // followed on the decoding thread), then put in the editor.
  void PlaceByWords(std::vector<std::string> texts);
  // The pasted lines are in the editor.
  void Placed(const LessonTextDraft& draft);
  // The editor on the open lesson: its lines on the board, its waveform once the sound is there.
  void OpenEditor();
  // The draft of the lesson's own text, or of lines made from the recording when it has none.
  void OpenDraft(std::function<void()> then);
  LessonTextDraft AutomaticDraft(const SoundEnvelope& envelope);
  // Shows the editor's lines on the board after an edit that changed them.
  void Edited(bool changed);
  void ShowDraft();
  std::int32_t PositionMsNow() { return static_cast<std::int32_t>(host_.PositionMs()); }
  // The span of the recording in view: 40 ms a pixel, from 4 to 20 s, so that a word's sound is
  // wide enough to see and a sentence's neighbours are in view on a narrow board too.
  std::int32_t ViewMs() const;
  std::int32_t MsAtX(int x) const;
  int XAtMs(std::int64_t ms) const;
  void DrawWaveform();
  // The first line of the sentence a nudge moves: the one being spoken, or the one nudged last
  // when that nudge moved it past the play position.
  std::int32_t LineToNudge();
  bool SaveTo(const std::string& path);

  PracticeHost& host_;
  FileSystem& files_;
  TimingDeskPorts ports_;
  ReadingWindowForm& reading_;
  const LessonTimeline& timeline_;
  const BoardLines& lines_;
  RecordingSound sound_;
  LessonFiles lesson_;
  std::optional<TimingEditor> editor_;
  bool editorOn_ = false;
  std::int64_t viewFromMs_ = 0;
  std::int32_t viewLine_ = -1;    // the current line the view was placed for
  std::int32_t draggedLine_ = 0;  // the board line whose mark is being dragged
  std::int32_t nudgedLine_ = 0;   // the sentence last nudged, by its first line
  double nudgedAtMs_ = 0.0;       // the play position at that nudge
  int dragX_ = 0;
  std::uint64_t lessonCount_ = 0;  // counts lessons opened: an answer for an earlier one is late
};

}  // namespace vellumo
