// Names in the order a learner counts them: a number, whether written in digits (Unit 2, Unit 10)
// or in Chinese numerals (第二, 第七, 第十二, 一百零五), goes by its value; the rest as letters,
// ignoring ASCII case. Lesson packs name their units either way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vellumo {

// A key for `name`: keys compared as byte strings put names in that order.
std::string NameOrderKey(std::string_view name);

// Sorts `names` in that order; names alike in it (Unit 2, unit 02) keep a fixed order between them.
void SortInNameOrder(std::vector<std::string>& names);

}  // namespace vellumo
