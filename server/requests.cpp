/*
 * Turns the JSON bodies of requests into typed values, or into a Refusal whose text says what is
 * wrong. Each reader parses the body with ObjectOf, checks the members it needs and returns at the
 * first refusal, so its caller gets a complete value or none. The small functions at the end read
 * ids, path parts and cookies from plain text, and DetailsJson writes the details of a report back
 * as JSON. Nothing is kept between calls.
 */
#include "server/requests.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/utf8.h"
#include "server/json.h"

namespace vellumo::server {
namespace {

// The text limits count bytes of UTF-8, not characters: 100 bytes hold only 50 letters of two
// bytes each. This one bounds emails and invitations too.
constexpr std::size_t kLongestName = 100;
constexpr std::size_t kLongestPassword = 200;
constexpr std::size_t kShortestPassword = 8;
constexpr std::size_t kLongestLesson = 1000;
// Bounds the lines of a report, its words, and each list of words within a line, one by one.
constexpr std::size_t kMostReports = 2000;
constexpr std::size_t kLongestWord = 100;
constexpr std::size_t kMostPupilsAtOnce = 2000;

// Characters a name or a word may not hold: controls, which only hide or break what is shown.
bool HasControl(std::string_view text) {
  // Without the cast, a platform with signed char would see the bytes of accented letters as
  // negative, below 0x20, and refuse them as controls.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The object a body holds, or why not.
Read<Json> ObjectOf(std::string_view body) {
  // Text that does not parse and JSON of another kind, such as an array, get the same refusal, so
  // readers may ask for members at once.
  std::optional<Json> json = Json::Parse(body);
  if (!json || json->AsObject() == nullptr) return Refusal{"the request is not a JSON object"};
  return *json;
}

// Member `name`, a text of 1 to `longest` bytes without controls.
Read<std::string> TextMember(const Json& object, std::string_view name, std::size_t longest,
                             std::size_t shortest = 1) {
  // A member that is absent and one that is not a text are both told as missing. Passing 0 for
  // `shortest` lets an empty text through.
  const Json* member = object.Member(name);
  const std::string* text = member != nullptr ? member->String() : nullptr;
  if (text == nullptr) return Refusal{std::string(name) + " is missing"};
  if (text->size() < shortest || text->size() > longest || HasControl(*text) ||
      !IsWellFormedUtf8(*text)) {
    return Refusal{std::string(name) + " is not acceptable"};
  }
  return *text;
}

// Both ends of the range are allowed. Fractions pass, so a caller that needs a whole number checks
// for that itself.
Read<double> NumberMember(const Json& object, std::string_view name, double lowest,
                          double highest) {
  const Json* member = object.Member(name);
  const double* number = member != nullptr ? member->Number() : nullptr;
  if (number == nullptr || *number < lowest || *number > highest) {
    return Refusal{std::string(name) + " is not a number from " + JsonNumber(lowest) + " to " +
                   JsonNumber(highest)};
  }
  return *number;
}

// Null when the read succeeded. The pointer leads into `read`, so it may be used only as long as
// that lives.
template <typename T>
const Refusal* Refused(const Read<T>& read) {
  return std::get_if<Refusal>(&read);
}

// Takes only ASCII spaces off the two ends. A text of nothing but spaces is emptied by the first
// erase, and the second then has nothing to do.
std::string Trimmed(std::string text) {
  const auto space = [](char c) { return c == ' '; };
  text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
  text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
  return text;
}

// The marks that reorder text as it is shown (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066
// to U+2069), in UTF-8; an override among them shows a name backwards.
bool IsBidiControl(std::string_view text, std::size_t at, std::size_t& size) {
  // Counts from `at`, so each test below first makes sure that the bytes it reads are within the
  // text.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (at + 1 < text.size() && byte(0) == 0xD8 && byte(1) == 0x9C) {
    size = 2;
    return true;
  }
  if (at + 2 >= text.size() || byte(0) != 0xE2) return false;
  // Set before the last two bytes are known to match, so `size` means something only when the
  // result is true. U+202E, for example, is E2 80 AE and falls in the range AA to AE; U+2066 is E2
  // 81 A6 and meets the second half.
  size = 3;
  return (byte(1) == 0x80 &&
          (byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE))) ||
         (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9);
}

// The spaces a name may be typed with about it: ASCII's, the no-break and the ideographic one.
std::size_t SpaceAt(std::string_view text, std::size_t at) {
  // Gives the length in bytes of the space that starts at `at`, or 0 if none does. Near the end
  // substr gives a shorter piece, which simply does not match.
  if (text.substr(at, 1) == " ") return 1;
  if (text.substr(at, 2) == "\xC2\xA0") return 2;
  if (text.substr(at, 3) == "\xE3\x80\x80") return 3;
  return 0;
}

// A name as it is kept: no bidi controls, no spaces about it.
std::string NameAsKept(std::string_view typed) {
  std::string name;
  // The marks go before the spaces are trimmed: one standing between a leading space and the name
  // would otherwise shield spaces behind it. Copying byte by byte is fine, since D8 and E2 only
  // ever begin a character in well-formed UTF-8, which TextMember has checked.
  for (std::size_t at = 0, size = 0; at < typed.size();) {
    if (IsBidiControl(typed, at, size)) {
      at += size;
    } else {
      name += typed[at++];
    }
  }
  std::size_t from = 0;
  while (from < name.size() && SpaceAt(name, from) > 0) from += SpaceAt(name, from);
  // A space's last byte is never within another character, so spaces are found from the end.
  const auto spaceEndingAt = [&](std::size_t end) -> std::size_t {
    // The shortest space is tried first, and none may reach back before `from`. For "Ana" and a
    // no-break space, 5 bytes, size 1 finds the lone A0 and fails, size 2 finds C2 A0 at 3, and
    // `to` becomes 3.
    for (const std::size_t size : {1U, 2U, 3U}) {
      if (end - from >= size && SpaceAt(name, end - size) == size) return size;
    }
    return 0;
  };
  // In a name of spaces alone `from` is already at the end, so `to` stays there and the result is
  // empty, which NameMember refuses.
  std::size_t to = name.size();
  while (const std::size_t size = spaceEndingAt(to)) to -= size;
  return name.substr(from, to - from);
}

// Member `name`, a name as it is kept; one that is blank once kept is refused.
Read<std::string> NameMember(const Json& object, std::string_view name) {
  // The limit is on the name as typed: marks and spaces that are dropped afterwards still count
  // towards the 100 bytes.
  Read<std::string> text = TextMember(object, name, kLongestName);
  if (std::holds_alternative<Refusal>(text)) return text;
  std::string kept = NameAsKept(std::get<std::string>(text));
  if (kept.empty()) return Refusal{std::string(name) + " is blank: type a name"};
  return kept;
}

// Changes A to Z only, whatever the locale, so that one address typed in different cases becomes
// one text; other bytes stay as they are.
std::string FoldedEmail(std::string email) {
  std::transform(email.begin(), email.end(), email.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return email;
}

// A code as the server gives it (capitals and digits), from one typed in any case and spaced.
std::string CodeAsGiven(std::string typed) {
  // For example, " ab3k " becomes "AB3K". Spaces inside the code are kept.
  std::string code = Trimmed(std::move(typed));
  std::transform(code.begin(), code.end(), code.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return code;
}

// Asks for one @ with something on both sides and no space; "a@b" is enough, as no dot is looked
// for.
bool IsEmail(std::string_view text) {
  const std::size_t at = text.find('@');
  return at != std::string_view::npos && at > 0 && at + 1 < text.size() &&
         text.find('@', at + 1) == std::string_view::npos &&
         text.find(' ') == std::string_view::npos;
}

// The length is tested first because the fixed positions after it rely on it. The month must be 1
// to 12 and the day 1 to 31, whatever the month.
bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// Letters of either case are allowed, and the 36 characters of a UUID with its hyphens fit.
bool IsResultId(std::string_view text) {
  return text.size() >= 8 && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-';
         });
}

// An array of words, each a text of 1 to kLongestWord bytes.
std::optional<std::vector<std::string>> Words(const Json* member) {
  // A member left out counts as an empty list, while nullopt means the list is malformed; callers
  // must tell the two apart. One bad word spoils the whole list.
  if (member == nullptr) return std::vector<std::string>();
  const Json::Array* array = member->AsArray();
  if (array == nullptr || array->size() > kMostReports) return std::nullopt;
  std::vector<std::string> words;
  for (const Json& item : *array) {
    const std::string* word = item.String();
    if (word == nullptr || word->empty() || word->size() > kLongestWord || HasControl(*word) ||
        !IsWellFormedUtf8(*word)) {
      return std::nullopt;
    }
    words.push_back(*word);
  }
  return words;
}

std::string WordList(const std::vector<std::string>& words) {
  std::string list = "[";
  // The list begins as "[", so a size above 1 means that a word is in it already and a comma is
  // due.
  for (const std::string& word : words) list += (list.size() > 1 ? "," : "") + JsonText(word);
  return list + "]";
}

}  // namespace

