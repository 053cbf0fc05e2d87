// Loaded into a program with LD_PRELOAD, it notes when the program first shows a picture that is not all black, and
// writes to the file named by FIRST_PICTURE_REPORT:
//   first_picture_ms=<since BENCH_LAUNCHED> swaps=<frames shown until then> size=<width>x<height> resident_mb=<then>
// BENCH_LAUNCHED is the wall-clock time in seconds at which the program was started, as bash's $EPOCHREALTIME gives it.
// The same measure serves the bare window and the game, so neither is timed by its own code.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Dark enough to be the black of a screen that has not faded in yet, and darker than any backdrop.
constexpr unsigned char DARKEST_SHOWN = 12;

bool reported = false;
int swaps = 0;

double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

bool ShowsAnything(int width, int height) {
  using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
  static const auto read = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
  read(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 0; i < pixels.size(); i += 4) {
    if (pixels[i] > DARKEST_SHOWN || pixels[i + 1] > DARKEST_SHOWN || pixels[i + 2] > DARKEST_SHOWN) return true;
  }
  return false;
}

void Report(int width, int height) {
  const char* launched = std::getenv("BENCH_LAUNCHED");
  const char* file = std::getenv("FIRST_PICTURE_REPORT");
  if (!launched || !file) return;
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::ofstream(file) << "first_picture_ms=" << (now - std::atof(launched)) * 1000 << " swaps=" << swaps
                      << " size=" << width << "x" << height << " resident_mb=" << ResidentMegabytes() << "\n";
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto swap = reinterpret_cast<void (*)(SDL_Window*)>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  int width = 0;
  int height = 0;
  const bool first = !reported && (SDL_GL_GetDrawableSize(window, &width, &height), ShowsAnything(width, height));
  swap(window);
  ++swaps;
  if (first) {
    reported = true;
    Report(width, height);
  }
}
