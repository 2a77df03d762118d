/*
 * Turns the command line into ServerOptions in one pass, then checks the rules that hold between
 * options. Each argument is matched as a text option, as one with its own checks, or as a flag;
 * options that take a value consume the next argument too. The first problem ends the reading with
 * `error` set and nullopt returned, so a caller never gets half-read options. Only the form of
 * values is judged here: no file or folder is opened.
 */
#include "server/server_options.h"

#include <charconv>

namespace vellumo::server {

const char* const kServerUsage =
    "vellumo-class: a class link on the school's own server\n"
    "  --data DIR          where the store, the takes and a certificate made here are kept\n"
    "  --shelf DIR         the lesson folders teachers assign from\n"
    "  --site DIR          the web page's files\n"
    "  --address ADDRESS   the address to listen on (0.0.0.0)\n"
    "  --port N            the HTTPS port (8443; 0: any free port, said when listening)\n"
    "  --certificate FILE  the school's certificate (PEM), with --key FILE; without them one is\n"
    "                      made in the data folder on first start and its fingerprint shown\n"
    "  --name NAME         a name the school's network gives this machine (repeatable), for the\n"
    "                      certificate made here, beside its host name and addresses\n"
    "  --backup FILE       a consistent copy of the store into FILE, while the server runs\n"
    "  --restore FILE      the store replaced by FILE (a copy --backup made), while the server\n"
    "                      is stopped; what it holds is checked and said\n"
    "  --new-password EMAIL  a new password for the teacher of EMAIL, who forgot theirs: it is\n"
    "                      printed once, and their sessions end\n"
    "  --demo              a demo teacher, class and assignment, for a first look\n";

std::optional<ServerOptions> ReadServerOptions(const std::vector<std::string>& arguments,
                                               std::string& error) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Takes the argument after the option and moves `i` onto it, so the loop's own step goes on to
    // the next option. For "--data d --demo", `i` goes from 0 to 1 here, and the loop then reads
    // "--demo" at 2.
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) {
        error = option + " needs a value";
        return std::nullopt;
      }
      return arguments[++i];
    };
    // Options whose value is kept as given share one path: the chain picks the field to fill, and
    // null means the option is handled below. An option given twice keeps its last value.
    std::string* text = option == "--data"           ? &options.data
                        : option == "--shelf"        ? &options.shelf
                        : option == "--site"         ? &options.site
                        : option == "--address"      ? &options.address
                        : option == "--certificate"  ? &options.certificate
                        : option == "--key"          ? &options.key
                        : option == "--backup"       ? &options.backup
                        : option == "--restore"      ? &options.restore
                        : option == "--new-password" ? &options.newPasswordFor
                                                     : nullptr;
    if (text != nullptr) {
      const std::optional<std::string> given = value();
      if (!given) return std::nullopt;
      *text = *given;
    } else if (option == "--port") {
      const std::optional<std::string> given = value();
      if (!given) return std::nullopt;
      int port = 0;
      const auto [end, failed] =
          std::from_chars(given->data(), given->data() + given->size(), port);
      // from_chars stops at the first character that does not fit, so `end` must be the text's
      // end: "84x" reads 84 and is refused. Empty text and numbers too big for an int come back in
      // `failed`; "70000" is read and then fails the range.
      if (failed != std::errc() || end != given->data() + given->size() || port < 0 ||
          port > 65535) {
        error = "--port is a number from 0 (any free port) to 65535";
        return std::nullopt;
      }
      options.port = port;
    } else if (option == "--name") {
      // Names are later joined into a comma-separated list with "DNS:" or "IP:" before each. A
      // comma let through, as in "a,DNS:b", would add a second entry.
      const std::optional<std::string> given = value();
      if (!given) return std::nullopt;
      // A host name or an address, nothing that could say more in a certificate's list of names.
      if (given->empty() || given->size() > 253 ||
          given->find_first_not_of(
              "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:") !=
              std::string::npos) {
        error = "--name is a host name or an address";
        return std::nullopt;
      }
      options.names.push_back(*given);
    } else if (option == "--demo") {
      options.demo = true;
    } else if (option == "--help" || option == "-h") {
      // Reading goes on after this, so a bad option elsewhere on the line is still an error.
      options.help = true;
    } else {
      error = "unknown option " + option;
      return std::nullopt;
    }
  }
  // Unequal means exactly one of the two was given; both or neither pass.
  if (options.certificate.empty() != options.key.empty()) {
    error = "--certificate and --key go together";
    return std::nullopt;
  }
  // Each option that is set counts as 1, so a sum above 1 means at least two were asked for
  // together.
  if (!options.backup.empty() + !options.restore.empty() + !options.newPasswordFor.empty() > 1) {
    error = "--backup, --restore and --new-password go one at a time";
    return std::nullopt;
  }
  // Asking for help excuses only the missing folder; the rules above hold with it too.
  if (options.data.empty() && !options.help) {
    error = "--data is needed";
    return std::nullopt;
  }
  return options;
}

}  // namespace vellumo::server
