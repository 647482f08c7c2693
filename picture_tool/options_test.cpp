/*
 * Tests ParseOptions against a table of accepted command lines, a list of refused ones, and the
 * --check and --help cases. Each accepted case names the output, sizing, dither, palette and files
 * it expects. Each case parses into a fresh Options, so any field the words don't set is compared
 * against its default.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace picture_tool {
namespace {

TEST(OptionsTest, ReadsWhatGetoptWould) {
  struct Case {
    std::vector<std::string> words;
    std::string output;
    Sizing sizing;
    Dither dither;
    PaletteKind palette;
    std::vector<std::string> files;
  };
  // Later words win: "--fill --fit" ends as kFit and "--for-clips --dither=ordered" as kOrdered;
  // "--output - a" shows that an option's value may be "-", and "-- -o" that "-o" after "--" is a
  // file.
  const Case cases[] = {
      {{"a.png"}, "-", Sizing::kFit, Dither::kDiffusion, PaletteKind::kStandard, {"a.png"}},
      {{"a.png", "-o", "b.pcx"},
       "b.pcx",
       Sizing::kFit,
       Dither::kDiffusion,
       PaletteKind::kStandard,
       {"a.png"}},
      {{"-ob.pcx", "a.png"},
       "b.pcx",
       Sizing::kFit,
       Dither::kDiffusion,
       PaletteKind::kStandard,
       {"a.png"}},
      {{"--output=b.pcx", "-"},
       "b.pcx",
       Sizing::kFit,
       Dither::kDiffusion,
       PaletteKind::kStandard,
       {"-"}},
      {{"--output", "-", "a"},
       "-",
       Sizing::kFit,
       Dither::kDiffusion,
       PaletteKind::kStandard,
       {"a"}},
      {{"--fill", "--dither=none", "a"},
       "-",
       Sizing::kFill,
       Dither::kNone,
       PaletteKind::kStandard,
       {"a"}},
      {{"--stretch", "--dither", "ordered", "a"},
       "-",
       Sizing::kStretch,
       Dither::kOrdered,
       PaletteKind::kStandard,
       {"a"}},
      {{"--no-scale", "--palette=adaptive", "a"},
       "-",
       Sizing::kNoScale,
       Dither::kDiffusion,
       PaletteKind::kAdaptive,
       {"a"}},
      {{"--fill", "--fit", "--palette", "p.pcx", "a"},
       "-",
       Sizing::kFit,
       Dither::kDiffusion,
       PaletteKind::kFromPicture,
       {"a"}},
      {{"--", "-o"}, "-", Sizing::kFit, Dither::kDiffusion, PaletteKind::kStandard, {"-o"}},
      {{"--for-clips", "a"}, "-", Sizing::kFit, Dither::kForClips, PaletteKind::kStandard, {"a"}},
      {{"--for-clips", "--dither=ordered", "a"},
       "-",
       Sizing::kFit,
       Dither::kOrdered,
       PaletteKind::kStandard,
       {"a"}},
  };
  for (const Case& c : cases) {
    // Labels any failed expectation with the words of the case that failed.
    SCOPED_TRACE(testing::PrintToString(c.words));
    Options o;
    EXPECT_EQ(ParseOptions(c.words, &o), "");
    EXPECT_EQ(o.output, c.output);
    EXPECT_EQ(o.sizing, c.sizing);
    EXPECT_EQ(o.dither, c.dither);
    EXPECT_EQ(o.palette, c.palette);
    EXPECT_EQ(o.files, c.files);
  }
  // The table has no column for palette_picture, so the path kept for a picture palette is checked
  // on its own here.
  Options o;
  ASSERT_EQ(ParseOptions({"--palette=pal.pcx", "a"}, &o), "");
  EXPECT_EQ(o.palette_picture, "pal.pcx");
}

TEST(OptionsTest, RefusesWhatItCantRead) {
  // Each must give a usage error: no image, two images, -o or --output with no file or an empty
  // one, an unknown or missing dither, an empty palette, unknown options, and --check with no
  // picture.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"a", "b"},
      {"a", "-o"},
      {"a", "-o", ""},
      {"a", "--output="},
      {"a", "--output"},
      {"a", "--dither=fast"},
      {"a", "--dither"},
      {"a", "--palette="},
      {"a", "--scale"},
      {"-x", "a"},
      {"--check"},
  };
  for (const auto& words : cases) {
    Options o;
    EXPECT_NE(ParseOptions(words, &o), "") << testing::PrintToString(words);
  }
}

// --check lifts the one-image rule, and --help alone needs no file.
TEST(OptionsTest, CheckTakesManyFilesAndHelpNeedsNone) {
  Options check;
  EXPECT_EQ(ParseOptions({"--check", "a.pcx", "b.pcx"}, &check), "");
  EXPECT_TRUE(check.check);
  EXPECT_EQ(check.files.size(), 2u);
  Options help;
  EXPECT_EQ(ParseOptions({"--help"}, &help), "");
  EXPECT_TRUE(help.help);
}

}  // namespace
}  // namespace picture_tool
