/*
 * Keeps teachers, classes, pupils, assignments and results in one SQLite database, and the
 * recordings pupils send as files in a folder beside it. A take moves through both: KeepTake notes
 * it as unclaimed and writes its file, AddResult turns that note into a result's claim, and
 * ClearUnclaimedTakes drops notes that grew too old. Calls that delete rows return the hashes no
 * row names any more, and removing those files is left to the caller. Public calls that use the
 * database hold `turn_` while they do; it is not recursive, so the helpers that run under it must
 * not lock it again. Tokens for sessions, browsers and devices are stored as hashes, and the token
 * itself is handed out once, when it is made.
 */
#include "server/class_store.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "server/secrets.h"
#include "server/store_upkeep.h"

namespace vellumo::server {
namespace {

// Run at every start, so each statement has to be harmless on a store that already exists. IF NOT
// EXISTS also means that a column added to a table here does not reach a store made earlier.
// Removing a class or a pupil deletes just that row and leaves the rest to ON DELETE CASCADE,
// which SQLite applies only on a connection with foreign keys turned on.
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
CREATE TABLE IF NOT EXISTS teacher_browsers (
  token_hash TEXT PRIMARY KEY,
  teacher_id INTEGER NOT NULL REFERENCES teachers(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS closed_classes (
  class_id INTEGER PRIMARY KEY REFERENCES classes(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS unclaimed_takes (
  hash TEXT NOT NULL,
  pupil_id INTEGER NOT NULL REFERENCES pupils(id) ON DELETE CASCADE,
  bytes INTEGER NOT NULL, sent_at INTEGER NOT NULL, PRIMARY KEY (hash, pupil_id));
)";

// The fourth column is worked out, not stored: 1 while the class has no row in closed_classes, 0
// once it has. The order is the one ClassOf reads, and the space at the end lets a WHERE be
// appended.
constexpr const char* kClassColumns =
    "SELECT id, name, code, id NOT IN (SELECT class_id FROM closed_classes) FROM classes ";

ClassRow ClassOf(const Statement& query) {
  return {query.Int(0), query.Text(1), query.Text(2), query.Int(3) != 0};
}

// Emails are one address in any case: kept and looked up in small letters.
std::string FoldedEmail(std::string email) {
  // Only A to Z change, as in SQLite's built-in lower(), so a folded email and lower(email) in the
  // queries agree; letters outside ASCII stay as typed on both sides.
  for (char& c : email) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return email;
}

// Whole seconds since 1970, the unit of expires_at and received_at.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Called while `db_` is being initialised, so the folder must be made here, before SQLite opens a
// file in it; the constructor's body would be too late.
std::string StoreFile(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  return (folder / kStoreFileName).string();
}

}  // namespace

// The tables must exist before ClearUnnamedTakes, which queries them. No lock is taken, as no
// other thread can have the store yet.
ClassStore::ClassStore(const std::filesystem::path& dataFolder)
    : takes_(dataFolder / "takes"), db_(StoreFile(dataFolder)) {
  std::filesystem::create_directories(takes_);
  db_.Run(kSchema);
  ClearUnnamedTakes();
}

// Paths are gathered first and removed after the loop, because whether a directory iterator sees
// changes made during its walk is unspecified. A file that a result or an unclaimed take still
// names stays. One that cannot be removed is passed over and met again at the next start.
void ClassStore::ClearUnnamedTakes() {
  std::error_code error;
  std::vector<std::filesystem::path> gone;
  for (const auto& entry : std::filesystem::directory_iterator(takes_, error)) {
    // A take whose writing was cut short (the server stopped mid-upload) is no take: its sender
    // sends it again.
    if (entry.path().extension() == ".part" ||
        Unnamed({entry.path().filename().string()}).size() == 1) {
      gone.push_back(entry.path());
    }
  }
  for (const std::filesystem::path& path : gone) std::filesystem::remove(path, error);
}

// Keeps the order of `hashes`, and repeats a hash that is given twice. The answer holds only for
// the rows as they are now, so callers that delete ask after the deletion and before they commit.
std::vector<std::string> ClassStore::Unnamed(const std::vector<std::string>& hashes) {
  std::vector<std::string> unnamed;
  for (const std::string& hash : hashes) {
    // ?1 stands in both halves and is bound once; one row from either table is enough to keep the
    // take.
    Statement named = db_.Prepare(
        "SELECT 1 FROM results WHERE take = ?1 UNION ALL SELECT 1 FROM unclaimed_takes WHERE "
        "hash = ?1");
    if (!named.Bind(1, hash).Step()) unnamed.push_back(hash);
  }
  return unnamed;
}

// `pupilsWhere` is pasted into the SQL twice, so it must be a fixed condition from this code and
// must write its parameter as ?1: a plain ? would become two parameters, with the second left
// unbound. UNION gives each hash once, even when it is in both tables, and results without a take
// are left out.
std::vector<std::string> ClassStore::TakesOfPupils(const char* pupilsWhere, std::int64_t key) {
  Statement takes = db_.Prepare(
      std::string("SELECT take FROM results WHERE take != '' AND pupil_id IN (SELECT id FROM "
                  "pupils WHERE ") +
      pupilsWhere +
      ") UNION SELECT hash FROM unclaimed_takes WHERE pupil_id IN (SELECT id FROM pupils "
      "WHERE " +
      pupilsWhere + ")");
  takes.Bind(1, key);
  std::vector<std::string> named;
  while (takes.Step()) named.push_back(takes.Text(0));
  return named;
}

// The invitation is checked before the email, so someone without the code is not told whether an
// email is taken. The lock is held from the first check to the insert, so two sign-ups at once
// cannot both count as the first teacher.
std::variant<std::int64_t, ClassStore::TeacherRefused> ClassStore::AddTeacher(
    const std::string& email, const std::string& name, const std::string& passwordHash,
    const std::string& invitation) {
  const std::lock_guard<std::mutex> turn(turn_);
  // With no teachers yet the second half is not evaluated, so the first sign-up passes with any
  // invitation and makes no code.
  if (db_.Prepare("SELECT 1 FROM teachers LIMIT 1").Step() &&
      !SameSecret(invitation, InvitationHeld())) {
    return TeacherRefused::kNotInvited;
  }
  const std::string folded = FoldedEmail(email);
  // One kept before emails were folded counts as taken in any case.
  if (db_.Prepare("SELECT 1 FROM teachers WHERE lower(email) = ?").Bind(1, folded).Step()) {
    return TeacherRefused::kEmailTaken;
  }
  Statement insert =
      db_.Prepare("INSERT OR IGNORE INTO teachers (email, name, password_hash) VALUES (?, ?, ?)");
  insert.Bind(1, folded).Bind(2, name).Bind(3, passwordHash).Run();
  // An insert ignored over the UNIQUE email changes no row, and LastId would then belong to some
  // earlier insert.
  if (db_.Changes() == 0) return TeacherRefused::kEmailTaken;
  return db_.LastId();
}

bool ClassStore::HasTeachers() {
  const std::lock_guard<std::mutex> turn(turn_);
  return db_.Prepare("SELECT 1 FROM teachers LIMIT 1").Step();
}

// The caller holds `turn_`. A fresh code is offered each time, but `name` is the primary key, so
// the insert is ignored when a code is already kept, and the one read back is the one in force.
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
  // With the old row gone, the insert in InvitationHeld takes effect and a new code is kept.
  db_.Prepare("DELETE FROM settings WHERE name = 'invitation'").Run();
  return InvitationHeld();
}

std::optional<ClassStore::Login> ClassStore::LoginOf(const std::string& email) {
  const std::lock_guard<std::mutex> turn(turn_);
  // The UNIQUE on email tells cases apart, so a store from before folding may hold two rows that
  // differ only in case; the lowest id is then the one that signs in.
  Statement query = db_.Prepare(
      "SELECT id, password_hash FROM teachers WHERE lower(email) = ? ORDER BY id LIMIT 1");
  query.Bind(1, FoldedEmail(email));
  if (!query.Step()) return std::nullopt;
  return Login{query.Int(0), query.Text(1)};
}

std::string ClassStore::TeacherName(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT name FROM teachers WHERE id = ?");
  query.Bind(1, teacher);
  return query.Step() ? query.Text(0) : std::string();
}

// An empty string means there is no such teacher, not an empty hash.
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

// Expired sessions are cleared here, when a new one starts. Until then TeacherOfSession refuses
// them by their time, so a leftover row lets no one in.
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

// The last second still counts: a session with expires_at 1000 is good at `now` 1000 and refused
// at 1001.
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

// Unlike a session this has no expiry, and neither EndSession nor ChangePassword removes it.
std::string ClassStore::AddTeacherBrowser(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  const std::string token = NewToken();
  db_.Prepare("INSERT INTO teacher_browsers (token_hash, teacher_id) VALUES (?, ?)")
      .Bind(1, TokenHash(token))
      .Bind(2, teacher)
      .Run();
  return token;
}

std::optional<std::int64_t> ClassStore::TeacherOfBrowser(const std::string& token) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT teacher_id FROM teacher_browsers WHERE token_hash = ?");
  query.Bind(1, TokenHash(token));
  if (!query.Step()) return std::nullopt;
  return query.Int(0);
}

// `use` tries to store the code and answers whether it did, so the UNIQUE constraint itself
// decides if a code is free and no separate check is needed. The caller holds `turn_`.
void ClassStore::WithNewCode(const std::function<bool(const std::string&)>& use) {
  // A code already given is drawn again.
  while (!use(NewClassCode())) {
  }
}

ClassRow ClassStore::AddClass(std::int64_t teacher, const std::string& name) {
  const std::lock_guard<std::mutex> turn(turn_);
  ClassRow row{0, name, "", true};
  // A code that is taken makes the insert ignored, with 0 changes, and another is drawn.
  // `row.code` is overwritten at each try, so it ends as the code that was stored, and LastId
  // after the loop is that row's id.
  WithNewCode([&](const std::string& code) {
    db_.Prepare("INSERT OR IGNORE INTO classes (teacher_id, name, code) VALUES (?, ?, ?)")
        .Bind(1, teacher)
        .Bind(2, name)
        .Bind(3, code)
        .Run();
    row.code = code;
    return db_.Changes() == 1;
  });
  row.id = db_.LastId();
  return row;
}

void ClassStore::RenewClassCode(std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  WithNewCode([&](const std::string& code) {
    // OR IGNORE leaves the row with its old code when another class has the new one; that counts
    // as 0 changes and leads to another draw.
    db_.Prepare("UPDATE OR IGNORE classes SET code = ? WHERE id = ?")
        .Bind(1, code)
        .Bind(2, classId)
        .Run();
    return db_.Changes() == 1;
  });
}

// A class is closed by having a row in closed_classes, so opening deletes it and closing adds it.
// Doing either twice changes nothing.
void ClassStore::SetJoining(std::int64_t classId, bool joining) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.Prepare(joining ? "DELETE FROM closed_classes WHERE class_id = ?"
                      : "INSERT OR IGNORE INTO closed_classes (class_id) VALUES (?)")
      .Bind(1, classId)
      .Run();
}

std::vector<std::string> ClassStore::RemoveClass(std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  // The takes must be listed before the delete, since the cascade removes the rows that name them,
  // and tested after it. If a pupil of this class and one of another both sent take h, h is listed
  // here, but the other pupil's row still names it, so it is not returned.
  const std::vector<std::string> named = TakesOfPupils("class_id = ?1", classId);
  db_.Prepare("DELETE FROM classes WHERE id = ?").Bind(1, classId).Run();
  std::vector<std::string> unnamed = Unnamed(named);
  transaction.Commit();
  // Comes after Commit, so that the deletion is already part of the store when the log is emptied.
  db_.EmptyLog();  // its pupils' results zeroed in the log too, not only in the store
  return unnamed;
}

std::optional<ClassRow> ClassStore::Class(std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(std::string(kClassColumns) + "WHERE id = ?");
  query.Bind(1, classId);
  if (!query.Step()) return std::nullopt;
  return ClassOf(query);
}

std::vector<ClassRow> ClassStore::ClassesOf(std::int64_t teacher) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare(std::string(kClassColumns) + "WHERE teacher_id = ? ORDER BY id");
  query.Bind(1, teacher);
  std::vector<ClassRow> classes;
  while (query.Step()) classes.push_back(ClassOf(query));
  return classes;
}

