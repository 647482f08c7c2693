/*
 * Decides whether cut accepts a picture by reading only its PCX header. A picture that would not
 * be shown as it is gets status 1 if it is a PCX and 2 if it is not, along with the refusal text.
 * Separately, a PCX without the standard palette gets a note.
 */
#include "picture_check.h"

#include "pcx_layout/pcx_layout.h"

namespace clip {

PictureVerdict JudgePicture(const std::string& name, const std::vector<uint8_t>& bytes) {
  const pcx_layout::Header header = pcx_layout::ReadHeader(bytes.data(), bytes.size());
  PictureVerdict verdict;
  if (!pcx_layout::ShownAsIs(header)) {
    // The status follows the header alone: 1 for a PCX with an unusual layout, 2 for anything that
    // is not a PCX.
    verdict.status = pcx_layout::IsPcx(header) ? 1 : 2;
    verdict.refusal = pcx_layout::LayoutWarning(name, header);
  }
  // This note is independent of the status, so an accepted PCX can carry one, and a file that is
  // not a PCX never does.
  if (pcx_layout::IsPcx(header) && !pcx_layout::HasStandardPalette(header))
    verdict.palette_note = name +
                           ": its 16 colours are not the standard ones in the standard order; the "
                           "clip keeps colour indexes, which show other colours wherever the "
                           "standard palette is used";
  return verdict;
}

}  // namespace clip
