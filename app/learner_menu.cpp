/*
 * Holds the commands in menu order and answers what a front end needs to draw them: which entries
 * it can offer, their keys, their text and their ticks. The list itself is constant; the changing
 * part of an entry's text and its tick are read from the Program at each call, so a menu has to
 * ask again whenever it is shown. Key labels come from the key table, matched by command, so an
 * entry and its keys meet only through their Command.
 */
#include "app/learner_menu.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>

namespace vellumo {
namespace {

// Its null text is what marks it, so code that goes through the entries has to test the text
// before using it.
constexpr MenuEntry kSeparator{nullptr, {}};

// For learner actions; the window's own commands are written out as MenuEntry in the list and keep
// the default of needing nothing.
constexpr MenuEntry Entry(const char* text, LearnerAction action, Needs needs = Needs::kNothing) {
  return {text, LearnerCommand(action), needs};
}

// The order is what the learner sees, in the menu and in the keys' panel alike. A command should
// stand here once, since FrontEndHas::Has takes its needs from the first entry that names it.
constexpr std::array kEntries{
    Entry("播放/暂停", LearnerAction::kPlayPause),
    kSeparator,
    Entry("上一句", LearnerAction::kPreviousLine),
    Entry("下一句", LearnerAction::kNextLine),
    Entry("重听本句", LearnerAction::kReplayLine),
    Entry("点读模式", LearnerAction::kSentenceMode),
    Entry("重复本句", LearnerAction::kRepeatLine),
    Entry("A–B 复读", LearnerAction::kMarkRange),
    kSeparator,
    Entry("听上一个词", LearnerAction::kPreviousWord),
    Entry("听下一个词", LearnerAction::kNextWord),
    kSeparator,
    Entry("慢一点", LearnerAction::kSlower),
    Entry("快一点", LearnerAction::kFaster),
    Entry("正常速度", LearnerAction::kNormalSpeed),
    kSeparator,
    Entry("中英 / 英文 / 中文", LearnerAction::kLanguages),
    Entry("字体放大", LearnerAction::kLargerText),
    Entry("字体缩小", LearnerAction::kSmallerText),
    Entry("默认字体", LearnerAction::kDefaultText),
    Entry("长句缩小成一行", LearnerAction::kFitLongLines),
    Entry("课文编码", LearnerAction::kTextEncoding),
    kSeparator,
    Entry("时间编辑器", LearnerAction::kTimingEditor, Needs::kRecordingSound),
    Entry("自动分句", LearnerAction::kAutomaticLines, Needs::kRecordingSound),
    Entry("打点：下一句从这里开始", LearnerAction::kStampLine, Needs::kRecordingSound),
    Entry("本句提前 50 毫秒", LearnerAction::kNudgeEarlier, Needs::kRecordingSound),
    Entry("本句推后 50 毫秒", LearnerAction::kNudgeLater, Needs::kRecordingSound),
    Entry("在此处拆分本句", LearnerAction::kSplitLine, Needs::kRecordingSound),
    Entry("与下一句合并", LearnerAction::kJoinLines, Needs::kRecordingSound),
    Entry("改写本句的文字", LearnerAction::kEditWords, Needs::kRecordingSound),
    Entry("本页从这句翻起（再按取消）", LearnerAction::kTurnPageHere, Needs::kRecordingSound),
    Entry("全部提前 0.1 秒", LearnerAction::kShiftEarlier, Needs::kRecordingSound),
    Entry("全部推后 0.1 秒", LearnerAction::kShiftLater, Needs::kRecordingSound),
    Entry("撤销", LearnerAction::kUndo, Needs::kRecordingSound),
    Entry("重做", LearnerAction::kRedo, Needs::kRecordingSound),
    Entry("粘贴课文，放到录音的句子上", LearnerAction::kPasteText, Needs::kRecordingSound),
    Entry("保存课文", LearnerAction::kSaveLessonText, Needs::kRecordingSound),
    kSeparator,
    Entry("听写", LearnerAction::kDictation),
    Entry("听写报告", LearnerAction::kDictationReport),
    Entry("跟读", LearnerAction::kShadowing, Needs::kMicrophone),
    Entry("听自己的跟读（最佳）", LearnerAction::kPlayTake, Needs::kMicrophone),
    Entry("删除本句的跟读录音", LearnerAction::kRemoveTakes, Needs::kMicrophone),
    kSeparator,
    Entry("上一页", LearnerAction::kPreviousPage),
    Entry("下一页", LearnerAction::kNextPage),
    MenuEntry{"全屏", WindowCommand(WindowAction::kFullScreen)},
    MenuEntry{"快捷键", WindowCommand(WindowAction::kHelp)},
};

// The default covers both languages together.
const char* LanguagesText(Languages languages) {
  switch (languages) {
    case Languages::kEnglishOnly:
      return "只显示英文";
    case Languages::kChineseOnly:
      return "只显示中文";
    default:
      return "中英对照";
  }
}

// The default covers the automatic choice.
const char* EncodingText(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kGbk:
      return "GBK";
    case TextEncoding::kUtf8:
      return "UTF-8";
    default:
      return "自动";
  }
}

// %g drops trailing zeros, so 0.75 reads "0.75" and 1.5 reads "1.5", where std::to_string would
// give six decimals. Its six significant digits fit the buffer with room to spare.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::span<const MenuEntry> LearnerMenu() {
  return kEntries;
}

