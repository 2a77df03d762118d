#include "practice/timing_editor.h"

#include <algorithm>
#include <cmath>

#include "lessontext/gbk_scan.h"
#include "lessontext/page_turn.h"
#include "lessontext/time_offset.h"

namespace vellumo {
namespace {

// Lines a drag or a nudge keeps apart, so that a line never takes its neighbour's start (which
// would make the two one group).
constexpr std::int32_t kLeastApartMs = 10;
constexpr std::size_t kMostUndos = 200;

// `text` cut in two near `share` of its length: at the nearest space, or where there is none (a
// Chinese line), at the nearest character; a single Latin word is not cut (the second part is
// empty).
std::pair<std::string, std::string> CutText(const std::string& text, double share) {
  const auto aim = static_cast<std::size_t>(std::lround(share * static_cast<double>(text.size())));
  std::size_t best = std::string::npos;
  for (std::size_t at = 0; at < text.size(); at += UnitLength(text, at)) {
    if (text[at] != ' ') continue;
    if (best == std::string::npos ||
        (at > aim ? at - aim : aim - at) < (best > aim ? best - aim : aim - best)) {
      best = at;
    }
  }
  // A Latin word is not cut inside; Chinese, written without spaces, is cut between characters.
  const bool chinese = std::any_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (best == std::string::npos && !chinese) return {text, std::string()};
  if (best == std::string::npos) {
    for (std::size_t at = 0; at <= text.size(); at += at < text.size() ? UnitLength(text, at) : 1) {
      if (best == std::string::npos ||
          (at > aim ? at - aim : aim - at) < (best > aim ? best - aim : aim - best)) {
        best = at;
      }
    }
  }
  best = std::min(best, text.size());
  // Both parts get something when there are two characters to give: a cut at either end moves
  // in by one.
  if (best == 0 && !text.empty()) best = UnitLength(text, 0);
  if (best >= text.size() && !text.empty()) best = text.size();
  return {std::string(TrimBlanks(std::string_view(text).substr(0, best))),
          std::string(TrimBlanks(std::string_view(text).substr(best)))};
}

// Two lines' words as one: a space between Latin words, none between Chinese ones.
std::string Joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const bool chinese =
      static_cast<unsigned char>(a.back()) >= 0x80 || static_cast<unsigned char>(b.front()) >= 0x80;
  return chinese ? a + b : a + " " + b;
}

}  // namespace

TimingEditor::TimingEditor(LessonTextDraft draft) : draft_(std::move(draft)) {
  FindShownLines();
}

void TimingEditor::FindShownLines() {
  shown_.clear();
  std::vector<DraftLine>& lines = draft_.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The board passes over a timed line without visible text, as it does in any lesson text.
    if (lines[i].startMs) lines[i].shown = !TrimBlanks(lines[i].text).empty();
    if (lines[i].shown) shown_.push_back(i);
  }
}

std::vector<std::int32_t> TimingEditor::LineStarts() const {
  std::vector<std::int32_t> starts;
  starts.reserve(shown_.size());
  for (const std::size_t i : shown_) starts.push_back(draft_.Lines()[i].startMs.value_or(0));
  return starts;
}

std::vector<TimingEditor::Group> TimingEditor::Groups() const {
  std::vector<Group> groups;
  const std::vector<DraftLine>& lines = draft_.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].startMs || !lines[i].shown) continue;
    if (!groups.empty() && *lines[groups.back().first].startMs == *lines[i].startMs &&
        std::all_of(lines.begin() + static_cast<std::ptrdiff_t>(groups.back().end),
                    lines.begin() + static_cast<std::ptrdiff_t>(i),
                    [](const DraftLine& between) { return !between.shown; })) {
      groups.back().end = i + 1;
    } else {
      groups.push_back({i, i + 1});
    }
  }
  return groups;
}

