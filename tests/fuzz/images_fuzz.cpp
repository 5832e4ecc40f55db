// Pictures (the engine's images and the forms' pictures): whatever the bytes hold, a picture
// is decoded only as PNG, JPEG or BMP within the size cap, with as many pixels as its size
// claims (half of it when halved); anything else is refused with a reason, before the decoder
// could claim memory for it; a PNG inflated straight into words has stb's pixels wherever stb
// decodes it too; the file is left as it was.
#include <stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/images.h"
#include "platform/engine/picture_decoder.h"
#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// A 16 x 8 picture in each of the formats the engine loads.
std::string Encoded(char format) {
  unsigned char rgba[16 * 8 * 4];
  for (int i = 0; i < 16 * 8; ++i) {
    rgba[4 * i] = uint8_t(i * 2);
    rgba[4 * i + 1] = uint8_t(255 - i);
    rgba[4 * i + 2] = uint8_t(i % 16 * 16);
    rgba[4 * i + 3] = uint8_t(i % 3 == 0 ? 128 : 255);
  }
  std::string out;
  if (format == 'p') stbi_write_png_to_func(Append, &out, 16, 8, 4, rgba, 64);
  if (format == 'r') stbi_write_png_to_func(Append, &out, 16, 8, 3, rgba, 48);
  if (format == 'j') stbi_write_jpg_to_func(Append, &out, 16, 8, 3, rgba, 90);
  if (format == 'b') stbi_write_bmp_to_func(Append, &out, 16, 8, 3, rgba);
  return out;
}

// The PNG with its image data stored as the media builder stores large pictures.
std::string Stored(const std::string& png) {
  const size_t at = png.find("IDAT") - 4;
  const uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                          uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
  uLongf rawSize = 16 * 8 * 8;
  std::string raw(rawSize, '\0');
  uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize, reinterpret_cast<const Bytef*>(png.data() + at + 8), length);
  raw.resize(rawSize);
  uLongf size = compressBound(uLong(raw.size()));
  std::string z(size, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
            Z_NO_COMPRESSION);
  z.resize(size);
  std::string chunk = "IDAT" + z, out = png.substr(0, at);
  for (int i = 3; i >= 0; --i) out += char((z.size() >> (8 * i)) & 0xFF);
  const uLong sum = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
  out += chunk;
  for (int i = 3; i >= 0; --i) out += char((sum >> (8 * i)) & 0xFF);
  return out + png.substr(at + 12 + length);
}

// The picture with bytes set from the first place the marker is found.
std::string Damaged(std::string bytes, const std::string& marker, int offset, const std::string& values) {
  bytes.replace(bytes.find(marker) + offset, values.size(), values);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Finds kept for every run: a JPEG whose AC table 0 is defined as a second table 1 (the
  // decoder took the table from what earlier pictures had left in memory and crashed), one
  // whose scan names DC table 3, and a PNG whose image chunk claims 2 GB.
  const std::string jpeg = Encoded('j'), png = Encoded('p');
  fuzzing::StartFuzzTarget("images", {{"forms/res/exit/Picture1_0.png", "forms/res/exit/Picture1_5.png"},
                                      {{"small.png", png},
                                       {"small_rgb.png", Encoded('r')},
                                       {"small_stored.png", Stored(png)},
                                       {"small.jpg", jpeg},
                                       {"small.bmp", Encoded('b')},
                                       {"ac_table_0_undefined.jpg", Damaged(jpeg, "\xFF\xC4", 33, "\x11")},
                                       {"dc_table_3_undefined.jpg", Damaged(jpeg, "\xFF\xDA", 10, "\x31")},
                                       {"image_chunk_of_2_gb.png", Damaged(png, "IDAT", -4, std::string("\x78\0\0\0", 4))}}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  std::string reason;
  bool fits = plat::CheckPictureBytes(data, size, w, h, reason);
  FUZZ_CHECK(fits || !reason.empty(), "a refusal says why");
  FUZZ_CHECK(!fits || (w > 0 && h > 0 && int64_t(w) * h <= plat::kMaxImagePixels), "within the cap");
  for (int divide : {0, 2}) {
    plat::ImageData image;
    if (!plat::DecodeImage(data, size, divide, image, reason)) continue;
    FUZZ_CHECK(fits, "only a picture that passed the check is decoded");
    int ew = divide == 2 && (w > 1 || h > 1) ? std::max(1, w / 2) : w;
    int eh = divide == 2 && (w > 1 || h > 1) ? std::max(1, h / 2) : h;
    FUZZ_CHECK(image.width == ew && image.height == eh && image.pixels.size() == size_t(ew) * size_t(eh),
               "the pixels its size claims");
  }

  if (fits) {
    int pw = 0, ph = 0, sw = 0, sh = 0;
    std::vector<uint32_t> words;
    plat::DecodedPixels rgba;
    if (plat::DecodePngWords(data, size, pw, ph, words) && (rgba = plat::DecodePictureRgba(data, size, sw, sh, reason))) {
      FUZZ_CHECK(pw == sw && ph == sh && words.size() == size_t(sw) * size_t(sh), "stb's size");
      bool same = true;
      for (size_t i = 0; i < words.size() && same; ++i) {
        const uint8_t* q = rgba.get() + 4 * i;
        same = words[i] == (uint32_t(q[3]) << 24 | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2]);
      }
      FUZZ_CHECK(same, "stb's pixels");
    }
  }

  // The same bytes as a picture file of the forms and as an image file of the engine.
  const std::string input(reinterpret_cast<const char*>(data), size);
  fuzzing::WriteFile("picture.png", input);
  try {
    forms::Picture picture = forms::LoadPicture("picture.png");
    FUZZ_CHECK(fits && picture->width == w && picture->height == h &&
                   picture->rgba.size() == size_t(w) * size_t(h) * 4,
               "a form picture of its claimed size");
  } catch (const forms::FormError& e) {
    FUZZ_CHECK(e.number == forms::err::kInvalidPicture, "an invalid picture raises error 481");
  }
  eng::LoadImage("picture.png", 1);
  FUZZ_CHECK(eng::ImageExists(1) == 0 || (eng::ImageWidth(1) == w && eng::ImageHeight(1) == h), "the image's size");
  eng::DeleteImage(1);
  FUZZ_CHECK(fuzzing::ReadFile("picture.png") == input, "the file is left as it was");
  return 0;
}
