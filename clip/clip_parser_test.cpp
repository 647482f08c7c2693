/*
 * Tests the parser against a table of inputs. Each input is checked for its fault text and offset,
 * and for whether whole and one-byte-at-a-time feeding reach the same verdict. Two further tests
 * check the row order of decoded pixels, and that a clip over the pixel limit is still validated
 * without being stored.
 */
#include "clip_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace clip {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(ClipParserTest, EachFaultIsNamedAtItsByte) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* fault;  // "" for a valid clip
    // The expected offset is compared only for faulty cases. Valid rows carry 0.
    uint64_t offset;
  } cases[] = {
      {"valid", {2, 0, 1, 0, 3, 1, 4, 1}, "", 0},
      {"empty clip", {0, 0, 5, 0}, "", 0},
      {"empty file", {}, "empty file: no 4-byte size header", 0},
      {"short header", {2, 0, 1}, "truncated size header: 3 of 4 bytes", 3},
      {"colour 16", {1, 0, 1, 0, 16, 1}, "colour 16 is above 15", 4},
      {"count 0", {1, 0, 1, 0, 3, 0}, "run count 0", 5},
      {"run too long", {2, 0, 1, 0, 3, 3}, "run of 3 goes past the last pixel (2 left of 2x1)", 5},
      {"bytes after", {1, 0, 1, 0, 3, 1, 3}, "bytes after the last pixel (1x1 are filled)", 6},
      {"odd length",
       {2, 0, 1, 0, 3, 1, 4},
       "odd length: the last run has a colour but no count",
       6},
      {"short runs", {2, 0, 2, 0, 3, 3}, "truncated: the runs fill 3 of 4 pixels", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClipParser whole;
    whole.Feed(c.bytes.data(), c.bytes.size());
    const bool valid = whole.Finish();
    EXPECT_EQ(valid, std::string(c.fault).empty());
    EXPECT_EQ(whole.fault(), c.fault);
    // fault_offset is meaningful only after a fault, so valid clips skip this check.
    if (!valid) EXPECT_EQ(whole.fault_offset(), c.offset);
    // A byte at a time, as a pipe may deliver it: the same verdict.
    ClipParser bytewise;
    // The return value of Feed is ignored here. After a fault, later Feed calls read nothing, so
    // the first fault survives to Finish.
    for (uint8_t b : c.bytes) bytewise.Feed(&b, 1);
    EXPECT_EQ(bytewise.Finish(), valid);
    EXPECT_EQ(bytewise.fault(), whole.fault());
  }
}

TEST(ClipParserTest, RunsFillTheRectangleRowAfterRow) {
  std::vector<uint8_t> pixels;
  ClipParser parser(&pixels, 100);
  // A 3x2 clip with runs (7,2), (0,3) and (15,1) fills all 6 pixels: 7,7 then 0,0,0 then 15.
  const Bytes bytes = {3, 0, 2, 0, 7, 2, 0, 3, 15, 1};
  ASSERT_TRUE(parser.Feed(bytes.data(), bytes.size()));
  ASSERT_TRUE(parser.Finish());
  EXPECT_EQ(parser.width(), 3);
  EXPECT_EQ(parser.height(), 2);
  EXPECT_EQ(parser.runs(), 3u);
  EXPECT_EQ(parser.bytes(), bytes.size());
  EXPECT_EQ(pixels, (std::vector<uint8_t>{7, 7, 0, 0, 0, 15}));
}

TEST(ClipParserTest, AClipTooLargeToHoldIsCheckedWithoutKeepingItsPixels) {
  std::vector<uint8_t> pixels;
  ClipParser parser(&pixels, 99);
  // A 10x10 clip is one run of 100 pixels of colour 1. With a limit of 99 it is too large, and
  // with a limit of 100 it fits, since only counts above the limit are dropped.
  const Bytes bytes = {10, 0, 10, 0, 1, 100};
  EXPECT_TRUE(parser.Feed(bytes.data(), bytes.size()));
  EXPECT_TRUE(parser.Finish()) << parser.fault();
  EXPECT_TRUE(parser.too_large());
  EXPECT_TRUE(pixels.empty());
  // A clip that fits is kept.
  ClipParser keeping(&pixels, 100);
  keeping.Feed(bytes.data(), bytes.size());
  EXPECT_TRUE(keeping.Finish());
  EXPECT_FALSE(keeping.too_large());
  // The same vector is reused. It is still empty after the first parser, so its size is exactly
  // the 100 pixels kept by the second one.
  EXPECT_EQ(pixels.size(), 100u);
}

}  // namespace
}  // namespace clip
