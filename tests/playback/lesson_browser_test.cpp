/*
 * Checks how the lesson list is filled from the folder shown in the folder box, using a real
 * folder and a fake play window. Release calls ListLessons, which replaces the list; changing the
 * folder or drive alone leaves the old entries standing until the next call.
 */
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
    // A folder with a recording's extension must not be listed.
    book.MakeFolder("x.mp3");
    for (const char* name : {"d.M4A", "e.aac", "f.ogg", "g.opus", "h.wav", "i.flac", "j.wma",
                             "k.lrc", "l.mp4", "m.txt"}) {
      book.Write(name, "");
    }
    play.folderBox.setFolder(book.Text());
  }
  void Release() { ListLessons(play.folderBox, play.lessonList, files); }

  TempFolder book;
  HostFileSystem files;
  FakePlayWindow play;
};

TEST_F(LessonBrowserTest, ListsTheFoldersRecordingsOnly) {
  Release();
  EXPECT_EQ(play.lessonList.items,
            (std::vector<std::string>{"a.mp3", "b.MP3", "d.M4A", "e.aac", "f.ogg", "g.opus",
                                      "h.wav", "i.flac", "j.wma"}));
}

TEST_F(LessonBrowserTest, EveryReleaseRefillsTheListAndDropsTheSelection) {
  Release();
  play.lessonList.selected = 1;
  Release();
  // Nine again, not eighteen: the second call replaces the entries. They are a.mp3, b.MP3 and the
  // seven from d.M4A to j.wma.
  EXPECT_EQ(play.lessonList.items.size(), 9u);
  EXPECT_EQ(play.lessonList.selectedText(), "");
}

TEST_F(LessonBrowserTest, ChangingTheDriveKeepsTheListUntilTheNextRelease) {
  Release();
  play.driveBox.drive_ = "E";
  ShowDriveRoot(play.driveBox, play.folderBox);
  EXPECT_EQ(play.folderBox.folder(), "E:\\");
  EXPECT_EQ(play.lessonList.items.size(), 9u);
}

TEST_F(LessonBrowserTest, AFolderThatCannotBeReadGivesAnEmptyList) {
  // The list is filled first, so the check below proves that a missing folder clears it.
  Release();
  play.folderBox.setFolder(book.Text() + "\\missing");
  Release();
  EXPECT_TRUE(play.lessonList.items.empty());
}

}  // namespace
}  // namespace vellumo
