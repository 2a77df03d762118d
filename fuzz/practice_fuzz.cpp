// What the learner writes and what the program keeps for them, in any bytes: a written line
// checked against a lesson's line (the input split at its first NUL), a kept dictation and kept
// takes read back. Every mark lies on the line, the counts agree, and a hint moves on.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "practice/dictation.h"
#include "practice/ima_adpcm.h"
#include "practice/shadow_takes.h"
#include "practice/word_check.h"

namespace {

// A broken property names itself before the fuzzer reports the crash.
void Require(bool property, int line) {
  if (property) return;
  std::fprintf(stderr, "property broken at practice_fuzz.cpp:%d\n", line);
  std::abort();
}
#define REQUIRE(property) Require(property, __LINE__)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view expected = input.substr(0, split);
  const std::string_view written = split == std::string_view::npos ? "" : input.substr(split + 1);

  const vellumo::WordCheck check = vellumo::CheckWords(expected, written);
  REQUIRE(check.right >= 0 && check.right <= check.Total());
  std::size_t after = 0;
  for (const vellumo::CheckedWord& word : check.words) {
    REQUIRE(word.from >= after && word.from < word.to && word.to <= expected.size());
    after = word.to;
  }
  const vellumo::Hint hint = vellumo::HintFor(expected, written);
  REQUIRE(hint.word < check.Total());
  if (hint.word >= 0) {
    // With the hint taken, the hinted word is right.
    const vellumo::WordCheck hinted = vellumo::CheckWords(expected, hint.written);
    REQUIRE(hinted.words[static_cast<std::size_t>(hint.word)].verdict ==
            vellumo::CheckedWord::Verdict::kRight);
  }

  vellumo::Dictation dictation({{1, std::string(expected)}, {2, "Good morning."}}, input);
  REQUIRE(dictation.Report().linesDone <= 2);
  const vellumo::Dictation::Checked checked = dictation.Check(1, written);
  REQUIRE(checked.score >= 0 && checked.score <= 100);
  vellumo::Dictation again(dictation.Lines(), dictation.KeptBytes());
  REQUIRE(again.KeptBytes() == dictation.KeptBytes());

  const auto key = [](std::int32_t line) { return std::to_string(line); };
  const vellumo::ShadowTakes takes(input, key);
  REQUIRE(vellumo::ShadowTakes(takes.ListBytes(key), key).ListBytes(key) == takes.ListBytes(key));

  if (const auto samples = vellumo::ReadImaAdpcmWave(input)) {
    REQUIRE(samples->size() <= size * 2 + 1);
  }
  return 0;
}