// False both for a class that does not exist and for one of another teacher.
bool ClassStore::TeacherHasClass(std::int64_t teacher, std::int64_t classId) {
  const std::lock_guard<std::mutex> turn(turn_);
  Statement query = db_.Prepare("SELECT 1 FROM classes WHERE id = ? AND teacher_id = ?");
  query.Bind(1, classId).Bind(2, teacher);
  return query.Step();
}

// The pupil and the device are written in one transaction, so no pupil is left without a token to
// come back with. Names need not differ within a class: a second pupil of the same name gets a row
// and id of their own.
std::variant<ClassStore::Joined, ClassStore::JoinRefused> ClassStore::Join(
    const std::string& code, const std::string& name) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  Statement query = db_.Prepare(std::string(kClassColumns) + "WHERE code = ?");
  query.Bind(1, code);
  if (!query.Step()) return JoinRefused::kNoClass;
  const ClassRow row = ClassOf(query);
  if (!row.joining) return JoinRefused::kClosed;
  const std::int64_t classId = row.id;
  const std::string& className = row.name;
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

// Nullopt once the pupil is removed, since the device's row goes with theirs.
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
  // SQLite compares text by its bytes unless told otherwise, so capitals sort before small
  // letters: "Zoe" comes before "anna". The id settles the order of equal names.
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

