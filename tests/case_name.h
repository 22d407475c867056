// Names parameterised cases after their `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace varnet::testing {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param> &param) const {
    return param.param.name;
  }
};

}  // namespace varnet::testing

namespace varnet::testing {
namespace {  // the same unnamed namespace as the test files' own, so ADL finds it

// Prints a case as its name in test listings, not as raw bytes.
template <class Case>
auto operator<<(std::ostream &out, const Case &c) -> decltype(c.name, out) {
  return out << c.name;
}

}  // namespace
}  // namespace varnet::testing
