// The learner's shadowing takes of one lesson, as kept: which line each was of, its number among
// the line's takes and its score; the best of a line is the one with the highest score. The
// sound of each is a file of its own beside the list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

struct KeptTake {
  std::int32_t line = 0;
  int number = 0;
  int score = 0;
  friend bool operator==(const KeptTake&, const KeptTake&) = default;
};

class ShadowTakes {
 public:
  // A line keeps its best take and its latest ones, this many in all.
  static constexpr std::size_t kTakesPerLine = 5;

  // What was kept (ListBytes; empty for nothing). Takes of lines whose words changed since
  // (`lineKey` gives a line's key now) are dropped.
  ShadowTakes(std::string_view kept, const std::function<std::string(std::int32_t)>& lineKey);

  // A new take of `line`; the takes it put out of the list, whose files are to be removed.
  struct Added {
    KeptTake take;
    std::vector<KeptTake> dropped;
  };
  Added Add(std::int32_t line, int score);
  std::optional<KeptTake> Best(std::int32_t line) const;
  std::vector<KeptTake> Of(std::int32_t line) const;
  // Forgets every take of `line`, and gives them back.
  std::vector<KeptTake> Remove(std::int32_t line);

  // The list as kept, with each take's line key.
  std::string ListBytes(const std::function<std::string(std::int32_t)>& lineKey) const;
  // The name of a take's sound file within the lesson's folder of takes.
  static std::string FileName(const KeptTake& take);

 private:
  std::vector<KeptTake> takes_;
};

}  // namespace vellumo
