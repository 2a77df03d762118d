// The words of lines: what is said for a caption, pronunciations by rules, and the words of a
// recording found line by line or followed through a text, on an aligner that knows where each
// word of the recording lies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/words_desk.h"
#include "lesson/sound_decoder.h"
#include "practice/caption_words.h"
#include "practice/letter_sounds.h"
#include "practice/word_alignment.h"
#include "tests/support/case_name.h"
#include "tests/support/knowing_aligner.h"

namespace vellumo {
namespace {

// Each expected word is its byte offset in the caption, its length there and the words spoken for
// it, which may differ from the text: "12" has length 2 and is said "twelve".
struct CaptionCase {
  const char* name;
  const char* caption;
  std::vector<CaptionWord> words;
};

class CaptionWordsTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionWordsTest, SaysWhatIsSpokenWhereItStands) {
  EXPECT_EQ(EnglishWordsOf(GetParam().caption), GetParam().words);
}

// Offsets count bytes from the start of the caption even when a label is left out. "Mr Green"
// takes 8 bytes and the full-width colon 3, so "Hi" starts at 11. The full stop of "Mr." lies
// outside its word, hence length 2.
INSTANTIATE_TEST_SUITE_P(
    Captions, CaptionWordsTest,
    testing::Values(
        CaptionCase{"Plain", "Good morning!", {{0, 4, {"good"}}, {5, 7, {"morning"}}}},
        CaptionCase{"Apostrophes", "Don't, Tom's", {{0, 5, {"don't"}}, {7, 5, {"tom's"}}}},
        CaptionCase{"Numbers", "Page 12", {{0, 4, {"page"}}, {5, 2, {"twelve"}}}},
        CaptionCase{"SaidInFull", "Mr. Green", {{0, 2, {"mister"}}, {4, 5, {"green"}}}},
        CaptionCase{"SpeakerLabel", "Tom: Hi", {{5, 2, {"hi"}}}},
        CaptionCase{"TwoWordLabelFullWidthColon", "Mr Green\xEF\xBC\x9AHi", {{11, 2, {"hi"}}}},
        CaptionCase{"AColonLaterIsNoLabel",
                    "I said: yes",
                    {{0, 1, {"i"}}, {2, 4, {"said"}}, {8, 3, {"yes"}}}},
        CaptionCase{"ChineseLeftOut",
                    "Hi \xE4\xBD\xA0\xE5\xA5\xBD",  // "Hi 你好"
                    {{0, 2, {"hi"}}}},
        CaptionCase{"NoEnglish", "\xE4\xBD\xA0\xE5\xA5\xBD", {}}),
    CaseName());

// The number comes as text, so leading zeros survive and "007" is read digit by digit. Four digits
// are read as two pairs, with "oh" for a zero in the tens, as in 1805; 2008 and 3000 are read by
// thousands instead.
TEST(NumberWords, AreReadAsASpeakerReadsThem) {
  EXPECT_EQ(NumberWords("7"), (std::vector<std::string>{"seven"}));
  EXPECT_EQ(NumberWords("21"), (std::vector<std::string>{"twenty", "one"}));
  EXPECT_EQ(NumberWords("305"), (std::vector<std::string>{"three", "hundred", "five"}));
  EXPECT_EQ(NumberWords("1990"), (std::vector<std::string>{"nineteen", "ninety"}));
  EXPECT_EQ(NumberWords("1805"), (std::vector<std::string>{"eighteen", "oh", "five"}));
  EXPECT_EQ(NumberWords("2008"), (std::vector<std::string>{"two", "thousand", "eight"}));
  EXPECT_EQ(NumberWords("3000"), (std::vector<std::string>{"three", "thousand"}));
  EXPECT_EQ(NumberWords("007"), (std::vector<std::string>{"zero", "zero", "seven"}));
}

// Sounds are separated by spaces and carry no stress marks. Silent letters give none, such as the
// e of "name" and the k and gh of "knight", and a word without letters gives an empty string.
TEST(PronunciationByRules, GivesSoundsTheEngineKnowsForAnyWord) {
  EXPECT_EQ(PronunciationByRules("cat"), "K AE T");
  EXPECT_EQ(PronunciationByRules("name"), "N EY M");
  EXPECT_EQ(PronunciationByRules("ship"), "SH IH P");
  EXPECT_EQ(PronunciationByRules("knight"), "N AY T");
  EXPECT_EQ(PronunciationByRules("city"), "S IH T IY");
  EXPECT_EQ(PronunciationByRules("zhuang"), "Z HH AH AE NG");  // a name: something, not nothing
  EXPECT_EQ(PronunciationByRules("'"), "");
}

// Works with any finder that has Add and Finish, so both kinds below get their sound in pieces, as
// from a decoder. The last piece may be shorter. Finish is needed because a line with an open end
// learns only then where the recording stops.
template <class Finder>
void FeedInPieces(Finder& finder, const std::vector<float>& samples) {
  constexpr std::size_t kPiece = 3000;
  for (std::size_t at = 0; at < samples.size(); at += kPiece) {
    finder.Add(std::span(samples).subspan(at, std::min(kPiece, samples.size() - at)));
  }
  finder.Finish();
}

TEST(TimedLineWords, EachLineIsLookedForWithTheLinesItRunsIntoAndNoFurther) {
  // Lines at 0, 2 and 4 s; a translation read aloud from 6 to 8 s (no line looked for), a line
  // at 8 s to the end.
  KnowingAligner aligner(
      {{"one", 100, 500}, {"two", 2100, 2500}, {"three", 4100, 4500}, {"four", 8100, 8500}});
  // Each line is its start, its end and its words; an end of -1 leaves it open.
  TimedLineWords lines(
      aligner,
      {{0, 2000, {"one"}}, {2000, 4000, {"two"}}, {4000, 6000, {"three"}}, {8000, -1, {"four"}}});
  FeedInPieces(lines, IndexedSamples(10000));
  ASSERT_EQ(lines.Words().size(), 4u);
  EXPECT_EQ(lines.Words()[0], (std::vector<HeardWord>{{100, 500, 1.0}}));
  EXPECT_EQ(lines.Words()[1], (std::vector<HeardWord>{{2100, 2500, 1.0}}));
  EXPECT_EQ(lines.Words()[2], (std::vector<HeardWord>{{4100, 4500, 1.0}}));
  EXPECT_EQ(lines.Words()[3], (std::vector<HeardWord>{{8100, 8500, 1.0}}));
  // One call for each line, in order. Neighbours are given along with a line as context, yet each
  // line's words above hold only its own.
  ASSERT_EQ(aligner.calls.size(), 4u);
  // Line 2 with lines 1 and 3 either side; line 3 with line 2 only, to its own end; the last
  // line alone, from its start to the end of the recording.
  EXPECT_EQ(aligner.calls[1].fromMs, 0);
  EXPECT_EQ(aligner.calls[1].lengthMs, 6000);
  EXPECT_EQ(aligner.calls[1].words, 3u);
  EXPECT_EQ(aligner.calls[2].fromMs, 2000);
  EXPECT_EQ(aligner.calls[2].lengthMs, 4000);
  EXPECT_EQ(aligner.calls[3].fromMs, 8000);
  // The recording is 10000 ms long and the line starts at 8000.
  EXPECT_EQ(aligner.calls[3].lengthMs, 2000);
}

TEST(TimedLineWords, ALastLineIsNotLookedForInTheWholeRestOfALongRecording) {
  KnowingAligner aligner({{"one", 1100, 1500}});
  TimedLineWords lines(aligner, {{1000, -1, {"one"}}});
  const std::vector<float> tenMinutes = IndexedSamples(600000);
  constexpr std::size_t kPiece = 16000;
  for (std::size_t at = 0; at < tenMinutes.size(); at += kPiece) {
    lines.Add(std::span(tenMinutes).subspan(at, std::min(kPiece, tenMinutes.size() - at)));
  }
  // The open line waits for no more than kLongestLineMs of sound, so it is settled while pieces
  // are still coming. The single call checked below shows that Finish does not look for it again.
  EXPECT_EQ(lines.LinesDone(), 1u) << "done before the recording's end";
  lines.Finish();
  ASSERT_EQ(aligner.calls.size(), 1u);
  EXPECT_EQ(aligner.calls[0].lengthMs, TimedLineWords::kLongestLineMs);
  EXPECT_EQ(lines.Words()[0], (std::vector<HeardWord>{{1100, 1500, 1.0}}));
}

TEST(TextWords, FollowsATextThroughALongRecordingAStretchAtATime) {
  // 100 lines of three words, a word every 300 ms with no pause between lines: 90 s of speech.
  std::vector<TruthWord> truth;
  // Word k is named "w" and k, and starts at 1000 + 300k ms, so any word's true time can be worked
  // out from its name. The last, w299, starts at 90700, within the 92000 ms fed in.
  std::vector<std::vector<std::string>> lines;
  for (int line = 0; line < 100; ++line) {
    lines.emplace_back();
    for (int w = 0; w < 3; ++w) {
      const std::string word = "w" + std::to_string(line * 3 + w);
      const std::int32_t start = 1000 + (line * 3 + w) * 300;
      truth.push_back({word, start, start + 250});
      lines.back().push_back(word);
    }
  }
  // A line the recording does not have, in its middle.
  lines.insert(lines.begin() + 50, std::vector<std::string>{"unsaid"});
  // And a translation, without words.
  lines.insert(lines.begin() + 20, std::vector<std::string>{});
  KnowingAligner aligner(truth);
  TextWords text(aligner, lines);
  FeedInPieces(text, IndexedSamples(92000));
  ASSERT_EQ(text.LineStarts().size(), lines.size());
  ASSERT_EQ(text.Words().size(), lines.size());
  int placed = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i][0] == "unsaid") continue;
    const int n = std::stoi(lines[i][0].substr(1));
    EXPECT_EQ(text.LineStarts()[i], 1000 + n * 300) << "line " << i;
    ASSERT_EQ(text.Words()[i].size(), 3u);
    EXPECT_EQ(text.Words()[i][2].startMs, 1000 + (n + 2) * 300);
    ++placed;
  }
  // Makes sure the skip above passed over just the two inserted lines.
  EXPECT_EQ(placed, 100);
  EXPECT_EQ(text.LineStarts()[20], text.LineStarts()[19]) << "a translation starts with its line";
  // The unsaid line went in at 50 and moved to 51 when the translation was put in before it. Its
  // neighbours start at 45100 and 46000, so its own start must fall strictly between.
  EXPECT_GT(text.LineStarts()[51], text.LineStarts()[50])
      << "the unsaid line between its neighbours";
  EXPECT_LT(text.LineStarts()[51], text.LineStarts()[52]);
  // Never more than a stretch of sound given at once.
  for (const auto& call : aligner.calls) EXPECT_LE(call.lengthMs, TextWords::kStretchMs + 1000);
}