Read<SignUp> ReadSignUp(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  const Read<std::string> email = TextMember(json, "email", kLongestName);
  const Read<std::string> name = NameMember(json, "name");
  const Read<std::string> password =
      TextMember(json, "password", kLongestPassword, kShortestPassword);
  // When several are wrong, the first in this order is the one told. The std::get calls further
  // down need this loop, as they throw on a refusal.
  for (const Refusal* refused : {Refused(email), Refused(name), Refused(password)}) {
    if (refused != nullptr) return *refused;
  }
  // The address is not trimmed here, so one with a space about it is refused, whereas ReadSignIn
  // trims it.
  if (!IsEmail(std::get<std::string>(email))) return Refusal{"email is not an email address"};
  // An invitation left out and an empty one both end as an empty text. Neither is refused here;
  // what it means is for the caller to decide.
  std::string invitation;
  if (json.Member("invitation") != nullptr) {
    const Read<std::string> given = TextMember(json, "invitation", kLongestName, 0);
    if (const Refusal* refused = Refused(given)) return *refused;
    invitation = CodeAsGiven(std::get<std::string>(given));
  }
  return SignUp{FoldedEmail(std::get<std::string>(email)), std::get<std::string>(name),
                std::get<std::string>(password), std::move(invitation)};
}

Read<SignIn> ReadSignIn(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  const Read<std::string> email = TextMember(json, "email", kLongestName);
  // Only the 1-byte minimum holds here: the 8-byte rule is for choosing a password, not for giving
  // one. Passwords are never trimmed or folded, so spaces and case count.
  const Read<std::string> password = TextMember(json, "password", kLongestPassword);
  for (const Refusal* refused : {Refused(email), Refused(password)}) {
    if (refused != nullptr) return *refused;
  }
  // Folded as in ReadSignUp, so the two give the same text for the same address. Its form is not
  // checked again.
  return SignIn{FoldedEmail(Trimmed(std::get<std::string>(email))),
                std::get<std::string>(password)};
}

