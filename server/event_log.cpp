/*
 * Turns an API request and its answer into at most one log line and writes it to a stream.
 * AnswerLogged runs the handler, makes an exception into a 500 answer and hands the outcome to
 * EventOf, which picks the severity and builds the text for EventLog to write. The name EventName
 * gives is both what the line says and the key by which DetailsOf and EventOf choose what to add,
 * so the three must change together. Threads share the stream behind one mutex.
 */
#include "server/event_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <vector>

#include "server/json.h"
#include "server/requests.h"

namespace vellumo::server {
namespace {

// systemd names the journal's stream in JOURNAL_STREAM, as "device:inode".
bool StandardOutputIsJournal() {
  const char* stream = std::getenv("JOURNAL_STREAM");
  struct stat out {};
  // A process can inherit the variable and still have its output redirected to a file, so its
  // being set is not enough: the device and inode must also match those of the open descriptor.
  if (stream == nullptr || fstat(STDOUT_FILENO, &out) != 0) return false;
  return std::string(stream) == std::to_string(out.st_dev) + ":" + std::to_string(out.st_ino);
}

// These are syslog levels in the form the journal reads at the start of a line: 6 informational, 4
// warning, 3 error.
const char* PriorityOf(Severity severity) {
  switch (severity) {
    case Severity::kNote:
      return "<6>";
    case Severity::kRefusal:
      return "<4>";
    case Severity::kError:
      return "<3>";
  }
  return "<6>";
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local));
}

// The path as the log shows it: a take's name stands for the take to whoever holds it.
std::string ShownPath(const std::string& path) {
  std::string shown = "/api";
  for (const std::string& part : ApiPathParts(path)) shown += "/" + (IsTakeName(part) ? "…" : part);
  return shown;
}

std::string EventName(const std::string& method, const std::vector<std::string>& parts) {
  // A star stands for exactly one part, whatever it holds: DELETE on pupils/7 is "pupil removed",
  // while DELETE on pupils alone has one part against the pattern's two and is named by its method
  // and path.
  const auto is = [&](const char* asked, std::initializer_list<const char*> pattern) {
    if (method != asked || parts.size() != pattern.size()) return false;
    std::size_t at = 0;
    for (const char* part : pattern) {
      if (std::string_view(part) != "*" && parts[at] != part) return false;
      ++at;
    }
    return true;
  };
  if (is("POST", {"teachers"})) return "sign-up";
  if (is("POST", {"sessions"})) return "sign-in";
  if (is("DELETE", {"sessions"})) return "sign-out";
  if (is("POST", {"join"})) return "join";
  if (is("POST", {"password"})) return "password change";
  if (is("POST", {"invitation"})) return "invitation renewed";
  if (is("POST", {"classes"})) return "class made";
  if (is("POST", {"classes", "*", "assignments"})) return "assignment";
  if (is("DELETE", {"pupils", "*"})) return "pupil removed";
  if (is("PUT", {"takes", "*"})) return "take";
  if (is("POST", {"results"})) return "hand-in";
  std::string path = "/api";
  for (const std::string& part : parts) path += "/" + part;
  return method + " " + ShownPath(path);
}

std::string TextOf(const std::optional<Json>& json, std::initializer_list<const char*> at) {
  const Json* member = json ? &*json : nullptr;
  // Once a name is not found the pointer stays null through the remaining ones, so a body that did
  // not parse, a missing member and a value that is neither string nor number all come out as
  // empty text.
  for (const char* name : at) member = member != nullptr ? member->Member(name) : nullptr;
  if (member == nullptr) return "";
  if (const std::string* text = member->String()) return *text;
  if (const double* number = member->Number()) return JsonNumber(*number);
  return "";
}

// An email as typed, when it reads as one: a password typed into the wrong field does not.
std::string EmailShown(const std::string& body) {
  const std::string email = TextOf(Json::Parse(body), {"email"});
  const std::size_t at = email.find('@');
  // For a@b the sign is at 1 and 2 < 3, so it is shown; @b, a@ and a@b@c are not.
  const bool shaped = at != std::string::npos && at > 0 && at + 1 < email.size() &&
                      email.find('@', at + 1) == std::string::npos &&
                      email.find(' ') == std::string::npos && email.size() <= 100;
  return shaped ? email : "(no email)";
}

