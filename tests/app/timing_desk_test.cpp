// Automatic lines and the timing editor through the program, over fakes: what the board shows
// after each step, what is saved, and what the learner is asked.
#include "app/timing_desk.h"

#include <gtest/gtest.h>

#include "app/program.h"
#include "lessontext/page_turn.h"
#include "tests/support/fake_practice_ports.h"
#include "tests/support/fake_timing_ports.h"
#include "tests/support/knowing_aligner.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

// A GBK lesson: a header, a page-turn marker, a comment, two English lines each with its Chinese
// translation, and a last line; CR LF breaks.
const std::string kGbkLesson =
    "[ti:Unit 3]\r\n"
    "\xB7\xAD"
    "02[00:06]02\xD2\xB3\r\n"  // 翻02[00:06]02页
    "# made by hand\r\n"
    "[00:01.00]Good morning.\r\n"
    "[00:01.00]\xD4\xE7\xC9\xCF\xBA\xC3\xA1\xA3\r\n"  // 早上好。
    "[00:03.50]How are you today?\r\n"
    "[00:03.50]\xC4\xE3\xBD\xF1\xCC\xEC\xBA\xC3\xC2\xF0\xA3\xBF\r\n"  // 你今天好吗？
    "[00:07.00]Fine, thank you.\r\n";

// The tests also spell this folder out in full paths such as "D:\\Book1\\Unit3.lrc", so a change
// here has to be made in those strings too.
constexpr const char* kFolder = "D:\\Book1";

struct TimingApp {
  // With a speech engine (and the workers it needs), a pasted text is placed by its words.
  SpeechEngine* speech = nullptr;
  BackgroundWork* work = nullptr;
  FakeFileSystem files;
  FakeProcessEnd process;
  FakePlayWindow play;
  FakeReadingWindow reading;
  FakeTimer practiceTimer{0};
  FakeSoundDecoder decoder;
  FakeCacheFolder cache;
  FakeFileSaving saving{files};
  FakeLearnerDialogs dialogs;
  FakeWaveformView waveform;
  FakeClipboard clipboard;
  Program program{play.form, reading.form,
                  ProgramServices{.files = files,
                                  .process = process,
                                  .practiceTimer = practiceTimer,
                                  .coverPicture = "COVER",
                                  .practice = {.timing = {.recordingDecoder = &decoder,
                                                          .cache = &cache,
                                                          .saving = &saving,
                                                          .dialogs = &dialogs,
                                                          .clipboard = &clipboard},
                                               .speech = speech,
                                               .work = work}}};

  explicit TimingApp(SpeechEngine* engine = nullptr, BackgroundWork* workers = nullptr)
      : speech(engine), work(workers) {
    reading.form.waveform = &waveform;
    program.OnPlayWindowCreated();
    program.OnReadingWindowResized();
    play.folderBox.setFolder(kFolder);
    // Three sentences: 1 to 2.5 s, 3 to 4.5 s, 5.2 to 7 s, in 8 s.
    for (const char* name : {"Unit3.mp3", "Unit4.mp3"}) {
      const std::string path = std::string(kFolder) + "\\" + name;
      files.AddFile(path, "mp3");
      decoder.sounds[path] = SpokenSamples(8000, {{1000, 2500}, {3000, 4500}, {5200, 7000}});
    }
    play.lessonList.items = {"Unit3.mp3", "Unit4.mp3"};
  }

  // Selecting in the list and telling the program are two steps, so the handler is called here by
  // hand. Decoding that this starts stays pending until the test calls decoder.Finish(), which
  // lets a test look at the state in between.
  void Open(const std::string& entry) {
    play.lessonList.selectItem(entry);
    program.OnLessonSelected();
  }
  // The clock reads `seconds`, and the board has stepped to the line of that moment.
  void At(double seconds) {
    // The position is set before the tick, since the tick is what makes the program look at the
    // clock. The line timer is then run until its interval drops to 0, so the board has settled
    // before anything is checked.
    play.player.position = seconds;
    program.OnPlayClockTick();
    while (reading.lineTimer.interval() > 0) program.OnLineTimer();
  }
  void Do(LearnerAction action) { program.OnLearnerAction(action); }

