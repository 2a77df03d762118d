// vellumo-class's command line: what it takes, and a clear refusal of what it cannot, never a
// name that could say more in the certificate made from it.
#include "server/server_options.h"

#include <gtest/gtest.h>

namespace vellumo::server {
namespace {

TEST(ServerOptions, ReadsWhatItIsGiven) {
  std::string error;
  // --name may be repeated, and its values are kept in the order given. Port 0 is taken as a real
  // value, not as a missing one.
  const std::optional<ServerOptions> options =
      ReadServerOptions({"--data", "/srv/class", "--port", "0", "--name", "vellumo.school.lan",
                         "--name", "10.1.2.3", "--new-password", "li@school.cn"},
                        error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->data, "/srv/class");
  EXPECT_EQ(options->port, 0);
  EXPECT_EQ(options->names, (std::vector<std::string>{"vellumo.school.lan", "10.1.2.3"}));
  EXPECT_EQ(options->newPasswordFor, "li@school.cn");
}

TEST(ServerOptions, RefusesWhatItCannotTakeAndSaysWhy) {
  // 65536 is one past the largest 16-bit port, and "8x" begins with a digit, so reading must not
  // stop at the first character that is none. --new-password stands last, with nothing after it to
  // take as its value.
  const struct {
    std::vector<std::string> arguments;
    const char* why;
  } kCases[] = {
      {{"--port", "80"}, "--data is needed"},
      {{"--data", "d", "--port", "65536"}, "--port is a number"},
      {{"--data", "d", "--port", "8x"}, "--port is a number"},
      {{"--data", "d", "--certificate", "c.pem"}, "--certificate and --key go together"},
      {{"--data", "d", "--name", "a.lan,DNS:evil.example"}, "--name is a host name"},
      {{"--data", "d", "--name", ""}, "--name is a host name"},
      {{"--data", "d", "--new-password"}, "--new-password needs a value"},
      {{"--data", "d", "--shelf-of", "x"}, "unknown option --shelf-of"},
      {{"--data", "d", "--backup", "b", "--restore", "b"},
       "--backup, --restore and --new-password"},
  };
  for (const auto& c : kCases) {
    // Fresh for each row, so a message left by an earlier one cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(ReadServerOptions(c.arguments, error)) << c.why;
    // rfind from position 0 can match only at the start, so `why` is a prefix and the message may
    // go on after it.
    EXPECT_EQ(error.rfind(c.why, 0), 0U) << error;
  }
}

}  // namespace
}  // namespace vellumo::server
