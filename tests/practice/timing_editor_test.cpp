#include "practice/timing_editor.h"

#include <gtest/gtest.h>

#include "lessontext/page_turn.h"
#include "lessontext/time_offset.h"
#include "practice/lesson_text_draft.h"

namespace vellumo {
namespace {

// A GBK lesson as textbooks have them: a header, a page-turn marker, a comment line, and English
// lines each with its Chinese translation at the same time; CR LF breaks, no break at the end.
const std::string kGbkLesson =
    "[ti:Unit 3]\r\n"
    "\xB7\xAD"
    "02[00:05]02\xD2\xB3\r\n"  // 翻02[00:05]02页
    "# made by hand\r\n"
    "[00:01.00]Good morning.\r\n"
    "[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\xA1\xA3\r\n"  // 早上好。
    "[00:03.50]How are you today?\r\n"
    "[00:03.50]\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF\r\n"  // 你今天好吗？
    "[00:07.00]Fine, thank you.";

TimingEditor GbkEditor() {
  return TimingEditor(LessonTextDraft::FromFile(kGbkLesson, TextEncoding::kAutomatic));
}

TEST(LessonTextDraft, UnchangedReadsBackByteForByteInEachEncoding) {
  const std::string utf8 =
      "\xEF\xBB\xBF[00:01.00]Caf\xC3\xA9\n[00:02.50]\xE4\xBD\xA0\xE5\xA5\xBD\n";
  for (const std::string& bytes : {kGbkLesson, utf8, std::string("[00:01.00]a\r[00:02.00]b")}) {
    EXPECT_EQ(LessonTextDraft::FromFile(bytes, TextEncoding::kAutomatic).FileBytes(), bytes);
  }
}

TEST(LessonTextDraft, OneEditChangesThatLineOnlyInTheFilesEncoding) {
  TimingEditor editor = GbkEditor();
  // Board lines: the header, the page-turn marker's line, the five lines (not the comment).
  ASSERT_EQ(editor.LineCount(), 7);
  ASSERT_TRUE(editor.NudgeLine(7, kNudgeMs));
  ASSERT_TRUE(editor.NudgeLine(2, -kNudgeMs));
  std::string expected = kGbkLesson;
  expected.replace(expected.find("[00:07.00]"), 10, "[00:07.05]");
  expected.replace(expected.find("[00:05]"), 7, "[00:04.95]");
  EXPECT_EQ(editor.Draft().FileBytes(), expected);

  const std::string utf8 = "\xEF\xBB\xBF[00:01.00]\xE4\xBD\xA0\n[00:02.00]b\n";
  TimingEditor unicode(LessonTextDraft::FromFile(utf8, TextEncoding::kAutomatic));
  ASSERT_TRUE(unicode.NudgeLine(1, -kNudgeMs));
  EXPECT_EQ(unicode.Draft().FileBytes(), "\xEF\xBB\xBF[00:00.95]\xE4\xBD\xA0\n[00:02.00]b\n");
}

TEST(LessonTextDraft, AnOffsetStaysAndTimesAreWrittenWithIt) {
  TimingEditor editor(LessonTextDraft::FromFile("[offset:500]\n[00:02.00]a\n[00:04.00]b\n",
                                                TextEncoding::kAutomatic));
  EXPECT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{1500, 3500}));
  ASSERT_TRUE(editor.MoveLine(2, 3000));
  EXPECT_EQ(editor.Draft().FileBytes(), "[offset:500]\n[00:02.00]a\n[00:03.50]b\n");
}

TEST(LessonTextDraft, ALineTimedTwiceBecomesALineForEachTime) {
  const LessonTextDraft draft =
      LessonTextDraft::FromFile("[00:01.00][00:09.00]La la\n", TextEncoding::kAutomatic);
  EXPECT_EQ(draft.FileBytes(), "[00:01.00]La la\n[00:09.00]La la\n");
}