// What a change made is, from its request and its answer.
std::string DetailsOf(const std::string& name, const ApiRequest& request, const ApiAnswer& answer) {
  const std::vector<std::string> parts = ApiPathParts(request.path);
  if (name == "sign-in" || name == "sign-up") return EmailShown(request.body);
  if (name == "join") {
    const std::optional<Json> joined = Json::Parse(answer.body);
    return "pupil " + TextOf(joined, {"pupil", "id"}) + " in " + TextOf(joined, {"pupil", "class"});
  }
  if (name == "class made") {
    const std::optional<Json> made = Json::Parse(answer.body);
    return "class " + TextOf(made, {"id"}) + ", " + TextOf(made, {"name"});
  }
  if (name == "assignment") {
    const std::optional<Json> made = Json::Parse(answer.body);
    // parts[1] exists because EventName gives this name only to a path of three parts; the pupil
    // removal below relies on its two parts in the same way.
    return TextOf(made, {"id"}) + " for class " + parts[1] + ": " + TextOf(made, {"lesson"}) +
           ", " + TextOf(made, {"practice"}) + ", due " + TextOf(made, {"due"});
  }
  if (name == "pupil removed") return "pupil " + parts[1];
  if (name == "take") return std::to_string(request.body.size()) + " bytes";
  if (name == "hand-in") {
    const std::optional<Json> result = Json::Parse(request.body);
    return "result " + TextOf(result, {"id"}) + " for assignment " +
           TextOf(result, {"assignment"}) + ", score " + TextOf(result, {"score"}) +
           (answer.status == 200 ? " (kept before)" : "");
  }
  return "";
}

}  // namespace

EventLog::EventLog(std::ostream& out, bool journal) : out_(out), journal_(journal) {}

void EventLog::Write(Severity severity, std::string_view line) {
  std::string shown(line);
  for (char& c : shown) {
    // Without the cast, a signed char would make UTF-8 bytes negative and so less than 0x20: the
    // ellipsis that hides a take's name starts with 0xE2, which would be -30 and become '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  const std::lock_guard<std::mutex> turn(turn_);
  // The time is read under the lock, so a line that waited its turn is stamped when it is written;
  // endl flushes it before another thread's turn.
  out_ << (journal_ ? PriorityOf(severity) : LocalTimeNow()) << shown << std::endl;
}

EventLog& ServerLog() {
  static EventLog log(std::cout, StandardOutputIsJournal());
  return log;
}

std::optional<Event> EventOf(const ApiRequest& request, const ApiAnswer& answer,
                             std::string_view failure) {
  const std::vector<std::string> parts = ApiPathParts(request.path);
  const bool read = request.method == "GET" || request.method == "HEAD";
  const std::string name = EventName(request.method, parts);
  const std::string from = " from " + request.client;
  if (answer.status < 400) {
    if (read) return std::nullopt;
    const std::string details = DetailsOf(name, request, answer);
    return Event{Severity::kNote, name + (details.empty() ? "" : ": " + details) + from};
  }
  // The page asks who it is speaking for before anyone has signed in: no one is refused.
  if (read && parts == std::vector<std::string>{"me"} && answer.status == 401) return std::nullopt;
  // An exception's text comes first, because the answer's body then holds just a general sentence;
  // an exception with empty text falls back to that sentence.
  const std::string reason =
      !failure.empty() ? std::string(failure) : TextOf(Json::Parse(answer.body), {"error"});
  const std::string status = " (" + std::to_string(answer.status) + "): " + reason;
  if (answer.status >= 500) return Event{Severity::kError, name + " failed" + status + from};
  if (name == "sign-in") {
    return Event{Severity::kRefusal,
                 std::string(answer.status == 401 ? "sign-in failed" : "sign-in refused") + status +
                     ", for " + EmailShown(request.body) + from};
  }
  return Event{Severity::kRefusal, name + " refused" + status + from};
}

ApiAnswer AnswerLogged(EventLog& log, const ApiRequest& request,
                       const std::function<ApiAnswer()>& answered) {
  ApiAnswer answer;
  std::string failure;
  try {
    // If this throws, the answer keeps its defaults but for the status and body set below. The
    // exception's text goes to the log, while the client gets the general sentence.
    answer = answered();
  } catch (const std::exception& error) {
    answer.status = 500;
    answer.body = "{\"error\":\"the server could not answer\"}";
    failure = error.what();
  }
  if (const std::optional<Event> event = EventOf(request, answer, failure)) {
    log.Write(event->severity, event->line);
  }
  return answer;
}

}  // namespace vellumo::server
