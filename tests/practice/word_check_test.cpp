/*
 * Pins down how a learner's written answer is matched with an expected line, and what hint follows
 * from a wrong one. CheckWords gives each expected word a verdict and gathers written words that
 * match nothing as extras, so an answer passes only with every word right and no extras. HintFor
 * is tested against the same matching: the hint it returns must itself read as right up to the
 * word it points at. The remaining cases hold the spelling of numbers and the limits on overlong
 * or malformed input.
 */
#include "practice/word_check.h"

#include <gtest/gtest.h>

#include "practice/word_forms.h"

namespace vellumo {
namespace {

using Verdict = CheckedWord::Verdict;

// gtest builds the test's name from the name field, so it must be unique in the list and hold only
// letters, digits and underscores. The expected text is the line, the written one the learner's
// answer; swapping them would test the other direction.
struct SameLine {
  const char* name;
  const char* expected;
  const char* written;
};

class WrittenAsTheLine : public testing::TestWithParam<SameLine> {};

TEST_P(WrittenAsTheLine, CountsAsRight) {
  const WordCheck check = CheckWords(GetParam().expected, GetParam().written);
  EXPECT_TRUE(check.AllRight()) << GetParam().written;
  EXPECT_EQ(check.right, check.Total());
  EXPECT_TRUE(check.extra.empty());
}

// The escapes are UTF-8 bytes. A hex escape runs on as long as hex digits follow, so a letter from
// a to f straight after one would be swallowed; split the literal there. Some rows take one
// reading of an ambiguous form: 'd passes as "had" and 's as "has".
INSTANTIATE_TEST_SUITE_P(
    WordCheck, WrittenAsTheLine,
    testing::Values(
        SameLine{"CasePunctuationAndSpacing", "Good morning, Mr. Green!",
                 "good   morning mr green"},
        SameLine{"CurlyApostrophesAndQuotes", "\"It's mine,\" said Tom.",
                 "it\xE2\x80\x99s mine said tom"},
        SameLine{"FullWidthKeyboard", "I am 12.", "\xEF\xBC\xA9 am \xEF\xBC\x91\xEF\xBC\x92"},
        SameLine{"ChinesePunctuation", "Yes, I do.", "Yes\xEF\xBC\x8C I do\xE3\x80\x82"},
        SameLine{"NotContracted", "I don't know.", "I do not know"},
        SameLine{"Contracted", "We do not have it.", "we don't have it"},
        SameLine{"CanNot", "I can't swim.", "I cannot swim"},
        SameLine{"WillNot", "He won't come.", "he will not come"},
        SameLine{"AmAreHaveWill", "I'm sure they're here and we've seen you'll go.",
                 "I am sure they are here and we have seen you will go"},
        SameLine{"WouldOrHad", "She'd gone home.", "she had gone home"},
        SameLine{"IsOrHas", "It's been a long day.", "it has been a long day"},
        SameLine{"LetUs", "Let's go.", "let us go"},
        SameLine{"Possessive", "Tom's bag is red.", "toms bag is red"},
        SameLine{"DigitsAsWords", "I have 3 cats and 21 fish.",
                 "I have three cats and twenty-one fish"},
        SameLine{"WordsAsDigits", "It costs one hundred and five yuan.", "it costs 105 yuan"},
        SameLine{"Thousands", "There are 1,200 pupils.",
                 "there are one thousand two hundred pupils"},
        SameLine{"Ordinals", "It is my 21st birthday on May 3rd.",
                 "It's my twenty-first birthday on May third"},
        SameLine{"Decimals", "It is 3.5 metres long.", "it is three point five meters long"},
        SameLine{"Colour", "My favourite colour is grey.", "my favorite color is gray"},
        SameLine{"Centre", "Meet me at the theatre in the centre.",
                 "meet me at the theater in the center"},
        SameLine{"Realise", "I realised they organise it.", "I realized they organize it"},
        SameLine{"Travelled", "We travelled to the catalogue shop.",
                 "we traveled to the catalog shop"},
        SameLine{"AnalyseAndProgramme", "Analyse the programme.", "analyze the program"},
        SameLine{"HyphenatedWrittenAsOne", "Send me an e-mail at the week-end.",
                 "send me an email at the weekend"},
        SameLine{"OneWrittenHyphenated", "Send me an email.", "send me an e-mail"},
        SameLine{"HyphenatedWrittenApart", "It is well-known.", "it is well known"},
        SameLine{"SpeakersName", "Tom: Hello, Mia.", "hello mia"},
        SameLine{"SpeakersTwoWordName", "Mr. Green: Sit down, please.", "sit down please"},
        SameLine{"SpeakersNameInChinesePunctuation", "A\xEF\xBC\x9AThank you.", "thank you"}),
    [](const testing::TestParamInfo<SameLine>& row) { return row.param.name; });

// Words that differ and must not count as the same.
TEST(WordCheck, RegularSpellingsDoNotJoinDifferentWords) {
  // Each pair sits just outside a rule accepted above. Treating "our" as "or" everywhere would
  // join "four" with "for", and undoubling every l would join "filled" with "filed".
  for (const auto& [expected, written] :
       std::vector<std::pair<const char*, const char*>>{{"four", "for"},
                                                        {"your", "yor"},
                                                        {"filled", "filed"},
                                                        {"hour", "or"},
                                                        {"it's", "it"},
                                                        {"15", "fifty"},
                                                        {"can", "can't"}}) {
    EXPECT_FALSE(CheckWords(expected, written).AllRight()) << expected << " / " << written;
  }
}

TEST(WordCheck, OnlyACapitalisedNameOfOneOrTwoWordsBeforeAColonIsASpeaker) {
  EXPECT_EQ(CheckWords("Tom: Hello.", "").Total(), 1);
  // Three words stand before the colon, so none is dropped: note, the, time, 8 and o'clock make 5.
  // In the next line two words do, but in lower case, and they count too.
  EXPECT_EQ(CheckWords("Note the time: 8 o'clock.", "").Total(), 5);
  EXPECT_EQ(CheckWords("my friend: Tom.", "").Total(), 3);
  EXPECT_EQ(CheckWords("Tom and Mia: hello.", "").Total(), 4);
  const std::string line = "Tom: Hello, Mia.";
  const WordCheck check = CheckWords(line, "hello");
  // The offsets are half open and count from the start of the whole line, label included, though
  // the label has no entry in words: "Mia" is words[1] at 12 to 15.
  EXPECT_EQ(line.substr(check.words[1].from, check.words[1].to - check.words[1].from), "Mia");
  EXPECT_EQ(HintFor(line, "").written, "Hello ");
}

TEST(WordCheck, MarksWrongMissingAndExtraWords) {
  const std::string line = "The quick brown fox jumps over the dog.";
  const WordCheck check = CheckWords(line, "the quick fox jumped over the lazy dog");
  // Stops the test here if the count is off, since the lines below index into words.
  ASSERT_EQ(check.Total(), 8);
  // Of the 8 words, "brown" is missing and "jumps" is wrong, which leaves 6. "lazy" takes nothing
  // from this count; it goes to extra.
  EXPECT_EQ(check.right, 6);
  EXPECT_EQ(check.words[2].verdict, Verdict::kMissing);
  EXPECT_EQ(line.substr(check.words[2].from, check.words[2].to - check.words[2].from), "brown");
  EXPECT_EQ(check.words[4].verdict, Verdict::kWrong);
  EXPECT_EQ(check.words[4].written, "jumped");
  EXPECT_EQ(check.words[4].plain, "jumps");
  EXPECT_EQ(check.extra, std::vector<std::string>{"lazy"});
  EXPECT_FALSE(check.AllRight());
}

TEST(WordCheck, AWordWrittenAsTwoIsOneWrongWordAndAnExtraPartIsThatPart) {
  const WordCheck split = CheckWords("I like football.", "I like foot ball");
  EXPECT_EQ(split.right, 2);
  EXPECT_EQ(split.words[2].verdict, Verdict::kWrong);
  // "football" is paired with one of the two parts and the other is left over. Which one is left
  // over is not fixed here.
  EXPECT_EQ(split.extra.size(), 1U);

  const WordCheck contracted = CheckWords("I do know.", "I don't know");
  EXPECT_EQ(contracted.right, 3);
  // "don't" is matched as "do" and "not", so "do" is still right and only "not" is extra.
  EXPECT_EQ(contracted.extra, std::vector<std::string>{"not"});
}

TEST(WordCheck, NothingWrittenLeavesEveryWordMissingAndAnEmptyLineIsRight) {
  const WordCheck nothing = CheckWords("Hello, Li Lei.", "  ");
  EXPECT_EQ(nothing.right, 0);
  for (const CheckedWord& word : nothing.words) EXPECT_EQ(word.verdict, Verdict::kMissing);
  EXPECT_TRUE(CheckWords("...", "").AllRight());
  // Zero of zero words are right here as well, so AllRight must look at the extras and not just
  // compare right with Total.
  EXPECT_FALSE(CheckWords("...", "hello").AllRight());
}

TEST(WordCheck, AHintWritesTheLineUpToItsFirstWordNotRight) {
  const std::string line = "Where is the library, please?";
  EXPECT_EQ(HintFor(line, "").written, "Where ");
  EXPECT_EQ(HintFor(line, "").word, 0);
  const Hint second = HintFor(line, "where is a");
  // The hint is cut from the line, not from the answer: "where" comes back as "Where", and the
  // wrong "a" gives way to "the". The space at the end lets the next word follow.
  EXPECT_EQ(second.written, "Where is the ");
  EXPECT_EQ(second.word, 2);
  // With no word left to hint at, word is -1 and the answer comes back as it was written, small
  // letters included.
  EXPECT_EQ(HintFor(line, "Where is the library please").word, -1);
  EXPECT_EQ(HintFor(line, "where is the library, please").written, "where is the library, please");
}

// "Cowboy" alone reads as the "cow-boy" further on, the hyphen's two words joined: the hint goes on
// until the first word is the one it reads as.
TEST(WordCheck, AHintThatWouldReadAsAnotherPlaceInTheLineGoesOn) {
  const std::string line = "Cowboy songs, cow-boy songs.";
  const Hint hint = HintFor(line, "");
  // The hint still points at word 0 although its text runs on to "cow".
  EXPECT_EQ(hint.word, 0);
  EXPECT_EQ(CheckWords(line, hint.written).words[0].verdict, Verdict::kRight) << hint.written;
  EXPECT_EQ(hint.written, "Cowboy songs, cow ");
}

TEST(WordForms, NumbersInWords) {
  EXPECT_EQ(NumberInWords(0), "zero");
  EXPECT_EQ(NumberInWords(13), "thirteen");
  EXPECT_EQ(NumberInWords(40), "forty");
  EXPECT_EQ(NumberInWords(2008), "two thousand eight");
  // The empty group of thousands is passed over, and the words are joined by spaces alone, without
  // "and" or a hyphen.
  EXPECT_EQ(NumberInWords(1'000'021), "one million twenty one");
  EXPECT_EQ(NumberInWords(999'999'999),
            "nine hundred ninety nine million nine hundred ninety nine thousand nine hundred "
            "ninety nine");
}

TEST(WordCheck, ALineOfMoreWordsThanAnyLineHasIsCheckedAsFarAsALineGoes) {
  std::string huge;
  for (int i = 0; i < 5000; ++i) huge += "word ";
  // The line has 5000 words and the answer 10000. Both are cut at the limit, so the surplus does
  // not turn up as extras; the test needs kMostWordsChecked to be no more than 5000.
  const WordCheck check = CheckWords(huge, huge + huge);
  EXPECT_EQ(check.Total(), static_cast<int>(kMostWordsChecked));
  EXPECT_TRUE(check.AllRight());
}

TEST(WordForms, BinaryGarbageAndHugeNumbersStayWords) {
  const std::string garbage("\xFF\xFE\x80 abc \xE4\xBD 99999999999999999999", 30);
  const std::vector<WrittenWord> words = WrittenWords(garbage);
  ASSERT_FALSE(words.empty());
  // "abc" is in the line but not enough: the rest counts as words too, and those are missing from
  // the answer.
  EXPECT_FALSE(CheckWords(garbage, "abc").AllRight());
  EXPECT_TRUE(CheckWords(garbage, garbage).AllRight());
}

}  // namespace
}  // namespace vellumo