TEST(TimeTag, WritesMinutesSecondsAndHundredths) {
  EXPECT_EQ(TimeTag(0), "[00:00.00]");
  EXPECT_EQ(TimeTag(61'234), "[01:01.23]");
  EXPECT_EQ(TimeTag(6'000'000), "[100:00.00]");
  EXPECT_EQ(TimeTag(-5), "[00:00.00]");
}

// The lesson without its page-turn marker: the board's lines are the header and the five lines.
TimingEditor PairsEditor() {
  std::string bytes = kGbkLesson;
  bytes.erase(bytes.find("\xB7\xAD"), bytes.find("# made") - bytes.find("\xB7\xAD"));
  return TimingEditor(LessonTextDraft::FromFile(bytes, TextEncoding::kAutomatic));
}

TEST(TimingEditor, ATranslationMovesWithItsSentenceAndNeverPastANeighbour) {
  TimingEditor editor = PairsEditor();
  ASSERT_TRUE(editor.MoveLine(2, 2000));
  EXPECT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{0, 2000, 2000, 3500, 3500, 7000}));
  ASSERT_TRUE(editor.MoveLine(5, 9000));  // the Chinese line of the second pair, dragged far
  EXPECT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{0, 2000, 2000, 6990, 6990, 7000}));
  EXPECT_FALSE(editor.MoveLine(1, 500)) << "a header has no time to move";
}

TEST(TimingEditor, StampsTheNextLineWhereTheListenerTaps) {
  TimingEditor editor(LessonTextDraft::FromLines(std::vector<std::int32_t>{1000, 4000, 8000},
                                                 std::vector<std::string>{}, true));
  EXPECT_EQ(editor.Stamp(3000), 2);  // line 1 plays at 3 s: line 2 starts there
  EXPECT_EQ(editor.Stamp(6000), 3);
  EXPECT_EQ(editor.Stamp(9000), std::nullopt);  // the last line plays: nothing after it
  EXPECT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{1000, 3000, 6000}));
}

TEST(TimingEditor, SplitCutsTheWordsWhereThePositionFallsAndJoinPutsThemBack) {
  TimingEditor editor = PairsEditor();
  // "How are you today?" plays from 3.5 s to 7 s; at 5.25 s half of it is spoken.
  ASSERT_TRUE(editor.SplitAt(5250));
  const std::vector<DraftLine>& lines = editor.Draft().Lines();
  EXPECT_EQ(lines[4].text, "How are");
  EXPECT_EQ(lines[6].text, "you today?");
  EXPECT_EQ(lines[5].text, "\xC4\xE3\xBD\xF1\xCC\xEC");  // 你今天
  EXPECT_EQ(lines[7].text, "\xBA\xC3\xC2\xF0\xA3\xBF");  // 好吗？
  EXPECT_EQ(editor.LineStarts(),
            (std::vector<std::int32_t>{0, 1000, 1000, 3500, 3500, 5250, 5250, 7000}));
  ASSERT_TRUE(editor.JoinWithNext(4));
  EXPECT_EQ(editor.Draft().Lines()[4].text, "How are you today?");
  EXPECT_EQ(editor.Draft().Lines()[5].text, "\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF");
  EXPECT_EQ(editor.LineCount(), 6);
}

TEST(TimingEditor, ASplitNearALinesStartStillLeavesWordsOnBothSidesOrDoesNothing) {
  TimingEditor editor(LessonTextDraft::FromFile(
      "[00:01.00]Good morning, boys.\n[00:01.00]\xD2\xBB\xBE\xE4\n[00:09.00]Yes.\n",
      TextEncoding::kAutomatic));
  ASSERT_TRUE(editor.SplitAt(1100));  // a hundredth of the way: each part keeps a word
  EXPECT_EQ(editor.Draft().Decoded(),
            "[00:01.00]Good\n[00:01.00]\xD2\xBB\n[00:01.10]morning, boys.\n[00:01.10]\xBE\xE4\n"
            "[00:09.00]Yes.\n");
  EXPECT_FALSE(editor.SplitAt(9500)) << "one word has nothing to give";
  EXPECT_EQ(editor.LineCount(), 5);
}

