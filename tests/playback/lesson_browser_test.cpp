#include "playback/lesson_browser.h"

#include <gtest/gtest.h>

#include "platform/host_file_system.h"
#include "tests/support/program_fixture.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

class LessonBrowserTest : public testing::Test {
 protected:
  void SetUp() override {
    book.Write("a.mp3", "");
    book.Write("b.MP3", "");
    book.Write("c.mp3.bak", "");
    book.MakeFolder("x.mp3");
    play.目录框1.setFolder(book.Text());
  }
  void Release() { ListLessons(state, play.目录框1, play.列表框1, files); }

  TempFolder book;
  HostFileSystem files;
  SharedState state;
  FakePlayWindow play;
};

TEST_F(LessonBrowserTest, ListsTheFoldersRecordingsOnly) {
  Release();
  EXPECT_EQ(play.列表框1.items, (std::vector<std::string>{"a.mp3", "b.MP3"}));
  EXPECT_EQ(state.FoundFileName, "");
}

TEST_F(LessonBrowserTest, EveryReleaseRefillsTheListAndDropsTheSelection) {
  Release();
  play.列表框1.selected = 1;
  Release();
  EXPECT_EQ(play.列表框1.items.size(), 2u);
  EXPECT_EQ(play.列表框1.selectedText(), "");
}

TEST_F(LessonBrowserTest, ChangingTheDriveKeepsTheListUntilTheNextRelease) {
  Release();
  play.驱动器框1.drive_ = "E";
  ShowDriveRoot(play.驱动器框1, play.目录框1);
  EXPECT_EQ(play.目录框1.folder(), "E:\\");
  EXPECT_EQ(play.列表框1.items.size(), 2u);
}

TEST_F(LessonBrowserTest, AFolderThatCannotBeReadGivesAnEmptyList) {
  Release();
  play.目录框1.setFolder(book.Text() + "\\missing");
  Release();
  EXPECT_TRUE(play.列表框1.items.empty());
}

}  // namespace
}  // namespace vellumo
