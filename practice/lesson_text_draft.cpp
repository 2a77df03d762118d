/*
 * Reads a lesson text into DraftLines and writes them back as the board's text or as file bytes.
 * FromFile settles the encoding, splits the body and has ReadDecodedLine take each line apart;
 * text is held in GB18030 whatever the file's encoding. The edited flag decides the way back:
 * FileBytes copies raw for an unedited line and builds an edited one again through LineAsDecoded
 * and Encoded. Code that changes a line must therefore set edited, or the change is not saved.
 */
#include "practice/lesson_text_draft.h"

#include <algorithm>
#include <cstdio>

#include "lessontext/encoding_guess.h"
#include "lessontext/gbk_scan.h"
#include "lessontext/subtitle_line.h"
#include "lessontext/time_offset.h"
#include "platform/text_codec.h"

namespace vellumo {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool StartsWithUtf16Mark(std::string_view bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

// The lines of `bytes` and the break after each ("" after a last line without one).
void SplitKeepingBreaks(std::string_view bytes, std::vector<std::string_view>& lines,
                        std::vector<std::string>& breaks) {
  std::size_t start = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Looking at single bytes works for GBK and UTF-8 alike, as neither has these two values
    // inside a longer character.
    if (bytes[at] != '\r' && bytes[at] != '\n') continue;
    lines.push_back(bytes.substr(start, at - start));
    const bool crlf = bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n';
    breaks.emplace_back(bytes.substr(at, crlf ? 2 : 1));
    if (crlf) ++at;
    start = at + 1;
  }
  // A text that ends in a break gives no empty line after it.
  if (start < bytes.size()) {
    lines.push_back(bytes.substr(start));
    breaks.emplace_back();
  }
}

// Fills in what the board makes of a decoded line: whether it shows, and a timed line's start and
// text. Lines timed more than once give one line for each time, after this one's place.
std::vector<DraftLine> ReadDecodedLine(std::string raw, const std::string& decoded,
                                       std::int32_t offsetMs) {
  std::vector<DraftLine> out;
  std::string headerValue;
  const std::optional<SubtitleLineView> parsed = ParseSubtitleLine(decoded, headerValue);
  DraftLine line;
  line.raw = std::move(raw);
  line.text = decoded;
  if (!parsed) {
    out.push_back(std::move(line));
    return out;
  }
  line.shown = true;
  // A header's text lies in headerValue, a timed line's in decoded, so the address tells them
  // apart. A header keeps its whole line as text and has no start.
  if (parsed->text.data() == headerValue.data()) {  // a header
    out.push_back(std::move(line));
    return out;
  }
  line.text = std::string(parsed->text);
  const std::vector<std::int32_t> earlier = EarlierTimeTags(decoded, parsed->text);
  if (earlier.empty()) {
    const auto textStart = static_cast<std::size_t>(parsed->text.data() - decoded.data());
    // The tag is looked for backwards from the text. The second byte of a GBK character can equal
    // '[' or ']', so a plain byte search could stop inside a character.
    const std::size_t tagEnd = FindLastUnit(decoded, ']', textStart);
    const std::size_t tagStart = FindLastUnit(decoded, '[', tagEnd);
    line.head = decoded.substr(0, tagStart);
    line.gap = decoded.substr(tagEnd + 1, textStart - tagEnd - 1);
    line.tail = decoded.substr(textStart + parsed->text.size());
  }
  for (const std::int32_t ms : earlier) {
    DraftLine copy = line;
    copy.startMs = WithTimeOffset(ms, offsetMs);
    // raw still holds the line with all its tags; written out for each copy, it would repeat every
    // time. Hence all the lines made from it count as edited.
    copy.edited = true;
    out.push_back(std::move(copy));
  }
  // Starts are kept on the recording's clock, and LineAsDecoded adds the offset again: start 9500
  // with offset 500 is written as [00:10.00].
  line.startMs = WithTimeOffset(parsed->startMs, offsetMs);
  line.edited = !earlier.empty();
  out.push_back(std::move(line));
  return out;
}

}  // namespace

std::string TimeTag(std::int32_t ms) {
  // Rounded to hundredths before it is split, so that a carry reaches the minutes: 59996 ms is
  // 6000 hundredths, [01:00.00], and not 60 seconds. A time below 0 is written as 0.
  const std::int32_t centis = (std::max(ms, 0) + 5) / 10;
  char tag[32];
  std::snprintf(tag, sizeof tag, "[%02d:%02d.%02d]", centis / 6000, centis / 100 % 60,
                centis % 100);
  return tag;
}

