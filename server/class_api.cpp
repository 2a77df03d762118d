/*
 * Answers the class link's requests through one router. It refuses changes sent from another
 * site's page and bodies that are too large, serves signing up, signing in and joining before any
 * cookie is needed, and then hands the rest to the teacher's or the pupil's requests by the cookie
 * the store knows. A handler reads the body into a typed request or a refusal, asks the store, and
 * builds its JSON as text. Passwords and codes are paced by counters this object holds, and a try
 * that is let through is settled as right, wrong or not checked before its answer is given.
 */
#include "server/class_api.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "lesson/sound_decoder.h"
#include "practice/ima_adpcm.h"
#include "server/class_report.h"
#include "server/event_log.h"
#include "server/json.h"
#include "server/requests.h"
#include "server/secrets.h"

namespace vellumo::server {
namespace {

// 2,592,000 seconds. Both the session's end in the store and its cookie's Max-Age come from this
// number, so the two run out together.
constexpr std::int64_t kSessionSeconds = 30 * 24 * 3600;
// A lesson's files: the path after it is the lesson's on the shelf.
constexpr const char* kLessonFiles = "/api/lesson-files/";
// Used for a pupil's device and for a teacher's browser. It outlasts a session by far, so a
// browser is still known as hers when she signs in again.
constexpr std::int64_t kDeviceSeconds = 400 * 24 * 3600;

// The content type stays ApiAnswer's own, JSON; a handler that sends something else sets it
// afterwards.
ApiAnswer Answered(int status, std::string body) {
  ApiAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  return answer;
}

ApiAnswer Error(int status, const std::string& why) {
  return Answered(status, "{\"error\":" + JsonText(why) + "}");
}

// Too many wrong tries: the next is heard after `wait` seconds.
ApiAnswer Slowed(std::int64_t wait, const std::string& why) {
  // Callers outside the password tries use this too: SendTake answers so when too many takes wait
  // for their results.
  ApiAnswer answer = Error(429, why);
  answer.retryAfter = wait;
  return answer;
}

// The value is written as it stands, so it must hold no semicolon. A Max-Age of 0 makes the
// browser drop the cookie at once, which is how signing out takes it back. HttpOnly keeps the
// value from the page's scripts.
std::string Cookie(const char* name, const std::string& value, std::int64_t seconds) {
  return std::string(name) + "=" + value + "; Path=/; Max-Age=" + std::to_string(seconds) +
         "; HttpOnly; Secure; SameSite=Strict";
}

// Whatever is not GET or HEAD counts as a change, so a method this server has no use for goes
// through the checks on changes too.
bool ChangesSomething(const std::string& method) {
  return method != "GET" && method != "HEAD";
}

// The class code is in here, so this goes into teachers' answers only; a pupil who joins gets the
// class's name instead.
std::string ClassJson(const ClassRow& row) {
  return "{\"id\":" + std::to_string(row.id) + ",\"name\":" + JsonText(row.name) +
         ",\"code\":" + JsonText(row.code) + ",\"joining\":" + (row.joining ? "true" : "false") +
         "}";
}

// Too many tries wait already for their password to be checked.
ApiAnswer Busy() {
  // Callers mark the try as not checked before they give this answer, since the password was never
  // looked at.
  ApiAnswer answer = Error(503, "the server is busy: try again in a moment");
  answer.retryAfter = 1;
  return answer;
}

std::string AssignmentJson(const AssignmentRow& row) {
  return "{\"id\":" + std::to_string(row.id) + ",\"lesson\":" + JsonText(row.lesson) +
         ",\"practice\":" + JsonText(row.practice) + ",\"due\":" + JsonText(row.due) + "}";
}

// `samples` (-1 to 1) as a 16-bit mono WAV file.
std::string PcmWave(const std::vector<float>& samples, int rate) {
  std::string wave;
  // Writes the low byte first, as a WAV file wants its numbers: put(0x0102, 2) adds 02, then 01.
  const auto put = [&wave](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wave += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // Two bytes a sample. For 1,000 samples this is 2,000, and the RIFF size below is 2,036: the
  // data and the 36 header bytes that follow that field.
  const auto size = static_cast<std::uint32_t>(samples.size() * 2);
  wave += "RIFF";
  put(36 + size, 4);
  wave += "WAVEfmt ";
  // The format block: 16 bytes long, plain PCM, one channel, then the rate, the bytes a second
  // (two for each sample), the bytes of one sample and its bits. These must agree with what the
  // loop below writes, or the sound plays wrongly.
  put(16, 4);
  put(1, 2);
  put(1, 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  wave += "data";
  put(size, 4);
  for (const float sample : samples) {
    // A sample past the range would not fit 16 bits: 1.2 would give 39,320, above the largest
    // value, 32,767.
    const float clamped = std::fmax(-1.0F, std::fmin(1.0F, sample));
    // Going through the signed type first keeps a negative sample's bits: -0.5 rounds to -16384,
    // which is 0xC000 and is written as 00 C0.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0F))), 2);
  }
  return wave;
}

// Null when the body was read well, which is what lets callers take the value with std::get
// straight after. The pointer looks into `read`, so it holds only while `read` does.
template <typename T>
const Refusal* Refused(const Read<T>& read) {
  return std::get_if<Refusal>(&read);
}

}  // namespace

// The store and the shelf are held by reference and must outlive this object. The clock is asked
// afresh at each use and counts in seconds, as the lifetimes added to it do.
ClassApi::ClassApi(ClassStore& store, const LessonShelf& shelf, std::function<std::int64_t()> now)
    : store_(store), shelf_(shelf), now_(std::move(now)) {}

// Route is handed over as a function rather than called first, so that the logging stands around
// the whole of the work.
ApiAnswer ClassApi::Answer(const ApiRequest& request) {
  return AnswerLogged(ServerLog(), request, [&] { return Route(request); });
}

// The order matters: the checks on changes and on size come before any handler, the three requests
// open to strangers before the cookies, and a teacher's session before a pupil's device.
ApiAnswer ClassApi::Route(const ApiRequest& request) {
  if (request.path.rfind("/api/", 0) != 0) return Error(404, "no such request");
  // No timer runs here: old takes are looked for as requests come in, even one that is refused
  // further down.
  ClearUnclaimedTakes();
  if (ChangesSomething(request.method)) {
    // An Origin must match the Host header exactly, port included, and with https. Signing in and
    // joining pass through here as well, since the check stands above them.
    if (request.pageHeader != "1" ||
        (!request.origin.empty() && request.origin != "https://" + request.host)) {
      return Error(403, "a request from another site is refused");
    }
  }
  // A take is sent by PUT and may be far larger than the 256 KB allowed here; SendTake holds it to
  // its own limit.
  if (request.method != "PUT" && request.body.size() > kLargestBody) {
    return Error(413, "the request is too large");
  }
  const std::vector<std::string> parts = ApiPathParts(request.path);
  // These are answered before any cookie is read, because the one who asks may have none yet. The
  // whole list of parts is compared, so a longer path does not match.
  if (request.method == "POST" && parts == std::vector<std::string>{"teachers"}) {
    return SignUp(request);
  }
  // Lets the sign-up page know, before anyone has an account, whether to ask for a code: only
  // while the store has no teacher is none needed.
  if (request.method == "GET" && parts == std::vector<std::string>{"sign-up"}) {
    return Answered(200, std::string("{\"invitationNeeded\":") +
                             (store_.HasTeachers() ? "true" : "false") + "}");
  }
  if (request.method == "POST" && parts == std::vector<std::string>{"sessions"}) {
    return SignIn(request);
  }
  if (request.method == "POST" && parts == std::vector<std::string>{"join"}) return Join(request);

  // A browser that holds both cookies acts as the teacher. A session the store no longer knows is
  // no error by itself: the device cookie is tried next.
  const std::string session = CookieValue(request.cookies, kSessionCookie);
  if (!session.empty()) {
    if (const std::optional<std::int64_t> teacher = store_.TeacherOfSession(session, now_())) {
      // Signing out ends the session in the store, so a copy of the cookie is of no use
      // afterwards, and then takes the cookie back. The browser cookie stays, so her next sign-in
      // here is still counted as hers.
      if (request.method == "DELETE" && parts == std::vector<std::string>{"sessions"}) {
        store_.EndSession(session);
        ApiAnswer answer = Answered(200, "{}");
        answer.cookies.push_back(Cookie(kSessionCookie, "", 0));
        return answer;
      }
      return TeacherRequest(request, *teacher);
    }
  }
  const std::string device = CookieValue(request.cookies, kDeviceCookie);
  if (!device.empty()) {
    if (const std::optional<PupilRow> pupil = store_.PupilOfDevice(device)) {
      return PupilRequest(request, *pupil);
    }
  }
  // An unknown path under /api/ ends here too for someone not signed in; they are told 404 only
  // once it is known who asks.
  return Error(401, "sign in, or join a class, first");
}

// Looks the cookies up as Route does, but answers yes or no for the shelf as a whole. An empty
// cookie is not looked up at all.
bool ClassApi::MayReadShelf(const std::string& cookies) {
  const std::string session = CookieValue(cookies, kSessionCookie);
  if (!session.empty() && store_.TeacherOfSession(session, now_())) return true;
  const std::string device = CookieValue(cookies, kDeviceCookie);
  return !device.empty() && store_.PupilOfDevice(device).has_value();
}

void ClassApi::ClearUnclaimedTakes() {
  const std::int64_t now = now_();
  std::int64_t due = nextSweep_.load();
  // Of requests that arrive together only one does the sweep. If the mark is 1000 and two see it
  // at 1005, the first moves it to 1065; the other's exchange then fails, because the mark is no
  // longer 1000, and it goes on with its request. The mark starts at 0, so the first request
  // sweeps.
  if (now < due || !nextSweep_.compare_exchange_strong(due, now + 60)) return;
  // The store is given the moment before which a waiting take is too old: at 5000 that is 4400,
  // ten minutes earlier.
  RemoveTakeFiles(store_.ClearUnclaimedTakes(now - kUnclaimedSeconds));
}

void ClassApi::RemoveTakeFiles(const std::vector<std::string>& hashes) {
  std::error_code error;
  // With an error code given, remove does not throw for a file it cannot delete. The error is
  // passed over, so one such file neither stops the others nor fails the request.
  for (const std::string& hash : hashes) std::filesystem::remove(store_.TakePath(hash), error);
}

// The last step of signing up, signing in and changing the password. Call it only once the teacher
// has been proved, since it starts a session for whatever id it gets.
ApiAnswer ClassApi::SessionAnswer(const ApiRequest& request, std::int64_t teacher, int status) {
  ApiAnswer answer =
      Answered(status, "{\"teacher\":{\"name\":" + JsonText(store_.TeacherName(teacher)) + "}}");
  answer.cookies.push_back(Cookie(
      kSessionCookie, store_.StartSession(teacher, now_() + kSessionSeconds), kSessionSeconds));
  const std::string browser = CookieValue(request.cookies, kBrowserCookie);
  // A browser cookie that leads to another teacher, as on a shared computer, is replaced by one
  // for this teacher. One that is already hers is left alone, and no new one is stored.
  if (browser.empty() || store_.TeacherOfBrowser(browser) != teacher) {
    answer.cookies.push_back(
        Cookie(kBrowserCookie, store_.AddTeacherBrowser(teacher), kDeviceSeconds));
  }
  return answer;
}

ApiAnswer ClassApi::SignUp(const ApiRequest& request) {
  // The word struct is needed: inside this class the bare name means the method, not the request
  // type. SignIn has the same need.
  const Read<struct SignUp> read = ReadSignUp(request.body);
  if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
  const struct SignUp& signUp = std::get<struct SignUp>(read);
  // Invitation codes are guessed no faster than passwords.
  PacedTry attempt({{&tries_, "invitation " + request.client, true}}, now_());
  if (attempt.Wait() > 0) {
    return Slowed(attempt.Wait(), "too many wrong invitation codes: wait a moment");
  }
  std::string hash;
  // Hashing is costly, so it waits for one of the few turns. When no turn is given the hash is
  // still empty, so the method must leave before the store is asked to add the account.
  if (!turns_.InTurn([&] { hash = HashPassword(signUp.password); })) {
    attempt.NotChecked();
    return Busy();
  }
  const std::variant<std::int64_t, ClassStore::TeacherRefused> added =
      store_.AddTeacher(signUp.email, signUp.name, hash, signUp.invitation);
  if (const auto* refused = std::get_if<ClassStore::TeacherRefused>(&added)) {
    // An email already taken is not a wrong guess at the code, so it is not held against the
    // address.
    if (*refused == ClassStore::TeacherRefused::kEmailTaken) {
      attempt.Right();
      return Error(409, "that email has an account already");
    }
    attempt.Wrong();
    return Error(403, "a teacher signs up with the invitation code a colleague gives");
  }
  attempt.Right();
  return SessionAnswer(request, std::get<std::int64_t>(added), 201);
}

ApiAnswer ClassApi::SignIn(const ApiRequest& request) {
  const Read<struct SignIn> read = ReadSignIn(request.body);
  if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
  const struct SignIn& signIn = std::get<struct SignIn>(read);
  const std::optional<ClassStore::Login> login = store_.LoginOf(signIn.email);
  // On a browser she signed in on before, a teacher's tries are hers alone to count; elsewhere
  // they count for the address and, far more loosely, for the account, which guesses from many
  // addresses share.
  const std::string browser = CookieValue(request.cookies, kBrowserCookie);
  // The browser must belong to the very account named. With teacher 7's cookie and teacher 9's
  // email this is false, and the try counts for the address and the account like a stranger's.
  const bool hers = login && !browser.empty() && store_.TeacherOfBrowser(browser) == login->teacher;
  // The key holds the token's hash, so the pacing's table never holds the cookie itself. The email
  // is counted even when no account has it.
  PacedTry attempt(
      hers ? std::vector<PacedTry::Key>{{&tries_, "browser " + TokenHash(browser), true}}
           : std::vector<PacedTry::Key>{{&tries_, "address " + request.client, true},
                                        {&accounts_, signIn.email, false}},
      now_());
  if (attempt.Wait() > 0) return Slowed(attempt.Wait(), "too many wrong passwords: wait a moment");
  // An address with no account costs a hash too, so the answer's time does not tell.
  static const std::string kNoOne = HashPassword(NewToken());
  bool right = false;
  if (!turns_.InTurn([&] {
        // The order of the two sides matters: the password is checked first and `login` looked at
        // after, so an unknown email costs the same hash. Turned round, it would be answered at
        // once.
        right = PasswordMatches(signIn.password, login ? login->passwordHash : kNoOne) && login;
      })) {
    attempt.NotChecked();
    return Busy();
  }
  if (!right) {
    attempt.Wrong();
    // The same words for an unknown email and for a wrong password, so the answer does not tell
    // which it was.
    return Error(401, "that email and password do not match");
  }
  attempt.Right();
  return SessionAnswer(request, login->teacher, 200);
}

ApiAnswer ClassApi::ChangePassword(const ApiRequest& request, std::int64_t teacher) {
  const Read<PasswordChange> read = ReadPasswordChange(request.body);
  if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
  const PasswordChange& change = std::get<PasswordChange>(read);
  // A session left open on a shared computer does not let another change the password.
  PacedTry attempt({{&tries_, "teacher " + std::to_string(teacher), true}}, now_());
  if (attempt.Wait() > 0) return Slowed(attempt.Wait(), "too many wrong passwords: wait a moment");
  bool right = false;
  std::string next;
  // Checking the old password and hashing the new one share a turn, so a change waits only once.
  // `next` stays empty when the old password is wrong, and the return below keeps it from being
  // stored.
  if (!turns_.InTurn([&] {
        right = PasswordMatches(change.current, store_.PasswordHashOf(teacher));
        if (right) next = HashPassword(change.next);
      })) {
    attempt.NotChecked();
    return Busy();
  }
  if (!right) {
    attempt.Wrong();
    return Error(403, "that is not the password now");
  }
  attempt.Right();
  // Every other session ends with the old password; this one goes on.
  store_.ChangePassword(teacher, next);
  // Must come after the change: a session started before it would end with the others. The browser
  // gets a new session cookie in place of its old one.
  return SessionAnswer(request, teacher, 200);
}

ApiAnswer ClassApi::Join(const ApiRequest& request) {
  const Read<JoinRequest> read = ReadJoin(request.body);
  if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
  const JoinRequest& join = std::get<JoinRequest>(read);
  // Wrong codes are paced; a right one takes only its own try back, so that an address cannot
  // mix right codes in to guess on.
  PacedTry attempt({{&joins_, "join " + request.client, false}}, now_());
  if (attempt.Wait() > 0) return Slowed(attempt.Wait(), "too many wrong codes: wait a moment");
  const std::variant<ClassStore::Joined, ClassStore::JoinRefused> joined =
      store_.Join(join.code, join.name);
  if (const auto* refused = std::get_if<ClassStore::JoinRefused>(&joined)) {
    // The code was a real one, only the class is closed, so this does not count as a wrong guess.
    if (*refused == ClassStore::JoinRefused::kClosed) {
      attempt.Right();
      return Error(403, "this class takes no new pupils now: ask your teacher");
    }
    attempt.Wrong();
    return Error(404, "no class has that code");
  }
  attempt.Right();
  const ClassStore::Joined& pupil = std::get<ClassStore::Joined>(joined);
  ApiAnswer answer = Answered(201, "{\"pupil\":{\"id\":" + std::to_string(pupil.pupil.id) +
                                       ",\"name\":" + JsonText(pupil.pupil.name) +
                                       ",\"class\":" + JsonText(pupil.className) + "}}");
  // The device's token goes out in the cookie alone and not in the body, so the page's scripts
  // never see it.
  answer.cookies.push_back(Cookie(kDeviceCookie, pupil.token, kDeviceSeconds));
  return answer;
}

// Each branch that takes an id or a take's name from the path checks that it belongs to this
// teacher. What matches no branch, a known path with another method included, falls through to the
// 404 at the end.
ApiAnswer ClassApi::TeacherRequest(const ApiRequest& request, std::int64_t teacher) {
  const std::vector<std::string> parts = ApiPathParts(request.path);
  const std::string& method = request.method;
  if (method == "GET" && parts == std::vector<std::string>{"me"}) {
    return Answered(200, "{\"teacher\":{\"name\":" + JsonText(store_.TeacherName(teacher)) + "}}");
  }
  if (method == "POST" && parts == std::vector<std::string>{"password"}) {
    return ChangePassword(request, teacher);
  }
  if (parts == std::vector<std::string>{"invitation"}) {
    if (method == "GET" || method == "POST") {
      // Reading shows the code in use; POST puts a new one in its place.
      const std::string code = method == "GET" ? store_.Invitation() : store_.RenewInvitation();
      return Answered(200, "{\"invitation\":" + JsonText(code) + "}");
    }
  }
  if (method == "GET" && parts == std::vector<std::string>{"shelf"}) {
    std::string list = "[";
    for (const std::string& lesson : shelf_.Lessons()) {
      // The list starts as "[", one character long, so a longer one already holds an item and
      // needs a comma. The lists below are built the same way.
      list += (list.size() > 1 ? "," : "") + JsonText(lesson);
    }
    return Answered(200, "{\"lessons\":" + list + "]}");
  }
  if (parts.size() == 1 && parts[0] == "classes") {
    if (method == "GET") {
      std::string list = "[";
      for (const ClassRow& row : store_.ClassesOf(teacher)) {
        list += (list.size() > 1 ? "," : "") + ClassJson(row);
      }
      return Answered(200, list + "]");
    }
    if (method == "POST") {
      const Read<NewClass> read = ReadNewClass(request.body);
      if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
      return Answered(201, ClassJson(store_.AddClass(teacher, std::get<NewClass>(read).name)));
    }
  }
  if (parts.size() >= 2 && parts[0] == "classes") {
    const std::optional<std::int64_t> classId = IdInPath(parts[1]);
    // Another teacher's class is no class of this one's.
    if (!classId || !store_.TeacherHasClass(teacher, *classId)) return Error(404, "no such class");
    // The check above is the only one on ownership: ClassRequest does not ask again. For
    // "classes/7/code" the rest is "code" alone; for "classes/7" it is empty.
    return ClassRequest(request, *classId, {parts.begin() + 2, parts.end()});
  }
  if (method == "GET" && request.path.rfind(kLessonFiles, 0) == 0) {
    // Cut from the path itself and not from its parts, so a lesson's path with slashes in it stays
    // whole: "/api/lesson-files/a/b" asks for "a/b".
    return LessonFiles(request.path.substr(std::string_view(kLessonFiles).size()));
  }
  if (parts.size() == 2 && parts[0] == "pupils" && method == "DELETE") {
    const std::optional<std::int64_t> id = IdInPath(parts[1]);
    const std::optional<PupilRow> pupil = id ? store_.Pupil(*id) : std::nullopt;
    // Another teacher's pupil and one who does not exist get the same answer, so ids cannot be
    // tried to see which are in use.
    if (!pupil || !store_.TeacherHasClass(teacher, pupil->classId)) {
      return Error(404, "no such pupil");
    }
    // If another request removed the pupil since the lookup, there is no list and no file is
    // deleted; the pupil is gone either way.
    RemoveTakeFiles(
        store_.RemovePupils(pupil->classId, {pupil->id}).value_or(std::vector<std::string>()));
    return Answered(200, "{}");
  }
  if (parts.size() == 2 && parts[0] == "takes" && method == "GET" && IsTakeName(parts[1])) {
    // The 0 for the pupil makes TakeFor judge by the teacher.
    return TakeFor(parts[1], teacher, 0);
  }
  return Error(404, "no such request");
}

ApiAnswer ClassApi::ClassRequest(const ApiRequest& request, std::int64_t classId,
                                 const std::vector<std::string>& rest) {
  const std::string& method = request.method;
  // Reads the class again after the change, so the answer carries the new code or the new joining
  // state.
  const auto classAnswer = [&] { return Answered(200, ClassJson(*store_.Class(classId))); };
  if (rest.empty() && method == "DELETE") {
    // The store goes first, because only it can tell which takes are left without a result; their
    // files follow.
    RemoveTakeFiles(store_.RemoveClass(classId));
    return Answered(200, "{}");
  }
  if (rest.size() != 1) return Error(404, "no such request");
  const std::string& what = rest[0];
  if (what == "code" && method == "POST") {
    store_.RenewClassCode(classId);
    return classAnswer();
  }
  if (what == "joining" && method == "POST") {
    const Read<Joining> read = ReadJoining(request.body);
    if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
    store_.SetJoining(classId, std::get<Joining>(read).open);
    return classAnswer();
  }
  if (what == "remove-pupils" && method == "POST") {
    const Read<PupilList> read = ReadPupilList(request.body);
    if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
    // No list at all means one of the pupils is not in this class and nothing was changed. An
    // empty list means the pupils went and there is no file to delete.
    const std::optional<std::vector<std::string>> unnamed =
        store_.RemovePupils(classId, std::get<PupilList>(read).pupils);
    if (!unnamed) return Error(404, "a pupil named is not in this class: no one was removed");
    RemoveTakeFiles(*unnamed);
    return Answered(200, "{}");
  }
  if (what == "assignments" && method == "POST") {
    const Read<NewAssignment> read = ReadNewAssignment(request.body);
    if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
    const NewAssignment& wanted = std::get<NewAssignment>(read);
    if (!shelf_.HasLesson(wanted.lesson)) return Error(400, "the shelf has no such lesson");
    // The id is 0 because the store gives the real one; the answer is built from the same fields
    // with that id put in.
    const std::int64_t id =
        store_.AddAssignment({0, classId, wanted.lesson, wanted.practice, wanted.due});
    return Answered(201, AssignmentJson({id, classId, wanted.lesson, wanted.practice, wanted.due}));
  }
  if (method == "GET" && what == "results") {
    return Answered(200, ClassReport(store_.PupilsOf(classId), store_.AssignmentsOf(classId),
                                     store_.ResultsOfClass(classId)));
  }
  if (method == "GET" && what == "results.csv") {
    ApiAnswer answer = Answered(
        200, ClassReportCsv(store_.AssignmentsOf(classId), store_.ResultsOfClass(classId)));
    answer.contentType = "text/csv; charset=utf-8";
    return answer;
  }
  return Error(404, "no such request");
}

// The pupil's id and class come from the row their cookie led to, not from the path or the body,
// so a request cannot name someone else's.
ApiAnswer ClassApi::PupilRequest(const ApiRequest& request, const PupilRow& pupil) {
  const std::vector<std::string> parts = ApiPathParts(request.path);
  const std::string& method = request.method;
  if (method == "GET" && parts == std::vector<std::string>{"me"}) {
    return Answered(200, "{\"pupil\":{\"id\":" + std::to_string(pupil.id) +
                             ",\"name\":" + JsonText(pupil.name) + "}}");
  }
  if (method == "GET" && parts == std::vector<std::string>{"assignments"}) {
    std::string list = "[";
    for (const AssignmentRow& row : store_.AssignmentsOf(pupil.classId)) {
      list += (list.size() > 1 ? "," : "") + AssignmentJson(row);
    }
    return Answered(200, list + "]");
  }
  if (parts == std::vector<std::string>{"results"}) {
    if (method == "GET") {
      std::string list = "[";
      for (const ResultRow& row : store_.ResultsOfPupil(pupil.id)) {
        list += (list.size() > 1 ? "," : "") + std::string("{\"id\":") + JsonText(row.id) +
                ",\"assignment\":" + std::to_string(row.assignment) +
                ",\"score\":" + JsonNumber(row.score) + "}";
      }
      return Answered(200, list + "]");
    }
    if (method == "POST") return SendResult(request, pupil);
  }
  if (method == "GET" && request.path.rfind(kLessonFiles, 0) == 0) {
    // Only the lessons the pupil's class was given.
    const std::string lesson = request.path.substr(std::string_view(kLessonFiles).size());
    for (const AssignmentRow& row : store_.AssignmentsOf(pupil.classId)) {
      if (row.lesson == lesson) return LessonFiles(lesson);
    }
    // A lesson the class was not given gets the same words as one the shelf does not have.
    return Error(404, "no such lesson");
  }
  if (parts.size() == 2 && parts[0] == "takes" && IsTakeName(parts[1])) {
    if (method == "PUT") return SendTake(request, pupil.id, parts[1]);
    if (method == "GET") return TakeFor(parts[1], 0, pupil.id);
  }
  return Error(404, "no such request");
}

ApiAnswer ClassApi::LessonFiles(const std::string& lesson) {
  const std::vector<std::string> files = shelf_.FilesOf(lesson);
  // A lesson the shelf lists no files for is answered as if there were none.
  if (files.empty()) return Error(404, "no such lesson");
  std::string list = "[";
  for (const std::string& file : files) list += (list.size() > 1 ? "," : "") + JsonText(file);
  return Answered(200, "{\"files\":" + list + "]}");
}

ApiAnswer ClassApi::SendResult(const ApiRequest& request, const PupilRow& pupil) {
  const Read<ResultReport> read = ReadResult(request.body);
  if (const Refusal* refused = Refused(read)) return Error(400, refused->why);
  const ResultReport& report = std::get<ResultReport>(read);
  const std::optional<AssignmentRow> assignment = store_.Assignment(report.assignment);
  // An assignment of another class is answered as one that does not exist.
  if (!assignment || assignment->classId != pupil.classId) {
    return Error(404, "no such assignment");
  }
  std::error_code error;
  // A result need not name a take. One that does must come after it, so the device sends the sound
  // first and the result second.
  if (!report.take.empty() && !std::filesystem::exists(store_.TakePath(report.take), error)) {
    return Error(409, "send the take first");
  }
  // The store has the last word on the take, which may have been swept since the check above. A
  // result sent again under the same id, say because the first answer was lost, is told 200
  // instead of 201, and the device can count it as delivered.
  switch (store_.AddResult({report.id, pupil.id, "", report.assignment, report.score,
                            report.seconds, report.take, DetailsJson(report), 0})) {
    case ClassStore::Stored::kNew:
      return Answered(201, "{\"id\":" + JsonText(report.id) + "}");
    case ClassStore::Stored::kAlready:
      return Answered(200, "{\"id\":" + JsonText(report.id) + "}");
    case ClassStore::Stored::kIdTaken:
      return Error(409, "another result has that id: send it with a new one");
    case ClassStore::Stored::kTakeNotSent:
      break;
  }
  return Error(409, "send the take first");
}

ApiAnswer ClassApi::SendTake(const ApiRequest& request, std::int64_t pupil,
                             const std::string& hash) {
  // Route lets a PUT of any size by, so the limit is kept here. A body of exactly 16,777,216 bytes
  // still passes; an empty one does not.
  if (request.body.empty() || request.body.size() > kLargestTake) {
    return Error(413, "a take is at most 16 MB");
  }
  // Named by what it holds: bytes that are not what the name says are refused.
  if (ContentHash(request.body) != hash)
    return Error(400, "the take's bytes do not match its name");
  // The bound is twice the largest take, so two of full size may wait for their results at once.
  // The time given here is what the sweep later measures the take's age from.
  switch (store_.KeepTake(hash, request.body, pupil, now_(), kMostUnclaimedBytes)) {
    case ClassStore::TakeKept::kKept:
      return Answered(201, "{}");
    case ClassStore::TakeKept::kTooMuchUnclaimed:
      return Slowed(60, "the takes sent before wait for their results: send those first");
    case ClassStore::TakeKept::kNotWritten:
      break;
  }
  return Error(500, "the take could not be kept");
}

// Give one of the two ids and 0 for the other: a teacher other than 0 is judged by their classes,
// else the pupil by their own takes.
ApiAnswer ClassApi::TakeFor(const std::string& hash, std::int64_t teacher, std::int64_t pupil) {
  bool allowed = false;
  if (teacher != 0) {
    for (const std::int64_t classId : store_.ClassesOfTake(hash)) {
      // A take is named by its bytes, so the same one can stand in several classes; having any one
      // of them is enough.
      allowed = allowed || store_.TeacherHasClass(teacher, classId);
    }
  } else {
    const std::vector<std::int64_t> pupils = store_.PupilsOfTake(hash);
    allowed = std::find(pupils.begin(), pupils.end(), pupil) != pupils.end();
  }
  std::error_code error;
  if (!allowed || !std::filesystem::exists(store_.TakePath(hash), error)) {
    return Error(404, "no such take");
  }
  ApiAnswer answer;
  answer.contentType = "audio/wav";
  // A take is kept as the device sent it; one the device keeps small (IMA ADPCM, which browsers
  // do not play) is given to the teacher's browser as plain 16-bit samples.
  std::ifstream file(store_.TakePath(hash), std::ios::binary);
  // The extra brackets round the first argument are needed: without them C++ reads this line as
  // the declaration of a function.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Samples come back only for the small format; other bytes go out as they were kept. The
  // unpacked sound is about four times as large, 16 bits for each 4, and is labelled with the
  // decoder's rate, which must be the samples' own or it plays at the wrong speed.
  if (const std::optional<std::vector<float>> samples = ReadImaAdpcmWave(bytes)) {
    answer.body = PcmWave(*samples, kDecodedSoundRate);
  } else {
    answer.body = bytes;
  }
  return answer;
}

}  // namespace vellumo::server