// An empty list gives an empty vector, not nullopt, so the two answers must be told apart.
std::optional<std::vector<std::string>> ClassStore::RemovePupils(
    std::int64_t classId, const std::vector<std::int64_t>& pupils) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  std::vector<std::string> named;
  for (const std::int64_t pupil : pupils) {
    Statement ofClass = db_.Prepare("SELECT 1 FROM pupils WHERE id = ? AND class_id = ?");
    // Leaves before Commit, so pupils already deleted earlier in the loop are not removed either.
    // An id given twice ends here too, as its row is gone by the second time.
    if (!ofClass.Bind(1, pupil).Bind(2, classId).Step()) return std::nullopt;
    const std::vector<std::string> takes = TakesOfPupils("id = ?1", pupil);
    named.insert(named.end(), takes.begin(), takes.end());
    db_.Prepare("DELETE FROM pupils WHERE id = ?").Bind(1, pupil).Run();
  }
  // Two of the removed pupils may have sent the same take, and Unnamed would then return its hash
  // twice.
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  std::vector<std::string> unnamed = Unnamed(named);
  transaction.Commit();
  db_.EmptyLog();  // its results zeroed in the log too, not only in the store
  return unnamed;
}

// `assignment.id` is not read; the database gives the id that is returned.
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
  // `due` is text, and dates written YYYY-MM-DD sort as text in the order of time.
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

