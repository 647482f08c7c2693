#include "options.h"

#include <gtest/gtest.h>

namespace picture_tool {
namespace {

TEST(OptionsTest, Placeholder) {
  Options o;
  EXPECT_EQ(ParseOptions({"a.png"}, &o), "");
}

}  // namespace
}  // namespace picture_tool
