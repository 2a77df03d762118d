/*
 * Turns the arguments into a finished text to print, or into nothing when the program is to start
 * as usual. The help is fixed usage text followed by a table of keys built from KeyRows, so a
 * command added to the menu shows up here without an edit. The two paths passed in go at the end,
 * the demo lesson's only when there is one.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/learner_menu.h"

namespace vellumo {
namespace {

// The width of the help's key column, the indent of two spaces included.
constexpr std::size_t kKeyColumn = 16;

// The characters of a UTF-8 text, as a terminal lines them up.
std::size_t CharacterCount(std::string_view text) {
  // A UTF-8 continuation byte has the bits 10xxxxxx and is not counted, so "←" is three bytes but
  // one character. Padding by bytes would put the arrow keys' rows out of line.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string HelpText(std::string_view settingsFile, std::string_view demoFolder) {
  std::string text =
      "Usage: vellumo [--fresh] [--microphone SOUND] [FOLDER | RECORDING]\n"
      "       vellumo --make-lrc [--write] [--gbk] [--words] [--quiet] RECORDING [TEXT.txt]...\n"
      "       vellumo --help | --version\n"
      "\n"
      "Plays a recorded textbook lesson for learning English: the spoken line of its lesson text\n"
      "(.lrc, .srt or .vtt beside the recording) is shown in red as it is spoken, the textbook\n"
      "pages turn at their marks, and any line clicked is heard again.\n"
      "\n"
      "  FOLDER      start in this folder, its recordings listed\n"
      "  RECORDING   start in the recording's folder and play it\n"
      "  --fresh     start without the settings kept from last time, leaving them as they are\n"
      "  --microphone SOUND\n"
      "              shadowing hears this sound file (from its start, for each take) in place of\n"
      "              the microphone\n"
      "  --help      show this help\n"
      "  --version   show the version\n"
      "\n"
      "  --make-lrc  make a lesson text (.lrc) for each RECORDING from its pauses, as the "
      "program's\n"
      "              automatic lines: numbered lines, or the lines of TEXT.txt (or of the .txt\n"
      "              beside the recording; one sentence a line) placed on the recording by their\n"
      "              words. Written to standard output, in UTF-8 with a byte-order mark; with\n"
      "              --write each beside its recording instead (never over an .lrc that is\n"
      "              there); --gbk writes GBK; --words puts <mm:ss.xx> before each word;\n"
      "              --quiet leaves out the progress on standard error. The exit status is 1 when\n"
      "              any recording could not be made.\n"
      "\n"
      "Keys, in either window:\n";
  for (const KeyRow& row : KeyRows()) {
    const std::string keys = "  " + row.keys;
    // "  F1 / ?" is 8 characters and gets 8 spaces. Keys that fill the column or overrun it get
    // one space, and the test also keeps the unsigned subtraction from wrapping round.
    const std::size_t shown = CharacterCount(keys);
    text += keys + std::string(shown < kKeyColumn ? kKeyColumn - shown : 1, ' ') + row.text + "\n";
  }
  text += "\nSettings: " + std::string(settingsFile) + "\n";
  if (!demoFolder.empty()) text += "Demo lesson: " + std::string(demoFolder) + "\n";
  return text;
}

}  // namespace

std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& arguments,
                                             std::string_view version,
                                             std::string_view settingsFile,
                                             std::string_view demoFolder) {
  // Every argument is looked at, wherever it stands, so --help after --make-lrc still gets the
  // help and no lesson text is made.
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") return HelpText(settingsFile, demoFolder);
    if (argument == "--version") return "vellumo " + std::string(version) + "\n";
  }
  return std::nullopt;
}

}  // namespace vellumo
