/*
 * Builds the starting screen: every pixel black and none transparent.
 */
#include "screen_image.h"

#include "pc/video/screen_size.h"

namespace picture_tool {

ScreenImage BlackScreen() {
  return {std::vector<Linear>(pc::kScreenPixels), std::vector<uint8_t>(pc::kScreenPixels, 0)};
}

}  // namespace picture_tool
