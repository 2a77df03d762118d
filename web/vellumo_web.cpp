/*
 * Joins the program to the page in both directions. The constructor builds the program over the
 * page's units and ports, then ties timers, lists, board and waveform to its handlers; the other
 * methods turn what the page reports (clicks, keys, menu places, folders) into calls on the
 * program. What the page must show or do itself goes back as JSON text or as a PageAction. Start
 * comes after construction, and KeepSettings stores what a later Start reads.
 */
#include "web/vellumo_web.h"

#include <chrono>
#include <deque>
#include <filesystem>

#include "app/learner_menu.h"
#include "app/practice_summary.h"
#include "app/start_up.h"
#include "lesson/lesson_paths.h"
#include "web/key_names.h"
#include "web/page_json.h"

namespace vellumo::web {
namespace {

// A button or label as the window's table has it.
DomUnit UnitFromTable(const char* id) {
  // value() throws on an id the table does not have, so a mistyped id shows as soon as the panes
  // are built.
  const UnitRow row = UnitNamed(id).value();
  return DomUnit(row.id, row.rect, row.caption, row.shown);
}
// The page has every tool of the desktop's.
constexpr FrontEndHas kPageHas{};
// What the page keeps only for its life, in its own file system: made again costs only time.
constexpr const char* kEnvelopeCache = "/cache/envelopes";

// Whole seconds since the start of 1970, the fraction cut off; dictation gets this as its clock.
std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The first folder, breadth first from `root`, that holds a recording.
std::optional<std::string> FirstLessonFolder(const std::string& root) {
  std::deque<std::filesystem::path> folders{root};
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the search goes on with the next one.
  std::error_code error;
  while (!folders.empty()) {
    const std::filesystem::path folder = folders.front();
    folders.pop_front();
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.is_regular_file(error) && IsRecordingName(entry.path().filename().string())) {
        return folder.string();
      }
    }
    // Queued behind the folders already waiting, so the shallowest match wins: with recordings in
    // root/a/b and root/c, the order is root, a, c, and c is returned before a/b is looked at.
    for (const std::string& name : ListSubfolders(folder)) folders.push_back(folder / name);
  }
  return std::nullopt;
}

}  // namespace

PlayPane::PlayPane()
    : clockLabel(UnitFromTable("clockLabel")),
      playStateLabel(UnitFromTable("playStateLabel")),
      playPauseButton(UnitFromTable("playPauseButton")) {}

ReadingPane::ReadingPane()
    : playPauseButton(UnitFromTable("readingPlayPause")),
      screenModeButton(UnitFromTable("screenMode")),
      showPageButton(UnitFromTable("showPage")),
      previousPageButton(UnitFromTable("previousPage")),
      nextPageButton(UnitFromTable("nextPage")),
      pageCounter(UnitFromTable("pageCounter")),
      pagePicture("pagePicture", UnitNamed("pagePicture")->rect) {
  board.Model().setRect(UnitNamed("board")->rect);
}

// The ports are addresses of this object's own members, so they hold just as long as it does. It
// is called from the constructor's initializer list, which works because those members are
// declared, and so built, before program_.
PracticePorts VellumoWeb::PracticePortsOf() {
  return {.timing = {.recordingDecoder = &recordingDecoder_,
                     .cache = &cache_,
                     .saving = &saving_,
                     .dialogs = &dialogs_,
                     .clipboard = &clipboard_},
          .dictation = {.secondsNow = SecondsNow},
          .shadowing = {.microphone = &microphone_,
                        .player = &takePlayer_,
                        .lineDecoder = &lineDecoder_},
          .words = {.decoder = &wordsDecoder_, .cache = &cache_},
          .speech = &speech_,
          .work = &work_,
          .data = &learnerData_};
}

