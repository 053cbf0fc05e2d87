#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Devices.h"
#include "engine/platform/Os.h"
#include "engine/platform/Presentation.h"
#include "engine/render/Picture.h"

namespace engine {

struct Window::State {
  ~State() {
    devices::ResetGamepad();
    devices::ResetInput();
    presentation.reset();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<Presentation> presentation;
  std::deque<SDL_Event> events;
  bool needs_redraw = true;
};

namespace {

constexpr Resolution SMALLEST{640, 360};
constexpr Resolution USUAL_SIZES[] = {{1024, 768},  {1280, 720},  {1366, 768},  {1600, 900},
                                      {1920, 1080}, {2560, 1080}, {2560, 1440}, {3840, 2160}};
constexpr Resolution WITHOUT_A_WINDOW{1920, 1080};
constexpr float FIRST_RUN_SHARE_OF_DESKTOP = 0.85f;
constexpr double USUAL_REFRESH_RATE = 60;

struct Mode {
  Resolution resolution = WITHOUT_A_WINDOW;
  bool full_screen = false;
};

Window::State* open = nullptr;
Mode mode;
Vec2 pixels{WITHOUT_A_WINDOW.width, WITHOUT_A_WINDOW.height};
// In the window's own points, as its mouse events are.
Vec2 points{WITHOUT_A_WINDOW.width, WITHOUT_A_WINDOW.height};
// The size SDL reports and the one the window really has differ until the window manager grants what was asked.
bool awaiting_grant = false;
bool cursor_shown = true;

bool IsOffscreen() { return SDL_GetCurrentVideoDriver() == std::string_view("offscreen"); }

std::string ModeFile() { return Os::UserFolder() + "/display.txt"; }
// "1920 1080 1" and a line feed, with room to spare; anything longer is no mode of ours.
constexpr uintmax_t MODE_FILE_MOST_BYTES = 64;

int DisplayIndex() { return open && open->window ? std::max(0, SDL_GetWindowDisplayIndex(open->window)) : 0; }

Resolution DesktopSize() {
  SDL_DisplayMode desktop;
  if (!open || IsOffscreen() || SDL_GetDesktopDisplayMode(DisplayIndex(), &desktop) != 0) return WITHOUT_A_WINDOW;
  return {desktop.w, desktop.h};
}

bool Fits(Resolution size, Resolution room) {
  return size.width >= SMALLEST.width && size.height >= SMALLEST.height && size.width <= room.width &&
         size.height <= room.height;
}

Mode StartingMode() {
  const Resolution desktop = DesktopSize();
  Resolution size;
  int full_screen = 0;
  const std::string remembered = ReadSmallFile(ModeFile(), MODE_FILE_MOST_BYTES).value_or("");
  if (std::sscanf(remembered.c_str(), "%5d %5d %1d", &size.width, &size.height, &full_screen) == 3 &&
      Fits(size, desktop)) {
    return {size, full_screen != 0};
  }
  const Resolution room{static_cast<int>(desktop.width * FIRST_RUN_SHARE_OF_DESKTOP),
                        static_cast<int>(desktop.height * FIRST_RUN_SHARE_OF_DESKTOP)};
  size = SMALLEST;
  for (const Resolution usual : USUAL_SIZES) {
    if (usual.width * 9 == usual.height * 16 && Fits(usual, room)) size = usual;
  }
  return {size, false};
}

Vec2 ReportedSize() {
  int width = 1, height = 1;
  SDL_GetWindowSize(open->window, &width, &height);
  return {std::max(width, 1), std::max(height, 1)};
}

// What the X server holds. SDL reports the size it asked for, full screen or not; without a window manager to grant it
// the window keeps the size it had.
std::optional<Vec2> GrantedSize() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(open->window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  using GetGeometry = int (*)(::Display*, Drawable, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  // SDL has loaded the library already.
  static const auto get_geometry = [] {
    void* library = SDL_LoadObject("libX11.so.6");
    return library ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(library, "XGetGeometry")) : nullptr;
  }();
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!get_geometry ||
      !get_geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height, &border, &depth) ||
      width == 0 || height == 0) {
    return std::nullopt;
  }
  return Vec2{width, height};
#else
  return std::nullopt;
#endif
}

Vec2 WindowSize() { return points; }

void MeasureWindow() {
  int width = 1, height = 1;
  SDL_GL_GetDrawableSize(open->window, &width, &height);
  const Vec2 reported = ReportedSize();
  points = GrantedSize().value_or(reported);
  awaiting_grant = points != reported;
  // The drawable keeps the window's pixels to its points, for a desktop that scales.
  const Vec2 scaled = Vec2{width, height} * points / reported;
  pixels = {std::max(std::round(scaled.x), 1.0f), std::max(std::round(scaled.y), 1.0f)};
  if (!mode.full_screen) mode.resolution = {static_cast<int>(points.x), static_cast<int>(points.y)};
  open->needs_redraw = true;
}

// Menus, task bars and window switchers match the window to the game's desktop entry by this name.
// APPLICATION_ID comes from the build, which names the desktop entry after it.
constexpr const char* WINDOW_CLASS = APPLICATION_ID;

void StartSdl() {
  // Set before SDL starts, which reads them when it opens a window; whoever set one already keeps it.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", WINDOW_CLASS, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", WINDOW_CLASS, 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw FatalError(fmt::format("There is no display: {}", SDL_GetError()));
  // SDL falls back to drivers that show nothing; those are only for whoever asks for one by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !SDL_getenv("SDL_VIDEODRIVER")) {
    throw FatalError("There is no display: the game needs an X11 or Wayland desktop.");
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) LogWarning("No pads can be used: {}", SDL_GetError());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

// Some desktops' boxes set a text on one line however long it is, wider than the screen. Breaks only at spaces.
std::string WrappedForABox(std::string_view text) {
  constexpr size_t LINE_BYTES = 72;
  std::string wrapped;
  size_t line_length = 0;
  bool first = true;
  for (const std::string_view word : Split(text, ' ')) {
    if (!std::exchange(first, false)) {
      const bool breaks = line_length + 1 + word.size() > LINE_BYTES;
      wrapped += breaks ? '\n' : ' ';
      line_length = breaks ? 0 : line_length + 1;
    }
    wrapped += word;
    const size_t newline = word.rfind('\n');
    line_length = newline == word.npos ? line_length + word.size() : word.size() - newline - 1;
  }
  return wrapped;
}

}  // namespace