std::optional<std::size_t> TimingEditor::GroupOfLine(const std::vector<Group>& groups,
                                                     std::int32_t line) const {
  if (line < 1 || line > LineCount()) return std::nullopt;
  const std::size_t draftLine = shown_[static_cast<std::size_t>(line - 1)];
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (draftLine >= groups[g].first && draftLine < groups[g].end &&
        draft_.Lines()[draftLine].startMs) {
      return g;
    }
  }
  return std::nullopt;
}

std::int32_t TimingEditor::LineAt(std::int32_t positionMs) const {
  std::int32_t found = 0;
  for (std::size_t n = 0; n < shown_.size(); ++n) {
    const std::optional<std::int32_t>& start = draft_.Lines()[shown_[n]].startMs;
    if (start && *start <= positionMs) found = static_cast<std::int32_t>(n + 1);
  }
  return found;
}

void TimingEditor::SetStart(const Group& group, std::int32_t ms) {
  for (std::size_t i = group.first; i < group.end; ++i) {
    DraftLine& line = draft_.Lines()[i];
    if (!line.startMs || *line.startMs == ms) continue;
    // A page turned at the line ("翻2[00:50]2页[00:50.74]…") turns with it.
    MovePageTurns(line.head, ms / 1000 - *line.startMs / 1000);
    line.startMs = ms;
    line.edited = true;
  }
}

void TimingEditor::BeforeEdit() {
  undo_.push_back(draft_);
  if (undo_.size() > kMostUndos) undo_.erase(undo_.begin());
  redo_.clear();
}

void TimingEditor::AfterEdit() {
  unsaved_ = true;
  FindShownLines();
}

bool TimingEditor::MoveLine(std::int32_t line, std::int32_t ms) {
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  if (!g) return false;
  // Neighbours in order keep it between them; one out of order (a page-turn marker's line written
  // away from its time) does not hold it.
  const std::int32_t now = StartOf(groups[*g]);
  std::int32_t low = 0;
  std::int32_t high = ms;
  if (*g > 0 && StartOf(groups[*g - 1]) <= now) low = StartOf(groups[*g - 1]) + kLeastApartMs;
  if (*g + 1 < groups.size() && StartOf(groups[*g + 1]) >= now) {
    high = StartOf(groups[*g + 1]) - kLeastApartMs;
  }
  if (high < low) return false;  // no room between its neighbours
  const std::int32_t to = std::clamp(ms, low, std::max(low, high));
  if (to == now) return false;
  BeforeEdit();
  SetStart(groups[*g], to);
  AfterEdit();
  return true;
}

bool TimingEditor::NudgeLine(std::int32_t line, std::int32_t deltaMs) {
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  return g && MoveLine(line, StartOf(groups[*g]) + deltaMs);
}

std::optional<std::int32_t> TimingEditor::Stamp(std::int32_t positionMs) {
  const std::vector<Group> groups = Groups();
  const std::int32_t playing = LineAt(positionMs);
  std::size_t next = 0;
  if (playing != 0) {
    const std::optional<std::size_t> g = GroupOfLine(groups, playing);
    next = g ? *g + 1 : groups.size();
  }
  if (next >= groups.size()) return std::nullopt;
  const auto boardLine = static_cast<std::int32_t>(
      std::find(shown_.begin(), shown_.end(), groups[next].first) - shown_.begin() + 1);
  if (!MoveLine(boardLine, positionMs)) return std::nullopt;
  return boardLine;
}

