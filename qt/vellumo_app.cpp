#include "qt/vellumo_app.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <filesystem>

#include "practice/file_microphone.h"
#include "qt/microphone_gst.h"
#include "qt/resource_bytes.h"

namespace vellumo::qt {

void QtProcessEnd::EndProcess(int exitCode) {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
  QCoreApplication::exit(exitCode);
}

namespace {

std::unique_ptr<Microphone> MicrophoneFor(const std::string& file, SoundDecoder& decoder,
                                          QtTimer& timer) {
  if (file.empty()) return std::make_unique<GstMicrophone>();
  auto microphone = std::make_unique<FileMicrophone>(file, decoder, timer);
  timer.SetTick([stand = microphone.get()] { stand->OnTick(); });
  return microphone;
}

// The speech engine, when its model is on this machine; without it no words are found.
std::unique_ptr<SphinxSpeechEngine> SpeechEngineBesideProgram() {
  const std::string folder =
      SphinxSpeechEngine::ModelFolder(QCoreApplication::applicationDirPath().toStdString());
  return folder.empty() ? nullptr : std::make_unique<SphinxSpeechEngine>(folder);
}

}  // namespace

PracticePorts VellumoApp::PracticePortsOf() {
  return {.timing = {.recordingDecoder = &decoder_,
                     .cache = &cache_,
                     .saving = &saving_,
                     .dialogs = &dialogs_,
                     .clipboard = &clipboard_},
          .dictation = {.secondsNow = SecondsSince1970},
          .shadowing = {.microphone = microphone_.get(),
                        .player = &takePlayer_,
                        .lineDecoder = &lineDecoder_},
          .words = {.decoder = &wordsDecoder_, .cache = &cache_},
          .speech = speech_.get(),
          .work = &work_,
          .data = &learnerData_};
}

VellumoApp::VellumoApp(const std::string& startFolder, LearnerSettings* settings,
                       const std::string& microphoneFile)
    : startFolder_(startFolder),
      cache_(CacheFolderPath("envelopes")),
      learnerData_(DataFolderPath()),
      microphone_(MicrophoneFor(microphoneFile, microphoneFileDecoder_, microphoneFileTimer_)),
      speech_(SpeechEngineBesideProgram()),
      program_(std::make_unique<Program>(
          play_.Form(), reading_.Form(),
          ProgramServices{.files = files_,
                          .process = process_,
                          .practiceTimer = practiceTimer_,
                          .coverPicture = ResourceBytes(QStringLiteral(":/vellumo/cover.jpg")),
                          .settings = settings,
                          .practice = PracticePortsOf()})) {
  practiceTimer_.SetTick([this] { program_->OnPracticeTimer(); });
  play_.Connect(*program_);
  reading_.Connect(*program_);
  reading_.pagePicture->KeepPagesIn(CacheFolderPath("pages"));
  keys_ = std::make_unique<LearnerKeys>(
      *program_, play_.window, reading_.window, *reading_.board,
      std::initializer_list<const QWidget*>{play_.folderView, play_.lessonList},
      std::initializer_list<const QWidget*>{&play_.player->PositionBar()});
  reading_.board->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(reading_.board, &QWidget::customContextMenuRequested, keys_.get(),
                   [this](const QPoint& at) { keys_->ShowMenu(reading_.board->mapToGlobal(at)); });
}

VellumoApp::~VellumoApp() {
  program_->RunExitCleanUp();
}

void VellumoApp::Start() {
  StartPlace place;
  place.folder = startFolder_;
  StartAt(place);
}

void VellumoApp::StartAt(const StartPlace& place, const Remembered& remembered) {
  program_->Start(place, remembered);
  // Moves from here on are the user's; the ones while the window first appears are not.
  QTimer::singleShot(0, &play_.window, [this] { play_.window.ReportMoves(); });
}

void PrepareApplication() {
#ifdef __GLIBC__
  // A sound decoded for practice grows its buffer by doubling on a worker thread. By default each
  // big buffer freed raises the size below which the allocator serves from its heaps, which it
  // keeps: a mode that had ended still held twice the sound it decoded. A fixed threshold has big
  // buffers mapped on their own and given back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // Every thread that allocates would get a heap of its own, up to eight per core, each keeping
  // its free room: the sound's, the decoders', the workers'. The program's threads allocate little
  // and seldom, and small blocks come from each thread's own cache first: the window's thread
  // keeps the main heap, the others share one.
  mallopt(M_ARENA_MAX, 2);
#endif
  QApplication::setApplicationName(QStringLiteral("Vellumo"));
  // The platform's own style where it has one; off screen there is none, and pictures of the
  // windows must not depend on the machine.
  if (QApplication::platformName() == QStringLiteral("offscreen")) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  // Both windows take the program's icon; a PNG of the one size decodes quicker than the icon
  // file's every size. Told the format, the reader asks none of the machine's image plugins
  // whether it reads the file, which would load them all with the libraries behind them.
  QImageReader icon(QStringLiteral(":/vellumo/vellumo.png"), "png");
  icon.setAutoDetectImageFormat(false);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
  // Closing either window ends the program through its own handler, not by Qt's last-window rule.
  QApplication::setQuitOnLastWindowClosed(false);
}

std::optional<std::string> DemoFolder() {
  // Installed, the demo lies beside the program's own folder (bin/../share/vellumo/demo), wherever
  // it was installed; in the source tree, in samples/.
  const std::string installed =
      QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() +
      "/../share/vellumo/demo";
  for (const std::string& folder : {installed, std::string(VELLUMO_SOURCE_SAMPLES) + "/demo"}) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
      return std::filesystem::path(folder).lexically_normal().string();
    }
  }
  return std::nullopt;
}

std::string CacheFolderPath(std::string_view kind) {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
             .toStdString() +
         "/" + std::string(kind);
}

std::string DataFolderPath() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
      .toStdString();
}

std::int64_t SecondsSince1970() {
  return QDateTime::currentSecsSinceEpoch();
}

std::string DefaultStartFolder() {
  return DemoFolder().value_or(QFile::encodeName(QDir::homePath()).toStdString());
}

}  // namespace vellumo::qt
