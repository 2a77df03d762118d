// Lesson packs number their units in digits or in Chinese numerals; the lists show them in the
// order a learner counts them.
#include "platform/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host_file_system.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_folder.h"

namespace vellumo {
namespace {

struct OrderCase {
  const char* name;
  std::vector<std::string> counted;  // in the order wanted
  // Defined inside the type as a friend, this is still found by GoogleTest's argument-dependent
  // lookup.
  friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class NameOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, PutsNamesInTheOrderTheyCount) {
  const std::vector<std::string>& counted = GetParam().counted;
  // Each row is sorted from two shuffled starts, so a result that leans on the order of the input
  // can show. The rotation needs at least one name in the row and keeps the input from being in
  // order already.
  for (const bool reversed : {false, true}) {
    std::vector<std::string> names = counted;
    if (reversed) std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + 1, names.end());
    SortInNameOrder(names);
    EXPECT_EQ(names, counted);
  }
}

// By plain bytes "Unit 10" would come before "unit 2", and 九 (9) before 八 (8). Numerals are read
// with their units, 一百零五 as 105, and also digit by digit, 一〇六 as 106.
INSTANTIATE_TEST_SUITE_P(
    Names, NameOrder,
    testing::Values(
        OrderCase{"ChineseUnits",
                  {"第一单元", "第二单元", "第三单元", "第七单元", "第十单元", "第十二单元",
                   "第二十单元"}},
        OrderCase{"DigitsByValue", {"Unit 1", "unit 2", "Unit 9", "Unit 10", "Unit 100"}},
        OrderCase{"ChineseValues",
                  {"二十", "九十九", "一百零五", "一〇六", "两百", "九千", "三万"}},
        OrderCase{"DigitsAndNumeralsAlike", {"第1课", "第二课", "第3课", "第四课"}},
        OrderCase{"GradesThenTerms", {"七年级上册", "七年级下册", "八年级上册", "九年级上册"}},
        OrderCase{"LettersIgnoringCase", {"Alpha", "beta", "Gamma", "lesson 2", "Lesson 3"}},
        OrderCase{"NumbersBeforeLetters", {"1 Hello", "A Hello", "Hello", "Hello 2"}}),
    CaseName());

TEST(NameOrder, AFoldersUnitsAreListedInTheirNumbersOrder) {
  TempFolder book;
  // The folders are made out of order, and a sort by bytes would put 三 (3) before 二 (2), so only
  // counting gives the expected list.
  for (const char* unit : {"第三单元", "第一单元", "第十单元", "第二单元"}) book.MakeFolder(unit);
  const std::vector<std::string> expected = {"第一单元", "第二单元", "第三单元", "第十单元"};
  EXPECT_EQ(ListSubfolders(book.Path()), expected);
}

}  // namespace
}  // namespace vellumo
