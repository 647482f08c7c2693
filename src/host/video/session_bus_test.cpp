#include "host/video/session_bus.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A bus the session names is kept; without one, none is looked for.
TEST(SessionBusToUse, OnlyAnAbsentAddressIsReplaced) {
  struct Case {
    const char* address;
    const char* to_use;
  } cases[] = {
      {nullptr, "disabled:"},
      {"", "disabled:"},
      {"unix:path=/run/user/1000/bus", nullptr},
      {"disabled:", nullptr},
  };
  for (const Case& c : cases) {
    const char* got = host::SessionBusToUse(c.address);
    SCOPED_TRACE(c.address ? c.address : "(unset)");
    if (c.to_use == nullptr)
      EXPECT_EQ(got, nullptr);
    else
      EXPECT_EQ(std::string(got ? got : "(null)"), c.to_use);
  }
}

}  // namespace
