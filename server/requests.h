// What the class link reads from requests, checked before anything is kept: each body is JSON of
// a known shape, within bounds, or it is refused whole with what is wrong. Names (a teacher's, a
// class's, a pupil's) come without the spaces about them and without the marks that reorder
// text as it is shown, so one shown on the teacher's page reads as it was typed; emails in small
// letters. Written here, not in
// the HTTP library, so it is fuzzed with the server's own tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vellumo::server {

// A request body that cannot be taken, and why (for the answer).
struct Refusal {
  std::string why;
};

template <typename T>
using Read = std::variant<T, Refusal>;

struct SignUp {
  std::string email;
  std::string name;
  std::string password;
  std::string invitation;  // a colleague's invitation code; "" for none
};
struct SignIn {
  std::string email;
  std::string password;
};
struct PasswordChange {
  std::string current;
  std::string next;
};
struct NewClass {
  std::string name;
};
struct NewAssignment {
  std::string lesson;
  std::string practice;
  std::string due;
};
struct JoinRequest {
  std::string code;
  std::string name;
};
struct Joining {
  bool open = true;
};
struct PupilList {
  std::vector<std::int64_t> pupils;
};

struct LineReport {
  std::int64_t line = 0;
  std::vector<std::string> wrong;
  std::vector<std::string> missing;
};
struct WordRating {
  std::string word;
  std::string rating;  // "said", "unclear" or "missing"
};
struct ResultReport {
  std::string id;  // made on the device: 8 to 64 letters, digits and '-'
  std::int64_t assignment = 0;
  double score = 0;    // 0 to 100
  double seconds = 0;  // time spent, up to a day
  std::string take;    // a take's hash, or ""
  std::vector<LineReport> lines;
  std::vector<WordRating> words;
  // Where the line a take shadows lies in the lesson's recording; -1 when the result has none.
  std::int64_t lineFromMs = -1;
  std::int64_t lineToMs = -1;
  // A shadowing take's pace and stops, words a minute (its own and the speaker's); -1 when the
  // result has none.
  int wordsPerMinute = -1;
  int speakerWordsPerMinute = -1;
  int pauses = -1;
};

Read<SignUp> ReadSignUp(std::string_view body);
Read<SignIn> ReadSignIn(std::string_view body);
Read<PasswordChange> ReadPasswordChange(std::string_view body);
Read<NewClass> ReadNewClass(std::string_view body);
Read<NewAssignment> ReadNewAssignment(std::string_view body);
Read<JoinRequest> ReadJoin(std::string_view body);
Read<Joining> ReadJoining(std::string_view body);
Read<PupilList> ReadPupilList(std::string_view body);
Read<ResultReport> ReadResult(std::string_view body);

// A result's lines and words as the store keeps them (JSON).
std::string DetailsJson(const ResultReport& report);

// Whether `text` is a take's name: 64 lower-case hexadecimal digits.
bool IsTakeName(std::string_view text);
// A whole positive number in a path ("12"); nullopt for anything else.
std::optional<std::int64_t> IdInPath(std::string_view text);
// An API path's parts after "/api/" ("/api/classes/3" → "classes", "3").
std::vector<std::string> ApiPathParts(std::string_view path);
// A cookie's value in a Cookie header; "" when it is not there.
std::string CookieValue(std::string_view header, std::string_view name);

}  // namespace vellumo::server
