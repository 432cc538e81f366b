// Names table-driven test rows after their `name` field, so that a failing
// row reads as what it shows.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct RowName {
  template <typename Row>
  std::string operator()(const testing::TestParamInfo<Row>& row) const {
    std::string name = row.param.name;
    for (char& ch : name)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
  }
};