bool FrontEndHas::Has(Needs needs) const {
  switch (needs) {
    case Needs::kRecordingSound:
      return recordingSound;
    case Needs::kMicrophone:
      return microphone;
    case Needs::kNothing:
      break;
  }
  return true;
}

// Finds the needs by way of the entry. With recordingSound false, the command for stamping a line
// gives false, so a front end can leave Enter to the platform.
bool FrontEndHas::Has(const Command& command) const {
  for (const MenuEntry& entry : kEntries) {
    if (entry.text != nullptr && entry.command == command) return Has(entry.needs);
  }
  return true;
}

// Separators drop out, and so do entries whose needs are not met. A command without keys would
// still get a row, its keys empty.
std::vector<KeyRow> KeyRows(const FrontEndHas& has) {
  std::vector<KeyRow> rows;
  for (const MenuEntry& entry : kEntries) {
    if (entry.text == nullptr || !has.Has(entry.needs)) continue;
    rows.push_back({KeyLabel(entry.command), entry.text});
  }
  return rows;
}

std::vector<std::vector<KeyRow>> KeyColumns(std::vector<KeyRow> rows, int rowHeight, int height) {
  // Both sizes are raised to at least 1, so a panel not yet laid out cannot cause a division by
  // zero, and a panel lower than one row still takes one row a column.
  const std::size_t fit = std::max<std::size_t>(
      1, static_cast<std::size_t>(std::max(1, height) / std::max(1, rowHeight)));
  // Two roundings up: first the fewest columns that hold the rows, then the rows shared out among
  // them. With 9 rows and room for 8, that is 2 columns of 5 and 4 rather than 8 and 1. The share
  // cannot exceed what fits. With no rows perColumn is 0, but the loop below then does not run and
  // the result is empty.
  const std::size_t columns = std::max<std::size_t>(1, (rows.size() + fit - 1) / fit);
  const std::size_t perColumn = (rows.size() + columns - 1) / columns;
  std::vector<std::vector<KeyRow>> split;
  for (std::size_t from = 0; from < rows.size(); from += perColumn) {
    const std::size_t to = std::min(rows.size(), from + perColumn);
    // The strings are moved out of `rows`, which is this function's own copy, so the caller's rows
    // are untouched.
    split.emplace_back(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(from)),
                       std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(to)));
  }
  return split;
}

std::string MenuEntryText(const MenuEntry& entry, const Program& program) {
  // A separator gives an empty text. The tests below compare an optional action, so the window's
  // own commands, which have none, match none of them.
  std::string text = entry.text != nullptr ? entry.text : "";
  const LinePractice& practice = program.Practice();
  // Three repeats add " (3×)", repeating until stopped adds " (一直)", and 0, which is repeating
  // turned off, adds nothing.
  if (entry.command.learner == LearnerAction::kRepeatLine && practice.RepeatTimes() != 0) {
    text += practice.RepeatTimes() == LinePractice::kUntilStopped
                ? " (一直)"
                : " (" + std::to_string(practice.RepeatTimes()) + "×)";
  }
  // The rate is shown on the entry that resets it, and only while there is something to reset: at
  // 0.75 it reads "正常速度 (现在 0.75×)".
  if (entry.command.learner == LearnerAction::kNormalSpeed && practice.Rate() != 1.0) {
    text += " (现在 " + Number(practice.Rate()) + "×)";
  }
  if (entry.command.learner == LearnerAction::kLanguages) {
    text += std::string(" (") + LanguagesText(program.ShownLanguages()) + ")";
  }
  if (entry.command.learner == LearnerAction::kTextEncoding) {
    text += std::string(" (") + EncodingText(program.LessonTextEncoding()) + ")";
  }
  if (entry.command.learner == LearnerAction::kDefaultText) {
    text += " (现在 " + std::to_string(program.TextSize()) + " px)";
  }
  return text;
}

std::optional<bool> MenuEntryTicked(const MenuEntry& entry, const Program& program) {
  const LinePractice& practice = program.Practice();
  // Separators and window commands carry no learner action. They have to leave here, before the
  // optional is dereferenced below.
  if (!entry.command.learner) return std::nullopt;
  switch (*entry.command.learner) {
    case LearnerAction::kSentenceMode:
      return practice.SentenceOn();
    case LearnerAction::kRepeatLine:
      return practice.RepeatTimes() != 0;
    case LearnerAction::kMarkRange:
      // Ticked as soon as the start of the range is marked, whether or not it has an end yet.
      return practice.RangeStart().has_value();
    case LearnerAction::kNormalSpeed:
      return practice.Rate() == 1.0;
    case LearnerAction::kLanguages:
      // A tick here means a departure from showing both languages, just as the encoding's tick
      // means one was chosen by hand.
      return program.ShownLanguages() != Languages::kBoth;
    case LearnerAction::kTextEncoding:
      return program.LessonTextEncoding() != TextEncoding::kAutomatic;
    case LearnerAction::kFitLongLines:
      return program.LongLinesFitted();
    case LearnerAction::kTimingEditor:
      return program.Modes().timing.On();
    case LearnerAction::kDictation:
      return program.Modes().dictation.On();
    case LearnerAction::kDictationReport:
      return program.Modes().dictation.ReportShown();
    case LearnerAction::kShadowing:
      return program.Modes().shadowing.On();
    default:
      // Actions that are done once and have no state to show, the default text size among them
      // although its text names the current size.
      return std::nullopt;
  }
}

}  // namespace vellumo
