/*
 * Encodes frames and pictures as PNG, or frames as text, and passes the result to
 * write_file_atomically. Both PNG writers end in fill_png, which writes to a file already open and
 * reports failure as text. A frame goes through png_of first, which turns palette indices into
 * colours.
 */
#include "platform/frame_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/atomic_file.h"

namespace platform {

namespace {

// libpng would print its own line beside the caller's; the caller says it.
void fail_quietly(png_structp png, png_const_charp) {
  // Jumps back to the setjmp in fill_png, because libpng's error handler must not return.
  png_longjmp(png, 1);
}
void warn_quietly(png_structp, png_const_charp) {}

std::string fill_png(std::FILE* file, const RgbImage& image) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail_quietly, warn_quietly);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    // Reached with png null as well when the first call failed; libpng then has nothing to free.
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  const int channels = image.alpha ? 4 : 3;
  // Built before setjmp, because a longjmp runs no destructors: a vector made after it would not
  // be freed properly on an error.
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * channels);
  // setjmp gives 0 the first time; an error in a libpng call below comes back here with 1, and
  // both structures are freed.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return "cannot write the PNG";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8,
               image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; y++) {
    for (int x = 0; x < image.width; x++) {
      const std::uint32_t rgb = image.pixels[static_cast<std::size_t>(y) * image.width + x];
      png_byte* pixel = &row[static_cast<std::size_t>(x) * channels];
      // 0x12AB34 gives 0x12, 0xAB, 0x34: each cast keeps the low byte, so alpha in the top bits
      // does not spill into red.
      pixel[0] = static_cast<png_byte>(rgb >> 16);
      pixel[1] = static_cast<png_byte>(rgb >> 8);
      pixel[2] = static_cast<png_byte>(rgb);
      if (image.alpha) pixel[3] = static_cast<png_byte>(rgb >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return "";
}

}  // namespace

std::string dump_text(const Framebuffer& frame) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // One more character a row for the newline: 480 x 641 = 307680.
  text.reserve(screen_height * (screen_width + 1));
  for (int y = 0; y < screen_height; y++) {
    // The mask keeps the index within the 16 digits: 17 would print as 1.
    for (int x = 0; x < screen_width; x++) text += digits[frame[y * screen_width + x] & 15];
    text += '\n';
  }
  return text;
}

// Colours are looked up now and moved into the returned function, so the frame may change before
// that function runs.
Fill png_of(const Framebuffer& frame) {
  RgbImage image{screen_width, screen_height, {}};
  image.pixels.reserve(frame.size());
  for (const std::uint8_t index : frame) image.pixels.push_back(palette_rgb[index & 15]);
  return [image = std::move(image)](std::FILE* file) { return fill_png(file, image); };
}

std::string write_png(const Framebuffer& frame, const std::string& path) {
  return write_file_atomically(path, png_of(frame));
}

std::string write_rgb_png(const RgbImage& image, const std::string& path) {
  return write_file_atomically(path, [&](std::FILE* file) { return fill_png(file, image); });
}

std::string write_dump(const Framebuffer& frame, const std::string& path) {
  return write_file_atomically(path, dump_text(frame));
}

}  // namespace platform
