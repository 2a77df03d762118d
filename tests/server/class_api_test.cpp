// The class link's API over a real store in a temporary folder: who reaches what, requests from
// other sites, wrong passwords slowed (sent at once, or to keep a teacher out), results kept once,
// uploads refused whole, takes claimed only by their sender, a class under its teacher's control,
// a pupil removed with all their data, and the shelf's files found only inside it.
#include "server/class_api.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/json.h"
#include "server/requests.h"
#include "server/secrets.h"

namespace vellumo::server {
namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own with a shelf, a store and a file beside the shelf, and calls
// ClassApi::Answer directly, so no network is involved. Status codes and bodies show what a caller
// sees, while store_ and the files on disk show what was kept. Time stands still unless a test
// adds to now_, so waits and expiries are tested without sleeping.
class ClassApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartSecrets();
    // Eight characters of a fresh token go into the name, so runs side by side are unlikely to
    // share a folder.
    folder_ = fs::temp_directory_path() / ("vellumo-class-test-" + NewToken().substr(0, 8));
    fs::create_directories(folder_ / "shelf" / "Book 1");
    std::ofstream(folder_ / "shelf" / "Book 1" / "Unit 1.mp3") << "mp3";
    std::ofstream(folder_ / "secret.txt") << "not for anyone";
    // The three are optionals because they need folder_, which is known only here, and because one
    // test builds the store a second time to act out a restart. The API comes last, as it is built
    // from the other two.
    store_.emplace(folder_ / "data");
    shelf_.emplace(folder_ / "shelf");
    // The clock is a callback that reads now_ when called, so a test that adds to now_ moves the
    // API's time forward without building it again.
    api_.emplace(*store_, *shelf_, [this] { return now_; });
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A request from the page, as `cookies` has it.
  ApiAnswer Ask(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& cookies = "") {
    // These requests share one client address, so their failed tries add up in the pacing by
    // address. A test that needs a fresh address calls AskFrom.
    return AskFrom("10.0.0.7", method, path, body, cookies);
  }
  ApiAnswer AskFrom(const std::string& client, const std::string& method, const std::string& path,
                    const std::string& body = "", const std::string& cookies = "") {
    // The origin, the host and the page's header are those of a request from the site's own page,
    // so the check for other sites lets it pass. The order follows ApiRequest's fields, with the
    // client's address last.
    return api_->Answer(
        {method, path, body, cookies, "https://school:8443", "school:8443", "1", client});
  }
  // The cookies an answer set, as the browser sends them back.
  static std::string CookieOf(const ApiAnswer& answer) {
    // An EXPECT and not an ASSERT, since GoogleTest's fatal assertions need a function returning
    // void. After a failure here an empty string goes back, and the requests made with it count as
    // signed out.
    EXPECT_FALSE(answer.cookies.empty());
    std::string cookies;
    for (const std::string& cookie : answer.cookies) {
      // Keeps what stands before the first semicolon, which drops the attributes: "a=1; Path=/"
      // and "b=2; Secure" become "a=1; b=2". A cookie without attributes is kept whole, as find
      // then gives npos.
      cookies += (cookies.empty() ? "" : "; ") + cookie.substr(0, cookie.find(';'));
    }
    return cookies;
  }
  // A class of the teacher's: its path and its code.
  std::pair<std::string, std::string> Class(const std::string& teacher) {
    const ApiAnswer made = Ask("POST", "/api/classes", R"({"name":"7A"})", teacher);
    return {"/api/classes/" + std::to_string(NumberIn(made.body, "id")), TextIn(made.body, "code")};
  }
  // Joins a new pupil and returns the device's cookies, which stand for that pupil in later
  // requests. Two calls with the same name make two pupils. The name goes into the JSON unescaped,
  // so it must hold no quote or backslash.
  std::string Pupil(const std::string& code, const std::string& name) {
    return CookieOf(
        Ask("POST", "/api/join", R"({"code":")" + code + R"(","name":")" + name + R"("})"));
  }
  // Asks the API who the cookies belong to, so call it while the pupil still exists: nothing is
  // checked before the dereferences. The cast to an integer gives an id without decimals, fit for
  // a path or a JSON list.
  std::string PupilId(const std::string& pupil) {
    return std::to_string(
        static_cast<std::int64_t>(*Json::Parse(Ask("GET", "/api/me", "", pupil).body)
                                       ->Member("pupil")
                                       ->Member("id")
                                       ->Number()));
  }
  // The lesson is the one SetUp puts on the shelf; an assignment naming a file outside it is
  // refused with 400.
  std::int64_t Assignment(const std::string& classPath, const std::string& teacher) {
    return NumberIn(
        Ask("POST", classPath + "/assignments",
            R"({"lesson":"Book 1/Unit 1.mp3","practice":"shadowing","due":"2027-03-01"})", teacher)
            .body,
        "id");
  }
  // An empty take leaves the member out altogether instead of sending an empty string.
  // ResultBody("result-0001", 4) gives
  // {"id":"result-0001","assignment":4,"score":70,"seconds":30}.
  static std::string ResultBody(const std::string& id, std::int64_t assignment,
                                const std::string& take = "") {
    return R"({"id":")" + id + R"(","assignment":)" + std::to_string(assignment) +
           R"(,"score":70,"seconds":30)" + (take.empty() ? "" : R"(,"take":")" + take + "\"") + "}";
  }
  // A teacher signed up, with the invitation a colleague gives (the first needs none).
  std::string Teacher(const std::string& email) {
    // The invitation is read straight from the store, so tests can add teachers without fetching
    // it as a colleague first. The sign-up goes through the API and leaves the teacher signed in
    // with the cookies returned.
    return CookieOf(Ask("POST", "/api/teachers", SignUpBody(email, store_->Invitation())));
  }
  // The password is the same for each teacher made here, and the sign-in tests spell it out again
  // in their own bodies. Change it in both places.
  static std::string SignUpBody(const std::string& email, const std::string& invitation) {
    return R"({"email":")" + email + R"(","name":"T","password":"password1","invitation":")" +
           invitation + R"("})";
  }
  // Needs a JSON object with this number at its top level. Nothing is checked before the
  // dereferences, so a test that may get an error answer asserts the status first.
  std::int64_t NumberIn(const std::string& body, const char* member) {
    return static_cast<std::int64_t>(*Json::Parse(body)->Member(member)->Number());
  }
  std::string TextIn(const std::string& body, const char* member) {
    return *Json::Parse(body)->Member(member)->String();
  }

  fs::path folder_;
  // In seconds: tests add retryAfter and kUnclaimedSeconds to it directly.
  std::int64_t now_ = 1'800'000'000;
  std::optional<ClassStore> store_;
  std::optional<LessonShelf> shelf_;
  // Declared after the store and the shelf it is built from, so it is destroyed before them.
  std::optional<ClassApi> api_;
};