// program_ is the last member: it is built after everything it is given and destroyed before any
// of it. A member the program uses has to be declared above it.
VellumoWeb::VellumoWeb(SettingsStore& store, std::string coverPicture)
    : coverPicture_(std::move(coverPicture)),
      settings_(store),
      cache_(kEnvelopeCache),
      program_(std::make_unique<Program>(play_.form, reading_.form,
                                         ProgramServices{.files = files_,
                                                         .process = process_,
                                                         .practiceTimer = practiceTimer_,
                                                         .coverPicture = coverPicture_,
                                                         .settings = &settings_,
                                                         .practice = PracticePortsOf()})) {
  // The handlers hold a reference to the program itself, which stays at one place on the heap.
  // They can be set only now, once it exists.
  Program& program = *program_;
  practiceTimer_.SetTick([&program] { program.OnPracticeTimer(); });
  play_.player.SetEvents(&program);
  play_.playClock.SetTick([&program] { program.OnPlayClockTick(); });
  play_.lessonList.SetChosen([&program] { program.OnLessonSelected(); });
  reading_.board.SetEvents(&program);
  reading_.lineTimer.SetTick([&program] { program.OnLineTimer(); });
  reading_.waveform.SetPointed([&program](WaveformStrip::Pointer pointer, int x) {
    switch (pointer) {
      case WaveformStrip::Pointer::kPressed:
        program.OnWaveformPressed(x);
        break;
      case WaveformStrip::Pointer::kDragged:
        program.OnWaveformDragged(x);
        break;
      case WaveformStrip::Pointer::kReleased:
        program.OnWaveformReleased(x);
        break;
    }
  });
}

VellumoWeb::~VellumoWeb() {
  // Run in the destructor's body, while the program and every unit and port it may use are still
  // whole.
  program_->RunExitCleanUp();
}

void VellumoWeb::Start(const std::string& defaultFolder, const std::string& lesson) {
  StartUp start = PlanStartUp({}, defaultFolder, settings_);
  // The lessons the learner gave last time are gone with the page; a place with no lesson open
  // (left before the recording was) starts at the demo too.
  if (!start.place.pointed || start.place.recording.empty()) {
    start.place.folder = defaultFolder;
    start.place.recording = lesson;
    start.place.pointed = true;
    start.place.leftOff = false;
    start.place.positionSeconds = 0.0;
  }
  // Only the place may have been replaced above; what was remembered of the learner's way of
  // practising is passed on in either case.
  program_->Start(start.place, start.remembered);
}

bool VellumoWeb::OpenFolder(const std::string& root, const std::string& lesson) {
  if (!lesson.empty()) {
    play_.folderBox.setFolder(root);
    program_->ListAndOpen(lesson);
    // Success is read from the list: the lesson counts as opened if its name is the one selected
    // afterwards.
    return play_.lessonList.selectedText() == lesson;
  }
  // Files with no recording among them leave the lesson that is open as it is.
  const std::optional<std::string> folder = FirstLessonFolder(root);
  if (!folder) return false;
  play_.folderBox.setFolder(*folder);
  // Calls the handler of a click on the folder box, so that the program takes up the new folder
  // before the first lesson of the list is chosen.
  program_->OnFolderBoxLeftButtonReleased();
  return play_.lessonList.Choose(0);
}

void VellumoWeb::ChooseFolder(const std::string& folder) {
  play_.folderBox.setFolder(folder);
  program_->OnFolderBoxLeftButtonReleased();
}

bool VellumoWeb::Click(const std::string& unit) {
  const std::optional<UnitRow> row = UnitNamed(unit);
  // A unit that is in the table but has no press of its own, such as a label, is refused like an
  // unknown id.
  if (!row || row->press == UnitPress::kNothing) return false;
  program_->OnUnitPressed(row->press);
  return true;
}

// A key passes three checks: its name is known, it has a command with these modifiers and this
// focus, and the page has that command. Failing any of them gives kNone, which tells the page that
// the key was not the program's.
PageAction VellumoWeb::Key(const std::string& name, bool control, bool alt,
                           const std::string& focus) {
  const std::optional<vellumo::Key> key = KeyNamed(name);
  if (!key) return PageAction::kNone;
  const std::optional<Command> command = CommandForKey({*key, control, alt, KeyFocusNamed(focus)});
  if (!command || !kPageHas.Has(*command)) return PageAction::kNone;
  return Carry(*command);
}

// A command may hold an action for the program, one for the window, or both. The program's part
// runs here at once; full screen and help are returned for the page to carry out, and anything
// else is kDone.
PageAction VellumoWeb::Carry(const Command& command) {
  if (command.learner) program_->OnLearnerAction(*command.learner);
  if (command.window == WindowAction::kFullScreen) return PageAction::kFullScreen;
  if (command.window == WindowAction::kHelp) return PageAction::kHelp;
  return PageAction::kDone;
}

