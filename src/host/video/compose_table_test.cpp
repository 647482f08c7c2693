/*
 * Tests the two helpers behind the short Compose table against temporary folders: where
 * HasOwnComposeFile looks, and LocaleComposeTable's alias-then-compose.dir lookup.
 */
#include "host/video/compose_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.h"

namespace host {
namespace {

using testing_support::TempDir;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(ComposeTable, AUsersOwnComposeFileWins) {
  TempDir home;
  // An empty home has neither file, and a null home is not searched.
  EXPECT_FALSE(HasOwnComposeFile(nullptr, home.path().c_str(), nullptr));
  EXPECT_FALSE(HasOwnComposeFile(nullptr, nullptr, nullptr));
  // A set XCOMPOSEFILE counts even when it names no file.
  EXPECT_TRUE(HasOwnComposeFile("/nowhere/Compose", home.path().c_str(), nullptr));

  Write(home.File(".XCompose"), "include \"%L\"\n");
  EXPECT_TRUE(HasOwnComposeFile(nullptr, home.path().c_str(), nullptr));

  TempDir other_home, config;
  ::mkdir(other_home.File(".config").c_str(), 0700);
  Write(other_home.File(".config/XCompose"), "");
  EXPECT_TRUE(HasOwnComposeFile(nullptr, other_home.path().c_str(), nullptr));
  // XDG_CONFIG_HOME set: ~/.config is not looked at.
  EXPECT_FALSE(HasOwnComposeFile(nullptr, other_home.path().c_str(), config.path().c_str()));
  Write(config.File("XCompose"), "");
  EXPECT_TRUE(HasOwnComposeFile(nullptr, other_home.path().c_str(), config.path().c_str()));
}

TEST(ComposeTable, TheLocalesTableComesThroughItsAliasAndComposeDir) {
  TempDir dir;
  Write(dir.File("locale.alias"),
        "# aliases\n"
        "C.UTF-8\t\t\t\t\ten_US.UTF-8\n"
        "en_US.utf8:\t\t\t\ten_US.UTF-8\n"
        "pt_BR.utf8\t\t\t\tpt_BR.UTF-8\n");
  Write(dir.File("compose.dir"),
        "#\n"
        "en_US.UTF-8/Compose\t\tC.UTF-8\n"
        "en_US.UTF-8/Compose:\t\ten_US.UTF-8\n"
        "pt_BR.UTF-8/Compose\t\tpt_BR.UTF-8\n"
        "en_US.UTF-8/Compose\t\tfr_FR.UTF-8\n");
  // A trailing colon is dropped in either file's first column. fr_FR.UTF-8 has no alias and is
  // looked up as is. C has neither alias nor table, and an empty name returns early.
  struct Case {
    const char* locale;
    const char* table;
  } cases[] = {
      {"C.UTF-8", "en_US.UTF-8/Compose"},
      {"en_US.utf8", "en_US.UTF-8/Compose"},
      {"fr_FR.UTF-8", "en_US.UTF-8/Compose"},
      {"pt_BR.utf8", "pt_BR.UTF-8/Compose"},
      {"C", ""},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocaleComposeTable(dir.path(), c.locale), c.table) << c.locale;
  // Missing files give an empty result, not an error.
  EXPECT_EQ(LocaleComposeTable(dir.File("missing"), "C.UTF-8"), "");
}

}  // namespace
}  // namespace host
