/*
 * Checks how command-line arguments and the place remembered from last time settle the folder,
 * recording and position to start with. StartPlaceFromArguments builds a StartPlace from the
 * arguments and a default folder; StartWhereLeftOff then changes that same object, so it has to
 * run second. `pointed` tells a place that was given or remembered from the mere default, and
 * `problem` stays empty unless the arguments could not be used. The tests work in real temporary
 * folders because the outcome depends on what exists on disk.
 */
#include "app/start_place.h"

#include <gtest/gtest.h>

#include "platform/host_path.h"

#include "tests/support/chinese_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

// Where a learner left off, their practice settings as new.
Remembered LeftAt(std::string folder, std::string lesson, double seconds) {
  Remembered left;
  left.folder = std::move(folder);
  left.lesson = std::move(lesson);
  left.positionSeconds = seconds;
  return left;
}

TEST(StartPlace, WithoutArgumentsStartsInTheDefaultFolder) {
  const StartPlace place = StartPlaceFromArguments({}, "/default");
  EXPECT_EQ(place.folder, "/default");
  EXPECT_FALSE(place.pointed);
  EXPECT_EQ(place.problem, "");
}

TEST(StartPlace, AFolderOrARecordingIsWhereTheUserPointed) {
  TempFolder book;
  const std::string& gbk = kChineseName;
  // Folder and file share one Chinese name, so both halves of the split path must come back as the
  // same bytes.
  book.Write(gbk + "/" + gbk + ".mp3", "mp3");
  const std::string folder = BytesFromHostPath(book.Path() / HostPathFromBytes(gbk));

  // Three spellings of one folder must give the same string: a trailing "/" or "/./" is dropped.
  for (const std::string& argument : {folder, folder + "/", folder + "/./"}) {
    const StartPlace place = StartPlaceFromArguments({argument}, "/default");
    EXPECT_EQ(place.folder, folder) << argument;
    EXPECT_EQ(place.recording, "") << argument;
    EXPECT_TRUE(place.pointed) << argument;
  }
  const StartPlace recording = StartPlaceFromArguments({folder + "/" + gbk + ".mp3"}, "/default");
  EXPECT_EQ(recording.folder, folder);
  EXPECT_EQ(recording.recording, gbk + ".mp3");
  EXPECT_TRUE(recording.pointed);
  EXPECT_EQ(recording.problem, "");
}

// "Open with" on a lesson text opens the recording of the same name beside it; a text without one
// opens its folder.
TEST(StartPlace, ALessonTextOpensItsRecording) {
  TempFolder book;
  book.Write("Unit 3.m4a", "m4a");
  book.Write("Unit 3.lrc", "[00:01.00]Hello.");
  book.Write("Notes.lrc", "[00:01.00]Hello.");
  const std::string folder = BytesFromHostPath(book.Path());
  const StartPlace text = StartPlaceFromArguments({folder + "/Unit 3.lrc"}, "/default");
  EXPECT_EQ(text.folder, folder);
  EXPECT_EQ(text.recording, "Unit 3.m4a");
  EXPECT_TRUE(text.pointed);
  // Unit 3.m4a lies in the same folder, yet must not be picked, since only the name before the
  // extension counts.
  const StartPlace alone = StartPlaceFromArguments({folder + "/Notes.lrc"}, "/default");
  EXPECT_EQ(alone.folder, folder);
  EXPECT_EQ(alone.recording, "");
  EXPECT_TRUE(alone.pointed);
}

TEST(StartPlace, ArgumentsThatNameNothingGiveOneLineAndTheDefault) {
  TempFolder book;
  // The first case names a path that does not exist; the second names a folder that does, but
  // twice, and one place is the limit.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{book.Text() + "/missing.mp3"},
        std::vector<std::string>{book.Text(), book.Text()}}) {
    const StartPlace place = StartPlaceFromArguments(arguments, "/default");
    EXPECT_EQ(place.folder, "/default");
    EXPECT_FALSE(place.pointed);
    EXPECT_NE(place.problem, "");
    EXPECT_EQ(place.problem.find('\n'), std::string::npos);
  }
}

TEST(StartPlace, FreshStartsWithoutWhatWasRemembered) {
  TempFolder book;
  const StartPlace place = StartPlaceFromArguments({"--fresh", book.Text()}, "/default");
  EXPECT_TRUE(place.fresh);
  EXPECT_EQ(place.folder, book.Text());
  EXPECT_TRUE(place.pointed);
  EXPECT_TRUE(StartPlaceFromArguments({"--fresh"}, "/default").fresh);
  EXPECT_FALSE(StartPlaceFromArguments({}, "/default").fresh);

  StartPlace fresh = StartPlaceFromArguments({"--fresh"}, "/default");
  // The remembered folder exists here, so only the --fresh flag can keep the default in place.
  StartWhereLeftOff(fresh, LeftAt(book.Text(), "Unit.mp3", 42.0));
  EXPECT_EQ(fresh.folder, "/default");
}

TEST(StartPlace, AMicrophoneFileIsTakenWithTheOtherArgumentsInAnyOrder) {
  TempFolder book;
  // "me.wav" must be consumed as the option's value, or it would count as a second place beside
  // the folder. It is never created: the name is passed on unchecked.
  const StartPlace place =
      StartPlaceFromArguments({"--microphone", "me.wav", "--fresh", book.Text()}, "/default");
  EXPECT_EQ(place.microphoneFile, "me.wav");
  EXPECT_TRUE(place.fresh);
  EXPECT_EQ(place.folder, book.Text());
  EXPECT_EQ(StartPlaceFromArguments({book.Text(), "--microphone", "me.wav"}, "/d").folder,
            book.Text());
  const StartPlace missing = StartPlaceFromArguments({"--microphone"}, "/default");
  EXPECT_EQ(missing.problem, "vellumo: --microphone needs a sound file");
  EXPECT_EQ(missing.folder, "/default");
}

TEST(StartPlace, WithoutAPlaceGivenItStartsWhereTheLearnerLeftOff) {
  TempFolder book;
  const std::string& gbk = kChineseName;
  book.MakeFolder(gbk);
  // Only the folder is made, not the recording, so the lesson's name is carried over without a
  // look at the disk.
  const Remembered left = LeftAt(book.Text() + "/" + gbk, gbk + ".mp3", 42.5);

  StartPlace place = StartPlaceFromArguments({}, "/default");
  StartWhereLeftOff(place, left);
  EXPECT_EQ(place.folder, left.folder);
  EXPECT_EQ(place.recording, left.lesson);
  EXPECT_EQ(place.positionSeconds, 42.5);
  EXPECT_TRUE(place.pointed);

  // A place given on the command line wins; a folder that is gone is passed over.
  StartPlace given = StartPlaceFromArguments({book.Text()}, "/default");
  StartWhereLeftOff(given, left);
  EXPECT_EQ(given.folder, book.Text());
  // The remembered lesson must not be mixed into a folder given by hand, even though its own
  // folder still exists.
  EXPECT_EQ(given.recording, "");
  StartPlace gone = StartPlaceFromArguments({}, "/default");
  StartWhereLeftOff(gone, LeftAt(book.Text() + "/gone", "Unit.mp3", 1.0));
  EXPECT_EQ(gone.folder, "/default");
  EXPECT_FALSE(gone.pointed);
}

}  // namespace
}  // namespace vellumo
