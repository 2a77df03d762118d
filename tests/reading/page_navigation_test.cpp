#include "reading/page_navigation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

#include "tests/support/case_name.h"
#include "tests/support/program_fixture.h"

namespace vellumo {
namespace {

class PageNavigationTest : public testing::Test {
 protected:
  void SetUp() override {
    app.Start();
    app.reading.window.Resize({371, 50, 817, 639}, {801, 600});
    app.program.OnReadingWindowResized();
    app.play.folderBox.setFolder("D:\\Book1");
    app.play.lessonList.items = {"Unit3.mp3"};
    app.play.lessonList.selected = 0;
  }
  void AddPages(int first, int last) {
    for (int page = first; page <= last; ++page) {
      app.files.AddFile("D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg",
                        "page " + std::to_string(page));
    }
  }
  std::string Counter() { return app.reading.pageCounter.caption(); }
  void SetCounter(const std::string& page) {
    app.program.state().ShownPage = std::stoi(page);
    app.reading.pageCounter.setCaption(page);
  }
  const std::string& Picture() { return app.reading.pagePicture.picture; }

  ProgramFixture app;
};

TEST_F(PageNavigationTest, NextPageWrapsToPageOneAfterTheLastPicture) {
  AddPages(1, 5);
  SetCounter("5");
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(Picture(), "page 1");
}

// The page shown is the program's own; the counter only shows it.
TEST_F(PageNavigationTest, TheCounterShowsThePageAndIsNotReadBack) {
  AddPages(1, 5);
  app.reading.pageCounter.setCaption("4");
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "2");
  EXPECT_EQ(Picture(), "page 2");
}

TEST_F(PageNavigationTest, PreviousPageWrapsFromOneToEightWithoutLooking) {
  AddPages(1, 5);
  SetCounter("1");
  app.reading.pagePicture.picture = "page 1";
  app.program.OnPreviousPageClicked();
  EXPECT_EQ(Counter(), "8");
  EXPECT_EQ(Picture(), "");
}

TEST_F(PageNavigationTest, NextPageGoesBeyondEightWhilePicturesExist) {
  AddPages(1, 9);
  SetCounter("8");
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "9");
  EXPECT_EQ(Picture(), "page 9");
  app.program.OnPreviousPageClicked();
  EXPECT_EQ(Counter(), "8");
  EXPECT_EQ(Picture(), "page 8");
}

TEST_F(PageNavigationTest, WithoutAnyPictureTheBoardCoversTheWindow) {
  app.reading.pagePicture.picture = "default";
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "1");
  EXPECT_EQ(app.reading.board.rect(), (Rect{0, 0, 801, 600}));
  EXPECT_EQ(app.reading.screenModeButton.caption(), "半/全屏");
  EXPECT_EQ(Picture(), "default");

  app.program.OnScreenModeClicked();
  EXPECT_EQ(app.reading.board.rect(), (Rect{0, 0, 801, 600}));
  EXPECT_EQ(app.reading.screenModeButton.caption(), "全/半屏");
  EXPECT_FALSE(app.reading.nextPageButton.isVisible());
  EXPECT_FALSE(app.reading.previousPageButton.isVisible());

  app.program.OnScreenModeClicked();
  EXPECT_EQ(app.reading.board.rect(), (Rect{400, 0, 400, 600}));
  EXPECT_EQ(Picture(), "default");
}

TEST_F(PageNavigationTest, PathsAreReadAfreshFromTheFolderAndSelection) {
  AddPages(1, 3);
  app.files.AddFile("E:\\Other\\Unit3/2.jpg", "other page 2");
  app.play.folderBox.setFolder("E:\\Other");
  app.program.OnNextPageClicked();
  EXPECT_EQ(Picture(), "other page 2");

  app.play.lessonList.selected = -1;  // nothing selected: the lesson name is empty
  app.files.AddFile("E:\\Other\\/3.jpg", "nameless 3");
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "3");
  EXPECT_EQ(Picture(), "nameless 3");
}

TEST_F(PageNavigationTest, ShowPagePictureShowsTheCountersPageAgain) {
  AddPages(1, 3);
  SetCounter("3");
  app.program.OnShowPageClicked();
  app.program.OnShowPageClicked();
  EXPECT_EQ(Picture(), "page 3");
  EXPECT_EQ(app.reading.pagePicture.shows, 2);
}

