/*
 * Maps page numbers to picture names from a list of file names. PagePictureNames asks
 * PageOfPictureName for each name's page, skips names that give none, and settles which name keeps
 * a page claimed twice.
 */
#include "lesson/page_pictures.h"

#include <array>

#include "platform/ascii_case.h"

namespace vellumo {
namespace {

constexpr std::array<std::string_view, 6> kPictureExtensions = {".jpg", ".jpeg", ".png",
                                                                ".gif", ".bmp",  ".webp"};
// Counted after leading zeros are dropped; it also keeps the sum in PageOfPictureName far from
// overflowing an int.
constexpr std::size_t kMostPageDigits = 4;

// The name without its picture extension, or nullopt for a name that is no picture.
std::optional<std::string_view> PictureStem(std::string_view name) {
  const std::string_view extension = EndingIgnoringAsciiCase(name, kPictureExtensions);
  if (extension.empty()) return std::nullopt;
  return name.substr(0, name.size() - extension.size());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::optional<int> PageOfPictureName(std::string_view name) {
  const std::optional<std::string_view> stem = PictureStem(name);
  if (!stem) return std::nullopt;
  // The first run of digits decides: "scan2_p10.png" is page 2.
  std::size_t first = 0;
  while (first < stem->size() && !IsDigit((*stem)[first])) ++first;
  std::size_t end = first;
  while (end < stem->size() && IsDigit((*stem)[end])) ++end;
  // Leading zeros are padding ("007.png" is page 7) and take no digit of the page.
  while (first + 1 < end && (*stem)[first] == '0') ++first;
  if (first == end || end - first > kMostPageDigits) return std::nullopt;
  int page = 0;
  for (std::size_t at = first; at < end; ++at) page = page * 10 + ((*stem)[at] - '0');
  // The zero loop leaves one digit, so "000.jpg" arrives here as 0 and is no page.
  if (page == 0) return std::nullopt;
  return page;
}

std::map<int, std::string> PagePictureNames(const std::vector<std::string>& names) {
  std::map<int, std::string> pages;
  for (const std::string& name : names) {
    const std::optional<int> page = PageOfPictureName(name);
    if (!page) continue;
    const bool plain = name == std::to_string(*page) + ".jpg";
    auto [at, added] = pages.try_emplace(*page, name);
    // An exact "1.jpg" replaces "page1.png" whichever comes first; otherwise the earlier name in
    // the list stays.
    if (!added && plain) at->second = name;
  }
  return pages;
}

}  // namespace vellumo