// Someone signed in who asks for what is not theirs gets 404, the same as for a thing that does
// not exist, while a request without a valid session gets 401. The table needs two teachers with a
// class each and two pupils in one class, to test both borders.
TEST_F(ClassApiTest, EachReachesOnlyWhatIsTheirs) {
  const std::string teacher = Teacher("a@school.cn");
  const std::string other = Teacher("b@school.cn");
  const ApiAnswer made = Ask("POST", "/api/classes", R"({"name":"7A"})", teacher);
  ASSERT_EQ(made.status, 201);
  const std::int64_t classId = NumberIn(made.body, "id");
  const std::string code = TextIn(made.body, "code");
  const std::string otherClass =
      std::to_string(NumberIn(Ask("POST", "/api/classes", R"({"name":"8B"})", other).body, "id"));
  const std::string classPath = "/api/classes/" + std::to_string(classId);
  const ApiAnswer assigned =
      Ask("POST", classPath + "/assignments",
          R"({"lesson":"Book 1/Unit 1.mp3","practice":"dictation","due":"2027-03-01"})", teacher);
  ASSERT_EQ(assigned.status, 201) << assigned.body;
  const std::int64_t assignment = NumberIn(assigned.body, "id");
  const std::string pupil =
      CookieOf(Ask("POST", "/api/join", R"({"code":")" + code + R"(","name":"Ann"})"));
  const std::string pupil2 =
      CookieOf(Ask("POST", "/api/join", R"({"code":")" + code + R"(","name":"Bo"})"));
  const std::string result = R"({"id":"result-0001","assignment":)" + std::to_string(assignment) +
                             R"(,"score":80,"seconds":60})";
  ASSERT_EQ(Ask("POST", "/api/results", result, pupil).status, 201);

  const struct {
    const char* who;
    std::string cookie;
    std::string method;
    std::string path;
    int status;
  } kCases[] = {
      {"the teacher", teacher, "GET", classPath + "/results", 200},
      {"another teacher", other, "GET", classPath + "/results", 404},
      {"another teacher", other, "POST", classPath + "/assignments", 404},
      {"a pupil", pupil, "GET", classPath + "/results", 404},
      {"a pupil", pupil, "GET", "/api/classes", 404},
      {"a pupil", pupil, "GET", "/api/shelf", 404},
      {"a pupil", pupil, "GET", "/api/assignments", 200},
      {"a teacher", teacher, "GET", "/api/classes/" + otherClass + "/results.csv", 404},
      {"no one", "", "GET", "/api/assignments", 401},
      {"a forged session", "vellumo_session=" + std::string(64, '0'), "GET", "/api/classes", 401},
  };
  for (const auto& c : kCases) {
    // The same "{}" goes with each request. For the other teacher's POST it names no lesson, yet
    // the answer is 404 and not 400: whose class it is gets settled before the body is judged.
    EXPECT_EQ(Ask(c.method, c.path, "{}", c.cookie).status, c.status) << c.who << " " << c.path;
  }
  // A pupil's own results only.
  EXPECT_NE(Ask("GET", "/api/results", "", pupil).body.find("result-0001"), std::string::npos);
  // Bo is in Ann's class and still sees none of her results; sharing a class is not enough.
  EXPECT_EQ(Ask("GET", "/api/results", "", pupil2).body, "[]");
  const std::string report = Ask("GET", classPath + "/results", "", teacher).body;
  EXPECT_NE(report.find("\"name\":\"Ann\""), std::string::npos);
  EXPECT_EQ(Ask("GET", "/api/classes/" + otherClass + "/results", "", other).body.find("Ann"),
            std::string::npos);
}

