// vellumo-class: the class link, on a machine the school owns. Its composition root: the store in
// the data folder, the shelf, the certificate, the API and the HTTPS front; SIGINT and SIGTERM stop
// it between requests.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "server/class_api.h"
#include "server/class_store.h"
#include "server/event_log.h"
#include "server/folder_lock.h"
#include "server/http_front.h"
#include "server/lesson_shelf.h"
#include "server/machine_names.h"
#include "server/secrets.h"
#include "server/self_certificate.h"
#include "server/server_options.h"
#include "server/store_upkeep.h"

namespace {

using namespace vellumo::server;

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A teacher, a class and an assignment to look at, told on the console.
void MakeDemo(ClassStore& store, const LessonShelf& shelf) {
  const std::string email = "teacher@demo.invalid";
  const std::string password = NewToken().substr(0, 12);
  const std::variant<std::int64_t, ClassStore::TeacherRefused> added =
      store.AddTeacher(email, "Demo teacher", HashPassword(password), store.Invitation());
  const std::int64_t* teacher = std::get_if<std::int64_t>(&added);
  if (teacher == nullptr) {
    std::cout << "The demo teacher is there from before (" << email << ").\n";
    return;
  }
  const ClassRow row = store.AddClass(*teacher, "Demo class");
  const std::vector<std::string> lessons = shelf.Lessons();
  if (!lessons.empty())
    store.AddAssignment({0, row.id, lessons.front(), "dictation", "2099-12-31"});
  std::cout << "Demo teacher: " << email << ", password " << password << "\n"
            << "Demo class code for pupils: " << row.code << "\n";
}

// The machine's names that the certificate made here before is not for: a device that reaches the
// server by one of them warns, and the IT is told how to make it anew.
void SayNamesMissing(const CertificateFiles& certificate, const std::vector<std::string>& names) {
  const std::vector<std::string> held = CertificateNames(certificate.certificate);
  std::string missing;
  for (const std::string& name : names) {
    if (std::find(held.begin(), held.end(), name) == held.end()) {
      missing += (missing.empty() ? "" : ", ") + name;
    }
  }
  if (missing.empty()) return;
  std::cout << "The certificate made here before is not for " << missing
            << ": devices that reach the server by these warn. To make one for every name, stop "
               "the server and remove "
            << certificate.certificate.string() << " and " << certificate.key.string()
            << " (devices that trusted the old one are asked again).\n";
}

// Where pupils and teachers open the page on the school's network.
void SayAddresses(const std::vector<std::string>& names, int port) {
  for (const std::string& name : names) {
    if (name == "localhost" || name == "127.0.0.1" || name == "::1") continue;
    const std::string host = name.find(':') != std::string::npos ? "[" + name + "]" : name;
    std::cout << "  pupils: https://" << host << ":" << port << "/   teachers: https://" << host
              << ":" << port << "/class.html\n";
  }
  std::cout << std::flush;
}

// Serves the data folder until SIGINT or SIGTERM, each start and stop (and why it could not
// start) in the log.
int Serve(const ServerOptions& options) {
  EventLog& log = ServerLog();
  try {
    // A store that cannot be written or is damaged would answer every sign-in with an error.
    if (const std::string problem = StoreProblem(options.data); !problem.empty()) {
      log.Write(Severity::kError, "start refused: " + problem);
      return 1;
    }
    const std::optional<FolderLock> lock =
        FolderLock::Take(options.data, FolderLock::Kind::kServing);
    if (!lock) {
      log.Write(Severity::kError,
                "start refused: the store in " + options.data + " is being restored");
      return 1;
    }
    ClassStore store(options.data);
    const std::string shelfFolder = options.shelf.empty()
                                        ? (std::filesystem::path(options.data) / "shelf").string()
                                        : options.shelf;
    std::filesystem::create_directories(shelfFolder);
    const LessonShelf shelf(shelfFolder);
    if (options.demo) MakeDemo(store, shelf);

    std::vector<std::string> names = MachineNames();
    names.insert(names.end(), options.names.begin(), options.names.end());
    CertificateFiles certificate{options.certificate, options.key};
    if (options.certificate.empty()) {
      certificate = OwnCertificate(options.data, names);
      SayNamesMissing(certificate, names);
    }
    std::cout << "Certificate " << certificate.certificate.string() << ", SHA-256 fingerprint "
              << CertificateFingerprint(certificate.certificate) << "\n";

    // The stop signals are waited for on a thread of their own, not in a handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);

    ClassApi api(store, shelf, SecondsNow);
    HttpFront front(certificate.certificate.string(), certificate.key.string(), api,
                    {options.site, shelfFolder});
    if (!front.Valid()) {
      log.Write(Severity::kError, "start failed: the certificate or its key cannot be read");
      return 1;
    }
    std::thread stopper([&front, &log, stopping] {
      int signal = 0;
      sigwait(&stopping, &signal);
      log.Write(Severity::kNote, std::string("stop: ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
      front.Stop();
    });
    stopper.detach();
    const bool served = front.Serve(options.address, options.port, [&](int port) {
      log.Write(Severity::kNote, "start: Serving on https://" + options.address + ":" +
                                     std::to_string(port) + "/ (data " + options.data + ", shelf " +
                                     shelfFolder + ")");
      if (options.address == "0.0.0.0" || options.address == "::") SayAddresses(names, port);
    });
    if (!served) {
      log.Write(Severity::kError, "start failed: cannot listen on " + options.address + ":" +
                                      std::to_string(options.port));
      return 1;
    }
    return 0;
  } catch (const std::exception& failure) {
    log.Write(Severity::kError, std::string("start failed: ") + failure.what());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<ServerOptions> options =
      ReadServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "vellumo-class: " << error << "\n" << kServerUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kServerUsage;
    return 0;
  }
  try {
    StartSecrets();
    if (!options->backup.empty()) {
      std::cout << BackUpStore(options->data, options->backup) << "\n";
      return 0;
    }
    if (!options->restore.empty()) {
      std::cout << RestoreStore(options->data, options->restore) << "\n";
      return 0;
    }
    if (!options->newPasswordFor.empty()) {
      // Said once to whoever runs this on the server, for the teacher to sign in with and change.
      CheckStoreIsThere(options->data);
      ClassStore store(options->data);
      const std::string password = NewInvitationCode();
      const std::optional<ClassStore::Login> login = store.LoginOf(options->newPasswordFor);
      if (!login) {
        std::cerr << "vellumo-class: no teacher has the email " << options->newPasswordFor << "\n";
        return 1;
      }
      store.ChangePassword(login->teacher, HashPassword(password));
      std::cout << "New password for " << options->newPasswordFor << ": " << password << "\n";
      return 0;
    }
    return Serve(*options);
  } catch (const std::exception& failure) {
    std::cerr << "vellumo-class: " << failure.what() << "\n";
    return 1;
  }
}