Read<PasswordChange> ReadPasswordChange(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  // The current password may be shorter than 8 bytes; the minimum falls on the new one alone.
  // Whether the current one is right is not looked at here.
  const Read<std::string> current = TextMember(json, "password", kLongestPassword);
  const Read<std::string> next =
      TextMember(json, "newPassword", kLongestPassword, kShortestPassword);
  for (const Refusal* refused : {Refused(current), Refused(next)}) {
    if (refused != nullptr) return *refused;
  }
  return PasswordChange{std::get<std::string>(current), std::get<std::string>(next)};
}

Read<NewClass> ReadNewClass(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Read<std::string> name = NameMember(std::get<Json>(object), "name");
  if (const Refusal* refused = Refused(name)) return *refused;
  return NewClass{std::get<std::string>(name)};
}

Read<NewAssignment> ReadNewAssignment(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  const Read<std::string> lesson = TextMember(json, "lesson", kLongestLesson);
  // The limit only bounds the text; the comparison with the three kinds below decides.
  const Read<std::string> practice = TextMember(json, "practice", 20);
  const Read<std::string> due = TextMember(json, "due", 10);
  for (const Refusal* refused : {Refused(lesson), Refused(practice), Refused(due)}) {
    if (refused != nullptr) return *refused;
  }
  const std::string& kind = std::get<std::string>(practice);
  if (kind != "listen" && kind != "shadowing" && kind != "dictation") {
    return Refusal{"practice is listen, shadowing or dictation"};
  }
  if (!IsDate(std::get<std::string>(due))) return Refusal{"due is a date, YYYY-MM-DD"};
  return NewAssignment{std::get<std::string>(lesson), kind, std::get<std::string>(due)};
}