// The order of the steps matters: the first sign-up must come while the store has no teacher, and
// the guessing comes last because it leaves the address waiting.
TEST_F(ClassApiTest, TeachersAfterTheFirstComeWithAColleaguesInvitation) {
  EXPECT_EQ(Ask("GET", "/api/sign-up").body, R"({"invitationNeeded":false})");
  const std::string first = CookieOf(Ask("POST", "/api/teachers", SignUpBody("a@school.cn", "")));
  EXPECT_EQ(Ask("GET", "/api/sign-up").body, R"({"invitationNeeded":true})");
  const std::string invitation =
      TextIn(Ask("GET", "/api/invitation", "", first).body, "invitation");
  EXPECT_EQ(invitation.size(), 12U);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", "")).status, 403);
  // This wrong code has twelve characters like a real one, so it is not refused for its length
  // alone.
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", "WRONGCODE123")).status, 403);
  // Typed in small letters with spaces about, it is still the code.
  std::string typed = " " + invitation + " ";
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold.
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", typed)).status, 201);

  // A code that went round too far is renewed, and the old one lets no one in.
  const std::string renewed = TextIn(Ask("POST", "/api/invitation", "", first).body, "invitation");
  EXPECT_NE(renewed, invitation);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("c@school.cn", invitation)).status, 403);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("c@school.cn", renewed)).status, 201);

  // A pupil never sees it, and guessing is slowed like passwords.
  const std::string code =
      TextIn(Ask("POST", "/api/classes", R"({"name":"7A"})", first).body, "code");
  const std::string pupil =
      CookieOf(Ask("POST", "/api/join", R"({"code":")" + code + R"(","name":"Ann"})"));
  EXPECT_EQ(Ask("GET", "/api/invitation", "", pupil).status, 404);
  // Each of these guesses must still get 403, so the refusals further up must no longer count. The
  // sign-up with the renewed code just before succeeded and cleared them.
  for (int guess = 0; guess < SignInPacing::kFreeTries; ++guess) {
    EXPECT_EQ(
        Ask("POST", "/api/teachers", SignUpBody("d@school.cn", "GUESS" + std::to_string(guess)))
            .status,
        403);
  }
  // The code is right this time and still gets 429: while the address waits, the answer does not
  // tell whether a guess was good.
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("d@school.cn", renewed)).status, 429);
}

TEST_F(ClassApiTest, APasswordIsChangedWithTheOneBeforeAndEndsTheOtherSessions) {
  const std::string here = Teacher("a@school.cn");
  // A second session of the same teacher, as on another computer. It must end when the password is
  // changed from the first.
  const std::string elsewhere =
      CookieOf(Ask("POST", "/api/sessions", R"({"email":"a@school.cn","password":"password1"})"));
  const std::string change = R"({"password":"password1","newPassword":"a new password"})";
  EXPECT_EQ(Ask("POST", "/api/password", change).status, 401) << "signed in first";
  EXPECT_EQ(
      Ask("POST", "/api/password", R"({"password":"guess","newPassword":"a new password"})", here)
          .status,
      403);
  // The answer sets new cookies, and the requests below use those instead of the ones in `here`.
  // Without them the teacher would have to sign in again after changing her password.
  const ApiAnswer changed = Ask("POST", "/api/password", change, here);
  ASSERT_EQ(changed.status, 200) << changed.body;
  EXPECT_EQ(Ask("GET", "/api/classes", "", CookieOf(changed)).status, 200);
  EXPECT_EQ(Ask("GET", "/api/classes", "", elsewhere).status, 401);
  EXPECT_EQ(
      Ask("POST", "/api/sessions", R"({"email":"a@school.cn","password":"password1"})").status,
      401);
  EXPECT_EQ(
      Ask("POST", "/api/sessions", R"({"email":"a@school.cn","password":"a new password"})").status,
      200);
  // Someone at a session left open guesses no faster than at the sign-in.
  for (int guess = 0; guess < SignInPacing::kFreeTries; ++guess) {
    EXPECT_EQ(Ask("POST", "/api/password", R"({"password":"guess","newPassword":"mine now!"})",
                  CookieOf(changed))
                  .status,
              403);
  }
  EXPECT_EQ(Ask("POST", "/api/password", R"({"password":"guess","newPassword":"mine now!"})",
                CookieOf(changed))
                .status,
            429);
}

