#include "server/class_store.h"

#include <chrono>
#include <fstream>

#include "server/secrets.h"
#include "server/store_upkeep.h"

namespace vellumo::server {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS teachers (
  id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
  password_hash TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash TEXT PRIMARY KEY,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS classes (
  id INTEGER PRIMARY KEY,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id) ON DELETE CASCADE,
  name TEXT NOT NULL, code TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS pupils (
  id INTEGER PRIMARY KEY,
  class_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS devices (
  token_hash TEXT PRIMARY KEY,
  pupil_id INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS assignments (
  id INTEGER PRIMARY KEY,
  class_id INTEGER NOT NULL REFERENCES classes(id) ON DELETE CASCADE,
  lesson TEXT NOT NULL, practice TEXT NOT NULL, due TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS results (
  id TEXT PRIMARY KEY,
  pupil_id INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE,
  assignment_id INTEGER NOT NULL REFERENCES assignments(id) ON DELETE CASCADE,
  score REAL NOT NULL, seconds REAL NOT NULL, take TEXT NOT NULL, details TEXT NOT NULL,
  received_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS results_by_take ON results(take);
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS results_by_pupil ON results(pupil_id);
)";

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string StoreFile(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  return (folder / kStoreFileName).string();
}

}  // namespace

ClassStore::ClassStore(const std::filesystem::path& dataFolder)
    : takes_(dataFolder / "takes"), db_(StoreFile(dataFolder)) {
  std::filesystem::create_directories(takes_);
  db_.Run(kSchema);
  ClearUnnamedTakes();
}

void ClassStore::ClearUnnamedTakes() {
  const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
  std::error_code error;
  std::vector<std::filesystem::path> gone;
  for (const auto& entry : std::filesystem::directory_iterator(takes_, error)) {
    // A take whose writing was cut short (the server stopped mid-upload) is no take: its sender
    // sends it again.
    if (entry.path().extension() == ".part") {
      gone.push_back(entry.path());
      continue;
    }
    // One sent a day ago or more that no result names never will be: its result went elsewhere.
    if (entry.last_write_time(error) > dayAgo || error) continue;
    Statement named = db_.Prepare("SELECT 1 FROM results WHERE take = ?");
    if (!named.Bind(1, entry.path().filename().string()).Step()) gone.push_back(entry.path());
  }
  for (const std::filesystem::path& path : gone) std::filesystem::remove(path, error);
}

std::variant<std::int64_t, ClassStore::TeacherRefused> ClassStore::AddTeacher(
    const std::string& email, const std::string& name, const std::string& passwordHash,
    const std::string& invitation) {
  const std::lock_guard<std::mutex> turn(turn_);
  if (db_.Prepare("SELECT 1 FROM teachers LIMIT 1").Step() &&
      !SameSecret(invitation, InvitationHeld())) {
    return TeacherRefused::kNotInvited;
  }
  Statement insert =
      db_.Prepare("INSERT OR IGNORE INTO teachers (email, name, password_hash) VALUES (?, ?, ?)");
  insert.Bind(1, email).Bind(2, name).Bind(3, passwordHash).Run();
  if (db_.Changes() == 0) return TeacherRefused::kEmailTaken;
  return db_.LastId();
}

bool ClassStore::HasTeachers() {
  const std::lock_guard<std::mutex> turn(turn_);
  return db_.Prepare("SELECT 1 FROM teachers LIMIT 1").Step();
}

std::string ClassStore::InvitationHeld() {
  db_.Prepare("INSERT OR IGNORE INTO settings (name, value) VALUES ('invitation', ?)")
      .Bind(1, NewInvitationCode())
      .Run();
  Statement query = db_.Prepare("SELECT value FROM settings WHERE name = 'invitation'");
  return query.Step() ? query.Text(0) : std::string();
}

std::string ClassStore::Invitation() {
  const std::lock_guard<std::mutex> turn(turn_);
  return InvitationHeld();
}

std::string ClassStore::RenewInvitation() {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare("DELETE FROM settings WHERE name = 'invitation'").Run();
  return InvitationHeld();
}

std::optional<ClassStore::Login> ClassStore::LoginOf(const std::string& email) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT id, password_hash FROM teachers WHERE email = ?");
  query.Bind(1, email);
  if (!query.Step()) return std::nullopt;
  return Login{query.Int(0), query.Text(1)};
}

std::string ClassStore::TeacherName(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT name FROM teachers WHERE id = ?");
  query.Bind(1, teacher);
  return query.Step() ? query.Text(0) : std::string();
}

std::string ClassStore::PasswordHashOf(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT password_hash FROM teachers WHERE id = ?");
  query.Bind(1, teacher);
  return query.Step() ? query.Text(0) : std::string();
}

void ClassStore::ChangePassword(std::int64_t teacher, const std::string& passwordHash) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare("UPDATE teachers SET password_hash = ? WHERE id = ?")
      .Bind(1, passwordHash)
      .Bind(2, teacher)
      .Run();
  db_.Prepare("DELETE FROM sessions WHERE teacher_id = ?").Bind(1, teacher).Run();
}

std::string ClassStore::StartSession(std::int64_t teacher, std::int64_t expiresAt) {
  const std::lock_guard<std::mutex> turn(turn_);
  const std::string token = NewToken();
  db_.Prepare("DELETE FROM sessions WHERE expires_at < ?").Bind(1, Now()).Run();
  db_.Prepare("INSERT INTO sessions (token_hash, teacher_id, expires_at) VALUES (?, ?, ?)")
      .Bind(1, TokenHash(token))
      .Bind(2, teacher)
      .Bind(3, expiresAt)
      .Run();
  return token;
}

std::optional<std::int64_t> ClassStore::TeacherOfSession(const std::string& token,
                                                         std::int64_t now) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query =
      db_.Prepare("SELECT teacher_id FROM sessions WHERE token_hash = ? AND expires_at >= ?");
  query.Bind(1, TokenHash(token)).Bind(2, now);
  if (!query.Step()) return std::nullopt;
  return query.Int(0);
}

void ClassStore::EndSession(const std::string& token) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare("DELETE FROM sessions WHERE token_hash = ?").Bind(1, TokenHash(token)).Run();
}