  // Returns copies, so a list taken before an edit still holds the old captions afterwards.
  // Indexes match those of Times(): caption 4 starts at time 4.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (const ObjectUnit& unit : program.state().SubtitleObjects) {
      captions.emplace_back(std::string_view(unit.caption));
    }
    return captions;
  }
  std::vector<std::int32_t> Times() {
    std::vector<std::int32_t> times;
    for (const std::int32_t ms : program.state().SubtitleTimes) times.push_back(ms);
    return times;
  }
};

// Follows one recording from the notice shown while it is analysed, through the numbered lines, to
// the reuse of the stored result. The caption is checked before Finish(), because finishing
// replaces it.
TEST(AutomaticLines, ARecordingWithoutTextGetsNumberedLinesAtItsSentences) {
  TimingApp app;
  app.Open("Unit3.mp3");
  EXPECT_EQ(app.reading.window.caption(), "未找到课文 · 正在分析录音，自动分句");
  ASSERT_EQ(app.decoder.decodings, 1);
  app.decoder.Finish();
  EXPECT_EQ(app.Captions(), (std::vector<std::string>{"1", "2", "3"}));
  const std::vector<std::int32_t> times = app.Times();
  // The starts are found from the sound rather than read from a file, hence a tolerance of 20 ms
  // instead of equality.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(times[i], (std::vector{1000, 3000, 5200})[i], 20);
  EXPECT_EQ(app.reading.window.caption(), "未找到课文 · 已自动分句 (3)");
  EXPECT_FALSE(app.program.Modes().timing.HasUnsavedEdits()) << "lines nobody changed ask nothing";

  // The same recording again comes from the cache, at once; written again, it is decoded again.
  app.Open("Unit4.mp3");
  // Opening Unit4 was the second decoding and it was never finished. Coming back to Unit3 must
  // leave the count at 2 and the decoder idle, so the pending work for Unit4 is dropped and Unit3
  // needs none.
  app.Open("Unit3.mp3");
  EXPECT_EQ(app.decoder.decodings, 2);
  EXPECT_FALSE(app.decoder.Busy());
  EXPECT_EQ(app.Captions().size(), 3u);
  // Same path, different content: the stored result belongs to the old recording and must not be
  // used, so the count goes to 3.
  app.files.AddFile("D:\\Book1\\Unit3.mp3", "mp3, recorded again");
  app.Open("Unit3.mp3");
  EXPECT_EQ(app.decoder.decodings, 3);
}

// The blank row in the text makes no line, which leaves three lines for three sentences. The third
// therefore starts with the third sentence, at 5200 ms.
TEST(AutomaticLines, APlainTextsLinesArePlacedOnTheSentences) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.txt",
                    "Good morning, Tom.\r\nHow are you?\r\n\r\nFine, thank you, Kate.\r\n");
  app.Open("Unit3.mp3");
  app.decoder.Finish();
  EXPECT_EQ(app.Captions(), (std::vector<std::string>{"Good morning, Tom.", "How are you?",
                                                      "Fine, thank you, Kate."}));
  EXPECT_NEAR(app.Times()[2], 5200, 20);
}

// The pasted text is UTF-8 with bare LF breaks and a blank row, while the lesson file is GBK with
// CR LF. The paste comes before the decoding has finished, so the new lines are checked only after
// Finish().
TEST(AutomaticLines, APastedTextReplacesTheLinesInTheFilesEncodingAndUndoes) {
  TimingApp app;
  const std::string gbk = "[00:01.00]One.\r\n[00:03.00]\xD2\xBB\r\n";  // 一
  app.files.AddFile("D:\\Book1\\Unit3.lrc", gbk);
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.clipboard.copied = "Good morning.\n\n你好，同学们。\nSit down, please.\n";
  app.Do(LearnerAction::kPasteText);
  app.decoder.Finish();
  EXPECT_EQ(app.Captions(),
            (std::vector<std::string>{"Good morning.", "你好，同学们。", "Sit down, please."}));
  EXPECT_NEAR(app.Times()[2], 5200, 20);
  app.Do(LearnerAction::kSaveLessonText);
  // If nothing could be read back, the empty string makes the search below fail as an ordinary
  // expectation instead of stopping the test on an empty optional.
  const std::string saved = app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc").value_or("");
  EXPECT_NE(saved.find("\xC4\xE3\xBA\xC3"), std::string::npos) << "你好 in GBK, as the file was";
  // Undo still works after a save, and a single step brings back both old lines, because the whole
  // paste counts as one edit.
  app.Do(LearnerAction::kUndo);
  EXPECT_EQ(app.Captions(), (std::vector<std::string>{"One.", "一"}));
}

