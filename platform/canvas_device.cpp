/*
 * Lets a program written with blocking calls run in a browser page. Page listeners push pointer
 * readings and keys through the exported C functions into page.input, and the device's reading
 * calls take them out again. When a call has to wait, wait() shows the frame if it changed and
 * suspends the program until a listener, a timer or a restart wakes it. start_graphics() has to
 * succeed first, since showing a frame uses the canvas it sets up. A restart is only a flag until
 * a device call turns it into an exception.
 */
#include "platform/canvas_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/frame_view.h"
#include "platform/input_queue.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace platform {

namespace {

// A held button repeats its command at every reading, so while one is held a
// reading with nothing new returns after this long at the latest.
constexpr int held_button_wait_ms = 10;
// A negative time sets no timer in wait_for_page, so only a wake ends the wait.
constexpr int wait_forever = -1;

// The listeners feed it between the program's waits, so it lives outside the
// device object, where the exported entry points reach it.
struct Page {
  // Keeps a second start from adding the listeners twice.
  bool listening = false;
  InputQueue input;
  int scale = 1;  // canvas pixels per frame pixel
  // Set by restart_program() and used up by throw_if_restarted().
  bool restart = false;
  std::function<void()> before_waiting;
  double woken_at = 0;    // emscripten_get_now() when the last wait ended
  double turned_at = -1;  // when the program first called the device after that, or -1
  // Forces the first frame out even if the generation still equals the initial 0.
  bool presented_once = false;
  std::uint64_t shown_generation = 0;
  bool shown_pointer = false;
  std::vector<std::uint32_t> rgba = std::vector<std::uint32_t>(screen_width * screen_height);
};

Page page;

// clang-format off
EM_JS(int, listen_to_page, (), {
  const canvas = document.getElementById('pantalla');
  if (!canvas) return 0;
  const frame = document.createElement('canvas');
  frame.width = 640;
  frame.height = 480;
  Module.coloreadorFrame = frame;
  let scale = 1;
  const show = () => {
    const context = canvas.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
  };
  Module.coloreadorShow = show;
  const wake = () => { if (Module.coloreadorWake) Module.coloreadorWake(); };
  // The room is the canvas's parent, in device pixels.
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const room = canvas.parentElement;
    scale = Module._canvas_device_fit(Math.floor(room.clientWidth * ratio),
                                      Math.floor(room.clientHeight * ratio));
    if (canvas.width !== 640 * scale) {
      // Setting the size wipes a canvas, so it is done only when the scale changes, and show()
      // below redraws it. At a pixel ratio of 2 and a scale of 2 the canvas has 1280 pixels across
      // 640 CSS pixels, one for each device pixel.
      canvas.width = 640 * scale;
      canvas.height = 480 * scale;
    }
    canvas.style.width = (640 * scale / ratio) + 'px';
    canvas.style.height = (480 * scale / ratio) + 'px';
    show();
  };
  window.addEventListener('resize', fit);
  fit();
  const pointer = (event) => {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    Module._canvas_device_pointer(x, y, event.buttons & 7);
    wake();
  };
  canvas.addEventListener('pointerdown', (event) => {
    canvas.setPointerCapture(event.pointerId);
    event.preventDefault();
    pointer(event);
  });
  for (const name of ['pointermove', 'pointerup', 'pointercancel'])
    canvas.addEventListener(name, pointer);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  const lone = ['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Fn', 'Hyper', 'Super',
                'CapsLock', 'NumLock', 'ScrollLock', 'Dead', 'Unidentified', 'Process'];
  const named = {Backspace: 8, Tab: 9, Enter: 13, Escape: 27, Delete: 127};
  const code = (event) => {
    const key = event.key;
    if (lone.includes(key) || event.metaKey || /^F[0-9]+$/.test(key)) return -1;
    if (event.ctrlKey && /^[a-zA-Z]$/.test(key))
      return key.toLowerCase() === 'r' ? -1 : key.toLowerCase().charCodeAt(0) - 96;
    if ([...key].length === 1) return new TextEncoder().encode(key)[0];
    return key in named ? named[key] : 0;
  };
  window.addEventListener('keydown', (event) => {
    const key = code(event);
    if (key < 0) return;
    event.preventDefault();
    Module._canvas_device_key(key);
    wake();
  });
  return 1;
});

