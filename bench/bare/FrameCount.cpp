// Loaded into the game with LD_PRELOAD, it counts the frames that the game shows and the pixels of the window that each
// one puts on screen, from outside the game's code: a frame swapped whole is the window's size, one shown by copying
// redrawn boxes (GLX_MESA_copy_sub_buffer) the sum of its boxes. Every half second it writes the counts so far to the
// file named by FRAME_COUNT_REPORT:
//   frames=<shown> pixels=<put on screen>
// The game looks the copying function up through dlsym and glXGetProcAddressARB, so both are wrapped.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

using Clock = std::chrono::steady_clock;
using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
using GetProcAddress = void (*(*)(const unsigned char*))();
using Dlsym = void* (*)(void*, const char*);

long long frames = 0;
long long pixels = 0;
// Drawing has begun since the last frame was shown: the next copied box starts a frame.
bool drawing = true;
Clock::time_point written;

CopySubBuffer copy_sub_buffer = nullptr;
GetProcAddress get_proc_address = nullptr;

Dlsym RealDlsym() {
  static const auto real = [] {
    for (const char* version : {"GLIBC_2.34", "GLIBC_2.2.5"}) {
      if (auto* found = dlvsym(RTLD_NEXT, "dlsym", version)) return reinterpret_cast<Dlsym>(found);
    }
    std::abort();
  }();
  return real;
}

void Write() {
  const auto now = Clock::now();
  if (now - written < std::chrono::milliseconds(500)) return;
  written = now;
  if (const char* file = std::getenv("FRAME_COUNT_REPORT")) {
    std::ofstream(file) << "frames=" << frames << " pixels=" << pixels << "\n";
  }
}

void CountedCopy(void* display, unsigned long drawable, int x, int y, int width, int height) {
  copy_sub_buffer(display, drawable, x, y, width, height);
  if (drawing) ++frames;
  drawing = false;
  pixels += static_cast<long long>(width) * height;
  Write();
}

void (*CountedGetProcAddress(const unsigned char* name))() {
  auto* found = get_proc_address(name);
  if (found && std::strcmp(reinterpret_cast<const char*>(name), "glXCopySubBufferMESA") == 0) {
    copy_sub_buffer = reinterpret_cast<CopySubBuffer>(found);
    return reinterpret_cast<void (*)()>(&CountedCopy);
  }
  return found;
}

}  // namespace

extern "C" void* dlsym(void* handle, const char* name) {
  void* found = RealDlsym()(handle, name);
  if (found && std::strcmp(name, "glXGetProcAddressARB") == 0) {
    get_proc_address = reinterpret_cast<GetProcAddress>(found);
    return reinterpret_cast<void*>(&CountedGetProcAddress);
  }
  return found;
}

// The game sends each frame's points first.
extern "C" void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  static const auto send =
      reinterpret_cast<void (*)(GLenum, GLsizeiptr, const void*, GLenum)>(RealDlsym()(RTLD_NEXT, "glBufferData"));
  drawing = true;
  send(target, size, data, usage);
}

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  static const auto swap = reinterpret_cast<void (*)(SDL_Window*)>(RealDlsym()(RTLD_NEXT, "SDL_GL_SwapWindow"));
  swap(window);
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window, &width, &height);
  ++frames;
  drawing = false;
  pixels += static_cast<long long>(width) * height;
  Write();
}