TEST(TimingEditor, NumberedLinesAreNumberedAgainAfterASplitOrAJoin) {
  TimingEditor editor(LessonTextDraft::FromLines(std::vector<std::int32_t>{0, 2000, 4000},
                                                 std::vector<std::string>{}, true));
  ASSERT_TRUE(editor.SplitAt(1000));
  ASSERT_TRUE(editor.JoinWithNext(3));
  EXPECT_EQ(editor.Draft().Decoded(), "[00:00.00]1\r\n[00:01.00]2\r\n[00:02.00]3\r\n");
}

TEST(TimingEditor, ShiftStopsAtTheStartAndEveryEditUndoesAndRedoes) {
  TimingEditor editor = PairsEditor();
  const std::string opened = editor.Draft().FileBytes();
  EXPECT_FALSE(editor.HasUnsavedEdits());
  ASSERT_TRUE(editor.ShiftAll(-5000));  // the first line reaches 0 and stops there
  EXPECT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{0, 0, 0, 2500, 2500, 6000}));
  ASSERT_TRUE(editor.NudgeLine(6, kNudgeMs));
  EXPECT_TRUE(editor.HasUnsavedEdits());
  ASSERT_TRUE(editor.Undo());
  ASSERT_TRUE(editor.Undo());
  EXPECT_FALSE(editor.Undo());
  EXPECT_EQ(editor.Draft().FileBytes(), opened);
  ASSERT_TRUE(editor.Redo());
  EXPECT_EQ(editor.LineStarts()[5], 6000);
  ASSERT_TRUE(editor.NudgeLine(2, kNudgeMs));
  EXPECT_FALSE(editor.Redo()) << "a new edit ends what could be redone";
}

// A page turned at a line ("翻2[00:50]2页" before its tag) turns with the line: the whole text
// shifted, or the line moved across a second.
TEST(TimingEditor, PageTurnsMoveWithTheirLines) {
  TimingEditor editor(
      LessonTextDraft::FromFile("[ti:T]\r\n[00:01.00]One.\r\n"
                                "\xB7\xAD"
                                "2[00:50]2\xD2\xB3[00:50.74]Two.\r\n"
                                "\xB7\xAD"
                                "3[01:10]3\xD2\xB3[01:10.20]Three.\r\n",
                                TextEncoding::kAutomatic));
  ASSERT_TRUE(editor.ShiftAll(3000));
  ASSERT_TRUE(editor.NudgeLine(3, 300));  // 00:53.74 to 00:54.04: into the next second
  EXPECT_EQ(editor.Draft().Decoded(),
            "[ti:T]\r\n[00:04.00]One.\r\n"
            "\xB7\xAD"
            "2[00:54]2\xD2\xB3[00:54.04]Two.\r\n"
            "\xB7\xAD"
            "3[01:13]3\xD2\xB3[01:13.20]Three.\r\n");
}

// Past 100 minutes the minutes grow: a page marked there, or moved there with its line, is written
// with all of them and read back as the clock shows that second.
// The text's offset puts its times ahead of the recording: a page marked at a sentence turns in
// the second the sentence starts in the recording, as the lesson reads it back.
TEST(TimingEditor, APageTurnMarkedInATextWithAnOffsetTurnsWhenItsSentenceStarts) {
  TimingEditor editor(LessonTextDraft::FromFile("[offset:500]\n[00:02.00]a\n[100:05.80]b\n",
                                                TextEncoding::kAutomatic));
  ASSERT_EQ(editor.LineStarts(), (std::vector<std::int32_t>{1500, 6005300}));
  ASSERT_EQ(editor.TogglePageTurn(3, 2), TimingEditor::PageTurnEdit::kTurnsHere);
  const std::string text = editor.Draft().Decoded();
  EXPECT_EQ(PageTurnTimeWithOffset(PageTurnTime(text, 3), TimeOffsetMs(text)), "100:05") << text;
}

