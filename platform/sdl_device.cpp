#include "platform/sdl_device.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/frame_view.h"
#include "platform/input_queue.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/window_icon.h"

namespace platform {

namespace {

constexpr Uint64 frame_interval_ms = 16;  // a 60 Hz display shows no more than this
// A held button repeats its command at every reading, so while one is held a
// reading with nothing new returns after this long at the latest.
constexpr int held_button_wait_ms = 10;
constexpr int wait_forever = -1;

// The variable's value, or nullptr when it is unset or empty.
const char* env_value(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

bool env_flag(const char* name) {
  const char* value = env_value(name);
  return value != nullptr && std::strcmp(value, "0") != 0;
}

// The signals that end a program at a terminal or a session's end. They are
// blocked in every thread but one, which waits for them and hands them to the
// event queue, so that the program ends in its one place.
sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, number);
  return set;
}

void watch_ending_signals(Uint32 event_type) {
  std::thread([event_type] {
    const sigset_t set = ending_signals();
    for (;;) {
      int number = 0;
      if (sigwait(&set, &number) != 0) continue;
      SDL_Event event{};
      event.type = event_type;
      event.user.code = number;
      SDL_PushEvent(&event);
    }
  }).detach();
}

// The video driver the environment names, and no other: left to itself SDL
// tries one driver after another, down to ones that show nothing, and the
// failed ones leave lines of their own on standard error. Returns why no
// display could be opened, or "".
std::string start_video() {
  const char* x_display = env_value("DISPLAY");
  const char* wayland_display = env_value("WAYLAND_DISPLAY");
  const char* driver = env_value("SDL_VIDEODRIVER");
  if (driver == nullptr) {
    driver = x_display != nullptr ? "x11" : wayland_display != nullptr ? "wayland" : nullptr;
    if (driver == nullptr) return "no display to open a window on";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  }
  std::string failure;
  if (std::strcmp(driver, "x11") == 0 && x_display != nullptr) {
    failure = std::string("cannot open the X display ") + x_display;
  } else if (std::strcmp(driver, "wayland") == 0 && wayland_display != nullptr) {
    failure = std::string("cannot open the Wayland display ") + wayland_display;
    // libwayland would say this on standard error itself.
    if (wayland_display[0] != '/' && env_value("XDG_RUNTIME_DIR") == nullptr)
      return failure + ": XDG_RUNTIME_DIR is not set";
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    return failure.empty() ? std::string("video driver ") + driver + ": " + SDL_GetError()
                           : failure;
  const char* started = SDL_GetCurrentVideoDriver();
  if (started == nullptr || std::strcmp(started, "offscreen") == 0 ||
      std::strcmp(started, "dummy") == 0) {
    const std::string reason =
        std::string("video driver ") + (started ? started : "(none)") + " shows no window";
    SDL_Quit();
    return reason;
  }
  return "";
}

// SDL puts a new window at the desktop's centre and asks X to keep it there,
// so every instance would open on top of the one before; without that request
// the window manager places the window, as it places any other.
void leave_placement_to_window_manager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) return;
  long supplied = 0;
  if (XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied) != 0) {
    hints->flags &= ~(USPosition | PPosition);
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
  }
  XFree(hints);
}

// The program's own picture of a coloured graph (platform/window_icon.h).
void set_window_icon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, window_icon_side, window_icon_side, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  for (int y = 0; y < window_icon_side; y++) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < window_icon_side; x++)
      row[x] = 0xFF000000u | palette_rgb[window_icon[y * window_icon_side + x] & 15];
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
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
  // The keys of the step view that bring no character, as the ones it takes
  // for them: Space, Ctrl+B, i and f.
  switch (sym) {
    case SDLK_RIGHT:
      return ' ';
    case SDLK_LEFT:
      return 2;
    case SDLK_HOME:
      return 'i';
    case SDLK_END:
      return 'f';
    default:
      break;
  }
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  // A terminal hands Ctrl+Shift+Z over as Ctrl+Z; the program takes it for
  // redo, which is Ctrl+Y's code.
  if (ctrl && (key.keysym.mod & KMOD_SHIFT) != 0 && sym == SDLK_z) return 'Y' - '@';
  if (ctrl && sym >= SDLK_a && sym <= SDLK_z) return sym - SDLK_a + 1;
  return sym > 0 && sym < 128 ? sym : 0;
}

}  // namespace