// With the speech engine, a pasted text's lines go where their words are said: here with no
// pause between them, which the pauses could not show.
TEST(AutomaticLines, APastedTextIsPlacedByItsWordsWithTheSpeechEngine) {
  KnowingEngine engine({{"good", 1000, 1300},
                        {"morning", 1300, 1800},
                        {"sit", 1800, 2000},
                        {"down", 2000, 2300},
                        {"please", 2300, 2900}});
  ImmediateWork work;
  TimingApp app(&engine, &work);
  app.files.AddFile("D:\\Book1\\Unit3.lrc", "[00:00.50]One.\r\n");
  app.decoder.sounds["D:\\Book1\\Unit3.mp3"] = IndexedSamples(4000);
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.clipboard.copied = "Good morning.\nSit down, please.\n";
  app.Do(LearnerAction::kPasteText);
  app.decoder.Finish();  // the recording's envelope
  EXPECT_EQ(app.reading.window.caption().rfind(kPlacingByWordsCaption, 0), 0u);
  app.decoder.Finish();  // its words, followed
  ASSERT_EQ(app.program.state().SubtitleTimes.size(), 2);
  EXPECT_EQ(app.program.state().SubtitleTimes[1], 1000);
  EXPECT_EQ(app.program.state().SubtitleTimes[2], 1800);
  EXPECT_EQ(std::string_view(app.program.state().SubtitleObjects[2].caption), "Sit down, please.");
}

// With no samples for the path, Finish() ends the analysis without sentences. The board stays
// empty and the caption drops its part about analysing, keeping the plain notice.
TEST(AutomaticLines, ARecordingThatCannotBeDecodedKeepsTheNotice) {
  TimingApp app;
  app.decoder.sounds.clear();
  app.Open("Unit3.mp3");
  app.decoder.Finish();
  EXPECT_TRUE(app.Captions().empty());
  EXPECT_EQ(app.reading.window.caption(), "未找到课文");
}