TEST(TimingEditor, PageTurnsFromHundredMinutesOnAreWrittenAndReadWithAllTheirMinutes) {
  TimingEditor editor(
      LessonTextDraft::FromFile("[ti:T]\r\n[99:58.00]One.\r\n"
                                "\xB7\xAD"
                                "2[99:59]2\xD2\xB3[99:59.50]Two.\r\n"
                                "[100:05.30]Three.\r\n[109:59.20]Four.\r\n",
                                TextEncoding::kAutomatic));
  ASSERT_EQ(editor.TogglePageTurn(3, 4), TimingEditor::PageTurnEdit::kTurnsHere);
  ASSERT_EQ(editor.TogglePageTurn(4, 5), TimingEditor::PageTurnEdit::kTurnsHere);
  ASSERT_TRUE(editor.NudgeLine(3, 600));  // 99:59.50 to 100:00.10: into the next minute
  EXPECT_EQ(editor.Draft().Decoded(),
            "[ti:T]\r\n[99:58.00]One.\r\n"
            "\xB7\xAD"
            "2[100:00]2\xD2\xB3[100:00.10]Two.\r\n"
            "\xB7\xAD"
            "3[100:05]3\xD2\xB3[100:05.30]Three.\r\n"
            "\xB7\xAD"
            "4[109:59]4\xD2\xB3[109:59.20]Four.\r\n");
  EXPECT_EQ(PageTurnTime(editor.Draft().Decoded(), 2), "100:00");
  EXPECT_EQ(PageTurnTime(editor.Draft().Decoded(), 3), "100:05");
  EXPECT_EQ(PageTurnTime(editor.Draft().Decoded(), 4), "109:59");
  ASSERT_TRUE(editor.NudgeLine(3, -600));  // and back below 100 minutes, as it was
  EXPECT_EQ(PageTurnTime(editor.Draft().Decoded(), 2), "99:59");
}

// A sentence's words written again: its English line and translation in order; a translation left
// out goes, one given beyond the lines joins the sentence; the other lines stay byte for byte.
TEST(TimingEditor, ASentencesWordsAreWrittenAgainWithItsTranslation) {
  TimingEditor editor = GbkEditor();
  const std::string howAreYou = "\xC4\xE3\xBA\xC3\xC2\xF0\xA3\xBF";  // 你好吗？
  EXPECT_EQ(editor.SentenceWords(6),
            (std::vector<std::string>{"How are you today?",
                                      "\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF"}));
  // From the translation's line as from the English one; blanks around the words go.
  ASSERT_TRUE(editor.SetSentenceWords(6, {" How are you? ", howAreYou}));
  ASSERT_TRUE(editor.SetSentenceWords(3, {"Good morning!", ""}));  // its translation goes
  ASSERT_TRUE(editor.SetSentenceWords(6, {"Fine, thanks.", "\xBA\xDC\xBA\xC3"}));  // 很好
  EXPECT_FALSE(editor.SetSentenceWords(6, {"Fine, thanks.", "\xBA\xDC\xBA\xC3"}))
      << "the same words are no edit";
  // The file's last line goes, and comes back.
  ASSERT_TRUE(editor.SetSentenceWords(6, {"Fine, thanks."}));
  EXPECT_EQ(editor.LineCount(), 6);
  ASSERT_TRUE(editor.Undo());
  EXPECT_FALSE(editor.SetSentenceWords(6, {" ", ""})) << "no words leave the sentence as it is";
  EXPECT_FALSE(editor.SetSentenceWords(1, {"Unit 4"})) << "a header is not a sentence";
  EXPECT_EQ(editor.Draft().FileBytes(),
            "[ti:Unit 3]\r\n\xB7\xAD"
            "02[00:05]02\xD2\xB3\r\n# made by hand\r\n[00:01.00]Good morning!\r\n"
            "[00:03.50]How are you?\r\n[00:03.50]" +
                howAreYou + "\r\n[00:07.00]Fine, thanks.\r\n[00:07.00]\xBA\xDC\xBA\xC3\r\n");
  for (int edit = 0; edit < 3; ++edit) ASSERT_TRUE(editor.Undo());
  EXPECT_EQ(editor.Draft().FileBytes(), kGbkLesson);
}

