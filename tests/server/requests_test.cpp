// What the class link reads from requests: JSON read strictly, each body's shape and bounds
// checked, and the small things read from paths and headers.
#include "server/requests.h"

#include <gtest/gtest.h>

#include "server/json.h"

namespace vellumo::server {
namespace {

// A table row pins only whether the whole text is read or refused. What the read value holds is
// looked at once, in the escape check at the end. Adding a row with its expected answer is enough
// to cover another form.
TEST(Json, ReadsOneValueStrictly) {
  const struct {
    const char* text;
    bool read;
  } kCases[] = {
      {R"({"a": [1, -2.5e3, true, false, null, "x\u00e9\ud83d\ude00"]})", true},
      {"  {}  ", true},
      {"", false},
      {"{} {}", false},                // two values
      {R"({"a": 1,})", false},         // a trailing comma
      {R"({"a": 1, "a": 2})", false},  // a name twice
      {"[01]", false},                 // a leading zero
      {"[1.]", false},
      {"\"a\tb\"", false},  // a control character in a string
      {R"("\x")", false},
      {R"("\ud83d")", false},  // half a surrogate pair
      {"[1e999]", false},      // not finite
      {"nul", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(Json::Parse(c.text).has_value(), c.read) << c.text;
  // Thirty-two arrays inside one another are read and thirty-four are refused. Thirty-three is
  // left untried, so a limit of either 32 or 33 levels passes.
  const std::optional<Json> nested = Json::Parse(std::string(32, '[') + std::string(32, ']'));
  EXPECT_TRUE(nested.has_value());
  EXPECT_FALSE(Json::Parse(std::string(34, '[') + std::string(34, ']')).has_value())
      << "nesting is bounded";
  const std::optional<Json> text = Json::Parse(R"(["x\u00e9\ud83d\ude00"])");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text->AsArray()->front().String(), "x\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(Json, WritesTextsEscaped) {
  EXPECT_EQ(JsonText("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  EXPECT_EQ(JsonNumber(42), "42");
  EXPECT_EQ(JsonNumber(2.5), "2.5");
}

// Works on any variant with a Refusal among its alternatives; nullptr means the body was accepted.
// The pointer leads into `read` itself, so it is good only while that lives: a temporary passed in
// lasts to the end of the full expression, long enough for a check on the same line.
const char* Why(const auto& read) {
  const Refusal* refused = std::get_if<Refusal>(&read);
  return refused != nullptr ? refused->why.c_str() : nullptr;
}

TEST(Requests, AResultIsTakenOnlyWithinItsBounds) {
  const std::string take(64, 'a');
  // Most refused rows change one thing in a small body that is taken. A score may be 0 but not
  // 101. The line's span needs both ends, with the end after the start: 3900 to 9270 is taken,
  // 3900 to 3900 is not. A null fluency counts as none given, but one with only some of its
  // numbers is refused.
  const struct {
    std::string body;
    bool taken;
  } kCases[] = {
      {R"({"id":"abcd-1234","assignment":3,"score":87.5,"seconds":120,"take":")" + take +
           R"(","lines":[{"line":2,"wrong":["tabel"],"missing":["the"]}],"words":[{"word":"boys","rating":"missing"}]})",
       true},
      {R"({"id":"abcd-1234","assignment":3,"score":0,"seconds":0})", true},
      {R"({"id":"short","assignment":3,"score":1,"seconds":1})", false},
      {R"({"id":"../../etc/passwd","assignment":3,"score":1,"seconds":1})", false},
      {R"({"id":"abcd-1234","assignment":3.5,"score":1,"seconds":1})", false},
      {R"({"id":"abcd-1234","assignment":3,"score":101,"seconds":1})", false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":-1})", false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"take":"../x"})", false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"words":[{"word":"a","rating":"great"}]})",
       false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"lines":[{"line":1,"wrong":[""]}]})",
       false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"lineFromMs":3900,"lineToMs":9270})",
       true},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"lineFromMs":3900,"lineToMs":3900})",
       false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"lineFromMs":3900})", false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"fluency":null})", true},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"fluency":{"wordsPerMinute":120}})",
       false},
      {R"({"id":"abcd-1234","assignment":3,"score":1,"seconds":1,"fluency":{"wordsPerMinute":-5,"speakerWordsPerMinute":150,"pauses":1}})",
       false},
      {R"(["abcd-1234"])", false},
      {"not json", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(Why(ReadResult(c.body)) == nullptr, c.taken) << c.body;
  // Kept in a variable because `report` refers into it; std::get on the temporary result would
  // leave that reference dangling.
  const auto read = ReadResult(kCases[0].body);
  const ResultReport& report = std::get<ResultReport>(read);
  EXPECT_EQ(report.assignment, 3);
  EXPECT_EQ(report.take, take);
  // Compared as text, so the order of the names matters as well as the values. The id, score and
  // take stay out of the details, and no fluency is written when none was sent.
  EXPECT_EQ(
      DetailsJson(report),
      R"({"lines":[{"line":2,"wrong":["tabel"],"missing":["the"]}],"words":[{"word":"boys","rating":"missing"}]})");
  // A shadowing take's pace and stops are kept for the teacher.
  const auto paced = ReadResult(
      R"({"id":"abcd-1234","assignment":3,"score":80,"seconds":9,"fluency":{"wordsPerMinute":118,"speakerWordsPerMinute":150,"pauses":2}})");
  // This body sent neither lines nor words, yet both are written as empty arrays.
  EXPECT_EQ(
      DetailsJson(std::get<ResultReport>(paced)),
      R"({"lines":[],"words":[],"fluency":{"wordsPerMinute":118,"speakerWordsPerMinute":150,"pauses":2}})");
}

