#include "pnm_reader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "box_reducer.h"

namespace picture_tool {

namespace {

bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Reads the decimal number at *at, after white space and comments, into *n.
bool Number(const uint8_t* data, size_t size, size_t* at, uint32_t* n) {
  while (*at < size && (IsSpace(data[*at]) || data[*at] == '#')) {
    if (data[*at] == '#')
      while (*at < size && data[*at] != '\n') ++*at;
    else
      ++*at;
  }
  if (*at >= size || !IsDigit(data[*at])) return false;
  uint64_t v = 0;
  for (; *at < size && IsDigit(data[*at]) && v <= 0xFFFFFFFF; ++*at) v = v * 10 + data[*at] - '0';
  *n = static_cast<uint32_t>(v);
  return v <= 0xFFFFFFFF;
}

// Returns the number of channels of a PAM's tuple type, or 0 for one not read here.
int PamChannels(const std::string& type) {
  if (type == "GRAYSCALE" || type == "BLACKANDWHITE") return 1;
  if (type == "GRAYSCALE_ALPHA" || type == "BLACKANDWHITE_ALPHA") return 2;
  if (type == "RGB") return 3;
  if (type == "RGB_ALPHA") return 4;
  return 0;
}

// Writes `count` pixels of 16-bit samples (grey, grey and alpha, RGB or
// RGBA, as `channels` says) as BoxReducer takes them.
void ToLinear(const uint16_t* samples, int channels, size_t count, float* out) {
  const float* linear = LinearOf16Bits().data();
  const bool alpha = channels % 2 == 0;
  for (size_t n = 0; n < count; ++n, samples += channels, out += 4) {
    const float a = alpha ? samples[channels - 1] / 65535.f : 1.f;
    for (int c = 0; c < 3; ++c) out[c] = linear[samples[channels < 3 ? 0 : c]] * a;
    out[3] = a;
  }
}

}  // namespace

bool PnmReader::ReadHeader(uint32_t* width, uint32_t* height) {
  if (size_ < 3 || data_[0] != 'P') return false;
  const bool read = data_[1] == '7' ? ReadPamHeader() : ReadPnmHeader();
  if (!read || maxval_ == 0 || maxval_ > 65535 || width_ == 0 || height_ == 0) return false;
  *width = width_, *height = height_;
  return true;
}

// P5 and P6: the width, height and largest value, then one white space.
bool PnmReader::ReadPnmHeader() {
  if (data_[1] != '5' && data_[1] != '6') return false;
  channels_ = data_[1] == '5' ? 1 : 3;
  at_ = 2;
  if (!Number(data_, size_, &at_, &width_) || !Number(data_, size_, &at_, &height_) ||
      !Number(data_, size_, &at_, &maxval_) || at_ >= size_ || !IsSpace(data_[at_]))
    return false;
  ++at_;
  return true;
}

// P7: lines of a name and its value up to ENDHDR.
bool PnmReader::ReadPamHeader() {
  std::string type;
  uint32_t depth = 0;
  const size_t end = std::min<size_t>(size_, 4096);
  for (size_t at = 3; at < end;) {
    const auto newline = static_cast<const uint8_t*>(std::memchr(data_ + at, '\n', end - at));
    if (newline == nullptr) return false;
    const std::string line(data_ + at, newline);
    at = static_cast<size_t>(newline - data_) + 1;
    const std::string name = line.substr(0, line.find(' '));
    const std::string value = line.size() > name.size() ? line.substr(name.size() + 1) : "";
    size_t i = 0;
    const auto n = reinterpret_cast<const uint8_t*>(value.data());
    if (name == "ENDHDR") {
      at_ = at, channels_ = PamChannels(type);
      return channels_ != 0 && static_cast<uint32_t>(channels_) == depth;
    }
    if (name == "TUPLTYPE") type = value;
    uint32_t* field = name == "WIDTH"    ? &width_
                      : name == "HEIGHT" ? &height_
                      : name == "DEPTH"  ? &depth
                      : name == "MAXVAL" ? &maxval_
                                         : nullptr;
    if (field != nullptr && !Number(n, value.size(), &i, field)) return false;
  }
  return false;
}

std::string PnmReader::ReadPixels(size_t columns, size_t rows, size_t k, RgbaImage* out) const {
  // Samples scaled to 16 bits as the image library scales them.
  std::vector<uint16_t> scale(maxval_ + 1);
  for (uint32_t v = 0; v <= maxval_; ++v)
    scale[v] = static_cast<uint16_t>(65535.0 * v / maxval_ + 0.5);
  const size_t bytes = maxval_ > 255 ? 2 : 1, samples = size_t{width_} * channels_;
  std::vector<uint16_t> row(samples);
  std::vector<float> linear(size_t{width_} * 4);
  BoxReducer boxes(columns, rows, k, false);
  for (size_t y = 0, at = at_; y < height_; ++y, at += samples * bytes) {
    if (size_ - at < samples * bytes) return "a truncated PNM/PAM";
    const uint8_t* p = data_ + at;
    for (size_t i = 0; i < samples; ++i, p += bytes)
      row[i] = scale[std::min<uint32_t>(bytes == 2 ? p[0] << 8 | p[1] : p[0], maxval_)];
    ToLinear(row.data(), channels_, width_, linear.data());
    boxes.Add(linear.data(), y, 0, 1, width_);
  }
  *out = boxes.Finish();
  return "";
}

}  // namespace picture_tool