TEST(CaptionWordStarts, EndAfterTheLastWordAndPassOverWordsNotFound) {
  const std::string caption = "Good morning, Tom. \xE4\xBD\xA0\xE5\xA5\xBD";  // "… 你好"
  const std::vector<CaptionWord> words = EnglishWordsOf(caption);
  const std::vector<HeardWord> heard = {{1000, 1300, 1}, {}, {1800, 2100, 1}};
  // "morning" was not heard and gets no entry. "Tom" starts at byte 14, and its end at byte 17
  // takes the time its sound ends, 2100; the caption's end repeats that time, so the Chinese after
  // it adds none.
  EXPECT_EQ(CaptionWordStarts(words, heard, caption.size()),
            (std::vector<WordStart>{{0, 1000}, {14, 1800}, {17, 2100}, {caption.size(), 2100}}));
  // With no word heard there are no closing entries either, so an empty result means that nothing
  // was found.
  EXPECT_TRUE(CaptionWordStarts(words, std::vector<HeardWord>(3), caption.size()).empty());
}

TEST(WordsCache, KeepsWhatWasFoundAndRefusesOtherBytes) {
  const std::unordered_map<std::int32_t, std::vector<WordStart>> words = {
      {3, {{0, 1000}, {5, 1400}}}, {1, {{2, 0}}}};
  // Compares the maps read back and not the bytes, as an unordered_map promises no order of its
  // entries.
  EXPECT_EQ(WordsDesk::WordsOfCacheBytes(WordsDesk::CacheBytes(words)), words);
  EXPECT_FALSE(WordsDesk::WordsOfCacheBytes("something else"));
  // The second pair has an offset but no time. One broken pair refuses the whole cache; the good
  // pair before it is not kept.
  EXPECT_FALSE(WordsDesk::WordsOfCacheBytes("vellumo-words 1\n3 0:1000 5:"));
  // Both numbers of the pair are present here, so the refusal cannot rest on reading the pairs
  // alone.
  EXPECT_FALSE(WordsDesk::WordsOfCacheBytes("vellumo-words 1\n3 0:1000"));  // cut short
  EXPECT_NE(WordsDesk::CacheName("a"), WordsDesk::CacheName("b"));
}

}  // namespace
}  // namespace vellumo
