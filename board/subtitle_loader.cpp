#include "board/subtitle_loader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "board/subtitle_scroller.h"
#include "lessontext/lesson_text_file.h"
#include "lessontext/subtitle_cues.h"
#include "lessontext/subtitle_line.h"
#include "lessontext/time_offset.h"
#include "lessontext/word_tags.h"
#include "platform/text_codec.h"

namespace vellumo {
namespace {

// After loading, the current line moves from line 1 to line 3.
constexpr std::int32_t kFirstStep = 2;

void ClearBoard(LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board) {
  for (std::int32_t id : lines.SubtitleBoardIds) board.removeObject(id);
  lines.SubtitleBoardIds.Clear();
  lines.SubtitleObjects.Clear();
  timeline.Clear();
}

// Captions are written one after another into shared blocks of text rather than each into a
// block of its own: a lesson can hold a million lines, and so many small blocks cost more to make
// than the rest of opening it.
class CaptionBlocks {
 public:
  CaptionText Add(std::string_view text) {
    if (text.empty()) return {};
    if (block_ == nullptr || used_ + text.size() > capacity_) {
      capacity_ = std::max(kBlockBytes, text.size());
      block_ = std::shared_ptr<char[]>(new char[capacity_]);
      used_ = 0;
    }
    char* at = block_.get() + used_;
    std::memcpy(at, text.data(), text.size());
    used_ += text.size();
    return CaptionText::Sharing(block_, std::string_view(at, text.size()));
  }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
  std::shared_ptr<char[]> block_;
  std::size_t used_ = 0;
  std::size_t capacity_ = 0;
};

// Reorders the lines by their start times; lines that start together keep their file order (a
// sentence and its translation).
void PutLinesInTimeOrder(LessonTimeline& timeline, BoardLines& lines) {
  const std::int32_t n = timeline.SubtitleTimes.size();
  std::vector<std::int32_t> order(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return timeline.SubtitleTimes[a] < timeline.SubtitleTimes[b];
  });
  OneBasedList<std::int32_t> times;
  OneBasedList<ObjectUnit> objects;
  std::vector<bool> headers{false};
  times.Reserve(n);
  objects.Reserve(n);
  for (const std::int32_t from : order) {
    times.Append(timeline.SubtitleTimes[from]);
    objects.Append(std::move(lines.SubtitleObjects[from]));
    headers.push_back(timeline.IsHeader(from));
  }
  std::unordered_map<std::int32_t, std::vector<WordStart>> words;
  for (std::int32_t to = 1; to <= n; ++to) {
    const auto found = timeline.SubtitleWords.find(order[static_cast<std::size_t>(to - 1)]);
    if (found != timeline.SubtitleWords.end()) words[to] = std::move(found->second);
  }
  timeline.SubtitleTimes = std::move(times);
  lines.SubtitleObjects = std::move(objects);
  timeline.SubtitleHeaders = std::move(headers);
  timeline.SubtitleWords = std::move(words);
}

// A word-timed line's caption, in UTF-8 without its word tags, and when each of its words is
// spoken, with the text's offset, at byte offsets into that caption.
void CaptionWithWordTimes(std::string_view text, std::int32_t offsetMs, std::string& caption,
                          std::vector<WordStart>& words) {
  const std::string plain = WithoutWordTags(text, words);
  std::string before;
  for (WordStart& word : words) {
    Gb18030ToUtf8(std::string_view(plain).substr(0, word.at), before);
    word.at = before.size();
    word.ms = WithTimeOffset(word.ms, offsetMs);
  }
  Gb18030ToUtf8(plain, caption);
}

void ReadLines(LessonTimeline& timeline, BoardLines& lines, std::string_view lessonText) {
  std::string headerValue;
  std::string caption;
  CaptionBlocks captions;
  const std::vector<std::string_view> textLines = SplitLessonLines(lessonText);
  const auto most = static_cast<std::int32_t>(
      std::min<std::size_t>(textLines.size(), std::numeric_limits<std::int32_t>::max()));
  timeline.SubtitleTimes.Reserve(most);
  lines.SubtitleObjects.Reserve(most);
  timeline.SubtitleHeaders.push_back(false);  // line numbers start at 1
  const std::int32_t offsetMs = TimeOffsetMs(lessonText);
  bool timedMoreThanOnce = false;
  for (std::string_view line : textLines) {
    const std::optional<SubtitleLineView> parsed = ParseSubtitleLine(line, headerValue);
    if (!parsed) continue;
    // A header's value is built in `headerValue`; a timed line's text lies in the line itself.
    const bool header = parsed->text.data() == headerValue.data();
    std::vector<WordStart> words;
    if (!header && parsed->text.find('<') != std::string_view::npos) {
      CaptionWithWordTimes(parsed->text, offsetMs, caption, words);
    } else {
      Gb18030ToUtf8(parsed->text, caption);
    }
    const CaptionText text = captions.Add(caption);
    // A line timed more than once is on the board once for each of its times.
    if (!header && line.find("][") != std::string_view::npos) {
      for (const std::int32_t earlierMs : EarlierTimeTags(line, parsed->text)) {
        timeline.SubtitleTimes.Append(WithTimeOffset(earlierMs, offsetMs));
        timeline.SubtitleHeaders.push_back(false);
        lines.SubtitleObjects.Append(ObjectUnit{text});
        timedMoreThanOnce = true;
      }
    }
    timeline.SubtitleTimes.Append(header ? parsed->startMs
                                         : WithTimeOffset(parsed->startMs, offsetMs));
    timeline.SubtitleHeaders.push_back(header);
    lines.SubtitleObjects.Append(ObjectUnit{text});
    if (!words.empty()) timeline.SubtitleWords[timeline.SubtitleTimes.size()] = std::move(words);
  }
  // Such a text is written in the order of its first times; it is read in the order of all of
  // them, as it is sung.
  if (timedMoreThanOnce) PutLinesInTimeOrder(timeline, lines);
  timeline.IndexSubtitleTimes();
}

// One board line for each caption line of each cue, ending where its cue ends.
void ReadCueLines(LessonTimeline& timeline, BoardLines& lines, std::string_view lessonText) {
  const std::vector<CueLine> cues = ParseCues(lessonText);
  const auto n = static_cast<std::int32_t>(
      std::min<std::size_t>(cues.size(), std::numeric_limits<std::int32_t>::max()));
  timeline.SubtitleTimes.Reserve(n);
  lines.SubtitleObjects.Reserve(n);
  timeline.SubtitleHeaders.assign(1, false);  // line numbers start at 1
  timeline.SubtitleEnds.assign(1, 0);
  CaptionBlocks captions;
  std::string caption;
  for (const CueLine& cue : cues) {
    Gb18030ToUtf8(cue.text, caption);
    timeline.SubtitleTimes.Append(cue.startMs);
    timeline.SubtitleHeaders.push_back(false);
    timeline.SubtitleEnds.push_back(cue.endMs);
    lines.SubtitleObjects.Append(ObjectUnit{captions.Add(caption)});
  }
  timeline.IndexSubtitleTimes();
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void MeasureLines(BoardLines& lines, AnimationBoard& board) {
  for (std::int32_t i = 1; i <= lines.SubtitleObjects.size(); ++i) {
    ObjectUnit& unit = lines.SubtitleObjects[i];
    unit.width = board.measureObjectWidth(unit);
    unit.height = board.measureObjectHeight(unit);
  }
}

// The lines' tops with line `anchor` at `anchorTop`, each shown line below the one before by its
// height and the gap; a hidden line takes no room and stands where the shown line before it does.
std::vector<int> StackedTops(const LessonTimeline& timeline, const BoardLines& lines,
                             std::int32_t anchor, int anchorTop) {
  const std::int32_t n = lines.SubtitleObjects.size();
  std::vector<int> tops(static_cast<std::size_t>(n) + 1, anchorTop);
  std::int64_t top = anchorTop;
  std::int32_t above = anchor;  // the shown line the next one goes below
  for (std::int32_t i = anchor + 1; i <= n; ++i) {
    if (!timeline.IsHidden(i)) {
      top += std::int64_t{lines.SubtitleObjects[above].height} + lines.SubtitleLineGap;
      above = i;
    }
    tops[i] = ClampToInt(top);
  }
  top = anchorTop;
  for (std::int32_t i = anchor - 1; i >= 1; --i) {
    if (!timeline.IsHidden(i))
      top -= std::int64_t{lines.SubtitleObjects[i].height} + lines.SubtitleLineGap;
    tops[i] = ClampToInt(top);
  }
  return tops;
}

int CentredLeft(const Rect& area, const ObjectUnit& unit) {
  return static_cast<int>(std::trunc(area.width / 2.0 - unit.width / 2.0));
}

void PlaceLines(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board) {
  MeasureLines(lines, board);
  const Rect area = board.rect();
  const std::vector<int> tops =
      StackedTops(timeline, lines, 1, static_cast<int>(std::trunc(area.height / 2.0)));
  lines.SubtitleBoardIds.Reserve(lines.SubtitleObjects.size());
  for (std::int32_t i = 1; i <= lines.SubtitleObjects.size(); ++i) {
    const ObjectUnit& unit = lines.SubtitleObjects[i];
    lines.SubtitleBoardIds.Append(board.addObject(unit, CentredLeft(area, unit), tops[i]));
  }
}

}  // namespace

void LoadSubtitles(LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board,
                   const std::optional<std::string>& lessonText, LessonTextForm form) {
  ClearBoard(timeline, lines, board);
  if (lessonText && form == LessonTextForm::kCues) {
    ReadCueLines(timeline, lines, *lessonText);
  } else if (lessonText) {
    ReadLines(timeline, lines, *lessonText);
  }
  PlaceLines(timeline, lines, board);
  lines.CurrentLineIndex = 1;
  StepSubtitleBoard(timeline, lines, board, kFirstStep);
}

void PlaceSubtitlesAgain(const LessonTimeline& timeline, BoardLines& lines, AnimationBoard& board) {
  const std::int32_t n = lines.SubtitleBoardIds.size();
  if (n == 0 || lines.CurrentLineIndex < 1 || lines.CurrentLineIndex > n) return;
  // The board has measured its objects at the size they are drawn.
  for (std::int32_t i = 1; i <= n; ++i) {
    ObjectUnit& unit = lines.SubtitleObjects[i];
    unit.width = board.getObjectWidth(lines.SubtitleBoardIds[i]);
    unit.height = board.getObjectHeight(lines.SubtitleBoardIds[i]);
  }
  const Rect area = board.rect();
  const std::int32_t shown = timeline.ShownLine(lines.CurrentLineIndex);
  const std::vector<int> tops =
      StackedTops(timeline, lines, shown, static_cast<int>(std::trunc(area.height / 2.0)));
  for (std::int32_t i = 1; i <= n; ++i) {
    const std::int32_t id = lines.SubtitleBoardIds[i];
    board.moveObjectTo(id, CentredLeft(area, lines.SubtitleObjects[i]), tops[i]);
    if (timeline.IsHidden(i)) {
      board.setObjectTransparency(id, 100);
      board.setObjectTint(id, std::nullopt, 0);
    }
  }
  StepSubtitleBoard(timeline, lines, board, 0);
}

}  // namespace vellumo
