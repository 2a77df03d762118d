// A corpus of short lesson texts of our own, each written in UTF-8 and, where GBK has all its
// characters, in GBK: the kinds that are easy to read in the wrong encoding (GBK vocabulary whose
// bytes are well-formed UTF-8, European UTF-8 with two-byte characters only), and the everyday
// kinds beside them. Every one must be read as it was written.
#include "lessontext/encoding_guess.h"

#include <gtest/gtest.h>

#include <iostream>

#include "lessontext/lesson_text_decoding.h"
#include "platform/text_codec.h"

namespace vellumo {
namespace {

// (a name, the text in UTF-8)
const std::vector<std::pair<const char*, std::string>>& Corpus() {
  static const std::vector<std::pair<const char*, std::string>> corpus = {
      // Vocabulary lines whose GBK bytes are well-formed UTF-8.
      {"water", "[00:05.00]water 水"},
      {"who", "[00:05.00]谁 who"},
      {"poem", "[00:05.00]poem 诗"},
      {"teacher", "[00:05.00]师 teacher"},
      {"ten", "[00:05.00]ten 十"},
      {"stone", "[00:05.00]stone 石"},
      {"time", "[00:05.00]time 时"},
      {"know", "[00:05.00]识 know"},
      {"thanks", "[00:05.00]谢谢 thank you"},
      {"school", "[00:05.00]校 school"},
      {"small", "[00:05.00]小 small"},
      {"cat", "[00:05.00]猫 cat"},
      {"road", "[00:05.00]road 路"},
      {"land", "[00:05.00]陆 land"},
      {"every", "[00:05.00]每 every"},
      {"for", "[00:05.00]为 for"},
      {"place", "[00:05.00]位 place"},
      {"taste", "[00:05.00]味 taste"},
      {"write", "[00:05.00]写 write"},
      {"shoe", "[00:05.00]鞋 shoe"},
      {"vocabularyList",
       "[00:01.00]water 水\r\n[00:02.00]stone 石\r\n[00:03.00]ten 十\r\n[00:04.00]time 时\r\n"},
      {"oneWordLines", "[00:01.00]水\r\n[00:02.00]十\r\n[00:03.00]时\r\n"},
      {"titleOnly", "[ti:识字]"},
      // Everyday Chinese lessons.
      {"lessonLine", "[00:01.00]Good morning. 早上好。"},
      {"dialogue", "[00:01.00]A: Where is the library?\r\n[00:03.00]A：图书馆在哪里？\r\n"},
      {"pinyin", "[00:01.00]shuǐ 水"},
      {"pageTurn", "翻2[00:41]2页[00:41.20]Look."},
      // European scripts in UTF-8 with two-byte characters only.
      {"combiningAccent", "[00:01.00]pri\u0301ncipe"},
      {"polish", "[00:01.00]łódź boat"},
      {"polishSentence", "[00:01.00]Zażółć gęślą jaźń."},
      {"turkish", "[00:01.00]Beşiktaş"},
      {"turkishWord", "[00:01.00]ş"},
      {"czech", "[00:01.00]Děkuji, dobře."},
      {"czechLetter", "[00:01.00]ě"},
      {"russian", "[00:01.00]Привет, как дела?"},
      {"russianShort", "[00:01.00]мама"},
      {"russianOneLetterFirst", "[00:01.00]У меня есть кот."},
      {"russianVocabulary", "[00:01.00]мир peace\r\n[00:02.00]дом house\r\n"},
      {"ukrainian", "[00:01.00]Дякую"},
      {"greek", "[00:01.00]Καλημέρα"},
      {"greekShort", "[00:01.00]ναι"},
      {"french", "[00:01.00]Il était une fois, à Paris."},
      {"frenchA", "[00:01.00]à"},
      {"italian", "[00:01.00]Lui è alto."},
      {"portuguese", "[00:01.00]Ele é alto."},
      {"german", "[00:01.00]Straße über Brücken"},
      {"spanish", "[00:01.00]¿Qué tal, señor?"},
      {"degrees", "[00:01.00]25°C"},
      {"pounds", "[00:01.00]£5"},
      {"signsBetweenFigures", "[00:01.00]5 × 3 = 15 ÷ 1"},
      {"divided", "[00:01.00]15 ÷ 3"},
      {"phonetic", "[00:01.00]water /ˈwɔːtə/"},
      {"schwa", "[00:01.00]/ə/"},
      {"cafe", "[00:01.00]Café"},
      // UTF-8 with Chinese in it: settled by its three-byte characters.
      {"utf8Chinese", "[00:01.00]café 咖啡"},
      {"utf8Water", "[00:05.00]water 水"},
  };
  return corpus;
}

// Whether GBK writes every character of a GB18030 text (no four-byte sequences).
bool IsGbk(std::string_view gb18030) {
  for (std::size_t at = 0; at < gb18030.size(); ++at) {
    const auto byte = static_cast<unsigned char>(gb18030[at]);
    if (byte < 0x81) continue;
    if (at + 1 < gb18030.size() && gb18030[at + 1] >= '0' && gb18030[at + 1] <= '9') return false;
    ++at;
  }
  return true;
}

TEST(EncodingGuess, ReadsEveryTextOfTheCorpusAsItWasWritten) {
  int texts = 0;
  for (const auto& [name, utf8] : Corpus()) {
    const std::string gb18030 = Utf8ToGb18030(utf8);
    EXPECT_TRUE(ReadsAsUtf8(utf8) || utf8 == gb18030) << name << " in UTF-8";
    EXPECT_EQ(DecodeLessonText(utf8), gb18030) << name << " in UTF-8";
    ++texts;
    if (!IsGbk(gb18030)) continue;
    EXPECT_FALSE(ReadsAsUtf8(gb18030)) << name << " in GBK";
    EXPECT_EQ(DecodeLessonText(gb18030), gb18030) << name << " in GBK";
    ++texts;
  }
  std::cout << texts << " texts of the corpus read\n";
}

// The learner's own choice for a lesson overrides the guess, but never a byte-order mark.
TEST(EncodingGuess, AChoiceByHandOverridesTheGuess) {
  const std::string gbkWater = Utf8ToGb18030("water 水");
  EXPECT_EQ(DecodeLessonText(gbkWater, TextEncoding::kUtf8), Utf8ToGb18030("water \u02EE"));
  const std::string utf8Russian = "мама";
  EXPECT_EQ(DecodeLessonText(utf8Russian, TextEncoding::kGbk), utf8Russian);
  EXPECT_EQ(DecodeLessonText("\xEF\xBB\xBF" + utf8Russian, TextEncoding::kGbk),
            Utf8ToGb18030(utf8Russian));
}

}  // namespace
}  // namespace vellumo
