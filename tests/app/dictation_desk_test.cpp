// Dictation through the program, over fakes: what the board veils and marks, what the strip under
// it says, what is kept for the learner and how they go on where they stopped.
#include "app/dictation_desk.h"

#include <gtest/gtest.h>

#include "app/practice_summary.h"
#include "app/program.h"
#include "board/board_looks.h"
#include "tests/support/fake_practice_ports.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// A GBK lesson: a header, a page-turn marker, three English lines, two with a Chinese translation.
const std::string kGbkLesson =
    "[ti:Unit 3]\r\n"
    "\xB7\xAD"
    "02[00:06]02\xD2\xB3\r\n"  // 翻02[00:06]02页
    "[00:01.00]Good morning.\r\n"
    "[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\xA1\xA3\r\n"  // 早上好。
    "[00:03.50]How are you today?\r\n"
    "[00:03.50]\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF\r\n"  // 你今天好吗？
    "[00:07.00]Fine, thank you.\r\n";

constexpr const char* kFolder = "D:\\Book1";

// The test owns the learner data and passes it by reference, so a second DictationApp over the
// same object stands for the next start of the program. The fakes are declared before `program`
// because its constructor takes references to them. Members are built in that order and destroyed
// in reverse, so the fakes outlive the program.
struct DictationApp {
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  FakeDictationView view;
  FakeLearnerData& data;
  Program program;

  explicit DictationApp(FakeLearnerData& kept)
      : data(kept), program(play.form, reading.form, [&] {
          ProgramServices services{files, process, practiceTimer, "COVER"};
          // The clock stands still at one moment, so the time spent that a report gives comes from
          // the play clock's ticks and not from here.
          services.practice.dictation = {.data = &kept,
                                         .secondsNow = [] { return std::int64_t{1'765'000'000}; }};
          return services;
        }()) {
    // The strip is joined to the form before a test turns dictation on; with a null pointer here
    // the mode stays off.
    reading.form.dictation = &view;
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    play.folderBox.setFolder(kFolder);
    // The files and the selection must be in place before OnLessonSelected, which opens the
    // selected recording with the text of the same name.
    files.AddFile(std::string(kFolder) + "\\Unit3.mp3", "mp3");
    files.AddFile(std::string(kFolder) + "\\Unit3.lrc", kGbkLesson);
    play.lessonList.items = {"Unit3.mp3"};
    play.lessonList.selectItem("Unit3.mp3");
    program.OnLessonSelected();
  }

  void Do(LearnerAction action) { program.OnLearnerAction(action); }
  // Puts the text in the box and presses Enter. What Enter does depends on the line: one still
  // open is checked, or played again when the text is blank, while a done one gives way to the
  // next.
  void Write(const std::string& text) {
    view.written = text;
    program.OnDictationEntered();
  }
  std::string Caption(std::int32_t line) {
    return std::string(std::string_view(program.state().SubtitleObjects[line].caption));
  }
  const BoardObject& Object(std::int32_t line) {
    return reading.board.Objects().at(program.state().SubtitleBoardIds[line]);
  }
  const std::vector<TextMark>& Marks(std::int32_t line) {
    return reading.board.MarksOf(program.state().SubtitleBoardIds[line]);
  }
  // Lines count from 1, so the loop takes in LineCount() itself. The result is in ascending order
  // and can be compared with a plain list such as {3, 5, 7}.
  std::vector<std::int32_t> Veiled() {
    std::vector<std::int32_t> veiled;
    for (std::int32_t line = 1; line <= program.state().LineCount(); ++line) {
      if (Object(line).veiled) veiled.push_back(line);
    }
    return veiled;
  }
};

// Board lines: 1 the title, 2 the page-turn marker's "02页", 3 "Good morning.", 4 its Chinese,
// 5 "How are you today?", 6 its Chinese, 7 "Fine, thank you.".

TEST(DictationDesk, VeilsTheEnglishLinesAndPlaysTheFirstAloneWithTheBoxUnderTheBoard) {
  FakeLearnerData data;
  DictationApp app(data);
  // A copy taken before the mode goes on, since dictation shortens the board; the checks below
  // measure both the shortened and the restored board against it.
  const Rect board = app.reading.board.rect();
  app.Do(LearnerAction::kDictation);
  ASSERT_TRUE(app.program.Modes().dictation.On());
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{3, 5, 7}));
  EXPECT_TRUE(app.view.isVisible());
  EXPECT_TRUE(app.view.focused);
  // The strip takes the lowest kViewHeight of the old board and the board loses the same height,
  // so the two meet with neither gap nor overlap.
  EXPECT_EQ(app.view.rect(),
            (Rect{board.left, board.top + board.height - DictationDesk::kViewHeight, board.width,
                  DictationDesk::kViewHeight}));
  EXPECT_EQ(app.reading.board.rect().height, board.height - DictationDesk::kViewHeight);
  EXPECT_EQ(app.reading.window.caption(), kDictationCaption);
  EXPECT_EQ(app.view.verdict, "第 1/3 句 · 听完写下来，Enter 检查");
  // The line plays alone from its start.
  EXPECT_TRUE(app.program.Practice().SentenceOn());
  EXPECT_EQ(app.program.Modes().dictation.Line(), 3);
  EXPECT_DOUBLE_EQ(app.play.player.position, 1.0);

  app.Do(LearnerAction::kDictation);
  EXPECT_FALSE(app.program.Modes().dictation.On());
  EXPECT_TRUE(app.Veiled().empty());
  EXPECT_FALSE(app.view.isVisible());
  EXPECT_EQ(app.reading.board.rect(), board);
  EXPECT_FALSE(app.program.Practice().SentenceOn());  // as the learner had it
}

TEST(DictationDesk, ALineRightAtOnceScoresFullAndOneWrongAfterThreeTriesIsMarked) {
  FakeLearnerData data;
  DictationApp app(data);
  app.Do(LearnerAction::kDictation);
  // Capitals and the full stop don't count: this matches "Good morning.".
  app.Write("good morning");
  EXPECT_EQ(app.view.verdict, "100 分 · 全对 · Enter 下一句");
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{5, 7}));
  EXPECT_TRUE(app.Marks(3).empty());

  app.Write("good morning");  // Enter after a done line: the next one
  EXPECT_EQ(app.program.Modes().dictation.Line(), 5);
  EXPECT_EQ(app.view.written, "");
  EXPECT_DOUBLE_EQ(app.play.player.position, 3.5);
  app.Write("how is you");
  // Against "How are you today?" the two faults are "is" for "are" and the missing "today". The
  // line stays veiled while tries remain.
  EXPECT_EQ(app.view.verdict, "还有 2 处不对 · 第 1/3 次 · Ctrl+R 再听 · Tab 提示");
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{5, 7}));
  // The same answer again still uses up a try, so the next one is the third and closes the line.
  app.Write("how is you");
  app.Write("How is you?");
  // Two of the four words are right, yet the score is 10 and not 50, so it is more than the share
  // of right words.
  EXPECT_EQ(app.view.verdict, "10 分 · 写错 1 · 漏写 1 · Enter 下一句");
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{7}));
  const std::string line = app.Caption(5);
  // Stops the test here if a mark is missing, as both are indexed below.
  ASSERT_EQ(app.Marks(5).size(), 2U);
  const TextMark wrong = app.Marks(5)[0];
  const TextMark missing = app.Marks(5)[1];
  // A mark runs from `from` up to but not including `to`, while substr wants a length, hence the
  // subtraction. In "How are you today?" the marks would be 4 to 7 and 12 to 17, without the
  // question mark.
  EXPECT_EQ(line.substr(wrong.from, wrong.to - wrong.from), "are");
  EXPECT_EQ(wrong.colour, kWrongWordColour);
  EXPECT_EQ(line.substr(missing.from, missing.to - missing.from), "today");
  EXPECT_EQ(missing.colour, kMissingWordColour);
}