std::string VellumoWeb::Menu() const {
  std::string menu = "[";
  for (const MenuEntry& entry : LearnerMenu()) {
    if (menu.size() > 1) menu += ",";
    // A null keeps the place of an entry that cannot be chosen. Left out, it would shift the later
    // ones, and ChooseMenuEntry, which counts in LearnerMenu() itself, would run the wrong
    // command.
    if (entry.text == nullptr || !kPageHas.Has(entry.needs)) {
      menu += "null";
      continue;
    }
    // Three answers: no value becomes null, for an entry that has no tick at all, as against false
    // for one not ticked now.
    const std::optional<bool> ticked = MenuEntryTicked(entry, *program_);
    menu += "{\"text\":" + JsonText(MenuEntryText(entry, *program_)) +
            ",\"keys\":" + JsonText(KeyLabel(entry.command)) +
            ",\"ticked\":" + (ticked ? (*ticked ? "true" : "false") : "null") + "}";
  }
  return menu + "]";
}

PageAction VellumoWeb::ChooseMenuEntry(int index) {
  const auto entries = LearnerMenu();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return PageAction::kNone;
  const MenuEntry& entry = entries[static_cast<std::size_t>(index)];
  // The same test as in Menu(), so a place shown as null there does nothing here.
  if (entry.text == nullptr || !kPageHas.Has(entry.needs)) return PageAction::kNone;
  return Carry(entry.command);
}

std::string VellumoWeb::HelpRows() {
  std::string rows = "[";
  for (const KeyRow& row : KeyRows(kPageHas)) {
    if (rows.size() > 1) rows += ",";
    rows += "{\"keys\":" + JsonText(row.keys) + ",\"text\":" + JsonText(row.text) + "}";
  }
  return rows + "]";
}

namespace {

std::string WordsJson(const std::vector<std::string>& words) {
  std::string list = "[";
  for (const std::string& word : words) list += (list.size() > 1 ? "," : "") + JsonText(word);
  return list + "]";
}

std::string FluencyJson(const std::optional<TakeFluency>& fluency) {
  if (!fluency) return "null";
  return "{\"wordsPerMinute\":" + std::to_string(fluency->wordsPerMinute) +
         ",\"speakerWordsPerMinute\":" + std::to_string(fluency->speakerWordsPerMinute) +
         ",\"pauses\":" + std::to_string(fluency->pauses.size()) + "}";
}

}  // namespace

std::string VellumoWeb::PracticeSummaryJson(const std::string& practice) const {
  // Each practice has its own maker of summaries; an unknown name gives none and ends as "null",
  // like a practice with nothing to report.
  const std::optional<PracticeSummary> summary =
      practice == "dictation" ? DictationSummary(program_->Modes().dictation)
      : practice == "shadowing"
          ? ShadowingSummary(program_->Modes().shadowing, program_->state(), program_->state())
      : practice == "listen" ? ListeningSummary(program_->Listening(), program_->state())
                             : std::nullopt;
  if (!summary) return "null";
  // `lines` and `words` are left without their closing bracket, which the return below adds. A
  // size over 1 means an object already follows the "[", so a comma is due.
  std::string lines = "[";
  for (const PracticeSummary::Line& line : summary->lineReports) {
    // The std::string is needed: the comma's choice is a plain character pointer, and two of those
    // cannot be added.
    lines += (lines.size() > 1 ? "," : "") + std::string("{\"line\":") + std::to_string(line.line) +
             ",\"wrong\":" + WordsJson(line.wrong) + ",\"missing\":" + WordsJson(line.missing) +
             "}";
  }
  std::string words = "[";
  for (const PracticeSummary::Word& word : summary->words) {
    words += (words.size() > 1 ? "," : "") + std::string("{\"word\":") + JsonText(word.word) +
             ",\"rating\":" + JsonText(word.rating) + "}";
  }
  return "{\"score\":" + std::to_string(summary->score) +
         ",\"seconds\":" + std::to_string(summary->seconds) +
         ",\"linesDone\":" + std::to_string(summary->linesDone) +
         ",\"lines\":" + std::to_string(summary->lines) + ",\"lineReports\":" + lines +
         "],\"words\":" + words + "],\"take\":" + JsonText(summary->takeName) +
         ",\"lineFromMs\":" + std::to_string(summary->lineFromMs) +
         ",\"lineToMs\":" + std::to_string(summary->lineToMs) +
         ",\"fluency\":" + FluencyJson(summary->fluency) + "}";
}

// Stores both halves: the program keeps its learner data itself, while the place and the ways of
// practising go through settings_, from which Start plans the next visit.
void VellumoWeb::KeepSettings() {
  program_->KeepLearnerData();
  settings_.Write(program_->Remember());
}

}  // namespace vellumo::web
