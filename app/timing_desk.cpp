/*
 * Edits when the lesson's lines start, over a waveform of the recording, and makes lines for a
 * lesson that has no text. Keys come in through OnAction and change the editor's draft; a change
 * then goes through Edited and ShowDraft, which give the host the new lines and redraw the
 * waveform. Steps that need the recording's sound or a loaded draft are passed as callbacks to
 * WithEnvelope and OpenDraft and may run later or not at all. Late results are therefore checked
 * against the lesson count or the editor before they are used.
 */
#include "app/timing_desk.h"

#include <memory>

#include <algorithm>
#include <cmath>

#include "lesson/lesson_paths.h"
#include "lessontext/gbk_scan.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/page_turn.h"
#include "platform/text_codec.h"
#include "playback/open_lesson.h"
#include "practice/automatic_lines.h"
#include "practice/text_placement.h"
#include "practice/word_alignment.h"
#include "reading/reading_window_layout.h"

namespace vellumo {
namespace {

// A press this close to a line's mark takes the mark.
constexpr int kMarkGrabPixels = 5;
// The view starts this long before the current line, so the pause before it shows.
constexpr std::int32_t kViewLeadMs = 1500;

std::string FileName(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

TimingDesk::TimingDesk(PracticeHost& host, FileSystem& files, TimingDeskPorts ports,
                       ReadingWindowForm& reading, const LessonTimeline& timeline,
                       const BoardLines& lines)
    : host_(host),
      files_(files),
      ports_(ports),
      reading_(reading),
      timeline_(timeline),
      lines_(lines),
      sound_(ports.recordingDecoder, ports.cache, files) {}

// The answer says whether the key belongs to this desk, not whether it changed something: an undo
// with the editor closed still returns true.
bool TimingDesk::OnAction(LearnerAction action) {
  switch (action) {
    case LearnerAction::kTimingEditor:
      ToggleEditor();
      return true;
    case LearnerAction::kAutomaticLines:
      MakeAutomaticLines();
      return true;
    case LearnerAction::kStampLine:
      StampNextLine();
      return true;
    case LearnerAction::kNudgeEarlier:
    case LearnerAction::kNudgeLater:
      NudgeCurrentLine(action == LearnerAction::kNudgeLater ? kNudgeMs : -kNudgeMs);
      return true;
    case LearnerAction::kSplitLine:
      SplitCurrentLine();
      return true;
    case LearnerAction::kJoinLines:
      JoinCurrentLine();
      return true;
    case LearnerAction::kShiftEarlier:
    case LearnerAction::kShiftLater:
      ShiftAllLines(action == LearnerAction::kShiftLater ? kShiftMs : -kShiftMs);
      return true;
    case LearnerAction::kUndo:
      Undo();
      return true;
    case LearnerAction::kRedo:
      Redo();
      return true;
    case LearnerAction::kSaveLessonText:
      Save();
      return true;
    case LearnerAction::kPasteText:
      PasteText();
      return true;
    case LearnerAction::kEditWords:
      EditSentenceWords();
      return true;
    case LearnerAction::kTurnPageHere:
      TurnShownPageHere();
      return true;
    default:
      return false;
  }
}

void TimingDesk::LessonOpened(const LessonFiles& files) {
  // Raised first, so callbacks still holding the old number drop their results instead of applying
  // them to this lesson.
  ++lessonCount_;
  sound_.Forget();
  // Unsaved edits go with the editor, so MayLeaveLesson has to be asked before another lesson is
  // opened.
  editor_.reset();
  draggedLine_ = 0;
  // No line has this number, so the next drawing places the view afresh.
  viewLine_ = -1;
  lesson_ = files;
  if (!lesson_.text) {
    MakeAutomaticLines();
  } else if (editorOn_) {
    OpenEditor();
  }
}

bool TimingDesk::MayLeaveLesson() {
  // With no dialogs there is no way to ask, and leaving is allowed.
  if (!HasUnsavedEdits() || ports_.dialogs == nullptr) return true;
  switch (ports_.dialogs->askAboutUnsavedEdits(lesson_.name)) {
    case UnsavedEditsAnswer::kSave:
      // A save that fails or is cancelled keeps the learner in the lesson, with the edits still in
      // the draft.
      return Save();
    case UnsavedEditsAnswer::kDiscard:
      return true;
    case UnsavedEditsAnswer::kStay:
      return false;
  }
  return false;
}

std::string TimingDesk::Notice(std::string_view what) const {
  // A lesson without a text keeps saying so while its lines are made.
  return lesson_.text ? std::string(what)
                      : std::string(kNoLessonTextCaption) + " · " + std::string(what);
}

// Hands the recording's envelope to `use`. Callers must not count on it running: it is skipped
// when there is no recording, nothing to get the envelope from, a failed analysis, or another
// lesson opened meanwhile.
void TimingDesk::WithEnvelope(std::function<void(const SoundEnvelope&)> use) {
  if (lesson_.recording.empty()) return;
  if (ports_.recordingDecoder == nullptr && ports_.cache == nullptr) return;  // nothing can make it
  const std::uint64_t lesson = lessonCount_;
  sound_.Want(
      lesson_.recording,
      [this, lesson, use = std::move(use)](const SoundEnvelope* envelope) {
        if (lesson != lessonCount_) return;
        if (envelope == nullptr) {
          // A lesson without a text whose recording cannot be decoded is just that.
          reading_.window.setCaption(lesson_.text ? kCannotAnalyseCaption : kNoLessonTextCaption);
          return;
        }
        use(*envelope);
      },
      [this](double done) {
        // `done` is a fraction, cut down to whole percent: 0.5 shows 50%, 0.999 shows 99%.
        reading_.window.setCaption(Notice(std::string(kAnalysingCaption) + " " +
                                          std::to_string(static_cast<int>(done * 100)) + "%"));
      });
  // Checked after the request, so a caption set by `use` is not overwritten when no decoding is
  // under way.
  if (sound_.Decoding()) reading_.window.setCaption(Notice(kAnalysingCaption));
}

LessonTextDraft TimingDesk::AutomaticDraft(const SoundEnvelope& envelope) {
  const FileRead plain = ReadLessonText(files_, lesson_.plainText, lesson_.encoding);
  // A plain text that cannot be read counts as no sentences, and the lines are then made from the
  // sound alone.
  return AutomaticLines(envelope,
                        plain.bytes ? SentencesOf(*plain.bytes) : std::vector<std::string>());
}

void TimingDesk::PasteText() {
  if (!editorOn_ || ports_.clipboard == nullptr) return;
  // The draft holds GB18030 text, so the clipboard's UTF-8 is converted before it is cut into
  // sentences.
  const std::vector<std::string> texts = SentencesOf(Utf8ToGb18030(ports_.clipboard->text()));
  if (texts.empty()) return;
  // The draft is opened first because Placed replaces lines in an existing editor; without one it
  // does nothing.
  OpenDraft([this, texts] {
    WithEnvelope([this, texts](const SoundEnvelope& envelope) {
      if (!editor_) return;
      // Following the words needs the engine ready, a worker and a decoder together; if one is
      // lacking, the envelope alone decides where the sentences go.
      if (ports_.engine != nullptr && ports_.engine->Ready() && ports_.work != nullptr &&
          ports_.recordingDecoder != nullptr) {
        PlaceByWords(texts);
        return;
      }
      Placed(AutomaticLines(envelope, texts));
    });
  });
}

void TimingDesk::Placed(const LessonTextDraft& draft) {
  if (!editor_) return;
  editor_->ReplaceLines(draft);
  ShowDraft();
  reading_.window.setCaption(std::string(kAutomaticLinesCaption) + " (" +
                             std::to_string(editor_->LineCount()) + ")");
}

// Places the texts by hearing their words in the recording: samples are fed to the follower as
// they are decoded, a worker finishes the search, and the function it returns puts the lines in
// the draft.
void TimingDesk::PlaceByWords(std::vector<std::string> texts) {
  const std::uint64_t lesson = lessonCount_;
  // Shared by the sample callback, the completion callback and the worker, so it lives until the
  // last of them is done.
  auto following = std::make_shared<TextFound>(*ports_.engine, WordsToFollow(texts));
  reading_.window.setCaption(kPlacingByWordsCaption);
  ports_.recordingDecoder->decodeSound(
      lesson_.recording, [following](std::span<const float> samples) { following->Add(samples); },
      [this, lesson](double done) {
        // Once the editor is closed its caption is the tips again, and progress must not write
        // over them.
        if (lesson == lessonCount_ && editorOn_) {
          reading_.window.setCaption(std::string(kPlacingByWordsCaption) + " " +
                                     std::to_string(static_cast<int>(done * 100)) + "%");
        }
      },
      [this, lesson, following, texts = std::move(texts)](bool decoded) mutable {
        if (lesson != lessonCount_) return;
        if (!decoded) {
          reading_.window.setCaption(kCannotAnalyseCaption);
          return;
        }
        // The last lines are followed away from the GUI thread too.
        ports_.work->RunInBackground(
            [this, lesson, following, texts = std::move(texts)]() -> std::function<void()> {
              // The worker touches just the follower, the texts and its own draft; the editor and
              // the caption are left to the function it returns.
              const TextWords* found = following->Finish();
              std::optional<LessonTextDraft> draft;
              if (found != nullptr) draft = WordPlacedLines(texts, *found, false);
              return [this, lesson, draft = std::move(draft)] {
                // Checked a second time, because the lesson can change while the worker runs.
                if (lesson != lessonCount_) return;
                if (draft) {
                  Placed(*draft);
                } else {
                  reading_.window.setCaption(kCannotAnalyseCaption);
                }
              };
            });
      });
}

// Gives the lesson lines timed from its sound. Existing lines keep their words and get new times;
// a text not loaded yet is loaded first; otherwise a new draft is made.
void TimingDesk::MakeAutomaticLines() {
  WithEnvelope([this](const SoundEnvelope& envelope) {
    if (editor_ && editor_->LineCount() > 0 && !editor_->Draft().Numbered()) {
      // The lesson's own lines are put on the recording's sentences: an edit, undone as any.
      Edited(editor_->RetimeGroups(PlaceTextOnRecording(envelope, editor_->GroupTextLengths())));
    } else if (lesson_.text && !editor_) {
      // On the second pass the editor exists, so this branch is not taken again. If the text
      // cannot be read the second pass does not come, and the return keeps the caption below from
      // asking a missing editor for its line count.
      OpenDraft([this] { MakeAutomaticLines(); });
      return;
    } else {
      // Reached without a text, or with a draft that is empty or numbered.
      editor_.emplace(AutomaticDraft(envelope));
      ShowDraft();
    }
    reading_.window.setCaption(Notice(std::string(kAutomaticLinesCaption) + " (" +
                                      std::to_string(editor_->LineCount()) + ")"));
  });
}

// Makes sure there is a draft, then runs `then`: at once if one is open or can be read, later if
// the recording must be analysed first, and not at all if the text is unreadable or no envelope
// comes.
void TimingDesk::OpenDraft(std::function<void()> then) {
  if (editor_) {
    then();
    return;
  }
  if (!lesson_.text) {
    // Lines are made from the recording first.
    WithEnvelope([this, then = std::move(then)](const SoundEnvelope& envelope) {
      // Another request waiting for the same envelope may have made the draft already; replacing
      // it would lose edits made since.
      if (!editor_) editor_.emplace(AutomaticDraft(envelope));
      then();
    });
    return;
  }
  if (LessonTextFormOf(*lesson_.text) == LessonTextForm::kCues) {
    // Subtitles are edited as the board reads them and saved as a lesson text of their own.
    std::vector<std::int32_t> starts;
    std::vector<std::string> texts;
    // Lines are numbered from 1. Both lists grow together, so a start and its text keep the same
    // place.
    for (std::int32_t line = 1; line <= timeline_.LineCount(); ++line) {
      starts.push_back(timeline_.SubtitleTimes[line]);
      texts.push_back(Utf8ToGb18030(lines_.SubtitleObjects[line].caption));
    }
    editor_.emplace(LessonTextDraft::FromLines(starts, texts, false));
  } else {
    // A text that cannot be read now is not edited: saving an empty draft over it would lose it.
    const FileRead read = files_.ReadFile(*lesson_.text, kMostLessonTextBytes);
    if (!read.bytes) {
      reading_.window.setCaption(std::string(kUnreadableLessonTextCaption) +
                                 ReadFailureText(read.failure));
      return;
    }
    editor_.emplace(LessonTextDraft::FromFile(*read.bytes, lesson_.encoding));
  }
  then();
}

void TimingDesk::ToggleEditor() {
  // Switched before the layout is asked for, because PlaceView reads it to show or hide the strip.
  // Closing keeps the draft, so unsaved edits are there when the editor opens again.
  editorOn_ = !editorOn_;
  host_.LayOutAgain();
  if (!editorOn_) {
    reading_.window.setCaption(reading_window::kTipsCaption);
    return;
  }
  OpenEditor();
}

void TimingDesk::OpenEditor() {
  OpenDraft([this] {
    // The lines are shown without waiting for the sound; until the envelope comes the strip has
    // marks but no wave.
    ShowDraft();
    reading_.window.setCaption(kEditorCaption);
    WithEnvelope([this](const SoundEnvelope&) {
      DrawWaveform();
      // The analysis is done: the caption says how to edit again.
      if (editorOn_) reading_.window.setCaption(kEditorCaption);
    });
  });
}

// Needs an open editor. The host gets the lines before the drawing, since DrawWaveform takes its
// marks from the timeline and not from the draft.
void TimingDesk::ShowDraft() {
  host_.TakeLines(editor_->Draft().Decoded());
  DrawWaveform();
}

void TimingDesk::Edited(bool changed) {
  // A refused edit leaves the lines and the caption as they were.
  if (!changed) return;
  ShowDraft();
  // "Saved" no longer holds.
  if (editorOn_) reading_.window.setCaption(kEditorCaption);
}

void TimingDesk::StampNextLine() {
  if (editorOn_ && editor_) Edited(editor_->Stamp(PositionMsNow()).has_value());
}

// Example: the position is 10050 ms in sentence 4, and a nudge moves that sentence's start from
// 10000 to beyond 10050. The position now falls in sentence 3, and since 3 + 1 is 4 the line of
// sentence 4 is nudged again. Going back further than the jitter ends this.
std::int32_t TimingDesk::LineToNudge() {
  const std::int32_t now = host_.SentenceLineNow();
  // A nudge later past a paused or slowly moving position leaves it in the sentence before: the
  // next nudge still moves the sentence the learner is fixing.
  // (A paused player's position reads a few milliseconds either way.)
  if (nudgedLine_ != 0 && host_.PositionMs() >= nudgedAtMs_ - kPositionJitterMs &&
      timeline_.SentenceOf(now) + 1 == timeline_.SentenceOf(nudgedLine_)) {
    return nudgedLine_;
  }
  return now;
}

void TimingDesk::NudgeCurrentLine(std::int32_t deltaMs) {
  if (!editorOn_ || !editor_) return;
  const std::int32_t line = LineToNudge();
  // Stored after LineToNudge has compared with the previous value; stored earlier, its position
  // test would hold whatever the learner did.
  nudgedAtMs_ = host_.PositionMs();
  Edited(editor_->NudgeLine(line, deltaMs));
  nudgedLine_ = line;
}

void TimingDesk::SplitCurrentLine() {
  if (!editorOn_ || !editor_) return;
  // A line is split where the speaker pauses near the key, once the recording is analysed.
  const std::int32_t position = PositionMsNow();
  const SoundEnvelope* envelope = sound_.Envelope();
  // Without an envelope the cut falls exactly at the playing position.
  Edited(editor_->SplitAt(envelope != nullptr ? QuietestNear(*envelope, position, kSplitReachMs)
                                              : position));
}

void TimingDesk::JoinCurrentLine() {
  if (editorOn_ && editor_) Edited(editor_->JoinWithNext(host_.SentenceLineNow()));
}

void TimingDesk::ShiftAllLines(std::int32_t deltaMs) {
  if (editorOn_ && editor_) Edited(editor_->ShiftAll(deltaMs));
}

void TimingDesk::EditSentenceWords() {
  if (!editorOn_ || !editor_ || ports_.dialogs == nullptr) return;
  // Taken before the dialog opens, so the rewritten words go to the sentence that was shown even
  // if playback has moved on.
  const std::int32_t line = host_.SentenceLineNow();
  std::string shown;
  for (const std::string& words : editor_->SentenceWords(line)) {
    shown += (shown.empty() ? "" : "\n") + Gb18030ToUtf8(words);
  }
  if (shown.empty()) return;
  const std::uint64_t lesson = lessonCount_;
  const std::optional<std::string> rewritten = ports_.dialogs->rewriteLines(shown);
  // The dialog waits for the learner while the program runs on: the lesson may be another now.
  if (!rewritten || lesson != lessonCount_ || !editor_) return;
  // The rows split below are views into this string, so it is kept in a variable until they have
  // been copied.
  const std::string words = Utf8ToGb18030(*rewritten);
  std::vector<std::string> rows;
  for (const std::string_view row : SplitLessonLines(words)) rows.emplace_back(row);
  Edited(editor_->SetSentenceWords(line, rows));
}

void TimingDesk::TurnShownPageHere() {
  if (!editorOn_ || !editor_) return;
  const int page = host_.PageShown();
  // The first page has no turn time to set.
  if (page < kFirstMarkedPage) {
    reading_.window.setCaption(kFirstPageCaption);
    return;
  }
  const TimingEditor::PageTurnEdit edit = editor_->TogglePageTurn(page, host_.SentenceLineNow());
  if (edit == TimingEditor::PageTurnEdit::kNone) return;
  Edited(true);
  // Set after Edited, which puts the general editor caption there.
  reading_.window.setCaption(
      "第 " + std::to_string(page) + " 页" +
      (edit == TimingEditor::PageTurnEdit::kTurnsHere ? "从这句翻起" : "不再自动翻到"));
}

void TimingDesk::Undo() {
  if (editorOn_ && editor_) Edited(editor_->Undo());
}

void TimingDesk::Redo() {
  if (editorOn_ && editor_) Edited(editor_->Redo());
}

bool TimingDesk::Save() {
  // False also when there is nothing to save with or no path to save to; MayLeaveLesson takes it
  // as a reason to stay.
  if (!editor_ || ports_.saving == nullptr || lesson_.lrc.empty()) return false;
  return SaveTo(lesson_.lrc);
}

// Writes the draft to `path`. If the folder is not writable the learner picks another place and
// the function calls itself with it, so a second unwritable choice asks again; cancelling ends it
// with false and no failure message.
bool TimingDesk::SaveTo(const std::string& path) {
  const SaveOutcome outcome = ports_.saving->SaveReplacing(path, editor_->Draft().FileBytes());
  switch (outcome.kind) {
    case SaveOutcome::Kind::kSaved:
      editor_->MarkSaved();
      // A copy saved elsewhere does not become the lesson's text. Saved at its own path it does,
      // and Notice stops saying that the lesson has none.
      if (path == lesson_.lrc) lesson_.text = path;
      reading_.window.setCaption(kSavedCaption + FileName(path));
      return true;
    case SaveOutcome::Kind::kFolderNotWritable:
      if (ports_.dialogs != nullptr) {
        if (const std::optional<std::string> chosen = ports_.dialogs->chooseWhereToSave(path)) {
          return SaveTo(*chosen);
        }
        return false;
      }
      [[fallthrough]];
    case SaveOutcome::Kind::kFailed:
      if (ports_.dialogs != nullptr) ports_.dialogs->tellSaveFailed("保存失败：" + outcome.message);
      return false;
  }
  return false;
}

void TimingDesk::PlaceView() {
  WaveformView* view = reading_.waveform;
  if (view == nullptr) return;
  view->setVisible(editorOn_);
  if (!editorOn_) return;
  // The rectangle comes before the drawing, which takes both its width and its time span from it.
  view->setRect(TakeStripFromBoard(reading_, kWaveformHeight));
  DrawWaveform();
}

std::int32_t TimingDesk::ViewMs() const {
  // 40 ms to a pixel, held between 4 and 20 seconds: 300 pixels show 12000 ms, 80 show 4000 rather
  // than 3200, and 800 show 20000 rather than 32000.
  return std::clamp(reading_.waveform->rect().width * 40, 4000, 20000);
}

// The inverse of XAtMs, up to rounding. With the view at 5000 ms and 400 pixels wide it spans
// 16000 ms, so x = 100 is 9000 ms, and 9000 ms is x = 100 again. A width of 0 counts as 1 to avoid
// dividing by zero.
std::int32_t TimingDesk::MsAtX(int x) const {
  const int width = std::max(1, reading_.waveform->rect().width);
  return static_cast<std::int32_t>(viewFromMs_ + std::int64_t{x} * ViewMs() / width);
}

int TimingDesk::XAtMs(std::int64_t ms) const {
  const int width = std::max(1, reading_.waveform->rect().width);
  return static_cast<int>((ms - viewFromMs_) * width / ViewMs());
}

void TimingDesk::DrawWaveform() {
  WaveformView* view = reading_.waveform;
  if (!editorOn_ || view == nullptr) return;
  const std::int64_t position = PositionMsNow();
  // The view stays on the current line's neighbourhood, and follows a line longer than it.
  const std::int32_t line = lines_.CurrentLineIndex;
  // The view moves when the current line changes, not at each redraw: a line starting at 20000 ms
  // puts the left edge at 18500, one starting at 1000 puts it at 0.
  if (line != viewLine_ && line >= 1 && line <= timeline_.LineCount()) {
    viewFromMs_ = std::max<std::int64_t>(0, timeline_.SubtitleTimes[line] - kViewLeadMs);
  }
  viewLine_ = line;
  const std::int32_t viewMs = ViewMs();
  // Example: a view of 12000 ms from 18500 ends at 30500; at 31000, still in the same line, the
  // left edge jumps to 29500.
  if (position < viewFromMs_ || position >= viewFromMs_ + viewMs) {
    viewFromMs_ = std::max<std::int64_t>(0, position - kViewLeadMs);
  }

  WaveformPicture picture;
  const int width = std::max(0, view->rect().width);
  if (const SoundEnvelope* envelope = sound_.Envelope()) {
    picture.low.resize(static_cast<std::size_t>(width));
    picture.high.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
      const std::int64_t from = (viewFromMs_ + std::int64_t{x} * viewMs / width) / kEnvelopeStepMs;
      // At least one step for each pixel, even where a pixel is shorter than a step; otherwise
      // narrow views would have gaps.
      const std::int64_t to = std::max(
          from + 1, (viewFromMs_ + std::int64_t{x + 1} * viewMs / width) / kEnvelopeStepMs);
      // Starting from 0 keeps the zero line inside the drawn band, and leaves pixels past the end
      // of the sound flat.
      std::int16_t low = 0;
      std::int16_t high = 0;
      for (std::int64_t step = from;
           step < to && step < static_cast<std::int64_t>(envelope->Steps()); ++step) {
        low = std::min(low, envelope->low[static_cast<std::size_t>(step)]);
        high = std::max(high, envelope->high[static_cast<std::size_t>(step)]);
      }
      picture.low[static_cast<std::size_t>(x)] = low;
      picture.high[static_cast<std::size_t>(x)] = high;
    }
  }
  // A mark for each line starting in view; a translation starting with its sentence shares its
  // mark.
  std::int32_t lastMarked = -1;
  // Whole seconds are searched, so lines just outside the view turn up too. With the left edge at
  // 18500, second 18 also holds a line at 18200, which the start test drops; on the right the
  // width test does it.
  for (std::int32_t second = static_cast<std::int32_t>(viewFromMs_ / 1000);
       second <= (viewFromMs_ + viewMs) / 1000; ++second) {
    timeline_.ForEachLineOfSecond(second, [&](std::int32_t n) {
      const std::int32_t start = timeline_.SubtitleTimes[n];
      if (timeline_.IsHeader(n) || start == lastMarked || start < viewFromMs_) return true;
      lastMarked = start;
      // While dragged, a mark follows the pointer; the line's start in the timeline is still the
      // old one.
      const int x = n == draggedLine_ ? dragX_ : XAtMs(start);
      if (x < width) picture.marks.push_back({x, std::to_string(n), n == line});
      return true;
    });
  }
  // The dragged line can be missing above, when the view has moved away from its start or another
  // line with the same start took the mark. It is added so the mark stays under the pointer.
  if (draggedLine_ != 0 &&
      std::none_of(picture.marks.begin(), picture.marks.end(), [&](const WaveformMark& mark) {
        return mark.label == std::to_string(draggedLine_);
      })) {
    picture.marks.push_back({dragX_, std::to_string(draggedLine_), draggedLine_ == line});
  }
  const int playX = XAtMs(position);
  picture.playX = playX >= 0 && playX < width ? playX : -1;
  view->showWaveform(picture);
}

void TimingDesk::OnWaveformPressed(int x) {
  if (!editorOn_ || reading_.waveform == nullptr) return;
  const std::int32_t ms = MsAtX(x);
  // The nearest line start within reach is taken, else playback goes there.
  std::int32_t nearest = 0;
  // One more than the reach, so the strict comparison accepts a mark 5 pixels away and not one 6
  // away. Of lines with equal distance the first in line order is kept.
  int nearestDistance = kMarkGrabPixels + 1;
  for (std::int32_t n = 1; n <= timeline_.LineCount(); ++n) {
    if (timeline_.IsHeader(n)) continue;
    const int distance = std::abs(XAtMs(timeline_.SubtitleTimes[n]) - x);
    if (distance < nearestDistance) {
      nearest = n;
      nearestDistance = distance;
    }
  }
  // Without a draft there is nothing to drag, so a press on a mark plays from there as well.
  if (nearest != 0 && editor_) {
    draggedLine_ = nearest;
    dragX_ = x;
    DrawWaveform();
    return;
  }
  host_.PlayFrom(ms);
}

void TimingDesk::OnWaveformDragged(int x) {
  if (draggedLine_ == 0) return;
  // The draft is left alone until the release, so a whole drag makes one edit.
  dragX_ = x;
  DrawWaveform();
}

void TimingDesk::OnWaveformReleased(int x) {
  if (draggedLine_ == 0) return;
  const std::int32_t line = draggedLine_;
  // Cleared before the redraw, so the mark is drawn from the timeline again and not at the
  // pointer.
  draggedLine_ = 0;
  if (editor_ && editor_->MoveLine(line, MsAtX(x))) {
    ShowDraft();
  } else {
    // A move the editor refuses puts the mark back at the line's old start.
    DrawWaveform();
  }
}

}  // namespace vellumo
