/*
 * Turns the rows of a class's results into two reports: JSON grouped by assignment, with the words
 * missed most, and a flat CSV with a line for each result. Both work only on the rows they are
 * given and keep their order. For the JSON, each assignment's results are picked out and passed to
 * MostMissed, which reads the words from the details stored with each result.
 */
#include "server/class_report.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "server/json.h"

namespace vellumo::server {
namespace {

// A spreadsheet cell: quoted, and one that a spreadsheet would take for a formula made text.
std::string Cell(std::string text) {
  // Only the first character decides: "=1+1" becomes "'=1+1", while "1=1" stays as it is. The
  // columns of numbers do not pass through here, so a negative one stays a number.
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                        text[0] == '\t' || text[0] == '\r')) {
    text.insert(text.begin(), '\'');
  }
  std::string quoted = "\"";
  // A quote inside is doubled, so a"b becomes "a""b". Commas and line breaks need nothing more,
  // being inside the quotes.
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A moment as the server's clock reads it there, to the minute: what a teacher reads in a
// spreadsheet, which has no way to show seconds since 1970.
std::string LocalTime(std::int64_t seconds) {
  const auto moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  // The form that fills the caller's own struct is used, since requests running side by side would
  // share the other's. A moment it cannot convert is given as the bare number.
  if (localtime_r(&moment, &local) == nullptr) return std::to_string(seconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Changes only A to Z, so "Hello" and "hello" count as one word. The bytes of other UTF-8 letters
// are left whole.
std::string Lower(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return word;
}

}  // namespace

std::vector<MissedWord> MostMissed(const std::vector<ResultRow>& results, std::size_t most) {
  // A pupil who handed in again is counted as they stand now, not once for every try.
  std::map<std::int64_t, const ResultRow*> last;
  for (const ResultRow& result : results) {
    // A reference to the map's own pointer, null at a pupil's first result, so setting it updates
    // the map. With equal times the later row wins. The pointers look into `results`, which must
    // not change meanwhile.
    const ResultRow*& kept = last[result.pupil];
    if (kept == nullptr || result.receivedAt >= kept->receivedAt) kept = &result;
  }
  std::map<std::string, int> counts;
  for (const auto& [pupil, kept] : last) {
    const ResultRow& result = *kept;
    const std::optional<Json> details = Json::Parse(result.details);
    // A result whose details cannot be read adds no words, and the others still count.
    if (!details) continue;
    // Takes null, for a line without that member. A word that stands twice in one result counts
    // twice, so the number is of misses, not of pupils.
    const auto count = [&](const Json* words) {
      if (words == nullptr || words->AsArray() == nullptr) return;
      for (const Json& word : *words->AsArray()) {
        if (const std::string* text = word.String()) ++counts[Lower(*text)];
      }
    };
    if (const Json* lines = details->Member("lines"); lines != nullptr && lines->AsArray()) {
      for (const Json& line : *lines->AsArray()) {
        count(line.Member("wrong"));
        count(line.Member("missing"));
      }
    }
    // The other form details can take: words with a rating, of which only those rated "missing"
    // count. Details holding both forms are counted from both.
    if (const Json* words = details->Member("words"); words != nullptr && words->AsArray()) {
      for (const Json& word : *words->AsArray()) {
        const Json* rating = word.Member("rating");
        const Json* text = word.Member("word");
        if (rating != nullptr && rating->String() != nullptr && *rating->String() == "missing" &&
            text != nullptr && text->String() != nullptr) {
          ++counts[Lower(*text->String())];
        }
      }
    }
  }
  std::vector<MissedWord> missed;
  for (const auto& [word, count] : counts) missed.push_back({word, count});
  // The map gives the words in alphabetical order and the stable sort keeps that among equals: a
  // 2, b 3, c 2 comes out as b, a, c.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const MissedWord& a, const MissedWord& b) { return a.count > b.count; });
  if (missed.size() > most) missed.resize(most);
  return missed;
}

std::string ClassReport(const std::vector<PupilRow>& pupils,
                        const std::vector<AssignmentRow>& assignments,
                        const std::vector<ResultRow>& results) {
  std::string json = "{\"pupils\":[";
  for (std::size_t i = 0; i < pupils.size(); ++i) {
    json += (i > 0 ? "," : "") + std::string("{\"id\":") + std::to_string(pupils[i].id) +
            ",\"name\":" + JsonText(pupils[i].name) + "}";
  }
  json += "],\"assignments\":[";
  for (std::size_t a = 0; a < assignments.size(); ++a) {
    const AssignmentRow& assignment = assignments[a];
    std::vector<ResultRow> its;
    // A result whose assignment is not in the list appears nowhere in the report.
    std::copy_if(results.begin(), results.end(), std::back_inserter(its),
                 [&](const ResultRow& result) { return result.assignment == assignment.id; });
    json += (a > 0 ? "," : "") + std::string("{\"id\":") + std::to_string(assignment.id) +
            ",\"lesson\":" + JsonText(assignment.lesson) +
            ",\"practice\":" + JsonText(assignment.practice) +
            ",\"due\":" + JsonText(assignment.due) + ",\"done\":[";
    for (std::size_t r = 0; r < its.size(); ++r) {
      const ResultRow& result = its[r];
      // The details are put in unquoted, being JSON already; text that is not would break the
      // whole report. Every try is listed here, though the missed words below count only each
      // pupil's last.
      json += (r > 0 ? "," : "") + std::string("{\"pupil\":") + std::to_string(result.pupil) +
              ",\"name\":" + JsonText(result.pupilName) + ",\"score\":" + JsonNumber(result.score) +
              ",\"seconds\":" + JsonNumber(result.seconds) + ",\"take\":" + JsonText(result.take) +
              ",\"at\":" + std::to_string(result.receivedAt) + ",\"details\":" + result.details +
              "}";
    }
    json += "],\"missed\":[";
    const std::vector<MissedWord> missed = MostMissed(its, 10);
    for (std::size_t m = 0; m < missed.size(); ++m) {
      json += (m > 0 ? "," : "") + std::string("{\"word\":") + JsonText(missed[m].word) +
              ",\"count\":" + std::to_string(missed[m].count) + "}";
    }
    json += "]}";
  }
  return json + "]}";
}

std::string ClassReportCsv(const std::vector<AssignmentRow>& assignments,
                           const std::vector<ResultRow>& results) {
  // The byte order mark tells a spreadsheet the file is UTF-8: without it Excel reads Chinese
  // names as another code page's.
  std::string csv =
      "\xEF\xBB\xBF"
      "assignment,lesson,practice,due,pupil,score,seconds,received\r\n";
  for (const ResultRow& result : results) {
    const auto assignment =
        std::find_if(assignments.begin(), assignments.end(),
                     [&](const AssignmentRow& row) { return row.id == result.assignment; });
    // A result has no line without its assignment, whose lesson, practice and due date fill the
    // columns.
    if (assignment == assignments.end()) continue;
    csv += std::to_string(assignment->id) + "," + Cell(assignment->lesson) + "," +
           Cell(assignment->practice) + "," + Cell(assignment->due) + "," + Cell(result.pupilName) +
           "," + JsonNumber(result.score) + "," + JsonNumber(result.seconds) + "," +
           LocalTime(result.receivedAt) + "\r\n";
  }
  return csv;
}

}  // namespace vellumo::server
