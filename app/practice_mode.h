// A practice mode on the open lesson (the timing editor, dictation, shadowing, …): the hooks the
// program calls, each with a default of doing nothing, so a mode fills in only what it needs; and
// the host, what the program offers a mode in return.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lessontext/lesson_text_decoding.h"
#include "lessontext/word_tags.h"
#include "practice/learner_action.h"

namespace vellumo {

// Where the open lesson's files are.
struct LessonFiles {
  std::string key;                  // what the learner's data for the lesson is kept by
  std::string name;                 // as the lesson list shows it
  std::string recording;            // path texts
  std::string lrc;                  // where a save writes
  std::optional<std::string> text;  // the lesson text read, if one was found
  std::string plainText;            // a text without times (.txt), one sentence a line
  TextEncoding encoding = TextEncoding::kAutomatic;
};

// What the program does for a mode. Every call comes back on the program's one thread.
class PracticeHost {
 public:
  virtual ~PracticeHost() = default;
  // Plays line `line` alone from its start, as a click on it would.
  virtual void PlayLine(std::int32_t line) = 0;
  // Plays on from `ms` into the recording.
  virtual void PlayFrom(double ms) = 0;
  virtual double PositionMs() = 0;
  // The first line of the sentence being spoken (the lines that start at one time), or of the
  // first sentence before any has begun; 0 in a lesson without one.
  virtual std::int32_t SentenceLineNow() = 0;
  // The page the reading window shows.
  virtual int PageShown() = 0;
  // The speed the lesson plays at.
  virtual double Rate() = 0;
  // The board takes the lines of `lessonText` (decoded) in place of the ones it has.
  virtual void TakeLines(const std::string& lessonText) = 0;
  // The reading window's layout, done again: a mode's strip comes or goes.
  virtual void LayOutAgain() = 0;
  // A mode that takes turns went off of itself (its microphone failed, say).
  virtual void ModeEnded() = 0;
  // Plays [fromMs, toMs) of the recording alone, then pauses.
  virtual void PlayAlone(double fromMs, double toMs) = 0;
  // When the words of lines are spoken, by line number, for lines whose text gives none.
  virtual void TakeWordTimes(std::unordered_map<std::int32_t, std::vector<WordStart>> words) = 0;
};

class PracticeMode {
 public:
  virtual ~PracticeMode() = default;

  // The key that turns a mode that takes turns on and off: while such a mode is on, the others
  // are off and each line plays alone. None: the mode is not one of them (its keys are its own).
  virtual std::optional<LearnerAction> TurnKey() const { return std::nullopt; }
  // Whether the mode is on; for a mode that takes turns, turns it on or off (false: it stayed off,
  // and said why).
  virtual bool On() const = 0;
  virtual bool Toggle() { return false; }

  // Whether the learner may leave the open lesson, for another or by closing: a mode with
  // something unsaved asks first.
  virtual bool MayLeaveLesson() { return true; }
  // A lesson is opening; its text is not read yet.
  virtual void LessonOpening(const LessonFiles& /*lesson*/) {}
  // Its lines are on the board.
  virtual void LessonOpened(const LessonFiles& /*lesson*/) {}
  // The board took new lines (a lesson opened, its text read again, an edit).
  virtual void LinesTaken() {}
  // Line `line` started playing from its start (a click, a key, a repeat).
  virtual void LineStarted(std::int32_t /*line*/) {}
  // Line `line` was heard to its end and playback waits there.
  virtual void LineHeld(std::int32_t /*line*/) {}
  // The play clock ticked, `ms` after the last tick.
  virtual void OnClockTick(int /*ms*/) {}
  // A learner's key or menu entry; true when the mode took it.
  virtual bool OnAction(LearnerAction /*action*/) { return false; }
  // After the reading window's layout: the mode's strip, if shown, takes the bottom of the
  // board's place (the modes' strips stack in the modes' order).
  virtual void PlaceView() {}
  // The program ends: what the learner did is kept.
  virtual void Keep() {}
};

}  // namespace vellumo
