// The class link's API over a real store in a temporary folder: who reaches what, requests from
// other sites, wrong passwords slowed, results kept once, uploads refused whole, a pupil removed
// with all their data, and the shelf's files found only inside it.
#include "server/class_api.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "server/json.h"
#include "server/secrets.h"

namespace vellumo::server {
namespace {

namespace fs = std::filesystem;

class ClassApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartSecrets();
    folder_ = fs::temp_directory_path() / ("vellumo-class-test-" + NewToken().substr(0, 8));
    fs::create_directories(folder_ / "shelf" / "Book 1");
    std::ofstream(folder_ / "shelf" / "Book 1" / "Unit 1.mp3") << "mp3";
    std::ofstream(folder_ / "secret.txt") << "not for anyone";
    store_.emplace(folder_ / "data");
    shelf_.emplace(folder_ / "shelf");
    api_.emplace(*store_, *shelf_, [this] { return now_; });
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A request from the page, as `cookies` has it.
  ApiAnswer Ask(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& cookies = "") {
    return api_->Answer(
        {method, path, body, cookies, "https://school:8443", "school:8443", "1", "10.0.0.7"});
  }
  // The cookie an answer set, as the browser sends it back.
  static std::string CookieOf(const ApiAnswer& answer) {
    EXPECT_EQ(answer.cookies.size(), 1U);
    return answer.cookies.empty() ? "" : answer.cookies[0].substr(0, answer.cookies[0].find(';'));
  }
  // A teacher signed up, with the invitation a colleague gives (the first needs none).
  std::string Teacher(const std::string& email) {
    return CookieOf(Ask("POST", "/api/teachers", SignUpBody(email, store_->Invitation())));
  }
  static std::string SignUpBody(const std::string& email, const std::string& invitation) {
    return R"({"email":")" + email + R"(","name":"T","password":"password1","invitation":")" +
           invitation + R"("})";
  }
  std::int64_t NumberIn(const std::string& body, const char* member) {
    return static_cast<std::int64_t>(*Json::Parse(body)->Member(member)->Number());
  }
  std::string TextIn(const std::string& body, const char* member) {
    return *Json::Parse(body)->Member(member)->String();
  }

  fs::path folder_;
  std::int64_t now_ = 1'800'000'000;
  std::optional<ClassStore> store_;
  std::optional<LessonShelf> shelf_;
  std::optional<ClassApi> api_;
};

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
    EXPECT_EQ(Ask(c.method, c.path, "{}", c.cookie).status, c.status) << c.who << " " << c.path;
  }
  // A pupil's own results only.
  EXPECT_NE(Ask("GET", "/api/results", "", pupil).body.find("result-0001"), std::string::npos);
  EXPECT_EQ(Ask("GET", "/api/results", "", pupil2).body, "[]");
  const std::string report = Ask("GET", classPath + "/results", "", teacher).body;
  EXPECT_NE(report.find("\"name\":\"Ann\""), std::string::npos);
  EXPECT_EQ(Ask("GET", "/api/classes/" + otherClass + "/results", "", other).body.find("Ann"),
            std::string::npos);
}

TEST_F(ClassApiTest, TeachersAfterTheFirstComeWithAColleaguesInvitation) {
  EXPECT_EQ(Ask("GET", "/api/sign-up").body, R"({"invitationNeeded":false})");
  const std::string first = CookieOf(Ask("POST", "/api/teachers", SignUpBody("a@school.cn", "")));
  EXPECT_EQ(Ask("GET", "/api/sign-up").body, R"({"invitationNeeded":true})");
  const std::string invitation =
      TextIn(Ask("GET", "/api/invitation", "", first).body, "invitation");
  EXPECT_EQ(invitation.size(), 12U);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", "")).status, 403);
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("b@school.cn", "WRONGCODE123")).status, 403);
  // Typed in small letters with spaces about, it is still the code.
  std::string typed = " " + invitation + " ";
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
  for (int guess = 0; guess < SignInPacing::kFreeTries; ++guess) {
    EXPECT_EQ(
        Ask("POST", "/api/teachers", SignUpBody("d@school.cn", "GUESS" + std::to_string(guess)))
            .status,
        403);
  }
  EXPECT_EQ(Ask("POST", "/api/teachers", SignUpBody("d@school.cn", renewed)).status, 429);
}

