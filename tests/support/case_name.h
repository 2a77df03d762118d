// Names table rows after their `name` field, so a failing row says which case it is.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace vellumo {

struct CaseName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& row) const {
    return row.param.name;
  }
};

}  // namespace vellumo