// Makes four edits in a row (nudge, stamp, split, join), undoes three and saves what is left. Each
// step builds on the times left by the one before, so steps can't be reordered without working out
// the numbers again.
TEST(TimingEditor, EachEditShowsOnTheBoardAtOnceAndASaveChangesOnlyThatLine) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", kGbkLesson);
  app.Open("Unit3.mp3");
  ASSERT_EQ(app.decoder.decodings, 0) << "a lesson with its text needs no decoding";
  // Taken before the editor is switched on, because the board shrinks when the waveform appears.
  // The two checks below show that the waveform takes its height from the board's foot while the
  // lower edge of the whole stays put.
  const Rect board = app.reading.board.rect();
  app.Do(LearnerAction::kTimingEditor);
  EXPECT_TRUE(app.waveform.isVisible());
  EXPECT_EQ(app.waveform.rect().top + app.waveform.rect().height, board.top + board.height);
  EXPECT_EQ(app.reading.board.rect().height, board.height - app.waveform.rect().height);
  app.decoder.Finish();
  app.At(4.0);
  EXPECT_FALSE(app.waveform.picture.high.empty());
  ASSERT_FALSE(app.waveform.picture.marks.empty());

  // Board lines: the title, the marker's line, the two pairs and the last line.
  const std::vector<std::int32_t> opened{0, 6000, 1000, 1000, 3500, 3500, 7000};
  EXPECT_EQ(app.Times(), opened);
  app.At(3.6);
  // One nudge is 50 ms. Both rows of the pair share the start 3500, and both must go to 3550 or
  // the translation would part from its sentence.
  app.Do(LearnerAction::kNudgeLater);  // the pair playing, as one
  EXPECT_EQ(app.Times()[4], 3550);
  EXPECT_EQ(app.Times()[5], 3550);
  app.At(5.0);
  // The stamp takes the line after the one playing: at 5.0 s the pair from 3.55 s is current, and
  // the last line moves from 7000 to 5000.
  app.Do(LearnerAction::kStampLine);  // "Fine, thank you." starts where the listener tapped
  EXPECT_EQ(app.Times().back(), 5000);
  app.At(4.3);
  // The sentence now runs from 3550 to 5000. The cut at 4510 lies 960 of 1450 ms in, about 0.66,
  // which is why three of the four words stay in the first part. The second part appears at index
  // 6, with one row between the two.
  app.Do(LearnerAction::kSplitLine);  // where the speaker pauses, 4.5 s, two thirds of the words
  EXPECT_EQ(app.Captions()[4], "How are you");
  EXPECT_EQ(app.Captions()[6], "today?");
  EXPECT_EQ(app.Times()[6], 4510);
  app.At(3.6);
  // At 3.6 s the first part is current, so it is joined with the part that follows. The number of
  // lines returns to seven.
  app.Do(LearnerAction::kJoinLines);
  EXPECT_EQ(app.Captions()[4], "How are you today?");
  EXPECT_EQ(app.Times().size(), opened.size());
  // The first undo takes back the join, so the split shows again. The next two take back the split
  // and the stamp, which returns the last line to 7000. The nudge remains, so there is still
  // something to save.
  app.Do(LearnerAction::kUndo);
  EXPECT_EQ(app.Captions()[6], "today?");
  app.Do(LearnerAction::kUndo);
  app.Do(LearnerAction::kUndo);
  EXPECT_EQ(app.Times().back(), 7000);
  EXPECT_TRUE(app.program.Modes().timing.HasUnsavedEdits());

  app.Do(LearnerAction::kSaveLessonText);
  ASSERT_EQ(app.saving.saves, 1);
  std::string expected = kGbkLesson;
  // Each pass replaces the first "[00:03.50]" still there, so two passes reach both rows of the
  // pair; 10 is the length of that time tag. Every other byte, including the header, the marker
  // and the comment, must come back unchanged.
  for (int pair = 0; pair < 2; ++pair)
    expected.replace(expected.find("[00:03.50]"), 10, "[00:03.55]");
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"), expected);
  // The text as it was before the save is kept beside the lesson under the added ending .bak.
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc.bak"), kGbkLesson);
  EXPECT_FALSE(app.program.Modes().timing.HasUnsavedEdits());
  EXPECT_EQ(app.reading.window.caption(), "已保存 Unit3.lrc");
}

// Nudges move the sentence of the moment: twice at a pair's start moves it twice, though the
// first moved it past the play position; before the first sentence they move the first.
TEST(TimingEditor, NudgesMoveTheSentenceOfTheMoment) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", kGbkLesson);
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  // Exactly at the pair's start. The first nudge puts the pair at 3550, after the play position,
  // so choosing by time alone would hand the second nudge to the pair at 1000. The check on index
  // 2 guards against that.
  app.At(3.5);
  app.Do(LearnerAction::kNudgeLater);
  app.Do(LearnerAction::kNudgeLater);
  EXPECT_EQ(app.Times()[4], 3600);
  EXPECT_EQ(app.Times()[5], 3600);
  EXPECT_EQ(app.Times()[2], 1000);
  app.At(0.2);  // the title is current
  app.Do(LearnerAction::kNudgeLater);
  EXPECT_EQ(app.Times()[2], 1050);
  EXPECT_EQ(app.Times()[3], 1050);
  app.Do(LearnerAction::kSaveLessonText);
  std::string expected = kGbkLesson;
  // Two rows share each start, so each tag is replaced twice, once per pass.
  for (int pair = 0; pair < 2; ++pair) {
    expected.replace(expected.find("[00:03.50]"), 10, "[00:03.60]");
    expected.replace(expected.find("[00:01.00]"), 10, "[00:01.05]");
  }
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"), expected);
}

