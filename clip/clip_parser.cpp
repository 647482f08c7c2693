/*
 * Parses a clip file incrementally, so a whole buffer or one byte per Feed call gives the same
 * result. The byte offset persists in offset_ across calls: offsets 0 to 3 fill the header, and
 * after that bytes alternate between a colour, held in colour_, and a count, which Run turns into
 * pixels. Fail records only the first fault, and Feed stops reading once one is set. Finish must
 * be called after the last Feed to catch input that ends too early.
 */
#include "clip_parser.h"

namespace clip {

void ClipParser::Fail(uint64_t offset, std::string what) {
  // Once a fault is recorded, later calls are ignored, so the message and offset always describe
  // the earliest fault.
  if (faulty()) return;
  fault_ = std::move(what);
  fault_offset_ = offset;
}

void ClipParser::Run(uint8_t colour, uint8_t count) {
  ++runs_;
  if (pixels_ != nullptr) pixels_->insert(pixels_->end(), count, colour);
  filled_ += count;
}

bool ClipParser::Feed(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size && !faulty(); ++i) {
    const uint8_t b = data[i];
    // offset_ keeps counting across Feed calls, so a header split between chunks still lands in
    // the right header_ slot.
    const uint64_t at = offset_++;
    if (at < 4) {
      header_[at] = b;
      if (at == 3) {
        // Low byte first: the header 2,0,1,0 gives width 2 and height 1. The size is known only
        // after byte 3 arrives.
        width_ = static_cast<uint16_t>(header_[0] | header_[1] << 8);
        height_ = static_cast<uint16_t>(header_[2] | header_[3] << 8);
        // Too large to keep: read on without the pixels, so that a valid
        // clip is told from a bad one.
        if (pixels_ != nullptr && pixel_count() > max_pixels_) {
          // Run stops appending once pixels_ is null, but filled_ still counts, so every later
          // check works as before. Without a pixel vector, no size limit is applied.
          pixels_ = nullptr;
          too_large_ = true;
        }
      }
      continue;
    }
    // A negative colour_ means the next byte must be a colour; otherwise it is the count for the
    // held colour.
    if (colour_ < 0) {
      // This is checked at a colour byte, so a 0x0 clip rejects any byte after its header.
      if (filled_ == pixel_count()) {
        Fail(at, "bytes after the last pixel (" + std::to_string(width_) + "x" +
                     std::to_string(height_) + " are filled)");
      } else if (b > 15) {
        Fail(at, "colour " + std::to_string(b) + " is above 15");
      } else {
        colour_ = b;
      }
      continue;
    }
    if (b == 0) {
      Fail(at, "run count 0");
    } else if (filled_ + b > pixel_count()) {
      Fail(at, "run of " + std::to_string(b) + " goes past the last pixel (" +
                   std::to_string(pixel_count() - filled_) + " left of " + std::to_string(width_) +
                   "x" + std::to_string(height_) + ")");
    } else {
      Run(static_cast<uint8_t>(colour_), b);
      // Resetting colour_ makes the next byte a colour again.
      colour_ = -1;
    }
  }
  return !faulty();
}

bool ClipParser::Finish() {
  if (faulty()) return false;
  // The fault offset is the first missing byte. After 3 bytes it is 3.
  if (offset_ < 4) {
    Fail(offset_, offset_ == 0
                      ? "empty file: no 4-byte size header"
                      : "truncated size header: " + std::to_string(offset_) + " of 4 bytes");
  } else if (colour_ >= 0) {
    // offset_ - 1 points at the colour byte that has no count.
    Fail(offset_ - 1, "odd length: the last run has a colour but no count");
  } else if (filled_ < pixel_count()) {
    Fail(offset_, "truncated: the runs fill " + std::to_string(filled_) + " of " +
                      std::to_string(pixel_count()) + " pixels");
  }
  return !faulty();
}

}  // namespace clip
