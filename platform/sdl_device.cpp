#include "platform/sdl_device.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/mouse.h"
#include "platform/screen.h"

namespace platform {

namespace {

constexpr Uint64 frame_interval_ms = 16;  // a 60 Hz display shows no more than this
// A wait ends at the first event, so its length only sets how often a quiet
// polling loop turns over: the program's loops react to readings alone.
constexpr Uint64 idle_wait_ms = 10;

bool env_flag(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

bool env_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// Where the frame sits in a surface of the given size, in that surface's pixels.
struct FrameView {
  int scale = 1;
  int left = 0;
  int top = 0;
};

FrameView fit_frame(int width, int height) {
  const int scale = std::max(1, std::min(width / screen_width, height / screen_height));
  return {scale, (width - screen_width * scale) / 2, (height - screen_height * scale) / 2};
}

std::int16_t button_bit(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

// getch does not return for Shift or Ctrl alone; neither do we.
bool lone_modifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

// A printable key brings its character in a text event of its own right
// behind; Ctrl with a letter brings none, and stands for the letter's control
// code, as on a terminal.
int key_code(const SDL_KeyboardEvent& key) {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
      next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return static_cast<unsigned char>(next.text.text[0]);
  }
  const SDL_Keycode sym = key.keysym.sym;
  if ((key.keysym.mod & KMOD_CTRL) != 0 && sym >= SDLK_a && sym <= SDLK_z) return sym - SDLK_a + 1;
  return sym > 0 && sym < 128 ? sym : 0;
}

}  // namespace

struct SdlDevice::Window {
  struct Change {
    MouseReading reading;
    bool move = false;  // a move may be folded into the next; a button change never is
    int key = -1;       // a key pressed, with the pointer as it was; -1 for a reading
  };

  // SDL wakes its own event waits with a message sent over a second connection
  // to the display. Tearing the window down could get ahead of that message,
  // and Xlib answers the failed delivery by ending the process with status 1;
  // so the window is left to go with the process, as graphics mode was never
  // closed.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  std::deque<Change> changes;  // not yet handed out, oldest first
  MouseReading latest;         // the pointer as of the last event taken in
  FrameView view;              // in renderer pixels
  int window_width = screen_width, window_height = screen_height;
  int output_width = screen_width, output_height = screen_height;

  Framebuffer shown{};  // the frame's pixels as last presented
  std::uint64_t shown_generation = 0;
  bool shown_pointer = true;  // SDL starts with its cursor shown
  bool damaged = true;        // the window's contents need painting whatever the frame did
  Uint64 last_present_ms = 0;
  bool presented_once = false;

  const bool never_wait = env_flag("COLOREADOR_NO_WAIT");
  const bool report_first_frame = env_flag("COLOREADOR_REPORT_START");

  std::string open();
  void measure();

  MouseReading at(int window_x, int window_y, std::int16_t buttons) const;
  void queue(MouseReading reading, bool move);
  void queue_key(int key);
  void take(const SDL_Event& event);
  void take_pending();

  bool frame_changed() const;
  void present();
  void upload_frame();
  void paint();
  void write_first_frame_time();
  void present_if_due();
  void present_if_changed();
  int quiet_wait_ms() const;
};

std::string SdlDevice::Window::open() {
  // SDL would otherwise settle for a driver that draws nowhere.
  if (!env_set("SDL_VIDEODRIVER") && !env_set("DISPLAY") && !env_set("WAYLAND_DISPLAY"))
    return "no display to open a window on";
  // The software path starts in a few milliseconds; a 640 x 480 frame needs nothing faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A drawing waiting for its user is no reason to keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
      std::strcmp(driver, "dummy") == 0) {
    const std::string reason =
        std::string("video driver ") + (driver ? driver : "(none)") + " shows no window";
    SDL_Quit();
    return reason;
  }

  SDL_Rect desktop{0, 0, screen_width, screen_height};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
  const int scale = fit_frame(desktop.w, desktop.h).scale;
  window = SDL_CreateWindow("Coloreador", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            screen_width * scale, screen_height * scale, SDL_WINDOW_RESIZABLE);
  if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer != nullptr)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                screen_width, screen_height);
  if (texture == nullptr) {
    const std::string reason = SDL_GetError();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
    return reason;
  }
  SDL_SetWindowMinimumSize(window, screen_width, screen_height);
  measure();
  return "";
}

void SdlDevice::Window::measure() {
  SDL_GetWindowSize(window, &window_width, &window_height);
  if (SDL_GetRendererOutputSize(renderer, &output_width, &output_height) != 0) {
    output_width = window_width;
    output_height = window_height;
  }
  view = fit_frame(output_width, output_height);
  damaged = true;
}

// Window coordinates may be coarser than the renderer's pixels (high-density
// displays), so go through the renderer's pixels to find the frame pixel.
MouseReading SdlDevice::Window::at(int window_x, int window_y, std::int16_t buttons) const {
  const int output_x = window_x * output_width / std::max(1, window_width);
  const int output_y = window_y * output_height / std::max(1, window_height);
  MouseReading reading;
  reading.x = static_cast<std::int16_t>(
      std::clamp((output_x - view.left) / view.scale, 0, screen_width - 1));
  reading.y = static_cast<std::int16_t>(
      std::clamp((output_y - view.top) / view.scale, 0, screen_height - 1));
  reading.buttons = buttons;
  return reading;
}