// The caption says what the editor does: how to edit once the recording is analysed, and never
// "saved" while an edit is not.
TEST(TimingEditor, TheCaptionFollowsTheAnalysisAndTheEdits) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", kGbkLesson);
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  // rfind with position 0 can match only at the very start, so this tests for a prefix. The
  // caption may go on after it, and that part is not checked.
  EXPECT_EQ(app.reading.window.caption().rfind(kAnalysingCaption, 0), 0U);
  app.decoder.Finish();
  EXPECT_EQ(app.reading.window.caption(), kEditorCaption);
  app.At(3.6);
  app.Do(LearnerAction::kNudgeLater);
  app.Do(LearnerAction::kSaveLessonText);
  EXPECT_EQ(app.reading.window.caption(), "已保存 Unit3.lrc");
  // A new edit after the save must take the "saved" caption away again, and the editing hint comes
  // back in its place.
  app.Do(LearnerAction::kNudgeLater);
  EXPECT_EQ(app.reading.window.caption(), kEditorCaption);
  EXPECT_TRUE(app.program.Modes().timing.HasUnsavedEdits());
}

TEST(TimingEditor, TheWaveformsMarksAreDraggedAndAPressElsewherePlaysFromThere) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", "[00:01.00]One.\r\n[00:03.00]Two.\r\n");
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.decoder.Finish();
  app.At(1.2);
  const int width = app.waveform.rect().width;
  ASSERT_GT(width, 0);
  const WaveformMark first = app.waveform.picture.marks.at(0);
  EXPECT_EQ(first.label, "1");
  EXPECT_TRUE(first.current);
  // Repeats the waveform's scale: 40 ms a pixel, but the whole width covers no less than 4 s and
  // no more than 20 s. A width of 400 gives 16000 / 400 = 40 ms a pixel; a width of 800 is held to
  // 20000 / 800 = 25. If the scale changes in the program, it has to change here.
  const std::int32_t msPerPixel = std::clamp(width * 40, 4000, 20000) / width;
  // The press lands one pixel beside the mark and still takes hold of it. After the drag the mark
  // stands at the pointer, +5, and not at +4, so the distance at which it was gripped is not kept.
  app.program.OnWaveformPressed(first.x + 1);
  app.program.OnWaveformDragged(first.x + 5);
  EXPECT_EQ(app.waveform.picture.marks.at(0).x, first.x + 5) << "the mark follows the pointer";
  app.program.OnWaveformReleased(first.x + 5);
  // Five pixels are worth 5 * msPerPixel; the tolerance of one pixel's time allows for rounding
  // between pixels and milliseconds.
  EXPECT_NEAR(app.Times()[0], 1000 + 5 * msPerPixel, msPerPixel);

  // Cleared so that the first call recorded below comes from the press itself and not from opening
  // the lesson.
  app.play.player.calls.clear();
  app.program.OnWaveformPressed(width - 1);
  ASSERT_FALSE(app.play.player.calls.empty());
  EXPECT_EQ(app.play.player.calls.front().rfind("seek ", 0), 0u);
}

TEST(TimingEditor, LeavingWithEditsAsksAndStayingKeepsTheLesson) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", "[00:01.00]One.\r\n[00:03.00]Two.\r\n");
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.At(1.2);
  app.Do(LearnerAction::kNudgeLater);
  ASSERT_TRUE(app.program.Modes().timing.HasUnsavedEdits());

  app.dialogs.answer = UnsavedEditsAnswer::kStay;
  app.play.player.calls.clear();
  // Open selects Unit4 in the list before the program can ask. Staying therefore also means
  // putting the selection back, which is checked along with the question and the silent player.
  app.Open("Unit4.mp3");
  EXPECT_EQ(app.dialogs.asked, std::vector<std::string>{"Unit3.mp3"});
  EXPECT_EQ(app.play.lessonList.selectedText(), "Unit3.mp3");
  EXPECT_TRUE(app.play.player.calls.empty()) << "nothing else opened";
  // Closing the window is held back by the same answer, since the edit is still unsaved.
  EXPECT_FALSE(app.program.OnPlayWindowMayClose());

  // Discarding lets the window close and the next lesson open, and it writes nothing: the file
  // keeps its original times.
  app.dialogs.answer = UnsavedEditsAnswer::kDiscard;
  EXPECT_TRUE(app.program.OnReadingWindowMayClose());
  app.Open("Unit4.mp3");
  EXPECT_EQ(app.play.lessonList.selectedText(), "Unit4.mp3");
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"),
            "[00:01.00]One.\r\n[00:03.00]Two.\r\n");
}

