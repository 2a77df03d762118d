/*
 * Makes a lesson text for each recording named on the command line, one job after another. Next
 * takes a job, checks its files and picks one of two ways: following the words of a text with the
 * speech engine, or cutting the recording at its pauses. Both end in Write, and then Next is
 * called again from the callback that ended the decoding. A failed job is reported and remembered
 * in failed_, and the rest go on; the exit status is given when no job is left. The callbacks hold
 * `this`, so the LrcMaker has to outlive the decoding it starts.
 */
#include "app/make_lrc.h"

#include <algorithm>
#include <memory>

#include "lesson/lesson_paths.h"
#include "lessontext/lesson_text_file.h"
#include "platform/ascii_case.h"
#include "platform/text_codec.h"
#include "practice/automatic_lines.h"
#include "practice/word_alignment.h"

namespace vellumo {
namespace {

constexpr std::string_view kTextEnding = ".txt";
// A list of one, because EndingIgnoringAsciiCase is given a span of endings.
constexpr std::span<const std::string_view> kTextEndings{&kTextEnding, 1};

// A path split where the file system would: its folder ("." for none) and its name.
std::pair<std::string, std::string> FolderAndName(std::string_view path) {
  // Either slash splits, on every platform. "unit/a.mp3" gives "unit" and "a.mp3"; "/a.mp3" keeps
  // its slash and gives "/" and "a.mp3", since an empty folder would lose the root.
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {std::string(path.substr(0, slash == 0 ? 1 : slash)), std::string(path.substr(slash + 1))};
}

}  // namespace

std::optional<LrcRequest> LrcRequestOf(const std::vector<std::string>& arguments,
                                       std::string& error) {
  // Without --make-lrc the other arguments are not looked at and `error` is left as it was.
  if (std::find(arguments.begin(), arguments.end(), "--make-lrc") == arguments.end()) {
    return std::nullopt;
  }
  LrcRequest request;
  for (const std::string& argument : arguments) {
    if (argument == "--make-lrc") continue;
    if (argument == "--write") {
      request.write = true;
    } else if (argument == "--gbk") {
      request.gbk = true;
    } else if (argument == "--quiet") {
      request.quiet = true;
    } else if (argument == "--words") {
      request.words = true;
    } else if (!EndingIgnoringAsciiCase(argument, kTextEndings).empty() && !request.jobs.empty() &&
               request.jobs.back().text.empty()) {
      // A text belongs to the recording just before it: "a.mp3 a.txt b.mp3" makes two jobs, the
      // second without a named text. A .txt that comes first, or second after the same recording,
      // is taken as a recording below.
      request.jobs.back().text = argument;
    } else {
      request.jobs.push_back({argument, {}});
    }
  }
  // The request is still returned, with no jobs in it, so the caller has to look at `error` before
  // running it.
  if (request.jobs.empty()) error = "vellumo --make-lrc: name at least one recording";
  return request;
}

std::string LrcBytes(LessonTextDraft draft, std::string_view title, bool gbk) {
  // The title is the file's name, UTF-8; the draft's lines are GB18030 until written.
  DraftLine header = draft.NewLine(0, "[ti:" + Utf8ToGb18030(title) + "]");
  // NewLine gives the line a start time, but a title tag stands for the whole file and carries
  // none.
  header.startMs.reset();
  draft.Lines().insert(draft.Lines().begin(), std::move(header));
  draft.SetEncoding(gbk ? DraftEncoding::kGbk : DraftEncoding::kUtf8WithMark);
  return draft.FileBytes();
}

LrcMaker::LrcMaker(LrcRequest request, Ports ports, std::function<void(std::string_view)> out,
                   std::function<void(std::string_view)> err, std::function<void(int)> done)
    : request_(std::move(request)),
      ports_(ports),
      sound_(&ports.decoder, ports.cache, ports.files),
      out_(std::move(out)),
      err_(std::move(err)),
      done_(std::move(done)) {}

// Every way through a job must lead to exactly one further call of Next: without it the run would
// stop and done_ never be called, and with two, two jobs would run at once.
void LrcMaker::Next() {
  if (next_ == request_.jobs.size()) {
    done_(failed_ ? 1 : 0);
    return;
  }
  // Copied, and next_ moved on at once, so that the calls of Next below go to the following job
  // and the callbacks keep a job of their own.
  const LrcJob job = request_.jobs[next_++];
  const auto [folder, name] = FolderAndName(job.recording);
  const std::string recording = RecordingPath(folder, name);
  // Checked before any decoding, so no time is spent on a result that would not be written. This
  // does not count as a failure, and the exit status can still be 0.
  if (request_.write && ports_.files.FileExists(LessonTextPath(folder, name))) {
    err_(LessonTextName(name) + " is there already: left alone");
    Next();
    return;
  }
  if (!ports_.files.FileExists(recording)) {
    err_(job.recording + ": no such file");
    failed_ = true;
    Next();
    return;
  }
  std::string textPath;
  if (ports_.engine != nullptr) {
    // A text is placed by its words; without one, the lines come from the pauses.
    const std::optional<std::vector<std::string>> texts = TextOf(job, textPath);
    // TextOf has already reported the trouble and set failed_.
    if (!texts) {
      Next();
      return;
    }
    if (!texts->empty()) {
      MakeByWords(job, recording, *texts, textPath);
      // No Next here: MakeByWords calls it once the decoding has ended.
      return;
    }
  }
  sound_.Want(
      recording,
      [this, job](const SoundEnvelope* envelope) {
        if (envelope == nullptr) {
          err_(job.recording + ": cannot be decoded");
          failed_ = true;
        } else {
          Make(job, *envelope);
        }
        Next();
      },
      [this, job](double done) {
        // The cast cuts off the fraction, so 0.999 shows as 99%.
        if (!request_.quiet)
          err_(job.recording + ": " + std::to_string(static_cast<int>(done * 100)) + "%");
      });
}

// Nullopt means the job has failed, an empty list that there is no text to place. A text named on
// the command line has to be readable; the one looked for beside the recording may be missing, and
// the lines then come from the pauses.
std::optional<std::vector<std::string>> LrcMaker::TextOf(const LrcJob& job, std::string& textPath) {
  const auto [folder, name] = FolderAndName(job.recording);
  textPath = job.text.empty() ? PlainTextPath(folder, name) : job.text;
  const FileRead text = ReadLessonText(ports_.files, textPath);
  if (!job.text.empty() && !text.bytes) {
    err_(job.text + ": cannot be read (" + ReadFailureName(text.failure) + ")");
    failed_ = true;
    return std::nullopt;
  }
  return text.bytes ? SentencesOf(*text.bytes) : std::vector<std::string>();
}

void LrcMaker::MakeByWords(const LrcJob& job, std::string recording, std::vector<std::string> texts,
                           std::string textPath) {
  // The decoding thread follows the words as the sound comes; the rest is done here once it ends.
  auto following = std::make_shared<TextFound>(*ports_.engine, WordsToFollow(texts));
  // Both the samples' callback and the last one share `following`, which keeps it alive until the
  // later of them is gone.
  ports_.decoder.decodeSound(
      recording, [following](std::span<const float> samples) { following->Add(samples); },
      [this, job](double done) {
        if (!request_.quiet)
          err_(job.recording + ": " + std::to_string(static_cast<int>(done * 100)) + "%");
      },
      [this, job, following, texts = std::move(texts), textPath](bool decoded) {
        // A null result has two causes, told apart by `decoded`: the sound could not be read, or
        // Finish had no words to give because the model did not load.
        const TextWords* found = decoded ? following->Finish() : nullptr;
        if (found == nullptr) {
          err_(job.recording +
               (decoded ? ": the speech model cannot be loaded" : ": cannot be decoded"));
          failed_ = true;
        } else {
          Write(job, WordPlacedLines(texts, *found, request_.words), textPath, true);
        }
        Next();
      });
}

void LrcMaker::Make(const LrcJob& job, const SoundEnvelope& envelope) {
  std::string textPath;
  const std::optional<std::vector<std::string>> texts = TextOf(job, textPath);
  // Returns without Next, which the callback that called Make does in either case.
  if (!texts) return;
  // An empty list makes numbered lines, and the progress line then names no text.
  Write(job, AutomaticLines(envelope, *texts), textPath, !texts->empty());
}

void LrcMaker::Write(const LrcJob& job, const LessonTextDraft& draft, const std::string& textPath,
                     bool fromText) {
  const auto [folder, name] = FolderAndName(job.recording);
  const std::string bytes = LrcBytes(draft, LessonName(name), request_.gbk);
  // --quiet silences this line and the percentages, but not the failures. A typical line is
  // "a.mp3: 24 lines from a.txt".
  if (!request_.quiet) {
    err_(job.recording + ": " + std::to_string(draft.Lines().size()) + " lines" +
         (fromText ? " from " + FolderAndName(textPath).second : std::string()));
  }
  // Several recordings come out one after another on the same output, each starting with its own
  // title line.
  if (!request_.write) {
    out_(bytes);
    return;
  }
  const SaveOutcome saved = ports_.saving.SaveReplacing(LessonTextPath(folder, name), bytes);
  // A failed save is reported and sets the exit status to 1, but the jobs after it still run.
  if (saved.kind != SaveOutcome::Kind::kSaved) {
    err_(LessonTextName(name) + ": " + saved.message);
    failed_ = true;
  }
}

}  // namespace vellumo