// A device may send the same result again, for instance when the answer got lost. The id is
// therefore looked up before the take, and a repeat is answered kAlready without writing anything,
// even if its other fields differ. `pupilName` and `receivedAt` are not read: the name comes from
// the pupil's row and the time from the server's clock.
ClassStore::Stored ClassStore::AddResult(const ResultRow& result) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  Statement before = db_.Prepare("SELECT pupil_id FROM results WHERE id = ?");
  if (before.Bind(1, result.id).Step()) {
    return before.Int(0) == result.pupil ? Stored::kAlready : Stored::kIdTaken;
  }
  if (!result.take.empty()) {
    // Both tables are asked for this pupil only, so knowing the hash of another pupil's take is
    // not enough to name it in a result. The second half lets a pupil's later result name a take
    // that an earlier one already claimed.
    Statement sent = db_.Prepare(
        "SELECT 1 FROM unclaimed_takes WHERE hash = ?1 AND pupil_id = ?2 UNION ALL SELECT 1 FROM "
        "results WHERE take = ?1 AND pupil_id = ?2");
    if (!sent.Bind(1, result.take).Bind(2, result.pupil).Step()) return Stored::kTakeNotSent;
    // From here the result keeps the take, which no longer counts towards the pupil's unclaimed
    // bytes. The delete and the insert below share a transaction, so no other call finds the take
    // without a name in between.
    db_.Prepare("DELETE FROM unclaimed_takes WHERE hash = ? AND pupil_id = ?")
        .Bind(1, result.take)
        .Bind(2, result.pupil)
        .Run();
  }
  db_.Prepare(
         "INSERT INTO results (id, pupil_id, assignment_id, score, seconds, take, details, "
         "received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, result.id)
      .Bind(2, result.pupil)
      .Bind(3, result.assignment)
      .Bind(4, result.score)
      .Bind(5, result.seconds)
      .Bind(6, result.take)
      .Bind(7, result.details)
      .Bind(8, Now())
      .Run();
  transaction.Commit();
  return Stored::kNew;
}

// `where` goes into the SQL as it stands, so it must be a fixed condition with one parameter, for
// `key`. This takes `turn_` itself, so it must not be called with the lock held. The columns
// follow the order of ResultRow's fields.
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

