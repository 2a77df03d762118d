// A lesson text as the timing editor changes it: the file's own lines, each kept byte for byte
// until it is edited, so that saving after one edit changes that line and no other, in the file's
// own encoding. The board reads it as it reads any lesson text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lessontext/lesson_text_decoding.h"

namespace vellumo {

// How a draft's lines are written: a GBK file stays GBK, a UTF-8 one UTF-8 (with its byte-order
// mark when it had one). A UTF-16 file, which no lesson tool writes, becomes UTF-8 with a mark.
enum class DraftEncoding { kGbk, kUtf8, kUtf8WithMark };

struct DraftLine {
  std::string raw;   // the line as the file holds it, without its break; only meaningful unedited
  std::string text;  // GB18030: a timed line's text after its tag, else the whole line
  // What a timed line holds around its tag and text, kept as it stands when the time changes: a
  // page-turn marker before the tag ("翻02"), blanks after the tag and after the text.
  std::string head;
  std::string gap;
  std::string tail;
  std::optional<std::int32_t> startMs;  // a timed line's start on the recording
  bool shown = false;                   // the board shows it: a timed line or a header
  bool edited = false;
  std::string lineBreak;  // after the line, as the file had it; "" after a last line without one
};

class LessonTextDraft {
 public:
  // The draft of a lesson text file's bytes, read as `encoding` says when it has no byte-order
  // mark. A line timed more than once ("[00:10.00][01:20.00]Chorus") becomes one line for each
  // time.
  static LessonTextDraft FromFile(std::string_view bytes, TextEncoding encoding);
  // A new lesson text: line i says texts[i] (GB18030) from starts[i]; saved as UTF-8 with a mark,
  // which every player reads. `numbered` lines say their number, and keep saying it when lines
  // are split or joined.
  static LessonTextDraft FromLines(std::span<const std::int32_t> starts,
                                   std::span<const std::string> texts, bool numbered);

  // The whole text in GB18030, as the board reads a lesson text.
  std::string Decoded() const;
  // The file's bytes as saved.
  std::string FileBytes() const;

  const std::vector<DraftLine>& Lines() const { return lines_; }
  std::vector<DraftLine>& Lines() { return lines_; }
  bool Numbered() const { return numbered_; }
  // Each timed line that says a number says its own (1, 2, ...) again, for numbered drafts;
  // words written in place of a number stay.
  void Renumber();
  // A new timed line at `startMs` saying `text`, ready to be put among the lines.
  DraftLine NewLine(std::int32_t startMs, std::string text) const;
  DraftEncoding Encoding() const { return encoding_; }
  void SetEncoding(DraftEncoding encoding) { encoding_ = encoding; }
  // A line as the board reads it (GB18030), a timed line's tag written from its start.
  std::string LineAsDecoded(const DraftLine& line) const;
  // Line `index` read again from `decoded` (GB18030) as an edited line: its time, text and whether
  // the board shows it come from the new words, its break stays. Returns how many lines it is now
  // (a line timed twice is two).
  std::size_t ReadLineAgain(std::size_t index, const std::string& decoded);
  // Milliseconds the file's times are written ahead of the recording ("[offset:N]").
  std::int32_t OffsetMs() const { return offsetMs_; }

 private:
  std::string Encoded(std::string_view gb18030) const;

  std::vector<DraftLine> lines_;
  std::string newBreak_ = "\r\n";  // for lines the draft adds
  DraftEncoding encoding_ = DraftEncoding::kUtf8WithMark;
  std::int32_t offsetMs_ = 0;
  bool numbered_ = false;
};

// A time as a lesson text's tag holds it: "[mm:ss.xx]", minutes going past 99 when they must.
std::string TimeTag(std::int32_t ms);

}  // namespace vellumo