LessonTextDraft LessonTextDraft::FromFile(std::string_view bytes, TextEncoding encoding) {
  LessonTextDraft draft;
  std::string unicodeText;  // a UTF-16 file, decoded whole
  std::string_view body = bytes;
  bool everyLineEdited = false;
  if (bytes.starts_with(kUtf8Mark)) {
    draft.encoding_ = DraftEncoding::kUtf8WithMark;
    body.remove_prefix(kUtf8Mark.size());
  } else if (StartsWithUtf16Mark(bytes)) {
    draft.encoding_ = DraftEncoding::kUtf8WithMark;
    unicodeText = DecodeLessonText(bytes, encoding);
    body = unicodeText;
    // The lines are now GB18030 and no longer the file's bytes, so raw must not be written back.
    everyLineEdited = true;
  } else {
    const bool utf8 = encoding == TextEncoding::kUtf8 ||
                      (encoding == TextEncoding::kAutomatic && ReadsAsUtf8(bytes));
    draft.encoding_ = utf8 ? DraftEncoding::kUtf8 : DraftEncoding::kGbk;
  }
  const bool lineIsUtf8 = !everyLineEdited && draft.encoding_ != DraftEncoding::kGbk;
  // Taken from the whole text before the lines are read, as their starts depend on it.
  draft.offsetMs_ = TimeOffsetMs(DecodeLessonText(bytes, encoding));

  std::vector<std::string_view> lines;
  std::vector<std::string> breaks;
  SplitKeepingBreaks(body, lines, breaks);
  // Added lines take the break the file's first line has; a file without breaks keeps the default.
  if (!breaks.empty() && !breaks.front().empty()) draft.newBreak_ = breaks.front();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string decoded =
        lineIsUtf8 ? DecodeLessonText(lines[i], TextEncoding::kUtf8) : std::string(lines[i]);
    std::vector<DraftLine> read = ReadDecodedLine(std::string(lines[i]), decoded, draft.offsetMs_);
    for (std::size_t k = 0; k < read.size(); ++k) {
      read[k].edited = read[k].edited || everyLineEdited;
      // When one file line became several, the last keeps the file's own break, which may be none,
      // and those before it get a real one.
      read[k].lineBreak = k + 1 == read.size() ? breaks[i] : draft.newBreak_;
      draft.lines_.push_back(std::move(read[k]));
    }
  }
  return draft;
}

LessonTextDraft LessonTextDraft::FromLines(std::span<const std::int32_t> starts,
                                           std::span<const std::string> texts, bool numbered) {
  LessonTextDraft draft;
  draft.numbered_ = numbered;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    draft.lines_.push_back(draft.NewLine(starts[i], i < texts.size() ? texts[i] : std::string()));
  }
  if (numbered) draft.Renumber();
  return draft;
}

DraftLine LessonTextDraft::NewLine(std::int32_t startMs, std::string text) const {
  DraftLine line;
  line.startMs = startMs;
  line.text = std::move(text);
  line.shown = true;
  line.edited = true;
  line.lineBreak = newBreak_;
  return line;
}

void LessonTextDraft::Renumber() {
  // Does not ask numbered_ itself, so the caller must: in other drafts, captions made of digits
  // would be overwritten.
  int number = 0;
  for (DraftLine& line : lines_) {
    if (!line.startMs) continue;
    // Lines with words use up a number too: "1", "Hi", "2" becomes "1", "Hi", "3".
    std::string text = std::to_string(++number);
    // Words the learner wrote in place of a number stay; numbers joined ("3 4") are one line's.
    const bool saysNumber = std::all_of(line.text.begin(), line.text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == ' '; });
    // An empty text passes the test as well and gets its number.
    if (saysNumber && line.text != text) {
      line.text = std::move(text);
      line.edited = true;
    }
  }
}

std::size_t LessonTextDraft::ReadLineAgain(std::size_t index, const std::string& decoded) {
  std::vector<DraftLine> read = ReadDecodedLine(std::string(), decoded, offsetMs_);
  for (DraftLine& line : read) {
    // raw is empty here, so an unedited line would be saved as nothing.
    line.edited = true;
    line.lineBreak = lines_[index].lineBreak;
  }
  // The break was copied above, before its line goes. Later indexes shift when the new words hold
  // more than one time.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), read.begin(), read.end());
  return read.size();
}

std::string LessonTextDraft::LineAsDecoded(const DraftLine& line) const {
  if (!line.startMs) return line.text;
  // The file's times are ahead of the recording by the offset.
  return line.head + TimeTag(*line.startMs + offsetMs_) + line.gap + line.text + line.tail;
}

std::string LessonTextDraft::Decoded() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text += LineAsDecoded(lines_[i]);
    // Unlike in FileBytes, the last line gets a break here even if the file had none.
    text += lines_[i].lineBreak.empty() ? newBreak_ : lines_[i].lineBreak;
  }
  return text;
}

std::string LessonTextDraft::Encoded(std::string_view gb18030) const {
  return encoding_ == DraftEncoding::kGbk ? std::string(gb18030) : Gb18030ToUtf8(gb18030);
}

std::string LessonTextDraft::FileBytes() const {
  std::string bytes = encoding_ == DraftEncoding::kUtf8WithMark ? std::string(kUtf8Mark) : "";
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const DraftLine& line = lines_[i];
    // raw is in the file's own encoding, so it fits only while encoding_ stays what FromFile
    // found.
    bytes += line.edited ? Encoded(LineAsDecoded(line)) : line.raw;
    // A line added after a last line that had no break takes one; the very last keeps its own.
    const bool last = i + 1 == lines_.size();
    bytes += last || !line.lineBreak.empty() ? line.lineBreak : newBreak_;
  }
  return bytes;
}

}  // namespace vellumo
