/*
 * Gives a read failure its wording, in Chinese for the learner and in English for the command
 * line. Neither switch has a default: kNone leaves through break and gets the empty text, not
 * null.
 */
#include "platform/file_system.h"

namespace vellumo {

const char* ReadFailureText(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::kMissing:
      return "找不到文件";
    case ReadFailure::kUnreadable:
      return "无法读取";
    case ReadFailure::kTooLarge:
      return "文件太大";
    case ReadFailure::kNone:
      break;
  }
  return "";
}

const char* ReadFailureName(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::kMissing:
      return "no such file";
    case ReadFailure::kUnreadable:
      return "not a readable file";
    case ReadFailure::kTooLarge:
      return "too large";
    case ReadFailure::kNone:
      break;
  }
  return "";
}

}  // namespace vellumo