TEST_F(ClassApiTest, ARequestFromAnotherSiteIsRefused) {
  const std::string teacher = Teacher("a@school.cn");
  // The cookies are the teacher's real ones, so the refusal cannot come from a missing session.
  // This first request has the page's header but a foreign origin; the second has neither origin
  // nor header. Each must fail by itself.
  ApiRequest forged{
      "POST", "/api/classes", R"({"name":"7A"})", teacher, "https://evil.example", "school:8443",
      "1",    "10.0.0.9"};
  EXPECT_EQ(api_->Answer(forged).status, 403);
  forged.origin = "";
  forged.pageHeader = "";  // a form posted from elsewhere carries no header of the page's
  EXPECT_EQ(api_->Answer(forged).status, 403);
  EXPECT_EQ(Ask("GET", "/api/classes", "", teacher).body, "[]") << "nothing was made";
}

TEST_F(ClassApiTest, CookiesAreHttpOnlySecureAndStrict) {
  const ApiAnswer signedUp =
      Ask("POST", "/api/teachers", R"({"email":"a@school.cn","name":"T","password":"password1"})");
  ASSERT_EQ(signedUp.cookies.size(), 2U) << "the session's and the browser's";
  for (const std::string& cookie : signedUp.cookies) {
    for (const char* flag : {"HttpOnly", "Secure", "SameSite=Strict", "Path=/"}) {
      EXPECT_NE(cookie.find(flag), std::string::npos) << flag << " in " << cookie;
    }
  }
  const std::string token = CookieValue(CookieOf(signedUp), kSessionCookie);
  EXPECT_EQ(token.size(), 64U);
  // The store finds the teacher by the token as the browser holds it, which shows that the search
  // of the file below looks for the right string.
  EXPECT_EQ(store_->TeacherOfSession(token, now_).has_value(), true);
  // Kept as its hash: the store's file does not hold the token.
  std::ifstream file(folder_ / "data" / "class.sqlite3", std::ios::binary);
  // The extra parentheses round the first iterator keep this from being read as the declaration of
  // a function.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find(token), std::string::npos);
  EXPECT_EQ(bytes.find("password1"), std::string::npos);
}

TEST_F(ClassApiTest, WrongPasswordsAreSlowedAndARightOneClearsThem) {
  Teacher("a@school.cn");
  const std::string wrong = R"({"email":"a@school.cn","password":"wrong-one"})";
  const std::string right = R"({"email":"a@school.cn","password":"password1"})";
  for (int i = 0; i < SignInPacing::kFreeTries; ++i) {
    EXPECT_EQ(Ask("POST", "/api/sessions", wrong).status, 401);
  }
  const ApiAnswer slowed = Ask("POST", "/api/sessions", right);
  EXPECT_EQ(slowed.status, 429) << "even the right password waits";
  EXPECT_GT(slowed.retryAfter, 0);
  // Moving the clock by exactly retryAfter must be enough, so a page can trust that number and try
  // again then.
  now_ += slowed.retryAfter;
  EXPECT_EQ(Ask("POST", "/api/sessions", right).status, 200);
  // One more wrong try shows that the success reset the count. Had the earlier kFreeTries failures
  // still counted, this one would put the address past the bound and the right password after it
  // would get 429.
  EXPECT_EQ(Ask("POST", "/api/sessions", wrong).status, 401);
  EXPECT_EQ(Ask("POST", "/api/sessions", right).status, 200) << "the count was cleared";
}

// Follows one take and its result from upload to removal. The statuses are what a sending page
// steers by: 409 asks for the take first, 201 means newly kept, and 200 means it was there
// already, so a result can be sent again when its answer was lost.
TEST_F(ClassApiTest, AResultSentAgainIsKeptOnceAndUploadsAreRefusedWhole) {
  const std::string teacher = Teacher("a@school.cn");
  const ApiAnswer made = Ask("POST", "/api/classes", R"({"name":"7A"})", teacher);
  const std::string classPath = "/api/classes/" + std::to_string(NumberIn(made.body, "id"));
  const std::int64_t assignment = NumberIn(
      Ask("POST", classPath + "/assignments",
          R"({"lesson":"Book 1/Unit 1.mp3","practice":"shadowing","due":"2027-03-01"})", teacher)
          .body,
      "id");
  const std::string pupil = CookieOf(
      Ask("POST", "/api/join", R"({"code":")" + TextIn(made.body, "code") + R"(","name":"Ann"})"));
  const std::string take = "RIFF take bytes";
  const std::string hash = ContentHash(take);
  const std::string result = R"({"id":"result-0002","assignment":)" + std::to_string(assignment) +
                             R"(,"score":70,"seconds":30,"take":")" + hash + R"("})";
  EXPECT_EQ(Ask("POST", "/api/results", result, pupil).status, 409) << "the take comes first";
  EXPECT_EQ(Ask("PUT", "/api/takes/" + hash, "other bytes", pupil).status, 400);
  EXPECT_FALSE(fs::exists(store_->TakePath(hash))) << "nothing kept of a take that is not it";
  // One byte over the limit. The bytes do not match the hash in the path either, yet the answer is
  // 413 and not 400, so the size is checked before the hash.
  EXPECT_EQ(Ask("PUT", "/api/takes/" + hash, std::string(kLargestTake + 1, 'x'), pupil).status,
            413);
  EXPECT_EQ(Ask("POST", "/api/results", "{\"id\":", pupil).status, 400);
  // Spaces alone are not valid JSON, so 413 here shows that the size is checked before the body is
  // parsed.
  EXPECT_EQ(Ask("POST", "/api/results", std::string(kLargestBody + 1, ' '), pupil).status, 413);
  EXPECT_EQ(Ask("PUT", "/api/takes/" + hash, take, pupil).status, 201);
  EXPECT_EQ(Ask("POST", "/api/results", result, pupil).status, 201);
  EXPECT_EQ(Ask("POST", "/api/results", result, pupil).status, 200) << "the same result again";
  // Counted in the store itself, because the 200 above only says that the API took the result for
  // a repeat.
  EXPECT_EQ(
      store_->ResultsOfPupil(store_->PupilOfDevice(CookieValue(pupil, kDeviceCookie))->id).size(),
      1U);
  // The teacher plays the take; another class's teacher cannot.
  EXPECT_EQ(Ask("GET", "/api/takes/" + hash, "", teacher).body, take);
  EXPECT_EQ(Ask("GET", "/api/takes/" + hash, "", Teacher("b@school.cn")).status, 404);

  // Removed, the pupil's results and takes go with them, and their device reaches nothing.
  const std::int64_t pupilId = static_cast<std::int64_t>(
      *Json::Parse(Ask("GET", "/api/me", "", pupil).body)->Member("pupil")->Member("id")->Number());
  EXPECT_EQ(Ask("DELETE", "/api/pupils/" + std::to_string(pupilId), "", teacher).status, 200);
  EXPECT_FALSE(fs::exists(store_->TakePath(hash)));
  EXPECT_EQ(Ask("GET", "/api/assignments", "", pupil).status, 401);
  EXPECT_EQ(Ask("GET", classPath + "/results", "", teacher).body.find("Ann"), std::string::npos);
}