void SdlDevice::Window::queue(MouseReading reading, bool move) {
  latest = reading;
  if (move && !changes.empty() && changes.back().move)
    changes.back().reading = reading;
  else
    changes.push_back({reading, move});
}

void SdlDevice::Window::queue_key(int key) {
  changes.push_back({latest, false, key});
}

void SdlDevice::Window::take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw WindowClosed();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw WindowClosed();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          measure();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          damaged = true;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      queue(at(event.motion.x, event.motion.y, latest.buttons), true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::int16_t bit = button_bit(event.button.button);
      if (bit == 0) break;
      const std::int16_t buttons = event.type == SDL_MOUSEBUTTONDOWN
                                       ? static_cast<std::int16_t>(latest.buttons | bit)
                                       : static_cast<std::int16_t>(latest.buttons & ~bit);
      queue(at(event.button.x, event.button.y, buttons), false);
      break;
    }
    case SDL_KEYDOWN:
      if (!lone_modifier(event.key.keysym.sym)) queue_key(key_code(event.key));
      break;
    case SDL_TEXTINPUT:
      queue_key(static_cast<unsigned char>(event.text.text[0]));
      break;
    default:
      break;
  }
}

void SdlDevice::Window::take_pending() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take(event);
}

bool SdlDevice::Window::frame_changed() const {
  return damaged || frame_generation() != shown_generation || pointer_visible() != shown_pointer;
}

void SdlDevice::Window::present() {
  if (pointer_visible() != shown_pointer) {
    shown_pointer = pointer_visible();
    SDL_ShowCursor(shown_pointer ? SDL_ENABLE : SDL_DISABLE);
  }
  // A drawing can leave the pixels as they were (the rubber band is drawn black
  // and then white): nothing to show then.
  const bool new_pixels =
      !presented_once || (frame_generation() != shown_generation && framebuffer() != shown);
  shown_generation = frame_generation();
  if (new_pixels)
    upload_frame();
  else if (!damaged)
    return;
  paint();
  if (!presented_once && report_first_frame) write_first_frame_time();
  presented_once = true;
}

void SdlDevice::Window::upload_frame() {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  const Framebuffer& frame = framebuffer();
  for (int y = 0; y < screen_height; y++) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
    const std::uint8_t* indices = frame.data() + y * screen_width;
    for (int x = 0; x < screen_width; x++) row[x] = 0xFF000000u | palette_rgb[indices[x] & 15];
  }
  SDL_UnlockTexture(texture);
  shown = frame;
}

void SdlDevice::Window::paint() {
  const SDL_Rect where{view.left, view.top, screen_width * view.scale, screen_height * view.scale};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  damaged = false;
  last_present_ms = SDL_GetTicks64();
}

// The wall clock, so that a script that noted the time of the launch can tell
// how long the start took, loading included.
void SdlDevice::Window::write_first_frame_time() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "first frame: %lld\n",
               static_cast<long long>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count()));
}

void SdlDevice::Window::present_if_due() {
  if (frame_changed() && SDL_GetTicks64() - last_present_ms >= frame_interval_ms) present();
}

// Until something happens, or until a frame waiting to be shown is due.
int SdlDevice::Window::quiet_wait_ms() const {
  if (!frame_changed()) return static_cast<int>(idle_wait_ms);
  const Uint64 since = SDL_GetTicks64() - last_present_ms;
  return since >= frame_interval_ms ? 1 : static_cast<int>(frame_interval_ms - since);
}

void SdlDevice::Window::present_if_changed() {
  if (frame_changed()) present();
}

SdlDevice::SdlDevice() : window_(std::make_unique<Window>()) {}

SdlDevice::~SdlDevice() = default;

std::string SdlDevice::start_graphics() {
  if (window_->window != nullptr) return "";
  return window_->open();
}

MouseReading SdlDevice::read_mouse() {
  Window& w = *window_;
  w.take_pending();
  w.present_if_due();
  if (w.changes.empty() && !w.never_wait) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, w.quiet_wait_ms())) {
      w.take(event);
      w.take_pending();
    }
    w.present_if_due();
  }
  if (w.changes.empty()) return w.latest;
  const Window::Change next = w.changes.front();
  if (next.key < 0) w.changes.pop_front();
  return next.reading;
}

bool SdlDevice::key_waiting() {
  return !window_->changes.empty() && window_->changes.front().key >= 0;
}

int SdlDevice::wait_key() {
  Window& w = *window_;
  w.present_if_changed();
  w.take_pending();
  for (;;) {
    // Readings queued before the key go: they were aimed at what waits for it.
    while (!w.changes.empty()) {
      const Window::Change change = w.changes.front();
      w.changes.pop_front();
      if (change.key >= 0) return change.key;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(frame_interval_ms))) w.take(event);
    w.present_if_due();
  }
}

void SdlDevice::pause(int milliseconds) {
  Window& w = *window_;
  w.present_if_changed();
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
  for (Uint64 now = SDL_GetTicks64(); now < until; now = SDL_GetTicks64()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(until - now))) w.take(event);
    w.present_if_due();
  }
}

}  // namespace platform