// Looks at results only: a take that is still unclaimed belongs to no class here, and the list is
// empty.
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

// The lock is held for the rows but not while the file is written, so a slow upload does not hold
// up other calls. The row goes in first, which also makes Unnamed count the take as named while
// its file is being written.
ClassStore::TakeKept ClassStore::KeepTake(const std::string& hash, const std::string& bytes,
                                          std::int64_t pupil, std::int64_t now,
                                          std::size_t mostUnclaimed) {
  {
    // Counted before it is written, so that one device's takes sent at once are counted as they
    // come; the same take sent again counts once.
    const std::lock_guard<std::mutex> turn(turn_);
    Statement held = db_.Prepare(
        "SELECT COALESCE(SUM(bytes), 0) FROM unclaimed_takes WHERE pupil_id = ? AND hash != ?");
    held.Bind(1, pupil).Bind(2, hash).Step();
    // Reaching the limit exactly is allowed: with 70 bytes held and a limit of 100, a take of 30
    // is kept and one of 31 refused. The query leaves out this same hash, so sending a take again
    // does not add its size twice.
    if (static_cast<std::size_t>(held.Int(0)) + bytes.size() > mostUnclaimed) {
      return TakeKept::kTooMuchUnclaimed;
    }
    // A take sent again only gets a newer sent_at, which gives its result more time before
    // ClearUnclaimedTakes drops it.
    db_.Prepare(
           "INSERT INTO unclaimed_takes (hash, pupil_id, bytes, sent_at) VALUES (?, ?, ?, ?) ON "
           "CONFLICT DO UPDATE SET sent_at = excluded.sent_at")
        .Bind(1, hash)
        .Bind(2, pupil)
        .Bind(3, static_cast<std::int64_t>(bytes.size()))
        .Bind(4, now)
        .Run();
  }
  const std::filesystem::path path = TakePath(hash);
  std::error_code error;
  // The name is the hash of the content, so a file already there, whoever sent it, holds these
  // same bytes.
  if (std::filesystem::exists(path, error)) return TakeKept::kKept;
  // The random piece keeps two uploads of the same take from writing into one file, and the ending
  // lets ClearUnnamedTakes find what a stopped server left behind.
  const std::filesystem::path part = path.string() + "." + NewToken().substr(0, 8) + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Some write errors show only once the buffer is flushed, so this comes before the test. The
    // block then closes the file before it is renamed.
    out.flush();
    if (!out) error = std::make_error_code(std::errc::io_error);
  }
  if (!error) std::filesystem::rename(part, path, error);
  if (!error) return TakeKept::kKept;
  // This call overwrites `error`, which no longer matters: the write has already failed.
  std::filesystem::remove(part, error);
  const std::lock_guard<std::mutex> turn(turn_);
  // Without its file the take must neither count against the pupil's limit nor be accepted by
  // AddResult.
  db_.Prepare("DELETE FROM unclaimed_takes WHERE hash = ? AND pupil_id = ?")
      .Bind(1, hash)
      .Bind(2, pupil)
      .Run();
  return TakeKept::kNotWritten;
}

// Hashes are read before their rows are deleted and tested after. A take that two pupils sent, one
// before `sentBefore` and one later, loses only the older row and is not returned.
std::vector<std::string> ClassStore::ClearUnclaimedTakes(std::int64_t sentBefore) {
  const std::lock_guard<std::mutex> turn(turn_);
  Transaction transaction(db_);
  Statement old = db_.Prepare("SELECT DISTINCT hash FROM unclaimed_takes WHERE sent_at < ?");
  old.Bind(1, sentBefore);
  std::vector<std::string> hashes;
  while (old.Step()) hashes.push_back(old.Text(0));
  db_.Prepare("DELETE FROM unclaimed_takes WHERE sent_at < ?").Bind(1, sentBefore).Run();
  std::vector<std::string> unnamed = Unnamed(hashes);
  transaction.Commit();
  return unnamed;
}

// Only builds the path, whether or not a file is there. It needs no lock, as `takes_` does not
// change after construction.
std::filesystem::path ClassStore::TakePath(const std::string& hash) const {
  return takes_ / hash;
}

// Copies the database alone, without the take files. The lock is held throughout, so other calls
// wait until the copy is done.
void ClassStore::CopyTo(const std::string& path) {
  const std::lock_guard<std::mutex> turn(turn_);
  db_.CopyTo(path);
}

}  // namespace vellumo::server