TEST(TimingEditor, WordsWrittenInANumberedLineStayThroughSplitsAndJoins) {
  TimingEditor editor(LessonTextDraft::FromLines(std::vector<std::int32_t>{0, 2000, 4000},
                                                 std::vector<std::string>{}, true));
  ASSERT_TRUE(editor.SetSentenceWords(3, {"Goodbye."}));
  ASSERT_TRUE(editor.SplitAt(1000));
  EXPECT_EQ(editor.Draft().Decoded(),
            "[00:00.00]1\r\n[00:01.00]2\r\n[00:02.00]3\r\n[00:04.00]Goodbye.\r\n");
}

// A page turn is put where the page begins, moved from wherever it was (a line of its own, another
// sentence), and taken away by marking the same sentence again.
TEST(TimingEditor, APageTurnIsAddedMovedAndRemovedAtASentence) {
  TimingEditor editor(LessonTextDraft::FromFile(
      "[ti:T]\n\xB7\xAD"
      "2[00:03]2\xD2\xB3\n[00:01.00]One.\n[00:04.50]Two.\n[00:04.50]\xB6\xFE\n"  // 二
      "[00:09.20]Three.\n",
      TextEncoding::kAutomatic));
  using Edit = TimingEditor::PageTurnEdit;
  const std::string turn2 =
      "\xB7\xAD"
      "2[";
  const std::string turn3 =
      "\xB7\xAD"
      "3[";
  const std::string page2 = "]2\xD2\xB3";
  const std::string page3 = "]3\xD2\xB3";
  struct Step {
    int page;
    std::int32_t line;
    Edit edit;
    std::string decoded;
  };
  const std::vector<Step> steps{
      {2, 6, Edit::kTurnsHere,
       "[ti:T]\n\n[00:01.00]One.\n[00:04.50]Two.\n[00:04.50]\xB6\xFE\n" + turn2 + "00:09" + page2 +
           "[00:09.20]Three.\n"},
      // The marker's own line is gone from the board: "Two." is line 3, its translation 4.
      {3, 4, Edit::kTurnsHere,  // from the translation's line: at its sentence's first
       "[ti:T]\n\n[00:01.00]One.\n" + turn3 + "00:04" + page3 +
           "[00:04.50]Two.\n[00:04.50]\xB6\xFE\n" + turn2 + "00:09" + page2 + "[00:09.20]Three.\n"},
      {2, 3, Edit::kTurnsHere,
       "[ti:T]\n\n[00:01.00]One.\n" + turn3 + "00:04" + page3 + turn2 + "00:04" + page2 +
           "[00:04.50]Two.\n[00:04.50]\xB6\xFE\n[00:09.20]Three.\n"},
      {3, 3, Edit::kRemoved,
       "[ti:T]\n\n[00:01.00]One.\n" + turn2 + "00:04" + page2 +
           "[00:04.50]Two.\n[00:04.50]\xB6\xFE\n[00:09.20]Three.\n"},
      {1, 3, Edit::kNone, ""},  // the first page is there from the start
      {2, 1, Edit::kNone, ""},  // a header is no sentence
  };
  for (const Step& step : steps) {
    std::string before = editor.Draft().Decoded();
    EXPECT_EQ(editor.TogglePageTurn(step.page, step.line), step.edit)
        << "page " << step.page << " at line " << step.line;
    EXPECT_EQ(editor.Draft().Decoded(), step.decoded.empty() ? before : step.decoded)
        << "page " << step.page << " at line " << step.line;
  }
  EXPECT_EQ(PageTurnTime(editor.Draft().Decoded(), 2), "00:04");
}

}  // namespace
}  // namespace vellumo