// The view on the heap is made anew for each frame, since growing the memory detaches older ones.
// The pixels go to the unscaled canvas, from which a resize can redraw without the program.
EM_JS(void, put_frame, (const std::uint32_t* pixels, int pointer_shown), {
  const frame = Module.coloreadorFrame;
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4);
  frame.getContext('2d').putImageData(new ImageData(bytes, 640, 480), 0, 0);
  Module.coloreadorShow();
  document.getElementById('pantalla').style.cursor = pointer_shown ? 'default' : 'none';
  if (!Module.coloreadorFramed) performance.mark('coloreador-first-frame');
  Module.coloreadorFramed = true;
});

// Measured only when the page has provided an array to collect the times.
EM_JS(void, report_run, (double milliseconds), {
  if (Array.isArray(Module.coloreadorRuns)) Module.coloreadorRuns.push(milliseconds);
});

// Suspends the C++ stack while the browser runs its events. A timer left over from an earlier wait
// resolves only its own finished promise, so it cannot cut a later wait short.
EM_ASYNC_JS(void, wait_for_page, (int milliseconds), {
  await new Promise((resolve) => {
    Module.coloreadorWake = resolve;
    if (milliseconds >= 0) setTimeout(resolve, milliseconds);
  });
  Module.coloreadorWake = null;
});

// Has no effect while the program is not waiting.
EM_JS(void, wake_program, (), {
  if (Module.coloreadorWake) Module.coloreadorWake();
});

EM_JS(void, keep_text, (const char* text), {
  if (Module.coloreadorKeep) Module.coloreadorKeep(UTF8ToString(text));
});
// clang-format on

void present_if_changed() {
  // The pointer counts too, because hiding or showing it changes the cursor without changing the
  // frame's generation.
  if (page.presented_once && frame_generation() == page.shown_generation &&
      pointer_visible() == page.shown_pointer)
    return;
  const Framebuffer& frame = framebuffer();
  // Canvas bytes are R, G, B, A: little-endian 0xAABBGGRR.
  for (std::size_t i = 0; i < frame.size(); i++) {
    // The mask keeps the index within 0 to 15.
    const std::uint32_t rgb = palette_rgb[frame[i] & 15];
    // Swaps red and blue and makes the pixel opaque: 0x112233 becomes 0xFF332211, which lies in
    // memory as 11 22 33 FF.
    page.rgba[i] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
  }
  page.shown_generation = frame_generation();
  page.shown_pointer = pointer_visible();
  page.presented_once = true;
  put_frame(page.rgba.data(), page.shown_pointer ? 1 : 0);
}

// Every call of the device starts here.
void turn_to_device() {
  // Only the first call after a wait sets the time, so later calls do not stretch the run being
  // measured.
  if (page.turned_at < 0) page.turned_at = emscripten_get_now();
}

void throw_if_restarted() {
  if (!page.restart) return;
  // Cleared before the throw, so one request raises one exception; input meant for the old run is
  // dropped with it.
  page.restart = false;
  page.input.clear();
  throw ProgramRestarted();
}

// Shows the frame, then yields to the browser until an event comes in or the
// time runs out.
void wait(int milliseconds) {
  // Reported first, so that the callback and the drawing below do not count as the program's time.
  // A second wait within one device call finds -1 here and reports nothing.
  if (page.turned_at >= 0) report_run(page.turned_at - page.woken_at);
  // Runs before the frame is compared, so whatever it draws is shown during this wait.
  if (page.before_waiting) page.before_waiting();
  present_if_changed();
  wait_for_page(milliseconds);
  page.woken_at = emscripten_get_now();
  page.turned_at = -1;
  // A restart also ends the wait, and is acted on here before the caller looks for input.
  throw_if_restarted();
}

}  // namespace