Read<JoinRequest> ReadJoin(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  // Spaces typed about the code count towards the 20 bytes, since CodeAsGiven removes them only
  // afterwards.
  const Read<std::string> code = TextMember(json, "code", 20);
  const Read<std::string> name = NameMember(json, "name");
  for (const Refusal* refused : {Refused(code), Refused(name)}) {
    if (refused != nullptr) return *refused;
  }
  return JoinRequest{CodeAsGiven(std::get<std::string>(code)), std::get<std::string>(name)};
}

Read<Joining> ReadJoining(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json* open = std::get<Json>(object).Member("open");
  // Only a JSON true or false will do; a missing member is refused, not taken as false.
  if (open == nullptr || open->Bool() == nullptr) return Refusal{"open is true or false"};
  return Joining{*open->Bool()};
}

Read<PupilList> ReadPupilList(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json* pupils = std::get<Json>(object).Member("pupils");
  const Json::Array* array = pupils != nullptr ? pupils->AsArray() : nullptr;
  if (array == nullptr || array->empty() || array->size() > kMostPupilsAtOnce) {
    return Refusal{"pupils is a list of 1 to " + std::to_string(kMostPupilsAtOnce) + " pupils"};
  }
  PupilList list;
  for (const Json& item : *array) {
    const double* id = item.Number();
    // Ids arrive as doubles. 9e15 is below 2^53 (9007199254740992), so each whole number up to it
    // is held exactly and the cast loses nothing. One bad id refuses the whole list; repeated ids
    // are kept as they come.
    if (id == nullptr || *id < 1 || *id > 9e15 || *id != std::floor(*id)) {
      return Refusal{"pupils is a list of pupils' ids"};
    }
    list.pupils.push_back(static_cast<std::int64_t>(*id));
  }
  return list;
}