bool TimingEditor::SplitAt(std::int32_t positionMs) {
  const std::vector<Group> groups = Groups();
  const std::int32_t playing = LineAt(positionMs);
  const std::optional<std::size_t> g = GroupOfLine(groups, playing);
  if (!g) return false;
  const std::int32_t start = StartOf(groups[*g]);
  if (positionMs - start < kLeastApartMs) return false;
  // The share of the line's time spoken by then, as the share of its words.
  double share = 0.5;
  if (*g + 1 < groups.size()) {
    const std::int32_t end = StartOf(groups[*g + 1]);
    if (end - positionMs < kLeastApartMs) return false;
    share = static_cast<double>(positionMs - start) / (end - start);
  }
  // Each line of the group gives the words after the cut to a new line at the position; a line
  // of one word stays whole in the first part.
  std::vector<std::pair<std::size_t, std::pair<std::string, std::string>>> cuts;
  for (std::size_t i = groups[*g].first; i < groups[*g].end; ++i) {
    if (!draft_.Lines()[i].shown) continue;
    auto cut = CutText(draft_.Lines()[i].text, share);
    if (!cut.second.empty()) cuts.emplace_back(i, std::move(cut));
  }
  if (cuts.empty() && !draft_.Numbered()) return false;
  BeforeEdit();
  std::vector<DraftLine>& lines = draft_.Lines();
  std::vector<DraftLine> added;
  for (auto& [i, cut] : cuts) {
    lines[i].text = std::move(cut.first);
    lines[i].edited = true;
    added.push_back(draft_.NewLine(positionMs, std::move(cut.second)));
  }
  if (added.empty()) added.push_back(draft_.NewLine(positionMs, "0"));  // numbered below
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(groups[*g].end), added.begin(),
               added.end());
  if (draft_.Numbered()) draft_.Renumber();
  AfterEdit();
  return true;
}

bool TimingEditor::JoinWithNext(std::int32_t line) {
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  if (!g || *g + 1 >= groups.size()) return false;
  BeforeEdit();
  std::vector<DraftLine>& lines = draft_.Lines();
  const Group& into = groups[*g];
  const Group& from = groups[*g + 1];
  // The k-th line of the next group joins the k-th of this one: English to English, Chinese to
  // Chinese; lines beyond this group's join its last.
  std::vector<std::size_t> timedInto;
  for (std::size_t i = into.first; i < into.end; ++i) {
    if (lines[i].shown) timedInto.push_back(i);
  }
  std::size_t k = 0;
  for (std::size_t i = from.first; i < from.end; ++i) {
    if (!lines[i].shown) continue;
    DraftLine& target = lines[timedInto[std::min(k++, timedInto.size() - 1)]];
    target.text = Joined(target.text, lines[i].text);
    target.edited = true;
  }
  // The next group's timed lines go; lines between that the board does not show stay.
  for (std::size_t i = from.end; i-- > from.first;) {
    if (lines[i].shown) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (draft_.Numbered()) draft_.Renumber();
  AfterEdit();
  return true;
}

bool TimingEditor::ShiftAll(std::int32_t deltaMs) {
  const std::vector<Group> groups = Groups();
  if (groups.empty() || deltaMs == 0) return false;
  // Nothing goes before the recording's start: the shift stops where the earliest line reaches it.
  std::int32_t earliest = StartOf(groups.front());
  for (const Group& group : groups) earliest = std::min(earliest, StartOf(group));
  const std::int32_t delta = std::max(deltaMs, -earliest);
  if (delta == 0) return false;
  BeforeEdit();
  for (const Group& group : groups) SetStart(group, StartOf(group) + delta);
  AfterEdit();
  return true;
}

std::vector<std::string> TimingEditor::SentenceWords(std::int32_t line) const {
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  std::vector<std::string> words;
  if (!g) return words;
  for (std::size_t i = groups[*g].first; i < groups[*g].end; ++i) {
    if (draft_.Lines()[i].shown) words.push_back(draft_.Lines()[i].text);
  }
  return words;
}

bool TimingEditor::SetSentenceWords(std::int32_t line, const std::vector<std::string>& words) {
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  std::vector<std::string> given;
  for (const std::string& text : words) {
    if (!TrimBlanks(text).empty()) given.emplace_back(TrimBlanks(text));
  }
  if (!g || given.empty() || given == SentenceWords(line)) return false;
  BeforeEdit();
  std::vector<DraftLine>& lines = draft_.Lines();
  const Group& group = groups[*g];
  std::vector<std::size_t> shown;
  for (std::size_t i = group.first; i < group.end; ++i) {
    if (lines[i].shown) shown.push_back(i);
  }
  for (std::size_t k = 0; k < std::min(shown.size(), given.size()); ++k) {
    DraftLine& target = lines[shown[k]];
    if (target.text == given[k]) continue;
    target.text = given[k];
    target.edited = true;
  }
  // Lines left without words go, from the last, so that the indexes before stay; the first always
  // has words, and with them the sentence's page turns.
  for (std::size_t k = shown.size(); k-- > given.size();) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(shown[k]));
  }
  std::vector<DraftLine> added;
  for (std::size_t k = shown.size(); k < given.size(); ++k) {
    added.push_back(draft_.NewLine(StartOf(group), given[k]));
  }
  if (!added.empty()) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(shown.back() + 1), added.begin(),
                 added.end());
  }
  if (draft_.Numbered()) draft_.Renumber();
  AfterEdit();
  return true;
}

