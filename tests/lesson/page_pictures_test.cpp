/*
 * Checks how picture file names become page numbers, and which picture a page gets when several
 * names claim it.
 */
#include "lesson/page_pictures.h"

#include <gtest/gtest.h>

namespace vellumo {
namespace {

// Leading zeros do not count towards the length: "00012.jpg" is page 12, while "12345.jpg" is no
// page.
TEST(PageOfPictureName, IsTheFirstNumberOfAPictureName) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"1.jpg", 1},       {"01.jpg", 1},    {"001.png", 1},    {"p1.jpg", 1},   {"page12.png", 12},
      {"Page_3.JPEG", 3}, {"010.PNG", 10},  {"7.gif", 7},      {"8.bmp", 8},    {"9.webp", 9},
      {"u3p2-1.jpg", 3},  {"第2页.jpg", 2}, {"0.jpg", {}},     {"000.jpg", {}}, {"cover.jpg", {}},
      {"12345.jpg", {}},  {"1.txt", {}},    {"1.jpg.txt", {}}, {"1.mp3", {}},   {".jpg", {}},
      {"00012.jpg", 12},
  };
  for (const auto& [name, page] : cases) EXPECT_EQ(PageOfPictureName(name), page) << name;
}

// "1.jpg" displaces the earlier "01.jpg"; "002.png" stays, since "p2.jpg" is no plainer.
TEST(PagePictureNames, ThePlainNameWinsThenTheOneFoundFirst) {
  const std::map<int, std::string> pages =
      PagePictureNames({"01.jpg", "1.jpg", "1.png", "002.png", "p2.jpg", "notes.txt", "p10.gif"});
  EXPECT_EQ(pages, (std::map<int, std::string>{{1, "1.jpg"}, {2, "002.png"}, {10, "p10.gif"}}));
}

}  // namespace
}  // namespace vellumo