ClassRow ClassStore::AddClass(std::int64_t teacher, const std::string& name) {
  const std::lock_guard<std::mutex> turn(turn_);
  // A code already given is drawn again.
  for (;;) {
    const std::string code = NewClassCode();
    Statement insert =
        db_.Prepare("INSERT OR IGNORE INTO classes (teacher_id, name, code) VALUES (?, ?, ?)");
    insert.Bind(1, teacher).Bind(2, name).Bind(3, code).Run();
    if (db_.Changes() == 1) return {db_.LastId(), name, code};
  }
}

std::vector<ClassRow> ClassStore::ClassesOf(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query =
      db_.Prepare("SELECT id, name, code FROM classes WHERE teacher_id = ? ORDER BY id");
  query.Bind(1, teacher);
  std::vector<ClassRow> classes;
  while (query.Step()) classes.push_back({query.Int(0), query.Text(1), query.Text(2)});
  return classes;
}

bool ClassStore::TeacherHasClass(std::int64_t teacher, std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT 1 FROM classes WHERE id = ? AND teacher_id = ?");
  query.Bind(1, classId).Bind(2, teacher);
  return query.Step();
}

std::optional<ClassStore::Joined> ClassStore::Join(const std::string& code,
                                                   const std::string& name) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  Statement query = db_.Prepare("SELECT id, name FROM classes WHERE code = ?");
  query.Bind(1, code);
  if (!query.Step()) return std::nullopt;
  const std::int64_t classId = query.Int(0);
  const std::string className = query.Text(1);
  db_.Prepare("INSERT INTO pupils (class_id, name) VALUES (?, ?)")
      .Bind(1, classId)
      .Bind(2, name)
      .Run();
  const std::int64_t pupil = db_.LastId();
  const std::string token = NewToken();
  db_.Prepare("INSERT INTO devices (token_hash, pupil_id) VALUES (?, ?)")
      .Bind(1, TokenHash(token))
      .Bind(2, pupil)
      .Run();
  transaction.Commit();
  return Joined{{pupil, classId, name}, className, token};
}

std::optional<PupilRow> ClassStore::PupilOfDevice(const std::string& token) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(
      "SELECT pupils.id, pupils.class_id, pupils.name FROM devices JOIN pupils ON "
      "pupils.id = devices.pupil_id WHERE devices.token_hash = ?");
  query.Bind(1, TokenHash(token));
  if (!query.Step()) return std::nullopt;
  return PupilRow{query.Int(0), query.Int(1), query.Text(2)};
}

std::vector<PupilRow> ClassStore::PupilsOf(std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query =
      db_.Prepare("SELECT id, class_id, name FROM pupils WHERE class_id = ? ORDER BY name, id");
  query.Bind(1, classId);
  std::vector<PupilRow> pupils;
  while (query.Step()) pupils.push_back({query.Int(0), query.Int(1), query.Text(2)});
  return pupils;
}

std::optional<PupilRow> ClassStore::Pupil(std::int64_t pupil) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT id, class_id, name FROM pupils WHERE id = ?");
  query.Bind(1, pupil);
  if (!query.Step()) return std::nullopt;
  return PupilRow{query.Int(0), query.Int(1), query.Text(2)};
}

