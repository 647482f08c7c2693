/*
 * Checks the title's parts and their order, the U+FFFD replacement of name bytes that are not
 * UTF-8, and the wording of the saved notice.
 */
#include "host/aids/window_title.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTitleTest, ShowsNamePointerAndDragSize) {
  // In the last case dragging is set but the pointer is not, and WindowTitle shows the size only
  // with the pointer, so the title stops at the name.
  struct Case {
    host::TitleState s;
    const char* title;
  } cases[] = {
      {{}, "Talvex"},
      {{"pic.pcx"}, "Talvex - pic.pcx"},
      {{"pic.pcx", true, 12, 34}, "Talvex - pic.pcx - 12,34"},
      {{"", true, 0, 479}, "Talvex - 0,479"},
      {{"pic.pcx", true, 639, 0, true, 640, 1}, "Talvex - pic.pcx - 639,0 - 640 x 1"},
      {{"pic.pcx", false, 0, 0, true, 5, 5}, "Talvex - pic.pcx"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::WindowTitle(c.s), c.title);
}

// A name's bytes that are not UTF-8 reach the window system as U+FFFD, one each;
// well-formed characters pass unchanged.
TEST(WindowTitleTest, NamesThatAreNotUtf8ShowReplacementCharacters) {
  // In the last two cases neither byte pair forms a character, and each byte is replaced on its
  // own because DisplayUtf8 skips one byte per failure.
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"Привет.pcx", "Привет.pcx"},
      {"pic€.pcx", "pic€.pcx"},
      {"caf\xE9.pcx", "caf\xEF\xBF\xBD.pcx"},
      {"bad\xFF\xFE", "bad\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host::DisplayUtf8(c.name), c.shown);
    EXPECT_EQ(host::WindowTitle({c.name}), "Talvex - " + c.shown);
  }
}

TEST(WindowTitleTest, SavedNoticeNamesTheClipItsSizeAndBytes) {
  EXPECT_EQ(host::SavedNotice("a.clp", 640, 480, 5004, false),
            "saved a.clp, 640\u00D7480, 5004 bytes");
  // The notice's name is cleaned the same way, and the flag turns "saved" into "replaced".
  EXPECT_EQ(host::SavedNotice("caf\xE9", 1, 1, 6, true),
            "replaced caf\xEF\xBF\xBD, 1\u00D71, 6 bytes");
  EXPECT_EQ(host::WindowTitle({"p", true, 1, 2, false, 0, 0, "saved x"}),
            "Talvex - p - 1,2 - saved x");
}

}  // namespace
