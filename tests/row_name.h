// Names table-driven test rows after their `name` field, so that a failing
// row reads as what it shows: in the test's name (RowName) and where a
// failure prints its parameter, for every row type of a test file.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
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

// A row as a failure prints its parameter: its name. In the unnamed
// namespace of the file that includes it, where its row types are declared,
// so that the framework's printer finds it beside them.
namespace {

template <typename Row>
  requires requires(const Row& row, std::ostream& os) { os << row.name; }
std::ostream& operator<<(std::ostream& os, const Row& row) {
  return os << row.name;
}

}  // namespace
