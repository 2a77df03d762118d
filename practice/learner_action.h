// What a learner can do from the keyboard or the board's menu, whichever window is in front: the
// buttons' actions, moving between subtitle lines and the practice modes. Each line move is what a
// click would do; a front end maps its keys to these.
#pragma once

#include <cstdint>

namespace vellumo {

enum class LearnerAction {
  kPlayPause,     // Space: 播/暂停
  kPreviousLine,  // ←: to the start of the sentence before the one being spoken
  kNextLine,      // →: to the start of the sentence after it
  kReplayLine,    // R: the sentence being spoken again from its start
  kPreviousPage,  // Page Up: 上一页
  kNextPage,      // Page Down: 下一页
  kSentenceMode,  // S: sentence mode on / off
  kRepeatLine,    // L: each line plays off → 2× → 3× → 5× → until stopped
  kMarkRange,     // A: the A–B range's start, its end, or cleared
  kSlower,        // [
  kFaster,        // ]
  kNormalSpeed,   // backslash
  kLanguages,     // T: both languages → English only → Chinese only
  kLargerText,    // Ctrl + =
  kSmallerText,   // Ctrl + −
  kDefaultText,   // Ctrl + 0
  kFitLongLines,  // W: a line wider than the board drawn smaller to fit it, or cut at its edges
  kTextEncoding,  // Ctrl + E: the open lesson's text read automatically → as GBK → as UTF-8
  // The timing editor and the automatic lines.
  kTimingEditor,    // F2: the editor, with its waveform under the board, on / off
  kAutomaticLines,  // F3: lines found from the recording's pauses
  kStampLine,       // Enter: the next line starts at the play position (tapping along)
  kNudgeEarlier,    // Ctrl + ←: the current line starts 50 ms sooner
  kNudgeLater,      // Ctrl + →: 50 ms later
  kSplitLine,       // Ctrl + K: the line playing ends here and a new one starts
  kJoinLines,       // Ctrl + J: the current line takes the next one's words
  kShiftEarlier,    // Ctrl + [: every line 100 ms sooner
  kShiftLater,      // Ctrl + ]: every line 100 ms later
  kUndo,            // Ctrl + Z
  kRedo,            // Ctrl + Y
  kSaveLessonText,  // Ctrl + S: the lesson text written beside the recording
  kPasteText,       // Ctrl + V: a text's lines (one sentence a line) placed on the recording
  kEditWords,       // Ctrl + Enter: the words of the sentence being spoken, written again
  kTurnPageHere,    // Ctrl + P: the page shown turns at the sentence being spoken, or no longer
  // Practice that answers back.
  kDictation,        // F4: dictation on / off
  kDictationReport,  // F6: the lesson's dictation report shown / hidden
  kShadowing,        // F5: shadowing on / off
  kPlayTake,         // P: the current line's best take played back
  kRemoveTakes,      // Ctrl + Delete: the current line's takes removed
  // Words heard alone, in a lesson whose words' times are known.
  kPreviousWord,  // ,: the word before the one last heard alone (or being spoken)
  kNextWord,      // .: the word after it (at first, the word being spoken)
};

// The sentence a line action goes to from sentence `current` (0 before the first) in a lesson of
// `sentenceCount` sentences, or 0 for none: the sentences before and after stop at the lesson's
// ends, and before the first sentence every line key goes to it.
std::int32_t SentenceToSeek(std::int32_t sentenceCount, std::int32_t current, LearnerAction action);

}  // namespace vellumo