TEST(Requests, AccountsClassesAndAssignmentsAreChecked) {
  EXPECT_EQ(Why(ReadSignUp(R"({"email":"a@b.cn","name":" Ms Li ","password":"long enough"})")),
            nullptr);
  // If the body were refused, std::get would throw and fail the test. Eight characters are enough
  // for a password here; the five of "short" below are not.
  EXPECT_EQ(
      std::get<SignUp>(ReadSignUp(R"({"email":"a@b.cn","name":" Ms Li ","password":"12345678"})"))
          .name,
      "Ms Li");
  EXPECT_NE(Why(ReadSignUp(R"({"email":"a@b.cn","name":"Li","password":"short"})")), nullptr);
  EXPECT_NE(Why(ReadSignUp(R"({"email":"not an email","name":"Li","password":"12345678"})")),
            nullptr);
  // The escape is valid JSON, so parsing succeeds and the refusal comes from the control character
  // the name decodes to.
  EXPECT_NE(Why(ReadSignUp(R"({"email":"a@b.cn","name":"\u0007","password":"12345678"})")),
            nullptr);
  EXPECT_EQ(
      std::get<SignUp>(
          ReadSignUp(
              R"({"email":"a@b.cn","name":"Li","password":"12345678","invitation":" ab12 "})"))
          .invitation,
      "AB12");
  // An invitation may be left out, as above, but one of the wrong type refuses the whole body
  // instead of being ignored.
  EXPECT_NE(
      Why(ReadSignUp(R"({"email":"a@b.cn","name":"Li","password":"12345678","invitation":7})")),
      nullptr);
  EXPECT_EQ(std::get<JoinRequest>(ReadJoin(R"({"code":" ab12cd34 ","name":"王小明"})")).code,
            "AB12CD34");
  EXPECT_NE(Why(ReadJoin(R"({"code":"AB12CD34","name":"   "})")), nullptr);
  EXPECT_EQ(Why(ReadNewAssignment(
                R"({"lesson":"Book/Unit 1.mp3","practice":"shadowing","due":"2027-03-01"})")),
            nullptr);
  EXPECT_NE(Why(ReadNewAssignment(R"({"lesson":"x.mp3","practice":"sing","due":"2027-03-01"})")),
            nullptr);
  // Month 13 has the right digits and dashes, so matching the pattern alone would let it through.
  EXPECT_NE(Why(ReadNewAssignment(R"({"lesson":"x.mp3","practice":"listen","due":"2027-13-01"})")),
            nullptr);
}

TEST(Requests, PathsAndCookiesAreReadExactly) {
  EXPECT_EQ(IdInPath("12"), 12);
  // Refusing "012" leaves one spelling for each id. The row of nines still fits in 64 bits, so
  // catching overflow alone would not refuse it.
  for (const char* text : {"", "0", "012", "-1", "1x", "99999999999999999"}) {
    EXPECT_EQ(IdInPath(text), std::nullopt) << text;
  }
  EXPECT_TRUE(IsTakeName(std::string(64, 'f')));
  EXPECT_FALSE(IsTakeName(std::string(64, 'F')));
  EXPECT_FALSE(IsTakeName(std::string(63, 'a')));
  EXPECT_EQ(CookieValue("a=1; vellumo_session=abc; b=2", "vellumo_session"), "abc");
  // The name has to match whole: ending in the wanted name is not enough. A cookie that is absent
  // reads as empty text.
  EXPECT_EQ(CookieValue("xvellumo_session=abc", "vellumo_session"), "");
  EXPECT_EQ(CookieValue("", "vellumo_session"), "");
}

