// What the class server does, for the school's IT: one line per event on standard output, where
// systemd's journal keeps it (journalctl -u vellumo-class). In the journal each line carries its
// priority, so that `journalctl -p warning` shows refusals and errors alone; elsewhere it starts
// with the local time. No line holds a password, a token, a session or a take's name, nor a
// pupil's name: pupils are told by their number and their device's address.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "server/class_api.h"

namespace vellumo::server {

enum class Severity { kNote, kRefusal, kError };

class EventLog {
 public:
  // `journal`: each line begins with the priority the journal reads, instead of the time.
  EventLog(std::ostream& out, bool journal);
  // One line, whole among the server's threads; a control character in it (a newline in what a
  // request said) is shown as '?', so that one event is always one line.
  void Write(Severity severity, std::string_view line);

 private:
  std::mutex turn_;
  std::ostream& out_;
  bool journal_;
};

// The log on standard output, in the journal's form when standard output is the journal.
EventLog& ServerLog();

struct Event {
  Severity severity = Severity::kNote;
  std::string line;
};

// What an API request and its answer tell IT, if anything: a sign-in, a change made, a refusal
// with its reason, an error with `failure` (an exception's reason) or the answer's. A read
// answered is no event.
std::optional<Event> EventOf(const ApiRequest& request, const ApiAnswer& answer,
                             std::string_view failure = {});

// `answered()`'s answer, its event written to `log`; an exception is written with its reason and
// answered as the server's error.
ApiAnswer AnswerLogged(EventLog& log, const ApiRequest& request,
                       const std::function<ApiAnswer()>& answered);

}  // namespace vellumo::server
