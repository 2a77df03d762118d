#include "app/learner_menu.h"

#include <array>
#include <cstdio>

namespace vellumo {
namespace {

constexpr MenuEntry kSeparator{nullptr, nullptr, std::nullopt};

constexpr std::array kEntries{
    MenuEntry{"播放/暂停", "Space", LearnerAction::kPlayPause},
    kSeparator,
    MenuEntry{"上一句", "←", LearnerAction::kPreviousLine},
    MenuEntry{"下一句", "→", LearnerAction::kNextLine},
    MenuEntry{"重听本句", "R", LearnerAction::kReplayLine},
    MenuEntry{"点读模式", "S", LearnerAction::kSentenceMode},
    MenuEntry{"重复本句", "L", LearnerAction::kRepeatLine},
    MenuEntry{"A–B 复读", "A", LearnerAction::kMarkRange},
    kSeparator,
    MenuEntry{"慢一点", "[", LearnerAction::kSlower},
    MenuEntry{"快一点", "]", LearnerAction::kFaster},
    MenuEntry{"正常速度", "\\", LearnerAction::kNormalSpeed},
    kSeparator,
    MenuEntry{"中英 / 英文 / 中文", "T", LearnerAction::kLanguages},
    MenuEntry{"字体放大", "Ctrl+=", LearnerAction::kLargerText},
    MenuEntry{"字体缩小", "Ctrl+−", LearnerAction::kSmallerText},
    MenuEntry{"默认字体", "Ctrl+0", LearnerAction::kDefaultText},
    kSeparator,
    MenuEntry{"上一页", "PgUp", LearnerAction::kPreviousPage},
    MenuEntry{"下一页", "PgDn", LearnerAction::kNextPage},
    MenuEntry{"全屏", "F11", std::nullopt, MenuEntry::Own::kFullScreen},
    MenuEntry{"快捷键", "F1 / ?", std::nullopt, MenuEntry::Own::kHelp},
};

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

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

std::span<const MenuEntry> LearnerMenu() {
  return kEntries;
}

std::string MenuEntryText(const MenuEntry& entry, const Program& program) {
  std::string text = entry.text != nullptr ? entry.text : "";
  const LinePractice& practice = program.Practice();
  if (entry.action == LearnerAction::kRepeatLine && practice.RepeatTimes() != 0) {
    text += practice.RepeatTimes() == LinePractice::kUntilStopped
                ? " (一直)"
                : " (" + std::to_string(practice.RepeatTimes()) + "×)";
  }
  if (entry.action == LearnerAction::kNormalSpeed && practice.Rate() != 1.0) {
    text += " (现在 " + Number(practice.Rate()) + "×)";
  }
  if (entry.action == LearnerAction::kLanguages) {
    text += std::string(" (") + LanguagesText(program.ShownLanguages()) + ")";
  }
  if (entry.action == LearnerAction::kDefaultText) {
    text += " (现在 " + std::to_string(program.TextSize()) + " px)";
  }
  return text;
}

std::optional<bool> MenuEntryTicked(const MenuEntry& entry, const Program& program) {
  const LinePractice& practice = program.Practice();
  if (!entry.action) return std::nullopt;
  switch (*entry.action) {
    case LearnerAction::kSentenceMode:
      return practice.SentenceOn();
    case LearnerAction::kRepeatLine:
      return practice.RepeatTimes() != 0;
    case LearnerAction::kMarkRange:
      return practice.RangeStart().has_value();
    case LearnerAction::kNormalSpeed:
      return practice.Rate() == 1.0;
    case LearnerAction::kLanguages:
      return program.ShownLanguages() != Languages::kBoth;
    default:
      return std::nullopt;
  }
}

}  // namespace vellumo