TEST(DictationDesk, TabGivesTheNextWordAndAnEmptyEnterPlaysTheLineAgain) {
  FakeLearnerData data;
  DictationApp app(data);
  app.Do(LearnerAction::kDictation);
  // Moved off the line's start at 1.0; otherwise the check below would pass even if nothing were
  // played again.
  app.play.player.position = 2.0;
  app.Write("   ");
  EXPECT_DOUBLE_EQ(app.play.player.position, 1.0);
  app.program.OnDictationHint();
  // The hint brings a trailing space, so the learner can type the next word straight on.
  EXPECT_EQ(app.view.written, "Good ");
  app.Write("Good morning");
  // The same words scored 100 without help; here one of the two came from the hint.
  EXPECT_EQ(app.view.verdict, "50 分 · 全对 · Enter 下一句");
}

TEST(DictationDesk, TheLearnerGoesOnWhereTheyStoppedAndTheLastLineShowsTheReport) {
  FakeLearnerData data;
  {
    DictationApp app(data);
    app.Do(LearnerAction::kDictation);
    app.Write("good morning");
    // These 50 ticks count as the 5 seconds in the report further down, a tenth of a second each.
    // They come after the line was checked, so the time must be kept later than that check.
    for (int tick = 0; tick < 50; ++tick) app.program.OnPlayClockTick();
    app.program.RunExitCleanUp();
  }
  ASSERT_EQ(data.files.size(), 1U);
  EXPECT_TRUE(data.files.begin()->first.starts_with("dictation/"));

  DictationApp app(data);
  app.Do(LearnerAction::kDictation);
  EXPECT_EQ(app.program.Modes().dictation.Line(), 5);
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{5, 7}));
  // Each answer is followed by an empty Enter that goes on; after the last line that Enter brings
  // up the report.
  app.Write("how are you today");
  app.Write("");
  app.Write("fine thank you");
  app.Write("");
  EXPECT_TRUE(app.program.Modes().dictation.ReportShown());
  EXPECT_EQ(app.view.reportOver, app.reading.board.rect());
  // The 9 words are 2 + 4 + 3 over the three lines, the first of them written before the restart.
  EXPECT_EQ(app.view.report,
            "听写报告 · Unit3.mp3\n完成 3/3 句 · 单词 9/9 正确\n平均得分 100\n用时 5 秒\n"
            "历次得分：100");
  // Enter once more: a new round from the first line, the history kept.
  app.Write("");
  EXPECT_FALSE(app.program.Modes().dictation.ReportShown());
  EXPECT_EQ(app.view.report, "");
  EXPECT_EQ(app.program.Modes().dictation.Line(), 3);
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{3, 5, 7}));
  app.Do(LearnerAction::kDictationReport);
  EXPECT_NE(app.view.report.find("完成 0/3 句"), std::string::npos);
  EXPECT_NE(app.view.report.find("历次得分：100"), std::string::npos);
}