// Two kinds of failure are kept apart: a folder that refuses writing leads to a question about
// another place, while an error during writing leads to a message. In both the edits stay unsaved
// until a write succeeds.
TEST(TimingEditor, ASaveThatCannotBeWrittenLosesNothingAndSaysWhy) {
  TimingApp app;
  const std::string original = "[00:01.00]One.\r\n[00:03.00]Two.\r\n";
  app.files.AddFile("D:\\Book1\\Unit3.lrc", original);
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.At(1.2);
  app.Do(LearnerAction::kNudgeLater);

  // A folder that cannot be written: the learner is asked where, and may cancel.
  app.saving.readOnlyFolders = {kFolder};
  // No path has been chosen yet, which counts as a cancel. The path suggested to the learner is
  // the lesson's own.
  app.Do(LearnerAction::kSaveLessonText);
  EXPECT_EQ(app.dialogs.suggestions, std::vector<std::string>{"D:\\Book1\\Unit3.lrc"});
  EXPECT_TRUE(app.program.Modes().timing.HasUnsavedEdits());
  // Saving in another place counts as saved, though the lesson's own file was not touched. The
  // nudge shows in the copy as 1.05.
  app.dialogs.chosenPath = "E:\\Mine\\Unit3.lrc";
  app.Do(LearnerAction::kSaveLessonText);
  EXPECT_EQ(app.files.ReadWholeFile("E:\\Mine\\Unit3.lrc"), "[00:01.05]One.\r\n[00:03.00]Two.\r\n");
  EXPECT_FALSE(app.program.Modes().timing.HasUnsavedEdits());

  // A failing disk: the learner is told, and the lesson's file stands as it was.
  app.Do(LearnerAction::kNudgeLater);
  // With the folder writable again, the failure that follows can come only from the disk error set
  // on the next line.
  app.saving.readOnlyFolders.clear();
  app.saving.failure = "No space left on device";
  app.Do(LearnerAction::kSaveLessonText);
  EXPECT_EQ(app.dialogs.failures, std::vector<std::string>{"保存失败：No space left on device"});
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"), original);
  EXPECT_TRUE(app.program.Modes().timing.HasUnsavedEdits());
}

TEST(TimingEditor, StaysOnForTheNextLessonWithItsWaveform) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", "[00:01.00]One.\r\n");
  app.files.AddFile("D:\\Book1\\Unit4.lrc", "[00:01.00]Four.\r\n[00:03.00]Five.\r\n");
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.decoder.Finish();
  app.Open("Unit4.mp3");
  EXPECT_TRUE(app.waveform.isVisible());
  // Unit4 has its own text, and such a lesson is not decoded while the editor is off. A busy
  // decoder here therefore shows that the editor stayed on through the change of lesson.
  ASSERT_TRUE(app.decoder.Busy()) << "the next lesson's sound is decoded for its waveform";
  app.decoder.Finish();
  app.At(1.2);
  EXPECT_FALSE(app.waveform.picture.high.empty());
  app.Do(LearnerAction::kNudgeLater);
  EXPECT_EQ(app.Times(), (std::vector<std::int32_t>{1050, 3000}));
}