TEST_F(ClassApiTest, TheShelfsFilesAreFoundOnlyInsideIt) {
  // The link's own path has no ".." and lies inside the shelf; only following it shows that it
  // leads out. A check of the path's text alone would let it through.
  fs::create_symlink(folder_ / "secret.txt", folder_ / "shelf" / "Book 1" / "link.txt");
  EXPECT_TRUE(FileInside(folder_ / "shelf", "Book 1/Unit 1.mp3").has_value());
  // Some of these would lead to a real lesson, such as the ones with "./" or a doubled slash. They
  // are refused too, so a lesson has one spelling, the one Lessons() lists. A folder is no lesson
  // either.
  for (const char* path : {"../secret.txt", "Book 1/../../secret.txt", "Book 1/link.txt",
                           "/etc/passwd", "Book 1//Unit 1.mp3", "Book 1/", "Book 1",
                           "Book 1\\..\\..\\secret.txt", "./Book 1/Unit 1.mp3"}) {
    EXPECT_FALSE(FileInside(folder_ / "shelf", path).has_value()) << path;
  }
  EXPECT_EQ(shelf_->Lessons(), std::vector<std::string>{"Book 1/Unit 1.mp3"});
  const std::string teacher = Teacher("a@school.cn");
  const std::string classPath =
      "/api/classes/" +
      std::to_string(NumberIn(Ask("POST", "/api/classes", R"({"name":"7A"})", teacher).body, "id"));
  EXPECT_EQ(Ask("POST", classPath + "/assignments",
                R"({"lesson":"../secret.txt","practice":"listen","due":"2027-03-01"})", teacher)
                .status,
            400);
}

TEST_F(ClassApiTest, TakesNothingNamesAreClearedAtStart) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const std::int64_t assignment = Assignment(classPath, teacher);
  const std::string pupil = Pupil(code, "Ann");
  // Uploads as Ann and returns where the take is stored. The file's name is the take's hash, which
  // is why the result below can use filename() as its take.
  const auto sendTake = [&](const std::string& bytes) {
    EXPECT_EQ(Ask("PUT", "/api/takes/" + ContentHash(bytes), bytes, pupil).status, 201);
    return store_->TakePath(ContentHash(bytes));
  };
  const fs::path named = sendTake("a take its result names");
  const fs::path waiting = sendTake("a take sent a moment ago");
  ASSERT_EQ(Ask("POST", "/api/results",
                ResultBody("result-0003", assignment, named.filename().string()), pupil)
                .status,
            201);
  // Left by a server that did not know who sent it, and one whose writing was cut short.
  const fs::path unknown = store_->TakePath(ContentHash("a take of no one's"));
  std::ofstream(unknown) << "a take of no one's";
  std::ofstream(named.string() + ".1234.part") << "half";
  // Acts out a restart. The API goes first because it was built on the old store; emplace then
  // destroys that store before opening a new one on the same folder, and the clearing happens
  // there. api_ stays empty, so no request may follow in this test.
  api_.reset();
  store_.emplace(folder_ / "data");
  EXPECT_TRUE(fs::exists(named));
  EXPECT_TRUE(fs::exists(waiting)) << "its result may be on its way";
  EXPECT_FALSE(fs::exists(unknown));
  EXPECT_FALSE(fs::exists(named.string() + ".1234.part"));
}

