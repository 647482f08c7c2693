#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// Returns a detailed 640x480 16-colour PCX file of about 160 KB: dithered
// colour pairs that change every few pixels, so that most bytes are literals,
// above a calm strip at the bottom. The same bytes every time.
std::vector<uint8_t> DetailedPicturePcx();

}  // namespace testing_support
