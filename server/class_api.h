// The class link's API, apart from HTTP: a request as the server received it, the answer it
// gives. Who asks is known by a cookie (a teacher's session, a pupil's device); each reaches only
// what is theirs. Every request that changes something must come from the server's own page: it
// carries the page's own header (which a page of another site cannot send without asking first,
// and the server never agrees to), and an Origin, when the browser sends one, of this server.
// Passwords are guessed slowly: by address, or by the browser a teacher signed in on before (so
// that others' wrong guesses never keep her out of her own), and by account only past a far
// higher bound; a few hashes run at once. A take is kept for a few minutes for the result of the
// device that sent it, and a device holds only so many bytes of takes no result names yet.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/class_store.h"
#include "server/lesson_shelf.h"
#include "server/password_turns.h"
#include "server/sign_in_pacing.h"

namespace vellumo::server {

inline constexpr const char* kSessionCookie = "vellumo_session";
inline constexpr const char* kDeviceCookie = "vellumo_device";
// A browser a teacher signed in on: her tries there are counted apart from everyone else's.
inline constexpr const char* kBrowserCookie = "vellumo_browser";
inline constexpr const char* kPageHeader = "X-Vellumo";
inline constexpr std::size_t kLargestTake = 16 * 1024 * 1024;
inline constexpr std::size_t kLargestBody = 256 * 1024;
// A take waits this long for its result; a device's takes that wait hold at most so many bytes.
inline constexpr std::int64_t kUnclaimedSeconds = 10 * 60;
inline constexpr std::size_t kMostUnclaimedBytes = 2 * kLargestTake;
// Wrong passwords for one account, from anywhere but its teacher's own browsers, before they wait.
inline constexpr int kAccountFreeTries = 50;

struct ApiRequest {
  std::string method;  // "GET", "POST", "PUT", "DELETE"
  std::string path;    // "/api/…", decoded, without the query
  std::string body;
  std::string cookies;     // the Cookie header
  std::string origin;      // the Origin header, "" when none
  std::string host;        // the Host header
  std::string pageHeader;  // kPageHeader's value, "" when none
  std::string client;      // the client's address
};

struct ApiAnswer {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::string> cookies;  // Set-Cookie values
  std::int64_t retryAfter = 0;       // seconds, for 429
};

class ClassApi {
 public:
  ClassApi(ClassStore& store, const LessonShelf& shelf, std::function<std::int64_t()> now);
  ApiAnswer Answer(const ApiRequest& request);
  // Whether the one whose cookies these are may read the shelf's lessons: a teacher signed in, or
  // a pupil of a class. The school's lessons are not for anyone on its network.
  bool MayReadShelf(const std::string& cookies);

 private:
  ApiAnswer Route(const ApiRequest& request);
  ApiAnswer TeacherRequest(const ApiRequest& request, std::int64_t teacher);
  // A request about one of the teacher's classes: the path's parts after "classes/ID".
  ApiAnswer ClassRequest(const ApiRequest& request, std::int64_t classId,
                         const std::vector<std::string>& rest);
  ApiAnswer PupilRequest(const ApiRequest& request, const PupilRow& pupil);
  ApiAnswer SignUp(const ApiRequest& request);
  ApiAnswer ChangePassword(const ApiRequest& request, std::int64_t teacher);
  ApiAnswer SignIn(const ApiRequest& request);
  ApiAnswer Join(const ApiRequest& request);
  ApiAnswer LessonFiles(const std::string& lesson);
  ApiAnswer SendResult(const ApiRequest& request, const PupilRow& pupil);
  ApiAnswer SendTake(const ApiRequest& request, std::int64_t pupil, const std::string& hash);
  ApiAnswer TakeFor(const std::string& hash, std::int64_t teacher, std::int64_t pupil);
  // A new session for the teacher, and their browser known as theirs if it is not yet.
  ApiAnswer SessionAnswer(const ApiRequest& request, std::int64_t teacher, int status);
  void RemoveTakeFiles(const std::vector<std::string>& hashes);
  // Takes that waited too long for their result go, looked for once a minute.
  void ClearUnclaimedTakes();

  ClassStore& store_;
  const LessonShelf& shelf_;
  std::function<std::int64_t()> now_;
  // By address, browser, teacher and the like: a few tries, two at a time.
  SignInPacing tries_{{SignInPacing::kFreeTries, 2}};
  SignInPacing accounts_{{kAccountFreeTries, 4}};
  // Class codes by address: a computer room behind one address joins all at once, and a code
  // costs no hash to check; one of eight letters is not found by a hundred guesses.
  SignInPacing joins_{{100, 1000}};
  PasswordTurns turns_{2, 64};
  std::atomic<std::int64_t> nextSweep_{0};
};

}  // namespace vellumo::server
