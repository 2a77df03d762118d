// The server's log, line by line: what each request and its answer tell IT, never a password, a
// token or a take's name; one event one line, whatever a request holds.
#include "server/event_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <stdexcept>

namespace vellumo::server {
namespace {

// Runs made-up requests and answers through the event maker and compares the log line that comes
// out. One table test feeds pairs to EventOf and checks severity, exact text and the absence of
// secrets. A second test goes through AnswerLogged with a handler that throws, so the same failure
// is seen both in the answer and in the log. The last writes straight to EventLog, to check how a
// line is prefixed and kept to one line in either of its two modes.
ApiAnswer AnswerOf(int status, std::string body) {
  ApiAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}

TEST(EventLog, SaysWhatEachRequestDidAndNoSecret) {
  // Sixty-four letters stand as the take's name, so the search for sixteen of them below catches a
  // name cut short as well as a whole one.
  const std::string take(64, 'a');
  // The status and the path decide the outcome together: a 401 from /api/sessions is a refusal,
  // while a 401 from /api/me makes no event; a hand-in answered 201 is new, and the same one
  // answered 200 gains "(kept before)".
  const struct {
    const char* name;
    std::vector<std::string> request;  // method, path, body
    ApiAnswer answer;
    std::optional<Severity> severity;  // nullopt: no event
    // Compared whole, so a changed word or comma fails the case; left empty and not looked at when
    // no event is expected.
    std::string line;
  } kCases[] = {
      {"a sign-in",
       {"POST", "/api/sessions", R"({"email":"li@school.cn","password":"a long password"})"},
       AnswerOf(200, R"({"teacher":{"name":"Li"}})"),
       Severity::kNote,
       "sign-in: li@school.cn from 10.0.0.7"},
      {"a wrong password",
       {"POST", "/api/sessions", R"({"email":"li@school.cn","password":"not it at all"})"},
       AnswerOf(401, R"({"error":"that email and password do not match"})"),
       Severity::kRefusal,
       "sign-in failed (401): that email and password do not match, for li@school.cn from "
       "10.0.0.7"},
      {"a password typed where the email goes is not shown",
       {"POST", "/api/sessions", R"({"email":"hunter2hunter2","password":"x"})"},
       AnswerOf(401, R"({"error":"that email and password do not match"})"),
       Severity::kRefusal,
       "sign-in failed (401): that email and password do not match, for (no email) from "
       "10.0.0.7"},
      {"sign-ins slowed",
       {"POST", "/api/sessions", R"({"email":"li@school.cn","password":"guess"})"},
       AnswerOf(429, R"({"error":"too many wrong passwords: wait a moment"})"),
       Severity::kRefusal,
       "sign-in refused (429): too many wrong passwords: wait a moment, for li@school.cn from "
       "10.0.0.7"},
      {"an assignment",
       {"POST", "/api/classes/3/assignments", R"({"lesson":"Book 1/Unit 1.mp3"})"},
       AnswerOf(
           201,
           R"({"id":5,"lesson":"Book 1/Unit 1.mp3","practice":"dictation","due":"2027-03-01"})"),
       Severity::kNote,
       "assignment: 5 for class 3: Book 1/Unit 1.mp3, dictation, due 2027-03-01 from 10.0.0.7"},
      {"a join names the pupil by number",
       {"POST", "/api/join", R"({"code":"ABCD2345","name":"Ann"})"},
       AnswerOf(201, R"({"pupil":{"id":17,"name":"Ann","class":"7A"}})"),
       Severity::kNote,
       "join: pupil 17 in 7A from 10.0.0.7"},
      {"a take, by its size alone",
       {"PUT", "/api/takes/" + take, "RIFF...."},
       AnswerOf(201, "{}"),
       Severity::kNote,
       "take: 8 bytes from 10.0.0.7"},
      {"a hand-in",
       {"POST", "/api/results", R"({"id":"result-0001","assignment":5,"score":82})"},
       AnswerOf(201, R"({"id":"result-0001"})"),
       Severity::kNote,
       "hand-in: result result-0001 for assignment 5, score 82 from 10.0.0.7"},
      {"a hand-in sent again",
       {"POST", "/api/results", R"({"id":"result-0001","assignment":5,"score":82})"},
       AnswerOf(200, R"({"id":"result-0001"})"),
       Severity::kNote,
       "hand-in: result result-0001 for assignment 5, score 82 (kept before) from 10.0.0.7"},
      {"a refusal, with its reason and the take's name hidden",
       {"GET", "/api/takes/" + take, ""},
       AnswerOf(404, R"({"error":"no such take"})"),
       Severity::kRefusal,
       "GET /api/takes/… refused (404): no such take from 10.0.0.7"},
      {"an error the answer tells",
       {"PUT", "/api/takes/" + take, "RIFF"},
       AnswerOf(500, R"({"error":"the take could not be kept"})"),
       Severity::kError,
       "take failed (500): the take could not be kept from 10.0.0.7"},
      {"a read answered", {"GET", "/api/classes", ""}, AnswerOf(200, "[]"), std::nullopt, ""},
      {"the page asking who it speaks for, before anyone signs in",
       {"GET", "/api/me", ""},
       AnswerOf(401, R"({"error":"sign in, or join a class, first"})"),
       std::nullopt,
       ""},
  };
  for (const auto& c : kCases) {
    // The fields are filled by position, so their order must follow ApiRequest. Each case carries
    // the same session cookie, which must not reach the log, and the same address, which ends each
    // expected line.
    const ApiRequest request{
        c.request[0], c.request[1], c.request[2], "vellumo_session=SESSIONTOKEN",
        "",           "",           "1",          "10.0.0.7"};
    const std::optional<Event> event = EventOf(request, c.answer);
    // An ASSERT, since the severity is dereferenced below: past this point both sides have a value
    // or neither has. A mismatch ends the whole test, so the cases after it do not run.
    ASSERT_EQ(event.has_value(), c.severity.has_value()) << c.name;
    if (!event) continue;
    EXPECT_EQ(event->severity, *c.severity) << c.name;
    EXPECT_EQ(event->line, c.line) << c.name;
    // Every secret is sought in every line, not just in the case that holds it. "hunter2" is the
    // start of the password typed as an email, so showing even that much of it fails.
    for (const std::string secret : {"a long password", "not it at all", "guess", "hunter2",
                                     "SESSIONTOKEN", "aaaaaaaaaaaaaaaa"}) {
      EXPECT_EQ(event->line.find(secret), std::string::npos) << c.name;
    }
  }
}

TEST(EventLog, AnErrorIsLoggedWithItsReasonAndAnsweredAsTheServersError) {
  std::ostringstream out;
  EventLog log(out, true);
  // The handler throws instead of answering, and AnswerLogged must turn that into a 500 rather
  // than let it through. The body "{}" holds no email, and the line expected for a 500 has no
  // "for" part, unlike the 401 lines above.
  const ApiAnswer answer = AnswerLogged(
      log, {"POST", "/api/sessions", "{}", "", "", "", "1", "10.0.0.7"},
      []() -> ApiAnswer { throw StoreError("step: attempt to write a readonly database"); });
  EXPECT_EQ(answer.status, 500);
  EXPECT_EQ(answer.body.find("readonly"), std::string::npos) << "the reason is for IT alone";
  // "<3>" is the prefix for an error, as "<4>" below is for a refusal. The text of the exception
  // stands in the line whole, though the answer must not hold it.
  EXPECT_EQ(out.str(),
            "<3>sign-in failed (500): step: attempt to write a readonly database from 10.0.0.7\n");
}

TEST(EventLog, EachEventIsOneLineWithItsPriorityOrItsTime) {
  std::ostringstream journal;
  // The line feed and the carriage return each become "?". Were the line feed written as it is,
  // "sign-in: forged" would start a line of its own and read as a real event.
  EventLog(journal, true).Write(Severity::kRefusal, "class made: 7A\nsign-in: forged\r");
  EXPECT_EQ(journal.str(), "<4>class made: 7A?sign-in: forged?\n");
  std::ostringstream terminal;
  // With false the line opens with date and time in place of the priority. The clock cannot be
  // known beforehand, so a pattern checks the shape; regex_match must fit the whole output, so a
  // missing or second line end fails.
  EventLog(terminal, false).Write(Severity::kNote, "start");
  EXPECT_TRUE(
      std::regex_match(terminal.str(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d start\n)")))
      << terminal.str();
}

}  // namespace
}  // namespace vellumo::server
