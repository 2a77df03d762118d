// What the class link keeps: teachers, their sessions, classes, pupils (a device each), the
// assignments and the pupils' results, in one SQLite file in the server's data folder; the takes
// beside it as files named by their content's hash. Every call is one transaction, whole or not
// at all; calls from the server's threads take turns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "server/sqlite_db.h"

namespace vellumo::server {

struct ClassRow {
  std::int64_t id = 0;
  std::string name;
  std::string code;  // what pupils type to join
};

struct PupilRow {
  std::int64_t id = 0;
  std::int64_t classId = 0;
  std::string name;
};

struct AssignmentRow {
  std::int64_t id = 0;
  std::int64_t classId = 0;
  std::string lesson;    // a lesson on the shelf, by its path there
  std::string practice;  // "listen", "shadowing" or "dictation"
  std::string due;       // a date, YYYY-MM-DD
};

struct ResultRow {
  std::string id;  // made on the pupil's device
  std::int64_t pupil = 0;
  std::string pupilName;
  std::int64_t assignment = 0;
  double score = 0;
  double seconds = 0;
  std::string take;     // the take's hash, or ""
  std::string details;  // the result's lines and words, as JSON
  std::int64_t receivedAt = 0;
};

class ClassStore {
 public:
  // Opens or makes the store in `dataFolder`.
  explicit ClassStore(const std::filesystem::path& dataFolder);

  // A teacher. The first comes without an invitation; after them, a teacher comes with the
  // invitation code a colleague gives (see Invitation).
  enum class TeacherRefused { kEmailTaken, kNotInvited };
  std::variant<std::int64_t, TeacherRefused> AddTeacher(const std::string& email,
                                                        const std::string& name,
                                                        const std::string& passwordHash,
                                                        const std::string& invitation);
  bool HasTeachers();
  // The code that lets another teacher sign up, made when first asked; renewing it makes the
  // code given before worthless.
  std::string Invitation();
  std::string RenewInvitation();
  struct Login {
    std::int64_t teacher = 0;
    std::string passwordHash;
  };
  std::optional<Login> LoginOf(const std::string& email);
  std::string TeacherName(std::int64_t teacher);
  std::string PasswordHashOf(std::int64_t teacher);
  // The teacher gets `passwordHash` and every session of theirs ends.
  void ChangePassword(std::int64_t teacher, const std::string& passwordHash);
  // A new session's token, valid until `expiresAt` (seconds since 1970).
  std::string StartSession(std::int64_t teacher, std::int64_t expiresAt);
  std::optional<std::int64_t> TeacherOfSession(const std::string& token, std::int64_t now);
  void EndSession(const std::string& token);

  ClassRow AddClass(std::int64_t teacher, const std::string& name);
  std::vector<ClassRow> ClassesOf(std::int64_t teacher);
  bool TeacherHasClass(std::int64_t teacher, std::int64_t classId);

  // The pupil `name` joins the class of `code` on a new device: its token; nullopt for no class.
  struct Joined {
    PupilRow pupil;
    std::string className;
    std::string token;
  };
  std::optional<Joined> Join(const std::string& code, const std::string& name);
  std::optional<PupilRow> PupilOfDevice(const std::string& token);
  std::vector<PupilRow> PupilsOf(std::int64_t classId);
  std::optional<PupilRow> Pupil(std::int64_t pupil);
  // The pupil, their devices and results go; the takes no other result names are returned, for
  // their files to go too.
  std::vector<std::string> RemovePupil(std::int64_t pupil);

  std::int64_t AddAssignment(const AssignmentRow& assignment);
  std::vector<AssignmentRow> AssignmentsOf(std::int64_t classId);
  std::optional<AssignmentRow> Assignment(std::int64_t assignment);

  enum class Stored { kNew, kAlready };
  // A result kept once by its id: the same result sent again is kept as it was.
  Stored AddResult(const ResultRow& result);
  std::vector<ResultRow> ResultsOfClass(std::int64_t classId);
  std::vector<ResultRow> ResultsOfPupil(std::int64_t pupil);
  // The classes whose results name the take `hash`.
  std::vector<std::int64_t> ClassesOfTake(const std::string& hash);
  std::vector<std::int64_t> PupilsOfTake(const std::string& hash);

  // A take's bytes kept under their hash: written beside and renamed, so that a file there is
  // always whole. False when it could not be written.
  bool KeepTake(const std::string& hash, const std::string& bytes);
  std::filesystem::path TakePath(const std::string& hash) const;

  // A consistent copy of the store at `path`, while the server runs.
  void CopyTo(const std::string& path);

 private:
  std::vector<ResultRow> Results(const char* where, std::int64_t key);
  // Under `turn_`.
  std::string InvitationHeld();
  // At start: takes half written, and takes no result has named for a day.
  void ClearUnnamedTakes();

  std::filesystem::path takes_;
  std::mutex turn_;
  Database db_;
};

}  // namespace vellumo::server
