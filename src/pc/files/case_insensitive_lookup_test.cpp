#include "pc/files/case_insensitive_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "os/real_file_system.h"
#include "pc/files/memory_file_system.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(CaseInsensitiveLookupTest, TakesTheOneEntryThatDiffersOnlyInAsciiCase) {
  struct Case {
    std::vector<std::string> entries;  // files in the directory
    std::string name, opened;          // the name asked for, and what is opened
  } cases[] = {
      {{"bars.pcx"}, "bars.PCX", "bars.pcx"},
      {{"BARS.PCX"}, "bars.pcx", "BARS.PCX"},
      {{"bars.PCX", "bars.pcx"}, "bars.PCX", "bars.PCX"},  // an exact match wins
      {{"bars.pcx", "BARS.pcx"}, "Bars.PCX", "Bars.PCX"},  // two candidates: none taken
      {{"bars.pcx"}, "bar.PCX", "bar.PCX"},
      {{"\xC3\xA9t\xC3\xA9.pcx"},
       "\xC3\x89T\xC3\x89.PCX",
       "\xC3\x89T\xC3\x89.PCX"},  // é is no ASCII letter
      {{"caf\xE9.pcx"},
       "CAF\xE9.PCX",
       "caf\xE9.pcx"},  // bytes that are not UTF-8 compare as they are
      {{"sub/pic.pcx"}, "sub/PIC.PCX", "sub/pic.pcx"},
      {{"sub/pic.pcx"}, "SUB/pic.pcx", "SUB/pic.pcx"},  // only the last part of the name
      {{"sub/pic.pcx"}, "sub/", "sub/"},
      {{}, "none.pcx", "none.pcx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir temp;
    const std::string& dir = temp.path();
    for (const std::string& e : c.entries) {
      fs::create_directories(fs::path(dir + "/" + e).parent_path());
      std::ofstream(dir + "/" + e) << "x";
    }
    os::RealFileSystem real;
    EXPECT_EQ(pc::LookUpCaseInsensitive(real, dir + "/" + c.name), dir + "/" + c.opened);
    // A relative name stays relative.
    fs::path old = fs::current_path();
    fs::current_path(dir);
    EXPECT_EQ(pc::LookUpCaseInsensitive(real, c.name), c.opened);
    fs::current_path(old);
    // Files in memory are found the same way.
    pc::MemoryFileSystem memory;
    memory.AddDirectory("sub");
    for (const std::string& e : c.entries) memory.Put(e, {'x'});
    EXPECT_EQ(pc::LookUpCaseInsensitive(memory, c.name), c.opened);
  }
}

}  // namespace