TEST(DictationDesk, StaysOffWithoutLinesToWriteOrAStripAndSaysOnceWhenNothingCanBeKept) {
  FakeLearnerData data;
  {
    DictationApp app(data);
    // The lesson's text is now a single Chinese line, which leaves nothing to write.
    app.files.AddFile(std::string(kFolder) + "\\Unit3.lrc", "[00:01.00]\xC4\xE3\xBA\xC3\r\n");
    app.program.OnLessonSelected();
    app.Do(LearnerAction::kDictation);
    EXPECT_FALSE(app.program.Modes().dictation.On());
    EXPECT_EQ(app.reading.window.caption(), kNoDictationLinesCaption);
    EXPECT_FALSE(app.program.Practice().SentenceOn());
  }
  {
    DictationApp app(data);
    // Taken away after the program was built, which works because the form is looked at when the
    // mode is turned on.
    app.reading.form.dictation = nullptr;
    app.Do(LearnerAction::kDictation);
    EXPECT_FALSE(app.program.Modes().dictation.On());
  }
  data.refuses = true;
  DictationApp app(data);
  app.Do(LearnerAction::kDictation);
  app.Write("good");
  // The notice takes the place of the check's own verdict this one time.
  EXPECT_EQ(app.view.verdict, kDictationNotKeptCaption);
  app.Write("good");
  EXPECT_NE(app.view.verdict, kDictationNotKeptCaption);  // said once; the check goes on
}

TEST(DictationDesk, TheLinesTakenAfterAnEditKeepTheLineBeingWritten) {
  FakeLearnerData data;
  DictationApp app(data);
  app.Do(LearnerAction::kDictation);
  app.Write("good morning");
  app.Write("");
  // Away from the line's start at 3.5, so that a replay set off by taking the lines again would
  // show.
  app.play.player.position = 4.0;
  app.view.written = "how are";
  app.Do(LearnerAction::kLanguages);     // English only: the board's lines placed again
  app.Do(LearnerAction::kTextEncoding);  // the text read again
  EXPECT_EQ(app.program.Modes().dictation.Line(), 5);
  EXPECT_EQ(app.view.written, "how are");
  EXPECT_DOUBLE_EQ(app.play.player.position, 4.0);
  EXPECT_EQ(app.Veiled(), (std::vector<std::int32_t>{5, 7}));
}

TEST(DictationSummary, GivesTheScoreTheTimeAndEachLinesWrongAndMissingWords) {
  FakeLearnerData kept;
  DictationApp app(kept);
  EXPECT_EQ(DictationSummary(app.program.Modes().dictation), std::nullopt) << "not dictating";
  app.Do(LearnerAction::kDictation);
  app.Write("Good morning.");
  app.Write("");  // a done line: Enter goes on to the next
  // Uses up the tries, which closes the line with its faults recorded.
  for (int tries = 0; tries < Dictation::kTries; ++tries) app.Write("how is you");
  const std::optional<PracticeSummary> summary = DictationSummary(app.program.Modes().dictation);
  ASSERT_TRUE(summary);
  // Counts the lesson's lines to write, including the one not reached yet.
  EXPECT_EQ(summary->lines, 3);
  // Reports follow the order of the lines to write: index 0 is "Good morning." and index 1 is "How
  // are you today?".
  ASSERT_GE(summary->lineReports.size(), 2U);
  EXPECT_TRUE(summary->lineReports[0].wrong.empty());
  EXPECT_TRUE(summary->lineReports[0].missing.empty());
  // The word listed is the lesson's own, "are", and not the "is" that was written for it.
  EXPECT_EQ(summary->lineReports[1].wrong, std::vector<std::string>{"are"});
  EXPECT_EQ(summary->lineReports[1].missing, std::vector<std::string>{"today"});
}

}  // namespace
}  // namespace vellumo
