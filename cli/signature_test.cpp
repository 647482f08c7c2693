/*
 * Checks which leading bytes Kind names as a known picture or image format. It also checks which
 * ones Kind leaves unnamed: clip headers, cut-off signatures and empty input.
 */
#include "cli/signature.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

std::string KindOf(const std::string& bytes) {
  return Kind(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(CliSignature, NamesPicturesAndImagesByTheirFirstBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\x0A\x05\x01\x01", 4), "a PCX picture"},
      {std::string("\x0A\x00\x01", 3), "a PCX picture"},
      {"\x89PNG\r\n\x1a\n", "a PNG image"},
      {"\xFF\xD8\xFF\xE0", "a JPEG image"},
      {"GIF89a", "a GIF image"},
      {"GIF87a", "a GIF image"},
      {"BM6\x10", "a BMP image"},
      // Clips: a size header and runs.
      {std::string("\x02\x00\x01\x00\x03\x02", 6), ""},
      {std::string("\x0A\x00\x05\x00", 4), ""},
      {std::string("\x0A\x06\x01\x00", 4), ""},
      {"\x89PN", ""},
      {"GIF8", ""},
      {"", ""},
  };
  for (const auto& [bytes, kind] : cases)
    EXPECT_EQ(KindOf(bytes), kind) << testing::PrintToString(bytes);
}

}  // namespace
}  // namespace cli