void ShowRefusal(const std::string& title, const std::string& text) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string_view driver = asked ? asked : "";
  if (driver == "offscreen" || driver == "dummy") return;
  // Without a display SDL finds nothing to show it on and says so at once.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrappedForABox(text).c_str(), nullptr);
}

namespace {

// The game's icon beside the program, for desktops that show the window's own rather than the entry's.
void ShowIcon(SDL_Window* window) {
  const std::optional<std::string> bytes = ReadFile(Os::ProgramFolder() + "/icon.png");
  std::optional<Picture> icon = bytes ? Picture::Decode(*bytes) : std::nullopt;
  if (!icon) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->Pixels().data(), icon->Width(), icon->Height(), 32,
                                                            icon->Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

Window::Window(const std::string& title, std::optional<Resolution> size) : state_(std::make_unique<State>()) {
  StartSdl();
  open = state_.get();
  mode = size ? Mode{*size, false} : StartingMode();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (mode.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  state_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    mode.resolution.width, mode.resolution.height, flags);
  if (!state_->window) {
    open = nullptr;
    throw FatalError(fmt::format("Cannot open a window: {}", SDL_GetError()));
  }
  SDL_SetWindowMinimumSize(state_->window, SMALLEST.width, SMALLEST.height);
  ShowIcon(state_->window);
  SDL_StopTextInput();
  MeasureWindow();
  // A pad that is already plugged in must be known before the game first asks.
  PollEvents();
}

Window::~Window() {
  open = nullptr;
  mode = {};
  pixels = points = {WITHOUT_A_WINDOW.width, WITHOUT_A_WINDOW.height};
  awaiting_grant = false;
  cursor_shown = true;
}

void Window::PollEvents() {
  devices::BeginInputFrame();
  devices::BeginGamepadFrame();
  auto& events = state_->events;
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) Os::RequestQuit();
    if (event.type == SDL_WINDOWEVENT) MeasureWindow();
    events.push_back(event);
  }
  // A window manager that grants the size late may not say so in a way SDL passes on.
  if (awaiting_grant) MeasureWindow();
  while (!events.empty() && devices::HandleInputEvent(events.front(), WindowSize()) &&
         devices::HandleGamepadEvent(events.front())) {
    events.pop_front();
  }
}