TEST_F(ClassApiTest, APasswordIsChangedWithTheOneBeforeAndEndsTheOtherSessions) {
  const std::string here = Teacher("a@school.cn");
  const std::string elsewhere =
      CookieOf(Ask("POST", "/api/sessions", R"({"email":"a@school.cn","password":"password1"})"));
  const std::string change = R"({"password":"password1","newPassword":"a new password"})";
  EXPECT_EQ(Ask("POST", "/api/password", change).status, 401) << "signed in first";
  EXPECT_EQ(
      Ask("POST", "/api/password", R"({"password":"guess","newPassword":"a new password"})", here)
          .status,
      403);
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
  ASSERT_EQ(signedUp.cookies.size(), 1U);
  for (const char* flag : {"HttpOnly", "Secure", "SameSite=Strict", "Path=/"}) {
    EXPECT_NE(signedUp.cookies[0].find(flag), std::string::npos) << flag;
  }
  const std::string token = CookieOf(signedUp).substr(std::string(kSessionCookie).size() + 1);
  EXPECT_EQ(token.size(), 64U);
  EXPECT_EQ(store_->TeacherOfSession(token, now_).has_value(), true);
  // Kept as its hash: the store's file does not hold the token.
  std::ifstream file(folder_ / "data" / "class.sqlite3", std::ios::binary);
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
  now_ += slowed.retryAfter;
  EXPECT_EQ(Ask("POST", "/api/sessions", right).status, 200);
  EXPECT_EQ(Ask("POST", "/api/sessions", wrong).status, 401);
  EXPECT_EQ(Ask("POST", "/api/sessions", right).status, 200) << "the count was cleared";
}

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
  EXPECT_EQ(Ask("PUT", "/api/takes/" + hash, std::string(kLargestTake + 1, 'x'), pupil).status,
            413);
  EXPECT_EQ(Ask("POST", "/api/results", "{\"id\":", pupil).status, 400);
  EXPECT_EQ(Ask("POST", "/api/results", std::string(kLargestBody + 1, ' '), pupil).status, 413);
  EXPECT_EQ(Ask("PUT", "/api/takes/" + hash, take, pupil).status, 201);
  EXPECT_EQ(Ask("POST", "/api/results", result, pupil).status, 201);
  EXPECT_EQ(Ask("POST", "/api/results", result, pupil).status, 200) << "the same result again";
  EXPECT_EQ(store_->ResultsOfPupil(store_->PupilOfDevice(pupil.substr(15))->id).size(), 1U);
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
  fs::create_symlink(folder_ / "secret.txt", folder_ / "shelf" / "Book 1" / "link.txt");
  EXPECT_TRUE(FileInside(folder_ / "shelf", "Book 1/Unit 1.mp3").has_value());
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

TEST_F(ClassApiTest, TakesNoResultNamesForADayAreClearedAtStart) {
  const std::string teacher = Teacher("a@school.cn");
  const ApiAnswer made = Ask("POST", "/api/classes", R"({"name":"7A"})", teacher);
  const std::int64_t assignment = NumberIn(
      Ask("POST", "/api/classes/" + std::to_string(NumberIn(made.body, "id")) + "/assignments",
          R"({"lesson":"Book 1/Unit 1.mp3","practice":"shadowing","due":"2027-03-01"})", teacher)
          .body,
      "id");
  const std::string pupil = CookieOf(
      Ask("POST", "/api/join", R"({"code":")" + TextIn(made.body, "code") + R"(","name":"Ann"})"));
  const auto sendTake = [&](const std::string& bytes) {
    EXPECT_EQ(Ask("PUT", "/api/takes/" + ContentHash(bytes), bytes, pupil).status, 201);
    return store_->TakePath(ContentHash(bytes));
  };
  const fs::path named = sendTake("a take its result names");
  const fs::path unnamed = sendTake("a take no result names");
  const fs::path recent = sendTake("a take sent a moment ago");
  ASSERT_EQ(Ask("POST", "/api/results",
                R"({"id":"result-0003","assignment":)" + std::to_string(assignment) +
                    R"(,"score":70,"seconds":30,"take":")" + named.filename().string() + R"("})",
                pupil)
                .status,
            201);
  const auto dayAgo = fs::file_time_type::clock::now() - std::chrono::hours(25);
  fs::last_write_time(named, dayAgo);
  fs::last_write_time(unnamed, dayAgo);
  std::ofstream(named.string() + ".1234.part") << "half";
  api_.reset();
  store_.emplace(folder_ / "data");
  EXPECT_TRUE(fs::exists(named));
  EXPECT_FALSE(fs::exists(unnamed));
  EXPECT_TRUE(fs::exists(recent)) << "its result may be on its way";
  EXPECT_FALSE(fs::exists(named.string() + ".1234.part"));
}

}  // namespace
}  // namespace vellumo::server