Read<ResultReport> ReadResult(std::string_view body) {
  const Read<Json> object = ObjectOf(body);
  if (const Refusal* refused = Refused(object)) return *refused;
  const Json& json = std::get<Json>(object);
  ResultReport report;
  const Read<std::string> id = TextMember(json, "id", 64);
  if (const Refusal* refused = Refused(id)) return *refused;
  report.id = std::get<std::string>(id);
  // TextMember has bounded the length, but the allowed characters and the minimum of 8 are checked
  // only here.
  if (!IsResultId(report.id)) return Refusal{"id is 8 to 64 letters, digits and -"};
  const Read<double> assignment = NumberMember(json, "assignment", 1, 9e15);
  const Read<double> score = NumberMember(json, "score", 0, 100);
  const Read<double> seconds = NumberMember(json, "seconds", 0, 86400);
  for (const Refusal* refused : {Refused(assignment), Refused(score), Refused(seconds)}) {
    if (refused != nullptr) return *refused;
  }
  // NumberMember lets fractions through, and the cast below would turn 7.5 into assignment 7.
  if (std::get<double>(assignment) != std::floor(std::get<double>(assignment))) {
    return Refusal{"assignment is a whole number"};
  }
  report.assignment = static_cast<std::int64_t>(std::get<double>(assignment));
  report.score = std::get<double>(score);
  report.seconds = std::get<double>(seconds);
  // A take is optional: left out or null, report.take keeps its starting value.
  if (const Json* take = json.Member("take"); take != nullptr && !take->IsNull()) {
    if (take->String() == nullptr || !IsTakeName(*take->String())) {
      return Refusal{"take is a take's hash"};
    }
    report.take = *take->String();
  }
  // Either member calls for both: with one alone, the other's NumberMember refuses it.
  if (json.Member("lineFromMs") != nullptr || json.Member("lineToMs") != nullptr) {
    const Read<double> from = NumberMember(json, "lineFromMs", 0, 1e8);
    const Read<double> to = NumberMember(json, "lineToMs", 0, 1e8);
    // The refusals are tested before the values, as std::get would throw on one. An end equal to
    // the start is refused too.
    if (Refused(from) != nullptr || Refused(to) != nullptr ||
        std::get<double>(to) <= std::get<double>(from)) {
      return Refusal{"lineFromMs and lineToMs are a stretch of the recording"};
    }
    report.lineFromMs = static_cast<std::int64_t>(std::get<double>(from));
    report.lineToMs = static_cast<std::int64_t>(std::get<double>(to));
  }
  if (const Json* fluency = json.Member("fluency"); fluency != nullptr && !fluency->IsNull()) {
    // Once fluency is given, all three numbers are needed. They may have fractions, which the
    // casts below drop: 92.6 words a minute is kept as 92.
    const Read<double> pace = NumberMember(*fluency, "wordsPerMinute", 0, 1000);
    const Read<double> speaker = NumberMember(*fluency, "speakerWordsPerMinute", 0, 1000);
    const Read<double> pauses = NumberMember(*fluency, "pauses", 0, 1000);
    if (Refused(pace) != nullptr || Refused(speaker) != nullptr || Refused(pauses) != nullptr) {
      return Refusal{"fluency is not acceptable"};
    }
    report.wordsPerMinute = static_cast<int>(std::get<double>(pace));
    report.speakerWordsPerMinute = static_cast<int>(std::get<double>(speaker));
    report.pauses = static_cast<int>(std::get<double>(pauses));
  }
  if (const Json* lines = json.Member("lines")) {
    // Leaving `lines` out is allowed and gives a report without any, but a member that is there
    // must be an array within the limit.
    const Json::Array* array = lines->AsArray();
    if (array == nullptr || array->size() > kMostReports) return Refusal{"lines is not acceptable"};
    for (const Json& item : *array) {
      const Read<double> line = NumberMember(item, "line", 1, 1e6);
      // Words gives an empty list for a line without the member, so a line may carry only its
      // number. A malformed list refuses the whole report, not just this line.
      const auto wrong = Words(item.Member("wrong"));
      const auto missing = Words(item.Member("missing"));
      if (Refused(line) != nullptr || !wrong || !missing) return Refusal{"lines is not acceptable"};
      report.lines.push_back({static_cast<std::int64_t>(std::get<double>(line)), *wrong, *missing});
    }
  }
  if (const Json* words = json.Member("words")) {
    const Json::Array* array = words->AsArray();
    if (array == nullptr || array->size() > kMostReports) return Refusal{"words is not acceptable"};
    for (const Json& item : *array) {
      const Read<std::string> word = TextMember(item, "word", kLongestWord);
      const Read<std::string> rating = TextMember(item, "rating", 10);
      if (Refused(word) != nullptr || Refused(rating) != nullptr) {
        return Refusal{"words is not acceptable"};
      }
      // TextMember bounds the rating's length, and only these three words pass; DetailsJson later
      // writes them out unchanged.
      const std::string& said = std::get<std::string>(rating);
      if (said != "said" && said != "unclear" && said != "missing") {
        return Refusal{"a word's rating is said, unclear or missing"};
      }
      report.words.push_back({std::get<std::string>(word), said});
    }
  }
  return report;
}

