// Lesson texts made from the command line for a shelf of recordings at once: the program's own
// automatic lines (decoding, pause finding, a text placed), without a window.
//   vellumo --make-lrc [--write] [--gbk] [--words] [--quiet] RECORDING [TEXT.txt]...
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/sound_decoder.h"
#include "lesson/speech_engine.h"
#include "platform/file_saving.h"
#include "platform/file_system.h"
#include "practice/lesson_text_draft.h"
#include "practice/recording_sound.h"

namespace vellumo {

struct LrcJob {
  std::string recording;  // a path as given
  std::string text;       // its sentences given with it (.txt); empty: the one beside it, if any
};

struct LrcRequest {
  std::vector<LrcJob> jobs;
  bool write = false;  // each beside its recording instead of on standard output
  bool gbk = false;    // written in GBK instead of UTF-8 with a byte-order mark
  bool quiet = false;  // no progress on standard error
  bool words = false;  // "<mm:ss.xx>" before each word of a text's lines
};

// What `arguments` ask for when they hold --make-lrc; nullopt otherwise. A request that cannot be
// carried out (no recording) gives `error`, one line, and no jobs.
std::optional<LrcRequest> LrcRequestOf(const std::vector<std::string>& arguments,
                                       std::string& error);

// The lesson text's bytes: a title line from `title`, then `draft`'s lines, "[mm:ss.xx]" and each
// line's text (its number when the recording had no text).
std::string LrcBytes(LessonTextDraft draft, std::string_view title, bool gbk);

class LrcMaker {
 public:
  struct Ports {
    FileSystem& files;
    FileSaving& saving;
    SoundDecoder& decoder;
    CacheFolder* cache = nullptr;
    // Places a text's lines by its words (speech without pauses as well); without it, by the
    // recording's pauses.
    SpeechEngine* engine = nullptr;
  };
  // `out` takes what goes to standard output, `err` lines for standard error (each without its
  // break); `done` runs once with the exit code: 0 when every lesson text was made, 1 otherwise.
  LrcMaker(LrcRequest request, Ports ports, std::function<void(std::string_view)> out,
           std::function<void(std::string_view)> err, std::function<void(int)> done);
  // Makes them one after another; the decoder's answers drive it on.
  void Start() { Next(); }

 private:
  void Next();
  void Make(const LrcJob& job, const SoundEnvelope& envelope);
  // The job's text, read (its path in `textPath`); nullopt after saying why it cannot be.
  std::optional<std::vector<std::string>> TextOf(const LrcJob& job, std::string& textPath);
  // Follows the text's words through the recording, then writes the lines.
  void MakeByWords(const LrcJob& job, std::string recording, std::vector<std::string> texts,
                   std::string textPath);
  void Write(const LrcJob& job, const LessonTextDraft& draft, const std::string& textPath,
             bool fromText);

  LrcRequest request_;
  Ports ports_;
  RecordingSound sound_;
  std::function<void(std::string_view)> out_;
  std::function<void(std::string_view)> err_;
  std::function<void(int)> done_;
  std::size_t next_ = 0;
  bool failed_ = false;
};

}  // namespace vellumo