struct SdlDevice::Window {
  // SDL wakes its own event waits with a message sent over a second connection
  // to the display. Tearing the window down could get ahead of that message,
  // and Xlib answers the failed delivery by ending the process with status 1;
  // so the window is left to go with the process, as graphics mode was never
  // closed.
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;

  InputQueue input;
  FrameView view;  // in renderer pixels
  int window_width = screen_width, window_height = screen_height;
  int output_width = screen_width, output_height = screen_height;

  Framebuffer shown{};  // the frame's pixels as last presented
  std::uint64_t shown_generation = 0;
  bool shown_pointer = true;  // SDL starts with its cursor shown
  bool damaged = true;        // the window's contents need painting whatever the frame did
  Uint64 last_present_ms = 0;
  bool presented_once = false;

  Uint32 signal_event = 0;            // the event type an ending signal arrives as
  std::atomic<Uint32> wake_event{0};  // the event type wake() sends
  std::string title = "Coloreador";

  const bool never_wait = env_flag("COLOREADOR_NO_WAIT");
  const bool report_frames = env_flag("COLOREADOR_REPORT_FRAMES");

  std::string open();
  void measure();

  MouseReading at(int window_x, int window_y, std::int16_t buttons) const;
  void take(const SDL_Event& event);
  void take_pending();

  void settle_frame();
  bool frame_changed() const;
  void present();
  void upload_frame();
  void paint();
  void write_frame_time();
  void present_if_due();
  void present_if_changed();
  int quiet_wait_ms(bool repeating) const;
  bool wait_event(SDL_Event& event, int milliseconds);
};

std::string SdlDevice::Window::open() {
  // The software path starts in a few milliseconds; a 640 x 480 frame needs nothing faster.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // A drawing waiting for its user is no reason to keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The class a desktop knows the window by, in X and in Wayland alike: the
  // name of the desktop entry, which gives the taskbar its name and icon.
  setenv("SDL_VIDEO_X11_WMCLASS", COLOREADOR_APP_ID, 0);
  // Blocked before SDL starts any thread of its own, so that all inherit it.
  const sigset_t signals = ending_signals();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &signals, &previous);
  if (const std::string problem = start_video(); !problem.empty()) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return problem;
  }

  SDL_Rect desktop{0, 0, screen_width, screen_height};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
  const int scale = starting_scale(desktop.w, desktop.h);
  // Shown once the window manager is free to place it.
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            screen_width * scale, screen_height * scale,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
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
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return reason;
  }
  SDL_SetWindowMinimumSize(window, screen_width, screen_height);
  set_window_icon(window);
  leave_placement_to_window_manager(window);
  SDL_ShowWindow(window);
  wake_event = SDL_RegisterEvents(1);
  signal_event = SDL_RegisterEvents(1);
  if (signal_event == static_cast<Uint32>(-1)) {
    signal_event = 0;  // no event to bring them: let them end the program as they would
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  } else {
    watch_ending_signals(signal_event);
  }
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

void SdlDevice::Window::take(const SDL_Event& event) {
  if (event.type == signal_event && signal_event != 0) throw EndingSignal(event.user.code);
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
      input.add_reading(at(event.motion.x, event.motion.y, input.latest().buttons), true);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::int16_t bit = button_bit(event.button.button);
      if (bit == 0) break;
      const std::int16_t held = input.latest().buttons;
      const std::int16_t buttons = event.type == SDL_MOUSEBUTTONDOWN
                                       ? static_cast<std::int16_t>(held | bit)
                                       : static_cast<std::int16_t>(held & ~bit);
      input.add_reading(at(event.button.x, event.button.y, buttons), false);
      break;
    }
    case SDL_KEYDOWN:
      if (!lone_modifier(event.key.keysym.sym)) input.add_key(key_code(event.key));
      break;
    case SDL_TEXTINPUT:
      input.add_key(static_cast<unsigned char>(event.text.text[0]));
      break;
    default:
      break;
  }
}

void SdlDevice::Window::take_pending() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take(event);
}

// A drawing can leave the pixels as they were (the rubber band is drawn black
// and then white at every reading): such a frame is as good as shown.
void SdlDevice::Window::settle_frame() {
  if (presented_once && frame_generation() != shown_generation && framebuffer() == shown)
    shown_generation = frame_generation();
}

