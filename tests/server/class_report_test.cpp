// What the teacher reads of a class: the words the class missed most, each pupil counted as they
// stand now; and the CSV, whose cells a spreadsheet takes as text, never as a formula, in UTF-8
// that Excel knows for it, with times as the school's clock reads them.
#include "server/class_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vellumo::server {
namespace {

ResultRow Result(std::int64_t pupil, std::int64_t at, std::string details) {
  ResultRow row;
  row.id = "r" + std::to_string(pupil) + "-" + std::to_string(at);
  row.pupil = pupil;
  row.pupilName = "P" + std::to_string(pupil);
  row.assignment = 1;
  row.receivedAt = at;
  row.details = std::move(details);
  return row;
}

TEST(ClassReport, TheWordsMissedMostCountEachPupilsLastResult) {
  const std::vector<ResultRow> results = {
      // Ann got "library" wrong twice, then right: only her last try counts.
      Result(1, 100, R"({"lines":[{"line":2,"wrong":["Library"],"missing":[]}]})"),
      Result(1, 200, R"({"lines":[{"line":2,"wrong":["library"],"missing":["the"]}]})"),
      Result(1, 300, R"({"lines":[{"line":2,"wrong":[],"missing":["the"]}]})"),
      // Bo's take missed "the", and said "library".
      Result(2, 150,
             R"({"words":[{"word":"The","rating":"missing"},)"
             R"({"word":"library","rating":"said"}]})"),
      Result(3, 160, "not JSON"),
  };
  const std::vector<MissedWord> missed = MostMissed(results, 10);
  ASSERT_EQ(missed.size(), 1U);
  EXPECT_EQ(missed[0].word, "the");
  EXPECT_EQ(missed[0].count, 2);
}

TEST(ClassReport, CsvCellsAreTextEvenWhenTheyLookLikeFormulas) {
  const std::vector<AssignmentRow> assignments = {
      {1, 7, "Book 1/Unit \"1\".mp3", "dictation", "2027-03-01"}};
  ResultRow result = Result(1, 1'800'000'000, "{}");
  result.pupilName = "=HYPERLINK(\"http://x\")";
  result.score = 87.5;
  result.seconds = 60;
  // The server's clock as a school in China sets it.
  setenv("TZ", "CST-8", 1);
  tzset();
  const std::string csv = ClassReportCsv(assignments, {result});
  EXPECT_EQ(csv,
            "\xEF\xBB\xBF"
            "assignment,lesson,practice,due,pupil,score,seconds,received\r\n"
            "1,\"Book 1/Unit \"\"1\"\".mp3\",\"dictation\",\"2027-03-01\","
            "\"'=HYPERLINK(\"\"http://x\"\")\",87.5,60,2027-01-15 16:00\r\n");
}

}  // namespace
}  // namespace vellumo::server