TEST_F(ClassApiTest, GuessesSentAtOnceFromOneAddressAreCountedAsTheyCome) {
  Teacher("a@school.cn");
  std::vector<int> statuses(60);
  std::vector<std::thread> guesses;
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    // i is captured by value because the loop goes on changing it. Each thread writes to its own
    // element of a vector that does not grow, so the statuses need no lock.
    guesses.emplace_back([&, i] {
      // One of them is the right password.
      const std::string password = i == 30 ? "password1" : "guess-" + std::to_string(i);
      statuses[i] =
          Ask("POST", "/api/sessions", R"({"email":"a@school.cn","password":")" + password + "\"}")
              .status;
    });
  }
  for (std::thread& guess : guesses) guess.join();
  const auto count = [&](int status) {
    return std::count(statuses.begin(), statuses.end(), status);
  };
  // A try must be counted before its password is checked. If it were counted afterwards, many of
  // the 60 could see a count of zero and be checked together. 401 and 200 are the answers of a
  // checked password.
  EXPECT_LE(count(401) + count(200), SignInPacing::kFreeTries) << "checked";
  // The rest must be turned away with 429 or 503; another status, such as an error from the store
  // under load, makes the sum fall short of 60.
  EXPECT_EQ(count(401) + count(200) + count(429) + count(503), 60);
}

// A computer room behind one address: a class's code is cheap to check, and its pupils join at
// the same moment.
TEST_F(ClassApiTest, PupilsJoiningAtOnceFromOneAddressAllJoin) {
  const std::string code = Class(Teacher("a@school.cn")).second;
  std::vector<int> statuses(60);
  std::vector<std::thread> joins;
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    joins.emplace_back([&, i] {
      statuses[i] = Ask("POST", "/api/join",
                        R"({"code":")" + code + R"(","name":"Pupil )" + std::to_string(i) + "\"}")
                        .status;
    });
  }
  for (std::thread& join : joins) join.join();
  // All 60 must get 201. The 429 and 503 allowed for sign-ins sent at once would each leave a
  // pupil outside the class.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 201), 60);
}

// Three counts are told apart here: by address, by account and by browser. The first two are
// filled by strangers, and the browser's cookie from an earlier sign-in must still let the teacher
// through.
TEST_F(ClassApiTest, OthersWrongGuessesNeverKeepATeacherOutOfHerOwnBrowser) {
  const std::string browser = CookieValue(Teacher("Li@School.cn"), kBrowserCookie);
  // Only the browser's cookie, without the session's, so the sign-in is recognised by the browser
  // and not by a session still open.
  const std::string hers = std::string(kBrowserCookie) + "=" + browser;
  const std::string right = R"({"email":"li@school.cn","password":"password1"})";
  const std::string wrong = R"({"email":"LI@school.cn","password":"a guess!"})";
  // Guessed at from her own address and from many others, her account past its bound.
  for (int i = 0; i < SignInPacing::kFreeTries + 2; ++i) Ask("POST", "/api/sessions", wrong);
  // One guess from each address, so none of them reaches its own bound and only the account's
  // count fills up. The address asked from below is a new one, so its 429 can come from the
  // account alone.
  for (int i = 0; i < kAccountFreeTries; ++i) {
    AskFrom("10.1.0." + std::to_string(i), "POST", "/api/sessions", wrong);
  }
  EXPECT_EQ(Ask("POST", "/api/sessions", right).status, 429) << "her address waits";
  EXPECT_EQ(AskFrom("10.2.0.1", "POST", "/api/sessions", right).status, 429)
      << "a browser she never signed in on waits for the account";
  EXPECT_EQ(Ask("POST", "/api/sessions", right, hers).status, 200) << "her own browser does not";
  EXPECT_EQ(Ask("POST", "/api/sessions", R"({"email":"LI@SCHOOL.CN","password":"password1"})", hers)
                .status,
            200)
      << "in any case";
  // Her browser's own wrong tries are slowed like anyone's; a browser of another teacher's
  // is no browser of hers.
  for (int i = 0; i < SignInPacing::kFreeTries; ++i) {
    // Sent from the address that already waits, yet answered 401: with her cookie the tries have a
    // count of their own, which the sign-ins just above left clear.
    EXPECT_EQ(Ask("POST", "/api/sessions", wrong, hers).status, 401);
  }
  EXPECT_EQ(Ask("POST", "/api/sessions", right, hers).status, 429);
  // This sign-up comes from the address whose sign-ins wait and must go through all the same,
  // since its cookies are needed for the next check.
  const std::string other =
      CookieOf(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", store_->Invitation())));
  EXPECT_EQ(AskFrom("10.3.0.1", "POST", "/api/sessions", right, other).status, 429);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("LI@school.CN", store_->Invitation())).status,
            409)
      << "one account in any case";
}