// A teacher mends the words of the sentence being spoken in a dialog (its translation on the next
// row), and marks where the page shown begins; both show at once and are saved with the lines.
TEST(TimingEditor, ASentencesWordsAndThePageShownAreMarkedAtTheSentenceOfTheMoment) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", kGbkLesson);
  // Three pictures give the lesson pages 1 to 3, so the test can stand on the first page and later
  // move on to the third.
  for (int page = 1; page <= 3; ++page) {
    app.files.AddFile("D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg", "page");
  }
  app.Open("Unit3.mp3");
  app.Do(LearnerAction::kTimingEditor);
  app.At(3.6);
  app.dialogs.rewritten = std::nullopt;  // the teacher cancels: nothing changes
  app.Do(LearnerAction::kEditWords);
  // The dialog receives both rows of the pair in one string with LF between them. The answer given
  // below uses CR LF, and it too must be split back into two rows.
  ASSERT_EQ(app.dialogs.shownLines,
            std::vector<std::string>{"How are you today?\n\xE4\xBD\xA0\xE4\xBB\x8A\xE5\xA4\xA9"
                                     "\xE5\xA5\xBD\xE5\x90\x97\xEF\xBC\x9F"});  // 你今天好吗？
  EXPECT_FALSE(app.program.Modes().timing.HasUnsavedEdits());
  app.dialogs.rewritten = "How are you?\r\n\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97";  // 你好吗
  app.Do(LearnerAction::kEditWords);
  EXPECT_EQ(app.Captions()[4], "How are you?");
  EXPECT_EQ(app.Captions()[5], "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97");

  app.Do(LearnerAction::kTurnPageHere);  // page 1 is shown: it needs no turn
  EXPECT_EQ(app.reading.window.caption(), kFirstPageCaption);
  // Two steps, from page 1 to page 3, so that the page marked is one that does need a turn.
  app.Do(LearnerAction::kNextPage);
  app.Do(LearnerAction::kNextPage);
  app.Do(LearnerAction::kTurnPageHere);
  EXPECT_EQ(app.reading.window.caption(),
            "\xE7\xAC\xAC 3 \xE9\xA1\xB5\xE4\xBB\x8E"
            "\xE8\xBF\x99\xE5\x8F\xA5\xE7\xBF\xBB\xE8\xB5\xB7");
  // A page turn is held in whole seconds: the sentence starts at 3.50 s and the turn is noted as
  // 00:03.
  EXPECT_EQ(app.program.state().PageTurnTime(3), "00:03");
  app.At(4.0);
  EXPECT_EQ(app.reading.pageCounter.caption(), "3");
  app.Do(LearnerAction::kSaveLessonText);
  std::string expected = kGbkLesson;
  // The rest of the text from this tag is 30 + 24 + 28 = 82 bytes. The count 99 reaches past the
  // end, and replace stops there, so the whole tail is exchanged. The new page marker stands at
  // the head of the sentence's own row, with no line break between them.
  expected.replace(expected.find("[00:03.50]How"), 99,
                   "\xB7\xAD"
                   "3[00:03]3\xD2\xB3[00:03.50]How are you?\r\n"
                   "[00:03.50]\xC4\xE3\xBA\xC3\xC2\xF0\r\n[00:07.00]Fine, thank you.\r\n");
  EXPECT_EQ(app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"), expected);
}