std::vector<std::string> ClassStore::RemovePupil(std::int64_t pupil) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  Statement takes =
      db_.Prepare("SELECT DISTINCT take FROM results WHERE pupil_id = ? AND take != ''");
  takes.Bind(1, pupil);
  std::vector<std::string> named;
  while (takes.Step()) named.push_back(takes.Text(0));
  db_.Prepare("DELETE FROM pupils WHERE id = ?").Bind(1, pupil).Run();
  std::vector<std::string> orphans;
  for (const std::string& take : named) {
    Statement still = db_.Prepare("SELECT 1 FROM results WHERE take = ?");
    if (!still.Bind(1, take).Step()) orphans.push_back(take);
  }
  transaction.Commit();
  db_.EmptyLog();  // its results zeroed in the log too, not only in the store
  return orphans;
}

std::int64_t ClassStore::AddAssignment(const AssignmentRow& assignment) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare("INSERT INTO assignments (class_id, lesson, practice, due) VALUES (?, ?, ?, ?)")
      .Bind(1, assignment.classId)
      .Bind(2, assignment.lesson)
      .Bind(3, assignment.practice)
      .Bind(4, assignment.due)
      .Run();
  return db_.LastId();
}

std::vector<AssignmentRow> ClassStore::AssignmentsOf(std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(
      "SELECT id, class_id, lesson, practice, due FROM assignments WHERE class_id = ? "
      "ORDER BY due, id");
  query.Bind(1, classId);
  std::vector<AssignmentRow> assignments;
  while (query.Step()) {
    assignments.push_back(
        {query.Int(0), query.Int(1), query.Text(2), query.Text(3), query.Text(4)});
  }
  return assignments;
}

std::optional<AssignmentRow> ClassStore::Assignment(std::int64_t assignment) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query =
      db_.Prepare("SELECT id, class_id, lesson, practice, due FROM assignments WHERE id = ?");
  query.Bind(1, assignment);
  if (!query.Step()) return std::nullopt;
  return AssignmentRow{query.Int(0), query.Int(1), query.Text(2), query.Text(3), query.Text(4)};
}

ClassStore::Stored ClassStore::AddResult(const ResultRow& result) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare(
         "INSERT OR IGNORE INTO results (id, pupil_id, assignment_id, score, seconds, take, "
         "details, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, result.id)
      .Bind(2, result.pupil)
      .Bind(3, result.assignment)
      .Bind(4, result.score)
      .Bind(5, result.seconds)
      .Bind(6, result.take)
      .Bind(7, result.details)
      .Bind(8, Now())
      .Run();
  return db_.Changes() == 1 ? Stored::kNew : Stored::kAlready;
}

std::vector<ResultRow> ClassStore::Results(const char* where, std::int64_t key) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(
      std::string("SELECT results.id, pupils.id, pupils.name, results.assignment_id, "
                  "results.score, results.seconds, results.take, results.details, "
                  "results.received_at FROM results JOIN pupils ON pupils.id = results.pupil_id "
                  "WHERE ") +
      where + " ORDER BY results.received_at, results.id");
  query.Bind(1, key);
  std::vector<ResultRow> results;
  while (query.Step()) {
    results.push_back({query.Text(0), query.Int(1), query.Text(2), query.Int(3), query.Real(4),
                       query.Real(5), query.Text(6), query.Text(7), query.Int(8)});
  }
  return results;
}

std::vector<ResultRow> ClassStore::ResultsOfClass(std::int64_t classId) {
  return Results("pupils.class_id = ?", classId);
}

std::vector<ResultRow> ClassStore::ResultsOfPupil(std::int64_t pupil) {
  return Results("pupils.id = ?", pupil);
}

std::vector<std::int64_t> ClassStore::ClassesOfTake(const std::string& hash) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(
      "SELECT DISTINCT pupils.class_id FROM results JOIN pupils ON pupils.id = results.pupil_id "
      "WHERE results.take = ?");
  query.Bind(1, hash);
  std::vector<std::int64_t> classes;
  while (query.Step()) classes.push_back(query.Int(0));
  return classes;
}

std::vector<std::int64_t> ClassStore::PupilsOfTake(const std::string& hash) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT DISTINCT pupil_id FROM results WHERE take = ?");
  query.Bind(1, hash);
  std::vector<std::int64_t> pupils;
  while (query.Step()) pupils.push_back(query.Int(0));
  return pupils;
}

bool ClassStore::KeepTake(const std::string& hash, const std::string& bytes) {
  const std::filesystem::path path = TakePath(hash);
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  const std::filesystem::path part = path.string() + "." + NewToken().substr(0, 8) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::filesystem::remove(part, error);
      return false;
    }
  }
  std::filesystem::rename(part, path, error);
  if (error) std::filesystem::remove(part, error);
  return !error;
}

std::filesystem::path ClassStore::TakePath(const std::string& hash) const {
  return takes_ / hash;
}

void ClassStore::CopyTo(const std::string& path) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.CopyTo(path);
}

}  // namespace vellumo::server