void CanvasDevice::before_waiting(std::function<void()> before) {
  page.before_waiting = std::move(before);
}

// What it runs belongs to the device's owner.
CanvasDevice::~CanvasDevice() {
  // The page state outlives the device, and a callback left in it could be called after its owner
  // is gone.
  page.before_waiting = nullptr;
}

std::string CanvasDevice::start_graphics() {
  // Without the canvas, listening stays false, so a later call can try again.
  if (!page.listening && listen_to_page() == 0) return "no canvas with id pantalla on the page";
  page.listening = true;
  return "";
}

MouseReading CanvasDevice::read_mouse() {
  turn_to_device();
  throw_if_restarted();
  // Waits at most once: a key or the end of the 10 ms also ends it, and the reading is then handed
  // out with no new one queued.
  if (page.input.empty())
    wait(page.input.latest().buttons != 0 ? held_button_wait_ms : wait_forever);
  return page.input.hand_out();
}

// Does not yield to the browser, so a loop on this alone would see no new key come in. It does not
// raise a restart either.
bool CanvasDevice::key_waiting() {
  turn_to_device();
  return page.input.key_first();
}

int CanvasDevice::wait_key() {
  turn_to_device();
  throw_if_restarted();
  // Pointer events end a wait too, so it goes back to waiting until there is a key.
  for (;;) {
    if (const std::optional<int> key = page.input.take_key()) return *key;
    wait(wait_forever);
  }
}

// As in the window: a press already waiting has nothing to wait for.
void CanvasDevice::pause(int milliseconds) {
  turn_to_device();
  throw_if_restarted();
  // A negative time counts as zero, and then the loop is not entered and the browser gets no turn.
  const double until = emscripten_get_now() + std::max(0, milliseconds);
  // Pointer moves wake the program early, so the rest is worked out anew each time. The cast drops
  // the fraction and the 1 makes up for it: with 0.4 ms left it waits 1 ms instead of spinning on
  // 0.
  for (double now = emscripten_get_now(); now < until && !page.input.press_waiting();
       now = emscripten_get_now())
    wait(static_cast<int>(until - now) + 1);
}

void restart_program() {
  // Set before the wake, so the woken wait finds it. A program that is not waiting meets it at its
  // next read_mouse, wait_key or pause.
  page.restart = true;
  wake_program();
}

void keep_in_page(const std::string& text) {
  keep_text(text.c_str());
}

}  // namespace platform

// The listeners' way in.
extern "C" {

// The scale is both kept, for turning pointer positions into frame pixels, and returned, for
// sizing the canvas.
EMSCRIPTEN_KEEPALIVE int canvas_device_fit(int width, int height) {
  platform::page.scale = platform::fit_frame(width, height).scale;
  return platform::page.scale;
}

EMSCRIPTEN_KEEPALIVE void canvas_device_pointer(int x, int y, int buttons) {
  using platform::page;
  platform::MouseReading reading;
  // A captured pointer keeps reporting outside the canvas, hence the clamp. At scale 2 on a frame
  // 640 wide, 1279 gives 639, 1400 gives 700 and is held to 639, and -50 gives 0.
  reading.x = static_cast<std::int16_t>(std::clamp(x / page.scale, 0, platform::screen_width - 1));
  reading.y = static_cast<std::int16_t>(std::clamp(y / page.scale, 0, platform::screen_height - 1));
  reading.buttons = static_cast<std::int16_t>(buttons);
  // The flag is true for a plain move, when the buttons are the same as in the latest reading
  // before this one.
  page.input.add_reading(reading, reading.buttons == page.input.latest().buttons);
}

// Takes the listener's code: Ctrl with C gives 99 - 96 = 3, a character the first byte of its
// UTF-8 form, and a named key without a code of its own 0. Negative codes are dropped before the
// call.
EMSCRIPTEN_KEEPALIVE void canvas_device_key(int key) {
  platform::page.input.add_key(key);
}
}