// A textbook CD track of 1 h 50 min, its pages marked past 100 minutes: page 3 at 100:05 and page 4
// at 109:59 turn on the ticks of their seconds, 6005 s and 6599 s, and not before; a jump lands on
// the page of its moment. Ctrl+P at 6005.3 s marks page 3 at 100:05 again, so it reads back.
TEST(TimingEditor, ALessonPastHundredMinutesTurnsAndIsMarkedAtItsSeconds) {
  TimingApp app;
  const std::string lesson =
      "[ti:Unit 3]\r\n[00:01.00]One.\r\n"
      "\xB7\xAD"
      "3[100:05]3\xD2\xB3[100:05.00]Page three.\r\n"
      "[105:00.00]Middle.\r\n"
      "\xB7\xAD"
      "4[109:59.20]4\xD2\xB3[109:59.20]Page four.\r\n"
      "[109:59.90]The end.\r\n";
  app.files.AddFile("D:\\Book1\\Unit3.lrc", lesson);
  for (int page = 1; page <= 4; ++page) {
    app.files.AddFile("D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg",
                      "page " + std::to_string(page));
  }
  app.Open("Unit3.mp3");
  EXPECT_EQ(app.program.state().PageTurnTime(3), "100:05");
  EXPECT_EQ(app.program.state().PageTurnTime(4), "109:59");

  const auto page = [&app] { return app.reading.pageCounter.caption(); };
  app.At(6004.0);
  for (const double seconds : {6004.1, 6004.5, 6004.9}) {
    app.At(seconds);
    EXPECT_EQ(page(), "1") << seconds;
    EXPECT_EQ(app.play.window.caption(), "Vellumo 100:04") << seconds;
  }
  for (const double seconds : {6005.0, 6005.1, 6005.5, 6005.9}) {
    app.At(seconds);
    EXPECT_EQ(page(), "3") << seconds;
    EXPECT_EQ(app.reading.pagePicture.picture, "page 3") << seconds;
    EXPECT_EQ(app.play.window.caption(), "Vellumo 100:05") << seconds;
  }
  app.At(6598.0);  // a jump: the page of the moment
  app.At(6598.9);
  EXPECT_EQ(page(), "3");
  app.At(6599.0);
  EXPECT_EQ(page(), "4");
  EXPECT_EQ(app.reading.pagePicture.picture, "page 4");
  app.At(6599.9);
  EXPECT_EQ(page(), "4");
  app.At(6010.0);  // back
  EXPECT_EQ(page(), "3");
  app.At(6000.0);
  EXPECT_EQ(page(), "1");

  // In the timing editor, with page 3 shown at 6005.3 s: Ctrl+P takes its turn away there, and
  // pressed again marks it there anew, in the sentence's second.
  app.Do(LearnerAction::kTimingEditor);
  app.At(6005.0);
  app.At(6005.3);
  ASSERT_EQ(page(), "3");
  app.Do(LearnerAction::kTurnPageHere);
  EXPECT_EQ(app.program.state().PageTurnTime(3), "");
  app.Do(LearnerAction::kTurnPageHere);
  EXPECT_EQ(app.reading.window.caption(),
            "\xE7\xAC\xAC 3 \xE9\xA1\xB5\xE4\xBB\x8E"
            "\xE8\xBF\x99\xE5\x8F\xA5\xE7\xBF\xBB\xE8\xB5\xB7");
  EXPECT_EQ(app.program.state().PageTurnTime(3), "100:05");
  app.Do(LearnerAction::kSaveLessonText);
  const std::optional<std::string> saved = app.files.ReadWholeFile("D:\\Book1\\Unit3.lrc");
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("\xB7\xAD"
                        "3[100:05]3\xD2\xB3[100:05.00]Page three.\r\n"),
            std::string::npos);
  EXPECT_EQ(PageTurnTime(*saved, 3), "100:05");
  EXPECT_EQ(PageTurnTime(*saved, 4), "109:59");
  // And the page it marks turns at that second.
  app.At(6004.5);
  EXPECT_EQ(page(), "1");
  app.At(6005.0);
  EXPECT_EQ(page(), "3");
}

TEST(TimingEditor, EditKeysDoNothingWhileTheEditorIsOff) {
  TimingApp app;
  app.files.AddFile("D:\\Book1\\Unit3.lrc", "[00:01.00]One.\r\n[00:03.00]Two.\r\n");
  app.Open("Unit3.mp3");
  // The moment lies inside the first line, so each action would have a line to act on; with the
  // editor on, a nudge here would give 1050.
  app.At(1.2);
  for (const LearnerAction action :
       {LearnerAction::kStampLine, LearnerAction::kNudgeLater, LearnerAction::kSplitLine,
        LearnerAction::kJoinLines, LearnerAction::kShiftLater, LearnerAction::kEditWords,
        LearnerAction::kTurnPageHere, LearnerAction::kSaveLessonText}) {
    app.Do(action);
  }
  EXPECT_EQ(app.Times(), (std::vector<std::int32_t>{1000, 3000}));
  EXPECT_EQ(app.saving.saves, 0);
  EXPECT_FALSE(app.waveform.isVisible());
}

}  // namespace
}  // namespace vellumo