// Turning is only a swap when the pages around the one shown were decoded ahead of time.
TEST_F(PageNavigationTest, EveryTurnPreparesThePagesBeforeAndAfter) {
  AddPages(1, 5);
  std::vector<std::string>& prepared = app.reading.pagePicture.prepared;
  const auto path = [](int page) { return "D:\\Book1\\Unit3/" + std::to_string(page) + ".jpg"; };
  SetCounter("3");
  app.program.OnNextPageClicked();
  // The page turned to first, for the box to keep by its path; then its neighbours.
  EXPECT_EQ(prepared, (std::vector<std::string>{path(4), path(5), path(3)}));
  prepared.clear();
  SetCounter("1");
  app.program.OnPreviousPageClicked();  // round to page 8
  EXPECT_EQ(prepared, (std::vector<std::string>{path(8), path(9), path(7)}));
  prepared.clear();
  SetCounter("2");
  app.program.OnShowPageClicked();
  EXPECT_EQ(prepared, (std::vector<std::string>{path(2), path(3), path(1)}));
}

// A page the box has prepared is turned to without reading its file: a scan is megabytes.
TEST_F(PageNavigationTest, APagePreparedIsShownWithoutReadingItsFile) {
  AddPages(1, 5);
  app.reading.pagePicture.ready.insert("D:\\Book1\\Unit3/4.jpg");
  SetCounter("3");
  const int reads = app.files.reads;
  app.program.OnNextPageClicked();
  EXPECT_EQ(Counter(), "4");
  EXPECT_EQ(Picture(), "prepared D:\\Book1\\Unit3/4.jpg");
  EXPECT_EQ(app.files.reads, reads);
  app.program.OnNextPageClicked();  // a box that cannot prepare it: read and shown from its bytes
  EXPECT_EQ(Picture(), "page 5");
  EXPECT_EQ(app.files.reads, reads + 1);
  // A box that reads files itself is given the page to prepare and shows it from there.
  app.reading.pagePicture.preparesFiles = true;
  app.program.OnNextPageClicked();  // round to page 1
  EXPECT_EQ(Picture(), "prepared D:\\Book1\\Unit3/1.jpg");
  EXPECT_EQ(app.files.reads, reads + 1);
}

// The page of a moment (where a jump lands): the latest page whose marked time is at or before it,
// the times read as the clock writes them, minutes growing past two digits.
struct MomentCase {
  const char* name;
  std::map<int, std::string> marked;  // page -> page-turn time
  std::int32_t seconds;
  int page;
};

void PrintTo(const MomentCase& row, std::ostream* out) {
  *out << row.name;
}

class PageOfMomentTest : public testing::TestWithParam<MomentCase> {};

TEST_P(PageOfMomentTest, IsTheLatestMarkedAtOrBefore) {
  LessonPages pages;
  for (const auto& [page, time] : GetParam().marked) pages.PageTurnTime(page) = time;
  EXPECT_EQ(PageOfMoment(pages, GetParam().seconds), GetParam().page);
}

// A lesson of 1 h 50 min: page 2 at 00:41, page 3 at 100:05, page 4 at 109:59.
const std::map<int, std::string> kLongLesson{{2, "00:41"}, {3, "100:05"}, {4, "109:59"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, PageOfMomentTest,
    testing::Values(MomentCase{"NoMarks", {}, 600, 1},
                    MomentCase{"BeforeTheFirst", kLongLesson, 40, 1},
                    MomentCase{"AtTheFirst", kLongLesson, 41, 2},
                    MomentCase{"TwoMinutesTen", {{3, "02:10"}}, 130, 3},
                    MomentCase{"JustBeforeHundredMinutesFive", kLongLesson, 6004, 2},
                    MomentCase{"AtHundredMinutesFive", kLongLesson, 6005, 3},
                    MomentCase{"JustBeforeHundredNineFiftyNine", kLongLesson, 6598, 3},
                    MomentCase{"AtHundredNineFiftyNine", kLongLesson, 6599, 4},
                    MomentCase{"AtTheEndOfTheRecording", kLongLesson, 6600, 4},
                    MomentCase{
                        "TwoPagesWithOneTimeGiveTheLater", {{3, "100:05"}, {5, "100:05"}}, 6005, 5},
                    // Cut to five bytes, as it was before 100 minutes were read whole: no time.
                    MomentCase{"CutTimeIsNone", {{3, "100:0"}}, 7000, 1},
                    MomentCase{"MostSecondsOfTheClock",
                               {{3, "35791394:07"}},
                               std::numeric_limits<std::int32_t>::max(),
                               3},
                    MomentCase{"BeyondTheMostSecondsIsNone",
                               {{3, "35791394:08"}, {4, "99999999:00"}},
                               std::numeric_limits<std::int32_t>::max(),
                               1}),
    CaseName());

}  // namespace
}  // namespace vellumo
