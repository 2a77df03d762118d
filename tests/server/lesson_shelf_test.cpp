// The shelf with links in it: what a link takes outside the shelf is neither listed nor served,
// and what is listed is served, so a teacher never sees a lesson that cannot be assigned.
#include "server/lesson_shelf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "server/secrets.h"

namespace vellumo::server {
namespace {

namespace fs = std::filesystem;

// Builds a small shelf and a folder beside it in the system's temporary folder, afresh for each
// test. A test adds its links, then opens a LessonShelf and compares what it lists with what it
// serves. One test links out of the shelf and expects nothing from there; the other links within
// it and expects the files under both names.
class LessonShelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(shelf_ / "Book 1" / "Unit 1");
    fs::create_directories(outside_ / "Unit 9");
    // The outside folder has a lesson with text and one with a folder, so a link that was followed
    // would show up as lessons.
    for (const fs::path& file :
         {shelf_ / "Book 1" / "Unit 1.mp3", shelf_ / "Book 1" / "Unit 1.lrc",
          shelf_ / "Book 1" / "Unit 1" / "page 1.jpg", outside_ / "secret.mp3",
          outside_ / "secret.lrc", outside_ / "Unit 9.mp3", outside_ / "Unit 9" / "passwd"}) {
      // The unnamed stream closes at the end of the statement, so the file is complete before the
      // shelf is read.
      std::ofstream(file) << "bytes";
    }
  }
  // remove_all removes a link itself and not what it points to, so the links to /etc do no harm
  // here.
  void TearDown() override { fs::remove_all(folder_); }

  // Every file the shelf lists for its lessons, each as it is served.
  void ExpectListedIsServed(const LessonShelf& shelf) {
    // An empty list would pass unnoticed, so the tests also check the listed names themselves.
    for (const std::string& lesson : shelf.Lessons()) {
      EXPECT_TRUE(shelf.HasLesson(lesson)) << lesson;
      for (const std::string& file : shelf.FilesOf(lesson)) {
        EXPECT_TRUE(shelf.FileAt(file).has_value()) << file;
      }
    }
  }

  // Part of a fresh token keeps runs side by side out of each other's folder. Static, because it
  // runs while the members are still being initialised.
  static fs::path NewFolder() {
    StartSecrets();
    return fs::temp_directory_path() / ("vellumo-shelf-test-" + NewToken().substr(0, 8));
  }

  // Must stay first: members are initialised in the order declared, and the next two are built
  // from it.
  const fs::path folder_ = NewFolder();
  const fs::path shelf_ = folder_ / "shelf";
  const fs::path outside_ = folder_ / "outside";
};

TEST_F(LessonShelfTest, NothingALinkTakesOutsideIsListedOrServed) {
  const struct {
    const char* name;
    fs::path link;  // on the shelf
    fs::path to;
  } kLinks[] = {
      {"a lesson", shelf_ / "Book 1" / "Secret.mp3", outside_ / "secret.mp3"},
      {"a lesson's text", shelf_ / "Book 1" / "Unit 1.txt", outside_ / "secret.lrc"},
      {"a folder of lessons", shelf_ / "Elsewhere", outside_},
      {"a lesson's picture folder", shelf_ / "Book 1" / "Unit 2", outside_ / "Unit 9"},
      {"a picture", shelf_ / "Book 1" / "Unit 1" / "page 2.jpg", "/etc/passwd"},
      {"a folder of the system's", shelf_ / "etc", "/etc"},
  };
  for (const auto& c : kLinks) {
    // is_directory looks at the target, which must exist already; the standard library has a
    // separate call for linking to a folder.
    const bool folder = fs::is_directory(c.to);
    if (folder) {
      fs::create_directory_symlink(c.to, c.link);
    } else {
      fs::create_symlink(c.to, c.link);
    }
  }
  // A real lesson beside a linked picture folder: it must stay listed, without its pictures.
  std::ofstream(shelf_ / "Book 1" / "Unit 2.mp3") << "a lesson whose pictures link outside";
  const LessonShelf shelf(shelf_);
  EXPECT_EQ(shelf.Lessons(), (std::vector<std::string>{"Book 1/Unit 1.mp3", "Book 1/Unit 2.mp3"}));
  EXPECT_EQ(shelf.FilesOf("Book 1/Unit 1.mp3"),
            (std::vector<std::string>{"Book 1/Unit 1.mp3", "Book 1/Unit 1.lrc",
                                      "Book 1/Unit 1/page 1.jpg"}));
  EXPECT_EQ(shelf.FilesOf("Book 1/Unit 2.mp3"), std::vector<std::string>{"Book 1/Unit 2.mp3"});
  // Asked for by path, without the listing. Each leads to a file that exists through its link, so
  // an empty answer comes from the refusal and not from a missing file.
  for (const char* path : {"Book 1/Secret.mp3", "Elsewhere/Unit 9.mp3", "Book 1/Unit 2/passwd",
                           "etc/passwd", "Book 1/Unit 1/page 2.jpg", "Book 1/Unit 1.txt"}) {
    EXPECT_FALSE(shelf.FileAt(path).has_value()) << path;
  }
  ExpectListedIsServed(shelf);
}

TEST_F(LessonShelfTest, ALinkWithinTheShelfIsListedAndServedAlike) {
  fs::create_directory_symlink(shelf_ / "Book 1", shelf_ / "This term");
  // The shelf reached by a link of its own (as /srv/shelf -> /data/shelf).
  fs::create_directory_symlink(shelf_, folder_ / "shelf link");
  // The root is itself a link, so a file's resolved path does not begin with the path given here;
  // comparing the two as they stand would put every lesson outside.
  const LessonShelf shelf(folder_ / "shelf link");
  EXPECT_EQ(shelf.Lessons(),
            (std::vector<std::string>{"Book 1/Unit 1.mp3", "This term/Unit 1.mp3"}));
  // The sound, the text and one picture, as under "Book 1".
  EXPECT_EQ(shelf.FilesOf("This term/Unit 1.mp3").size(), 3U);
  ExpectListedIsServed(shelf);
}

}  // namespace
}  // namespace vellumo::server