std::string DetailsJson(const ResultReport& report) {
  // Left open while items are added; the closing bracket comes in the return, for `words` too.
  std::string lines = "[";
  for (const LineReport& line : report.lines) {
    lines += (lines.size() > 1 ? "," : "") + std::string("{\"line\":") + std::to_string(line.line) +
             ",\"wrong\":" + WordList(line.wrong) + ",\"missing\":" + WordList(line.missing) + "}";
  }
  std::string words = "[";
  for (const WordRating& word : report.words) {
    words += (words.size() > 1 ? "," : "") + std::string("{\"word\":") + JsonText(word.word) +
             ",\"rating\":" + JsonText(word.rating) + "}";
  }
  std::string line;
  // A negative start stands for no stretch, and both members are then left out. 0 is a real start,
  // so the test must not become "above 0".
  if (report.lineFromMs >= 0) {
    line = ",\"lineFromMs\":" + std::to_string(report.lineFromMs) +
           ",\"lineToMs\":" + std::to_string(report.lineToMs);
  }
  std::string fluency;
  // wordsPerMinute speaks for all three numbers, as ReadResult sets them together; 0 is a value
  // and is written.
  if (report.wordsPerMinute >= 0) {
    fluency = ",\"fluency\":{\"wordsPerMinute\":" + std::to_string(report.wordsPerMinute) +
              ",\"speakerWordsPerMinute\":" + std::to_string(report.speakerWordsPerMinute) +
              ",\"pauses\":" + std::to_string(report.pauses) + "}";
  }
  return "{\"lines\":" + lines + "],\"words\":" + words + "]" + line + fluency + "}";
}

// Capitals are refused, so a hash has one spelling only, and neither a slash nor a dot can be part
// of it.
bool IsTakeName(std::string_view text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::int64_t> IdInPath(std::string_view text) {
  // 15 digits always fit in 64 bits. A leading zero is refused so that an id has one spelling: "7"
  // passes, "07" does not.
  if (text.empty() || text.size() > 15 || text.front() == '0') return std::nullopt;
  std::int64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops at the first character that is no digit, so "12a" is caught by `end`; it does
  // read a minus sign, and "-5" is caught by the last test.
  if (error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
  return id;
}

std::vector<std::string> ApiPathParts(std::string_view path) {
  std::vector<std::string> parts;
  // The first five bytes are dropped unread, so the caller must have matched them before. The min
  // keeps substr from throwing on a shorter path, which gives no parts.
  std::string_view rest = path.substr(std::min<std::size_t>(path.size(), 5));
  while (!rest.empty()) {
    const std::size_t end = rest.find('/');
    // What remains as "a//b/" gives "a", "" and "b": a doubled slash makes an empty part, one at
    // the end makes none.
    parts.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return parts;
}

// Gives the value as it stands in the header, undecoded. The first cookie of that name wins, and a
// missing cookie looks the same as an empty one.
std::string CookieValue(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t end = header.find(';');
    std::string_view part = header.substr(0, end);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    // The size test keeps part[name.size()] within the part, and the = after the name keeps "sid"
    // from matching "sid2=x". In "a=1; sid=xy" the second part, its space removed, gives "xy".
    if (part.size() > name.size() && part.substr(0, name.size()) == name &&
        part[name.size()] == '=') {
      return std::string(part.substr(name.size() + 1));
    }
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace vellumo::server