TEST_F(ClassApiTest, ATeacherRenewsHerClassCodeClosesJoiningAndRemovesPupilsAtOnce) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const auto join = [&](const std::string& with) {
    return Ask("POST", "/api/join", R"({"code":")" + with + R"(","name":"Alice"})").status;
  };
  const ApiAnswer renewed = Ask("POST", classPath + "/code", "", teacher);
  ASSERT_EQ(renewed.status, 200);
  const std::string code2 = TextIn(renewed.body, "code");
  EXPECT_NE(code2, code);
  EXPECT_EQ(join(code), 404) << "the old code lets no one in";
  EXPECT_EQ(join(code2), 201);

  const ApiAnswer closed = Ask("POST", classPath + "/joining", R"({"open":false})", teacher);
  EXPECT_EQ(closed.body.find("\"joining\":false") != std::string::npos, true) << closed.body;
  // 403 and not the 404 of an old code: the code is right, but the class is closed. A pupil can
  // thus be told to ask the teacher instead of typing it again.
  EXPECT_EQ(join(code2), 403);
  EXPECT_NE(Ask("GET", "/api/classes", "", teacher).body.find("\"joining\":false"),
            std::string::npos);
  Ask("POST", classPath + "/joining", R"({"open":true})", teacher);
  EXPECT_EQ(join(code2), 201);

  std::vector<std::string> pupils;
  // All five have the same name, so the removal below can tell them apart by id alone.
  for (int i = 0; i < 5; ++i) pupils.push_back(Pupil(code2, "Alice"));
  const std::string otherTeacher = Teacher("b@school.cn");
  const auto [otherPath, otherCode] = Class(otherTeacher);
  const std::string elsewhere = Pupil(otherCode, "Bo");
  // Left without its closing bracket so that a case can add another id before closing it: with ids
  // 3, 4 and 5 it is "[3,4,5", to which the first case adds ",9]}".
  const std::string list =
      "[" + PupilId(pupils[0]) + "," + PupilId(pupils[1]) + "," + PupilId(pupils[2]);
  const struct {
    const char* name;
    std::string cookie;
    std::string body;
    int status;
  } kRefused[] = {
      {"another class's pupil among them", teacher,
       R"({"pupils":)" + list + "," + PupilId(elsewhere) + "]}", 404},
      {"by another teacher", otherTeacher, R"({"pupils":)" + list + "]}", 404},
      {"by a pupil", pupils[4], R"({"pupils":)" + list + "]}", 404},
  };
  // These run before the real removal, while all the listed pupils exist. The 404s therefore come
  // from who asks or from the one foreign id, and one such id must refuse the whole list.
  for (const auto& c : kRefused) {
    EXPECT_EQ(Ask("POST", classPath + "/remove-pupils", c.body, c.cookie).status, c.status)
        << c.name;
  }
  EXPECT_EQ(Ask("GET", "/api/me", "", pupils[0]).status, 200) << "no one was removed";
  EXPECT_EQ(
      Ask("POST", classPath + "/remove-pupils", R"({"pupils":)" + list + "]}", teacher).status,
      200);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Ask("GET", "/api/me", "", pupils[i]).status, i < 3 ? 401 : 200) << i;
  }
  EXPECT_EQ(Ask("GET", "/api/me", "", elsewhere).status, 200);
}

TEST_F(ClassApiTest, AClassDeletedGoesWithItsPupilsResultsAndTakes) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const std::int64_t assignment = Assignment(classPath, teacher);
  const std::string pupil = Pupil(code, "Ann");
  const std::string take = "Ann's take";
  ASSERT_EQ(Ask("PUT", "/api/takes/" + ContentHash(take), take, pupil).status, 201);
  ASSERT_EQ(
      Ask("POST", "/api/results", ResultBody("result-0009", assignment, ContentHash(take)), pupil)
          .status,
      201);
  // No result names this take, so it cannot be found through the class's results. It must go
  // through the pupil who sent it.
  const std::string waiting = "a take waiting for its result";
  ASSERT_EQ(Ask("PUT", "/api/takes/" + ContentHash(waiting), waiting, pupil).status, 201);
  EXPECT_EQ(Ask("DELETE", classPath, "", Teacher("b@school.cn")).status, 404);
  EXPECT_EQ(Ask("DELETE", classPath, "", pupil).status, 404);
  EXPECT_EQ(Ask("DELETE", classPath, "", teacher).status, 200);
  EXPECT_EQ(Ask("GET", classPath + "/results", "", teacher).status, 404);
  EXPECT_EQ(Ask("GET", "/api/classes", "", teacher).body, "[]");
  EXPECT_EQ(Ask("GET", "/api/me", "", pupil).status, 401);
  EXPECT_EQ(Ask("POST", "/api/join", R"({"code":")" + code + R"(","name":"Ann"})").status, 404);
  EXPECT_FALSE(fs::exists(store_->TakePath(ContentHash(take))));
  EXPECT_FALSE(fs::exists(store_->TakePath(ContentHash(waiting))));
}

