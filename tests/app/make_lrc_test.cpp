/*
 * Checks the making of lesson texts from recordings, first how arguments become jobs and options,
 * then what a run of those jobs leaves behind. A run starts the maker and finishes the fake
 * decodings one at a time, while callbacks gather the output, the messages and the exit code.
 * Expected texts are spelled out in bytes where encoding matters, since the byte order mark and
 * the choice of UTF-8 or GBK are part of the result.
 */
#include "app/make_lrc.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/fake_timing_ports.h"

namespace vellumo {
namespace {

struct RequestCase {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<std::pair<std::string, std::string>> jobs;  // recording, text
  bool write;
  bool gbk;
  bool quiet;
  // An error does not rule out a request: the NoRecording case expects both, with an empty job
  // list.
  bool error;
};

class LrcRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(LrcRequestTest, ReadsTheRecordingsTheirTextsAndTheOptions) {
  const RequestCase& c = GetParam();
  std::string error;
  const std::optional<LrcRequest> request = LrcRequestOf(c.arguments, error);
  ASSERT_TRUE(request.has_value());
  std::vector<std::pair<std::string, std::string>> jobs;
  for (const LrcJob& job : request->jobs) jobs.emplace_back(job.recording, job.text);
  EXPECT_EQ(jobs, c.jobs);
  EXPECT_EQ(request->write, c.write);
  EXPECT_EQ(request->gbk, c.gbk);
  EXPECT_EQ(request->quiet, c.quiet);
  EXPECT_EQ(!error.empty(), c.error);
}

// A text belongs to the recording just before it: b.txt goes to b.mp3, while a.mp3 and c.wav have
// an empty text. The ending is known in capitals as well, as in Unit3.TXT, and an option may come
// before --make-lrc.
INSTANTIATE_TEST_SUITE_P(
    Cases, LrcRequestTest,
    testing::Values(
        RequestCase{"OneRecording",
                    {"--make-lrc", "Unit3.mp3"},
                    {{"Unit3.mp3", ""}},
                    false,
                    false,
                    false,
                    false},
        RequestCase{"WithItsText",
                    {"--make-lrc", "Unit3.mp3", "Unit3.TXT"},
                    {{"Unit3.mp3", "Unit3.TXT"}},
                    false,
                    false,
                    false,
                    false},
        RequestCase{"AShelfWritten",
                    {"--make-lrc", "--write", "--quiet", "a.mp3", "b.mp3", "b.txt", "c.wav"},
                    {{"a.mp3", ""}, {"b.mp3", "b.txt"}, {"c.wav", ""}},
                    true,
                    false,
                    true,
                    false},
        RequestCase{
            "InGbk", {"--gbk", "--make-lrc", "a.mp3"}, {{"a.mp3", ""}}, false, true, false, false},
        RequestCase{"NoRecording", {"--make-lrc", "--write"}, {}, true, false, false, true}),
    CaseName());

TEST(LrcRequest, WithoutMakeLrcTheProgramStartsAsEver) {
  std::string error;
  EXPECT_EQ(LrcRequestOf({"Unit3.mp3"}, error), std::nullopt);
}

// Three recordings in one folder, the middle one not decodable, the last with a text beside it.
struct Shelf {
  FakeFileSystem files;
  // Built over `files`, which therefore has to be declared first. What the maker saves can then be
  // read back from there.
  FakeFileSaving saving{files};
  FakeSoundDecoder decoder;
  FakeCacheFolder cache;
  std::string out;
  std::vector<std::string> err;
  std::optional<int> exitCode;

