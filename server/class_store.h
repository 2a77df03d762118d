// What the class link keeps: teachers, their sessions and the browsers they signed in on, classes,
// pupils (a device each), the assignments and the pupils' results, in one SQLite file in the
// server's data folder; the takes beside it as files named by their content's hash, each kept
// while a result names it or, for a few minutes, while the device that sent it may still name it.
// Every call is one transaction, whole or not at all; calls from the server's threads take turns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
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
  std::string code;     // what pupils type to join
  bool joining = true;  // whether the code lets new pupils join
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
  // The teacher of `email`, in any case.
  std::optional<Login> LoginOf(const std::string& email);
  std::string TeacherName(std::int64_t teacher);
  std::string PasswordHashOf(std::int64_t teacher);
  // The teacher gets `passwordHash` and every session of theirs ends.
  void ChangePassword(std::int64_t teacher, const std::string& passwordHash);
  // A new session's token, valid until `expiresAt` (seconds since 1970).
  std::string StartSession(std::int64_t teacher, std::int64_t expiresAt);
  std::optional<std::int64_t> TeacherOfSession(const std::string& token, std::int64_t now);
  void EndSession(const std::string& token);
  // A browser the teacher signed in on: its token, kept as its hash; the teacher of one.
  std::string AddTeacherBrowser(std::int64_t teacher);
  std::optional<std::int64_t> TeacherOfBrowser(const std::string& token);

  ClassRow AddClass(std::int64_t teacher, const std::string& name);
  std::vector<ClassRow> ClassesOf(std::int64_t teacher);
  bool TeacherHasClass(std::int64_t teacher, std::int64_t classId);
  std::optional<ClassRow> Class(std::int64_t classId);
  // A new code for the class; the one before lets no one join.
  void RenewClassCode(std::int64_t classId);
  void SetJoining(std::int64_t classId, bool joining);
  // The class goes with its pupils, their devices and results, and its assignments; the takes no
  // one else's result or unclaimed take names are returned, for their files to go too.
  std::vector<std::string> RemoveClass(std::int64_t classId);

  // The pupil `name` joins the class of `code` on a new device: its token.
  struct Joined {
    PupilRow pupil;
    std::string className;
    std::string token;
  };
  enum class JoinRefused { kNoClass, kClosed };
  std::variant<Joined, JoinRefused> Join(const std::string& code, const std::string& name);
  std::optional<PupilRow> PupilOfDevice(const std::string& token);
  std::vector<PupilRow> PupilsOf(std::int64_t classId);
  std::optional<PupilRow> Pupil(std::int64_t pupil);
  // The pupils (all of `classId`, or nothing is removed: nullopt), their devices, results and
  // unclaimed takes go; the takes no one else's result or unclaimed take names are returned, for
  // their files to go too.
  std::optional<std::vector<std::string>> RemovePupils(std::int64_t classId,
                                                       const std::vector<std::int64_t>& pupils);

  std::int64_t AddAssignment(const AssignmentRow& assignment);
  std::vector<AssignmentRow> AssignmentsOf(std::int64_t classId);
  std::optional<AssignmentRow> Assignment(std::int64_t assignment);

  enum class Stored {
    kNew,
    kAlready,      // the pupil sent it before; kept as it was
    kIdTaken,      // another pupil's result has that id
    kTakeNotSent,  // its take is not one this pupil sent (or it waited too long for its result)
  };
  // A result kept once by its id. Its take, if it names one, is one its pupil sent and no result
  // named yet, or one an earlier result of theirs named.
  Stored AddResult(const ResultRow& result);
  std::vector<ResultRow> ResultsOfClass(std::int64_t classId);
  std::vector<ResultRow> ResultsOfPupil(std::int64_t pupil);
  // The classes whose results name the take `hash`.
  std::vector<std::int64_t> ClassesOfTake(const std::string& hash);
  std::vector<std::int64_t> PupilsOfTake(const std::string& hash);

  // A take's bytes kept under their hash, as one `pupil` sent at `now` and no result names yet:
  // written beside and renamed, so that a file there is always whole. Refused when the pupil's
  // unclaimed takes would hold more than `mostUnclaimed` bytes.
  enum class TakeKept { kKept, kTooMuchUnclaimed, kNotWritten };
  TakeKept KeepTake(const std::string& hash, const std::string& bytes, std::int64_t pupil,
                    std::int64_t now, std::size_t mostUnclaimed);
  // The takes sent before `sentBefore` that no result named go: their hashes that nothing else
  // names are returned, for their files to go.
  std::vector<std::string> ClearUnclaimedTakes(std::int64_t sentBefore);
  std::filesystem::path TakePath(const std::string& hash) const;

  // A consistent copy of the store at `path`, while the server runs.
  void CopyTo(const std::string& path);

 private:
  std::vector<ResultRow> Results(const char* where, std::int64_t key);
  // Under `turn_`.
  std::string InvitationHeld();
  // Of `hashes`, those no result and no unclaimed take names any more.
  std::vector<std::string> Unnamed(const std::vector<std::string>& hashes);
  // The takes `pupilsWhere` (a condition on pupils.id) names in results and unclaimed takes.
  std::vector<std::string> TakesOfPupils(const char* pupilsWhere, std::int64_t key);
  // A class code no class has, for `use` to keep: it answers whether it could.
  void WithNewCode(const std::function<bool(const std::string&)>& use);
  // At start: takes half written, and takes nothing names (a restart forgot their sender).
  void ClearUnnamedTakes();

  std::filesystem::path takes_;
  std::mutex turn_;
  Database db_;
};

}  // namespace vellumo::server