bool SdlDevice::Window::frame_changed() const {
  return damaged || frame_generation() != shown_generation || pointer_visible() != shown_pointer;
}

void SdlDevice::Window::present() {
  if (pointer_visible() != shown_pointer) {
    shown_pointer = pointer_visible();
    SDL_ShowCursor(shown_pointer ? SDL_ENABLE : SDL_DISABLE);
  }
  settle_frame();
  const bool new_pixels = !presented_once || frame_generation() != shown_generation;
  shown_generation = frame_generation();
  if (new_pixels)
    upload_frame();
  else if (!damaged)
    return;
  paint();
  if (new_pixels && report_frames) write_frame_time();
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

// The wall clock, so that a script that noted the time of the launch, or of an
// input it sent, can tell how long the frame that shows it took.
void SdlDevice::Window::write_frame_time() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(stderr, "frame: %lld\n",
               static_cast<long long>(
                   std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count()));
}

void SdlDevice::Window::present_if_due() {
  if (frame_changed() && SDL_GetTicks64() - last_present_ms >= frame_interval_ms) present();
}

// Until something happens, or until a frame waiting to be shown is due, or,
// when `repeating` and a button is held, until the held command's next turn.
int SdlDevice::Window::quiet_wait_ms(bool repeating) const {
  if (frame_changed()) {
    const Uint64 since = SDL_GetTicks64() - last_present_ms;
    return since >= frame_interval_ms ? 1 : static_cast<int>(frame_interval_ms - since);
  }
  return repeating && input.latest().buttons != 0 ? held_button_wait_ms : wait_forever;
}

bool SdlDevice::Window::wait_event(SDL_Event& event, int milliseconds) {
  return milliseconds == wait_forever ? SDL_WaitEvent(&event) == 1
                                      : SDL_WaitEventTimeout(&event, milliseconds) == 1;
}

void SdlDevice::Window::present_if_changed() {
  if (frame_changed()) present();
}

void end_by_signal(int number) {
  std::signal(number, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(number);
  std::_Exit(128 + number);  // not reached: the signal's default action ends the process
}

SdlDevice::SdlDevice() : window_(std::make_unique<Window>()) {}

SdlDevice::~SdlDevice() = default;

std::string SdlDevice::start_graphics() {
  if (window_->window != nullptr) return "";
  return window_->open();
}

void SdlDevice::wake() {
  const Uint32 type = window_->wake_event;
  if (type == 0 || type == static_cast<Uint32>(-1)) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void SdlDevice::set_title(const std::string& title) {
  if (title == window_->title) return;
  window_->title = title;
  if (window_->window != nullptr) SDL_SetWindowTitle(window_->window, title.c_str());
}

MouseReading SdlDevice::read_mouse() {
  Window& w = *window_;
  w.take_pending();
  w.settle_frame();
  w.present_if_due();
  if (w.input.empty() && !w.never_wait) {
    SDL_Event event;
    if (w.wait_event(event, w.quiet_wait_ms(true))) {
      w.take(event);
      w.take_pending();
    }
    w.present_if_due();
  }
  return w.input.hand_out();
}

bool SdlDevice::key_waiting() {
  return window_->input.key_first();
}

int SdlDevice::wait_key() {
  Window& w = *window_;
  w.present_if_changed();
  w.take_pending();
  for (;;) {
    if (const std::optional<int> key = w.input.take_key()) return *key;
    SDL_Event event;
    if (w.wait_event(event, w.quiet_wait_ms(false))) w.take(event);
    w.present_if_due();
  }
}

// The drawing modes pause so that a button still held does not act again at
// once; a press already waiting (the button released and pressed again) has
// nothing to wait for, so it ends the pause, and fast clicks build no backlog.
void SdlDevice::pause(int milliseconds) {
  Window& w = *window_;
  w.present_if_changed();
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(0, milliseconds));
  w.take_pending();
  for (Uint64 now = SDL_GetTicks64(); now < until && !w.input.press_waiting();
       now = SDL_GetTicks64()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(until - now))) w.take(event);
    w.present_if_due();
  }
}

void SdlDevice::take_events() {
  if (window_->window != nullptr) window_->take_pending();
}

void show_message(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
