// The one decoder of picture files: stb_image from libstb-dev's header, built into the
// engine layer instead of taken from libstb.so. Debian's library hands its decoders the heap
// blocks as malloc returns them, so a JPEG whose scan names a table the file never defined
// decoded with what an earlier picture left in that memory and read far outside its tables.
// Here every block the decoder takes starts zeroed, only the PNG, JPEG and BMP readers are
// built, and the sanitizer and fuzz builds check the decoder's own accesses too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct DecodedPixelsFree {
  void operator()(uint8_t* pixels) const;
};
// RGBA bytes, rows top-down, as the decoder allocated them.
using DecodedPixels = std::unique_ptr<uint8_t[], DecodedPixelsFree>;

// The size the decoder reads from a header, for CheckPictureBytes alone: the decoder reads a
// JPEG's tables already here, so a JPEG must have passed the table check first. False, with
// the decoder's reason, for anything it cannot read.
bool ReadHeaderOfCheckedPicture(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason);

// Decodes bytes that pass CheckPictureBytes into RGBA of the size their header claims.
// Null, with a reason, for anything else.
DecodedPixels DecodePictureRgba(const uint8_t* bytes, size_t size, int& width, int& height, std::string& reason);

// A PNG of 8-bit RGB or RGBA, not interlaced, that passed CheckPictureBytes, inflated straight
// into 0xAARRGGBB words (the pixels stb gives, without its copies). False for any other PNG,
// or where the data does not give every row: stb decodes those and says what is wrong.
bool DecodePngWords(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint32_t>& pixels);

}  // namespace plat
