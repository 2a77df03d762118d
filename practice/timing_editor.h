// The timing editor's edits of a lesson's lines: moving a line's start (a drag, a nudge, a stamp
// while listening), splitting a line, joining two, shifting them all, and undoing and redoing each.
// Lines are the board's: line n is the n-th line the board shows. A sentence and its translation
// start together and move together, as one group.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "practice/lesson_text_draft.h"

namespace vellumo {

inline constexpr std::int32_t kNudgeMs = 50;
inline constexpr std::int32_t kShiftMs = 100;

class TimingEditor {
 public:
  explicit TimingEditor(LessonTextDraft draft);

  const LessonTextDraft& Draft() const { return draft_; }
  // Whether the draft differs from what was last saved (or opened).
  bool HasUnsavedEdits() const { return unsaved_; }
  void MarkSaved() { unsaved_ = false; }

  // The board's lines' starts, in board order (a header's is its own place, not an edit's).
  std::vector<std::int32_t> LineStarts() const;
  std::int32_t LineCount() const { return static_cast<std::int32_t>(shown_.size()); }

  // Each returns whether the lines changed.
  // Line `line` (and the lines starting with it) starts at `ms`, kept between its neighbours.
  bool MoveLine(std::int32_t line, std::int32_t ms);
  bool NudgeLine(std::int32_t line, std::int32_t deltaMs);
  // The line after the one playing at `positionMs` starts there: tapping along while listening.
  // Returns the line stamped, or nullopt when there is none after.
  std::optional<std::int32_t> Stamp(std::int32_t positionMs);
  // The line playing at `positionMs` ends there and a new one starts with the rest of its words.
  bool SplitAt(std::int32_t positionMs);
  // Line `line`'s group takes the next group's words; the next group goes.
  bool JoinWithNext(std::int32_t line);
  bool ShiftAll(std::int32_t deltaMs);
  // The words of the lines of board line `line`'s sentence (GB18030), its first line first.
  std::vector<std::string> SentenceWords(std::int32_t line) const;
  // The sentence's lines say `words` in order: a line left without words goes, words beyond its
  // lines become lines of their own at its start (a translation added). Blank words are none; no
  // words at all change nothing (a sentence goes by joining it to its neighbour).
  bool SetSentenceWords(std::int32_t line, const std::vector<std::string>& words);
  enum class PageTurnEdit { kNone, kTurnsHere, kRemoved };
  // Page `page` (2..99) turns at the start of board line `line`'s sentence, wherever it turned
  // before; when it turns there already, it no longer turns at all.
  PageTurnEdit TogglePageTurn(int page, std::int32_t line);
  // The length of each group's first line (its sentence; a translation follows it), in bytes, and
  // each group given a new start, in order: for putting the lines on a recording's sentences.
  std::vector<std::size_t> GroupTextLengths() const;
  bool RetimeGroups(const std::vector<std::int32_t>& starts);
  // Every line replaced by `draft`'s (a text pasted in), written in the encoding the lesson's file
  // has: an edit, undone as any.
  void ReplaceLines(LessonTextDraft draft);
  bool Undo();
  bool Redo();

  // The board line playing at `positionMs`: the last timed one started; 0 before the first.
  std::int32_t LineAt(std::int32_t positionMs) const;

 private:
  // The draft's lines of the group board line `line` belongs to: [first, end) draft indexes.
  struct Group {
    std::size_t first = 0;
    std::size_t end = 0;
  };
  std::vector<Group> Groups() const;
  std::optional<std::size_t> GroupOfLine(const std::vector<Group>& groups, std::int32_t line) const;
  std::int32_t StartOf(const Group& group) const { return *draft_.Lines()[group.first].startMs; }
  void SetStart(const Group& group, std::int32_t ms);
  // Keeps the draft as it is before an edit, for undo.
  void BeforeEdit();
  void AfterEdit();
  void FindShownLines();

  LessonTextDraft draft_;
  std::vector<std::size_t> shown_;  // board line n - 1 -> draft line
  std::vector<LessonTextDraft> undo_;
  std::vector<LessonTextDraft> redo_;
  bool unsaved_ = false;
};

}  // namespace vellumo
