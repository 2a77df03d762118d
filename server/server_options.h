// vellumo-class's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellumo::server {

struct ServerOptions {
  std::string data;   // the store, the takes, the certificate made here
  std::string shelf;  // the lesson folders teachers assign from
  std::string site;   // the web page's files
  std::string address = "0.0.0.0";
  int port = 8443;
  std::string certificate;  // the school's own, with its key; "" makes one in `data`
  // Names the school's network gives this machine, for the certificate made here (beside the
  // machine's own names and addresses).
  std::vector<std::string> names;
  std::string key;
  std::string backup;          // set: copy the store there and stop
  std::string restore;         // set: the store replaced by this copy, and stop
  std::string newPasswordFor;  // set: a teacher's new password, said, and stop
  bool demo = false;           // a demo teacher, class and assignment, for a first look
  bool help = false;
};

// nullopt with `error` set for a command line that cannot be read.
std::optional<ServerOptions> ReadServerOptions(const std::vector<std::string>& arguments,
                                               std::string& error);
extern const char* const kServerUsage;

}  // namespace vellumo::server