TimingEditor::PageTurnEdit TimingEditor::TogglePageTurn(int page, std::int32_t line) {
  if (page < kFirstMarkedPage || page > kLastMarkedPage) return PageTurnEdit::kNone;
  const std::vector<Group> groups = Groups();
  const std::optional<std::size_t> g = GroupOfLine(groups, line);
  if (!g) return PageTurnEdit::kNone;
  const Group& group = groups[*g];
  const std::int32_t start = StartOf(group);
  bool here = false;
  for (std::size_t i = group.first; i < group.end; ++i) {
    here = here || HoldsPageTurn(draft_.LineAsDecoded(draft_.Lines()[i]), page);
  }
  BeforeEdit();
  // A page turns once: its markers anywhere else go, wherever in a line they stand. A line that
  // held only a marker ("翻2[00:50]2页", read as a line at 00:50) is left with nothing to show.
  std::size_t first = group.first;
  for (std::size_t i = draft_.Lines().size(); i-- > 0;) {
    std::string decoded = draft_.LineAsDecoded(draft_.Lines()[i]);
    if (!RemovePageTurns(decoded, page)) continue;
    // A line read again as more than one (times that stood on both sides of the marker) moves
    // the lines after it.
    const std::size_t read = draft_.ReadLineAgain(i, decoded);
    if (i < first) first += read - 1;
  }
  if (!here) {
    // The page turns in the second the sentence starts: the marker's time has whole seconds, in
    // the file's time, which the text's offset puts ahead of the recording.
    DraftLine& firstLine = draft_.Lines()[first];
    firstLine.head += PageTurnMarker(page, PageTurnSecondsInFile(start / 1000, draft_.OffsetMs()));
    firstLine.edited = true;
  }
  AfterEdit();
  return here ? PageTurnEdit::kRemoved : PageTurnEdit::kTurnsHere;
}

std::vector<std::size_t> TimingEditor::GroupTextLengths() const {
  std::vector<std::size_t> lengths;
  for (const Group& group : Groups()) lengths.push_back(draft_.Lines()[group.first].text.size());
  return lengths;
}

bool TimingEditor::RetimeGroups(const std::vector<std::int32_t>& starts) {
  const std::vector<Group> groups = Groups();
  if (starts.size() != groups.size()) return false;
  // Groups stay apart, so that no two become one.
  std::vector<std::int32_t> apart(starts);
  for (std::size_t g = 1; g < apart.size(); ++g) {
    apart[g] = std::max(apart[g], apart[g - 1] + kLeastApartMs);
  }
  bool changes = false;
  for (std::size_t g = 0; g < groups.size(); ++g)
    changes = changes || StartOf(groups[g]) != apart[g];
  if (!changes) return false;
  BeforeEdit();
  for (std::size_t g = 0; g < groups.size(); ++g) SetStart(groups[g], apart[g]);
  AfterEdit();
  return true;
}

void TimingEditor::ReplaceLines(LessonTextDraft draft) {
  BeforeEdit();
  draft.SetEncoding(draft_.Encoding());
  draft_ = std::move(draft);
  AfterEdit();
}

bool TimingEditor::Undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(draft_));
  draft_ = std::move(undo_.back());
  undo_.pop_back();
  AfterEdit();
  return true;
}

bool TimingEditor::Redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(draft_));
  draft_ = std::move(redo_.back());
  redo_.pop_back();
  AfterEdit();
  return true;
}

}  // namespace vellumo