TEST(Requests, NamesAreKeptAsTypedWithoutReorderingMarksOrSpacesAbout) {
  const struct {
    const char* typed;  // a JSON string's contents
    const char* kept;   // nullptr: refused
  } kCases[] = {
      {"  7A  ", "7A"},
      {"\u3000七年级一班\u3000", "七年级一班"},  // typed with a Chinese keyboard's space
      {"\u00a0Ann\u00a0", "Ann"},
      {"Ann Li", "Ann Li"},
      // An override would show "Ann" as "nnA" on the teacher's page; isolates and marks likewise
      // reorder what follows them.
      {"\u202eAnn", "Ann"},
      {"A\u2066n\u2069n\u200f\u200e\u061c", "Ann"},
      {"\u202a\u202b\u202c\u202d\u2067\u2068", nullptr},
      {"   ", nullptr},
      {"\u3000", nullptr},
      {"\u202e ", nullptr},
  };
  for (const auto& c : kCases) {
    const std::string name = std::string("\"") + c.typed + "\"";
    const Read<NewClass> newClass = ReadNewClass(R"({"name":)" + name + "}");
    const Read<JoinRequest> join = ReadJoin(R"({"code":"AB12CD34","name":)" + name + "}");
    const Read<SignUp> signUp =
        ReadSignUp(R"({"email":"a@b.cn","password":"12345678","name":)" + name + "}");
    // Blankness has to be judged after both marks and spaces are gone: an override followed by a
    // space is neither empty nor all spaces as typed. The `continue` keeps std::get below from
    // throwing on a refusal.
    if (c.kept == nullptr) {
      ASSERT_NE(Why(newClass), nullptr) << c.typed;
      EXPECT_STREQ(Why(newClass), "name is blank: type a name");
      EXPECT_NE(Why(join), nullptr) << c.typed;
      EXPECT_NE(Why(signUp), nullptr) << c.typed;
      continue;
    }
    ASSERT_EQ(Why(newClass), nullptr) << c.typed;
    EXPECT_EQ(std::get<NewClass>(newClass).name, c.kept);
    EXPECT_EQ(std::get<JoinRequest>(join).name, c.kept);
    EXPECT_EQ(std::get<SignUp>(signUp).name, c.kept);
  }
}

TEST(Requests, EmailsAreReadInSmallLetters) {
  // Sign-in takes a one-character password that sign-up would refuse. Both readers fold the
  // address alike, so an account made with capitals is found without them.
  EXPECT_EQ(std::get<SignIn>(ReadSignIn(R"({"email":" Li.Ming@School.CN ","password":"x"})")).email,
            "li.ming@school.cn");
  EXPECT_EQ(std::get<SignUp>(
                ReadSignUp(R"({"email":"Li.Ming@School.CN","name":"Li","password":"12345678"})"))
                .email,
            "li.ming@school.cn");
}

TEST(Requests, ATeachersClassControlsAreReadWhole) {
  EXPECT_EQ(std::get<Joining>(ReadJoining(R"({"open":false})")).open, false);
  EXPECT_EQ(std::get<Joining>(ReadJoining(R"({"open":true})")).open, true);
  // The ids come back in the order sent, not sorted.
  EXPECT_EQ(std::get<PupilList>(ReadPupilList(R"({"pupils":[3,1,2]})")).pupils,
            (std::vector<std::int64_t>{3, 1, 2}));
  // One id and 2000 more make 2001 entries; the closing brackets are added where the body is used.
  std::string tooMany = R"({"pupils":[1)";
  for (int i = 0; i < 2000; ++i) tooMany += ",1";
  // Neither a text nor 0 is turned into a boolean, and a missing `open` is refused rather than
  // given a default.
  for (const std::string& body :
       {std::string(R"({"open":"no"})"), std::string(R"({"open":0})"), std::string("{}")}) {
    EXPECT_NE(Why(ReadJoining(body)), nullptr) << body;
  }
  for (const std::string& body :
       {std::string(R"({"pupils":[]})"), std::string(R"({"pupils":[1.5]})"),
        std::string(R"({"pupils":[0]})"), std::string(R"({"pupils":["1"]})"),
        std::string(R"({"pupils":1})"), tooMany + "]}"}) {
    // Only the first 40 characters are shown, or the longest body would fill the log.
    EXPECT_NE(Why(ReadPupilList(body)), nullptr) << body.substr(0, 40);
  }
}

}  // namespace
}  // namespace vellumo::server