TEST_F(ClassApiTest, ATakeIsClaimedOnlyByTheDeviceThatSentItAndOnlyForAFewMinutes) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const std::int64_t assignment = Assignment(classPath, teacher);
  const std::string ann = Pupil(code, "Ann");
  const std::string bo = Pupil(code, "Bo");
  const std::string take = "Ann's take";
  const std::string hash = ContentHash(take);
  ASSERT_EQ(Ask("PUT", "/api/takes/" + hash, take, ann).status, 201);
  // Bo gets the 409 of a take that was never sent, and no result is kept. Knowing a hash is thus
  // not enough to attach the take to his own result and then play it.
  EXPECT_EQ(Ask("POST", "/api/results", ResultBody("result-bo-01", assignment, hash), bo).status,
            409)
      << "Bo names Ann's take";
  EXPECT_EQ(Ask("GET", "/api/takes/" + hash, "", bo).status, 404);
  ASSERT_EQ(Ask("POST", "/api/results", ResultBody("result-ann-1", assignment, hash), ann).status,
            201);
  EXPECT_EQ(Ask("POST", "/api/results", ResultBody("result-ann-2", assignment, hash), ann).status,
            201)
      << "her take again, in a later result of hers";
  EXPECT_EQ(Ask("POST", "/api/results", ResultBody("result-bo-01", assignment, hash), bo).status,
            409)
      << "nor once hers named it";
  EXPECT_EQ(Ask("GET", "/api/takes/" + hash, "", bo).status, 404);
  // Two of Ann's results name this take, and Bo's tries to claim it left nothing behind, so no one
  // else's result keeps the file.
  EXPECT_EQ(Ask("DELETE", "/api/pupils/" + PupilId(ann), "", teacher).status, 200);
  EXPECT_FALSE(fs::exists(store_->TakePath(hash))) << "it does not outlive her";

  // One no result names within minutes goes; the result that comes later asks for it again.
  const std::string late = "Bo's take, its result late";
  ASSERT_EQ(Ask("PUT", "/api/takes/" + ContentHash(late), late, bo).status, 201);
  now_ += kUnclaimedSeconds + 60;
  // The request itself has nothing to do with takes. It gives the API the occasion to clear what
  // has expired, since moving now_ alone runs no code.
  Ask("GET", "/api/me", "", bo);
  EXPECT_FALSE(fs::exists(store_->TakePath(ContentHash(late))));
  EXPECT_EQ(
      Ask("POST", "/api/results", ResultBody("result-bo-02", assignment, ContentHash(late)), bo)
          .status,
      409);
}

TEST_F(ClassApiTest, ADeviceHoldsOnlySoManyBytesOfTakesNoResultNames) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const std::int64_t assignment = Assignment(classPath, teacher);
  const std::string ann = Pupil(code, "Ann");
  // A take of the largest size allowed, filled with one letter. Another letter gives other bytes
  // and so another hash, which makes it a separate take.
  const auto largest = [](char fill) { return std::string(kLargestTake, fill); };
  const auto put = [&](const std::string& bytes, const std::string& pupil) {
    return Ask("PUT", "/api/takes/" + ContentHash(bytes), bytes, pupil).status;
  };
  std::size_t held = 0;
  char fill = 'a';
  // Fills Ann's allowance while another whole take still fits. With room for three and a half
  // takes it would send 'a', 'b' and 'c' and stop with fill at 'd', the letter the refused upload
  // below uses.
  for (; held + kLargestTake <= kMostUnclaimedBytes; held += kLargestTake, ++fill) {
    ASSERT_EQ(put(largest(fill), ann), 201);
  }
  EXPECT_EQ(put(largest(fill), ann), 429);
  EXPECT_FALSE(fs::exists(store_->TakePath(ContentHash(largest(fill)))));
  // Accepted although the allowance is full, because it adds nothing: a page that sends a take
  // again after a lost answer is not turned away.
  EXPECT_EQ(put(largest('a'), ann), 201) << "the same take again counts once";
  EXPECT_EQ(put(largest(fill), Pupil(code, "Bo")), 201) << "another device has its own";
  // Naming the first take in a result frees its share of the allowance, which leaves room for the
  // upload that was refused before.
  ASSERT_EQ(Ask("POST", "/api/results",
                ResultBody("result-ann-1", assignment, ContentHash(largest('a'))), ann)
                .status,
            201);
  EXPECT_EQ(put(largest(fill), ann), 201) << "a take named by its result is no longer waiting";
}

// An id sent again is a repeat only if it comes from the same pupil. Were Bo told 200, his page
// would take his result for kept when it was not; the 409 tells him, and Ann's own repeat still
// gets 200.
TEST_F(ClassApiTest, AResultIdAnotherPupilUsedIsAConflict) {
  const std::string teacher = Teacher("a@school.cn");
  const auto [classPath, code] = Class(teacher);
  const std::int64_t assignment = Assignment(classPath, teacher);
  const std::string ann = Pupil(code, "Ann");
  const std::string bo = Pupil(code, "Bo");
  ASSERT_EQ(Ask("POST", "/api/results", ResultBody("result-0001", assignment), ann).status, 201);
  EXPECT_EQ(Ask("POST", "/api/results", ResultBody("result-0001", assignment), bo).status, 409);
  EXPECT_EQ(Ask("GET", "/api/results", "", bo).body, "[]");
  EXPECT_EQ(Ask("POST", "/api/results", ResultBody("result-0001", assignment), ann).status, 200);
}

}  // namespace
}  // namespace vellumo::server