bool Window::HasEvents() const { return !state_->events.empty() || SDL_PollEvent(nullptr); }

bool Window::TakeNeedsRedraw() { return std::exchange(state_->needs_redraw, false); }

bool Window::IsMinimized() const { return SDL_GetWindowFlags(state_->window) & SDL_WINDOW_MINIMIZED; }

double Window::RefreshRate() const {
  SDL_DisplayMode current;
  const bool known = SDL_GetCurrentDisplayMode(DisplayIndex(), &current) == 0 && current.refresh_rate > 0;
  return known ? current.refresh_rate : USUAL_REFRESH_RATE;
}

void Window::MakeContextCurrent() {
  if (state_->context) return;
  state_->context = SDL_GL_CreateContext(state_->window);
  if (!state_->context) throw FatalError(fmt::format("The game needs OpenGL ES 3: {}", SDL_GetError()));
  SDL_GL_SetSwapInterval(1);
  state_->presentation = std::make_unique<Presentation>(state_->window);
}

int Window::BackBufferAge() { return state_->presentation ? state_->presentation->BackBufferAge() : 0; }

void Window::Present(std::span<const DrawList::Box> boxes) {
  if (state_->presentation) {
    state_->presentation->Present(boxes);
  } else {
    SDL_GL_SwapWindow(state_->window);
  }
}

namespace Display {

Vec2 Size() { return pixels; }
Resolution CurrentResolution() { return mode.resolution; }
bool IsFullScreen() { return mode.full_screen; }

std::vector<Resolution> Resolutions() {
  const Resolution desktop = DesktopSize();
  std::vector<Resolution> sizes(std::begin(USUAL_SIZES), std::end(USUAL_SIZES));
  sizes.push_back(desktop);
  SDL_DisplayMode offered;
  for (int i = 0; open && SDL_GetDisplayMode(DisplayIndex(), i, &offered) == 0; ++i) {
    sizes.push_back({offered.w, offered.h});
  }
  std::erase_if(sizes, [&](Resolution size) { return !Fits(size, desktop); });
  std::ranges::sort(sizes);
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  return sizes;
}

void SetMode(Resolution resolution, bool full_screen) {
  mode = {resolution, full_screen};
  if (!open) {
    pixels = points = {resolution.width, resolution.height};
    return;
  }
  // Full screen keeps the desktop's own mode: everything is drawn sharp at any size, and other windows stay put.
  SDL_SetWindowFullscreen(open->window, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!full_screen) {
    SDL_SetWindowSize(open->window, resolution.width, resolution.height);
    const int centered = SDL_WINDOWPOS_CENTERED_DISPLAY(DisplayIndex());
    SDL_SetWindowPosition(open->window, centered, centered);
  }
  MeasureWindow();
  if (!WriteFile(ModeFile(), fmt::format("{} {} {:d}\n", resolution.width, resolution.height, full_screen))) {
    LogError("Cannot remember the screen mode in {}", ModeFile());
  }
}

void SetTitle(const std::string& title) {
  if (open) SDL_SetWindowTitle(open->window, title.c_str());
}

void ShowSystemCursor(bool shown) {
  cursor_shown = shown;
  if (open) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool IsSystemCursorShown() { return cursor_shown; }

}  // namespace Display
}  // namespace engine
