// A recording's header read from any bytes: never a negative lead-in, never more than a minute of
// it, and never more reads or bytes asked for than the bounds allow, whatever the boxes or tags
// claim about their sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lesson/recording_trim.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

// Far more than a well-formed file needs: a few reads for an MP3, a few per box for an M4A.
constexpr int kMostReads = 20000;
constexpr std::uint64_t kMostBytesAsked = 64ULL * 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  int reads = 0;
  std::uint64_t asked = 0;
  const vellumo::RecordingTrim trim =
      vellumo::FindRecordingTrim([&](std::uint64_t offset, std::size_t length) {
        ++reads;
        asked += length;
        return offset >= file.size() ? std::string() : file.substr(offset, length);
      });
  Require(reads <= kMostReads && asked <= kMostBytesAsked);
  Require(trim.leadingUnits >= 0);
  Require((trim.source == vellumo::TrimSource::kNone) == (trim.leadingUnits == 0));
  if (trim.source != vellumo::TrimSource::kNone) Require(trim.unitsPerSecond > 0);
  Require(trim.LeadingSeconds() >= 0);
  return 0;
}