  Shelf() {
    for (const char* name : {"Unit1.mp3", "Unit2.mp3", "Unit3.mp3"}) {
      files.AddFile(std::string("D:\\Book1\\") + name, "mp3");
    }
    // Speech starts at 1000 and 3000, and the expected lines carry 00:00.99 and 00:02.99, just
    // ahead of it.
    const auto spoken = SpokenSamples(6000, {{1000, 2500}, {3000, 4500}});
    // Unit2 has a file but no sound here, which is what makes its decoding fail.
    decoder.sounds["D:\\Book1\\Unit1.mp3"] = spoken;
    decoder.sounds["D:\\Book1\\Unit3.mp3"] = spoken;
    files.AddFile("D:\\Book1\\Unit3.txt", "Hello.\r\nGoodbye, Tom.\r\n");
  }
  int Run(LrcRequest request) {
    LrcMaker maker(
        std::move(request), {files, saving, decoder, &cache},
        [this](std::string_view bytes) { out += bytes; },
        [this](std::string_view line) { err.emplace_back(line); },
        [this](int code) { exitCode = code; });
    maker.Start();
    // The limit of ten steps makes a maker that never ends return -1 instead of hanging the test.
    for (int step = 0; step < 10 && !exitCode; ++step) decoder.Finish();
    return exitCode.value_or(-1);
  }
  static LrcRequest Of(std::vector<std::string> arguments) {
    std::string error;
    arguments.insert(arguments.begin(), "--make-lrc");
    // Relies on the switch inserted above, without which LrcRequestOf returns no request to
    // dereference.
    return *LrcRequestOf(arguments, error);
  }
};

TEST(LrcMaker, ABadRecordingAmongGoodOnesIsSaidAndTheOthersAreMade) {
  Shelf shelf;
  EXPECT_EQ(shelf.Run(Shelf::Of({"D:\\Book1\\Unit1.mp3", "D:\\Book1\\Unit2.mp3",
                                 "D:\\Book1\\Unit3.mp3", "--quiet"})),
            1);
  // The whole list is compared, so --quiet has to hold back progress but not the failure. The
  // failure also turns the exit code to 1 although two texts were made.
  EXPECT_EQ(shelf.err, std::vector<std::string>{"D:\\Book1\\Unit2.mp3: cannot be decoded"});
  // Unit1 has no text, so its sentences are numbered. Unit3 takes the text lying beside it without
  // being given it. Each lesson begins with its own byte order mark.
  EXPECT_EQ(shelf.out,
            "\xEF\xBB\xBF[ti:Unit1]\r\n[00:00.99]1\r\n[00:02.99]2\r\n"
            "\xEF\xBB\xBF[ti:Unit3]\r\n[00:00.99]Hello.\r\n[00:02.99]Goodbye, Tom.\r\n");
}

TEST(LrcMaker, WritingLeavesAnExistingLessonTextAloneAndWritesGbkWhenAsked) {
  Shelf shelf;
  shelf.files.AddFile("D:\\Book1\\Unit1.lrc", "[00:01.00]made by hand\r\n");
  // Replaces the shelf's English text with one already in GBK.
  shelf.files.AddFile("D:\\Book1\\Unit3.txt",
                      "\xC4\xE3\xBA\xC3\r\n\xD4\xD9\xBC\xFB\r\n");  // 你好 再见
  EXPECT_EQ(
      shelf.Run(Shelf::Of({"--write", "--gbk", "D:\\Book1\\Unit1.mp3", "D:\\Book1\\Unit3.mp3"})),
      0);
  EXPECT_EQ(shelf.files.ReadWholeFile("D:\\Book1\\Unit1.lrc"), "[00:01.00]made by hand\r\n");
  EXPECT_EQ(shelf.err.front(), "Unit1.lrc is there already: left alone");
  // The GBK lines come through unchanged, and the file starts without a byte order mark.
  EXPECT_EQ(shelf.files.ReadWholeFile("D:\\Book1\\Unit3.lrc"),
            "[ti:Unit3]\r\n[00:00.99]\xC4\xE3\xBA\xC3\r\n[00:02.99]\xD4\xD9\xBC\xFB\r\n");
  // With --write the lessons go to files and nothing goes to the output.
  EXPECT_TRUE(shelf.out.empty());
  // Progress and what was made, on standard error.
  EXPECT_NE(std::find(shelf.err.begin(), shelf.err.end(), "D:\\Book1\\Unit3.mp3: 50%"),
            shelf.err.end());
}

// A bilingual text (each English line followed by its translation) places the English lines on
// the recording's sentences and gives each translation its line's time; the title is the file's
// name, intact in UTF-8 and in GBK.
TEST(LrcMaker, ABilingualTextsTranslationsTakeTheirLinesTimeAndTheTitleIsTheName) {
  Shelf shelf;
  const std::string recording = "D:\\Book1\\\xE8\xAF\xBE\xE6\x96\x87.mp3";  // 课文.mp3
  shelf.files.AddFile(recording, "mp3");
  // The same speech as on the shelf, so four lines of text have to share two sentence times.
  shelf.decoder.sounds[recording] = SpokenSamples(6000, {{1000, 2500}, {3000, 4500}});
  shelf.files.AddFile("D:\\Book1\\\xE8\xAF\xBE\xE6\x96\x87.txt",
                      "Hello.\r\n\xE4\xBD\xA0\xE5\xA5\xBD\r\nGoodbye, Tom.\r\n"
                      "\xE5\x86\x8D\xE8\xA7\x81\r\n");  // 你好 再见
  EXPECT_EQ(shelf.Run(Shelf::Of({recording, "--quiet"})), 0);
  EXPECT_EQ(shelf.out,
            "\xEF\xBB\xBF[ti:\xE8\xAF\xBE\xE6\x96\x87]\r\n[00:00.99]Hello.\r\n"
            "[00:00.99]\xE4\xBD\xA0\xE5\xA5\xBD\r\n[00:02.99]Goodbye, Tom.\r\n"
            "[00:02.99]\xE5\x86\x8D\xE8\xA7\x81\r\n");
  // Run appends to `out`, so the UTF-8 lesson has to be cleared before the second run.
  shelf.out.clear();
  EXPECT_EQ(shelf.Run(Shelf::Of({recording, "--quiet", "--gbk"})), 0);
  // Eleven bytes are 4 for the tag's opening, 4 for two GBK characters, 1 for the bracket and 2
  // for the line end. Matching from the very first byte also shows that no byte order mark is
  // written.
  EXPECT_EQ(shelf.out.substr(0, 11), "[ti:\xBF\xCE\xCE\xC4]\r\n");
}

}  // namespace
}  // namespace vellumo
