// The graphics library the program draws with: one 640 x 480 framebuffer of
// palette indices (0..15) and the drawing operations on it, under the names the
// program calls them by.
//
// Deterministic and free of I/O: nothing here opens a window or reads input.
// initgraph asks the active device (platform/device.h) to start the display and
// then puts the library back to its defaults: black screen, drawing colour 15,
// solid fill in colour 15, the 8 x 8 font. Every operation clips to the screen,
// so any coordinate is safe. Colour numbers are shown as `colour & 15`.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int screen_width = 640;
constexpr int screen_height = 480;

using Framebuffer = std::array<std::uint8_t, screen_width * screen_height>;

// The frame as it stands, row by row from the top.
const Framebuffer& framebuffer();

// Grows by one on every change to the frame, so a device can tell a new frame
// from one it has already shown.
std::uint64_t frame_generation();

// Palette index -> 0xRRGGBB, the standard 16 colours.
extern const std::array<std::uint32_t, 16> palette_rgb;

// Back to the state before any initgraph: graphics off, black frame.
void reset_screen();

// The frame and the drawing settings, to be put back exactly as they were.
struct SavedScreen {
  Framebuffer frame;
  std::uint8_t drawing_colour, fill_colour;
  std::int16_t fill_pattern;
};
SavedScreen save_screen();
void restore_screen(const SavedScreen& saved);
// Only the pixels outside the rectangle (corners included), settings untouched.
void restore_screen_outside(const SavedScreen& saved, int left, int top, int right, int bottom);

}  // namespace platform

// Result codes of graphresult.
constexpr std::int16_t grOk = 0;
constexpr std::int16_t grNotDetected = -2;

void initgraph(std::int16_t* graphdriver, std::int16_t* graphmode, const char* pathtodriver);
std::int16_t graphresult();
const char* grapherrormsg(std::int16_t errorcode);

void setcolor(std::int16_t color);
std::int16_t getcolor();
void setfillstyle(std::int16_t pattern, std::int16_t color);

void cleardevice();
void putpixel(std::int16_t x, std::int16_t y, std::int16_t color);
std::int16_t getpixel(std::int16_t x, std::int16_t y);
void line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
void bar(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
void circle(std::int16_t x, std::int16_t y, std::int16_t radius);
void fillellipse(std::int16_t x, std::int16_t y, std::int16_t xradius, std::int16_t yradius);
void outtextxy(std::int16_t x, std::int16_t y, const char* text);
