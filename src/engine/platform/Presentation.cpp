/*
 * Finds out once, at construction, what the current OpenGL context promises about its back buffer,
 * and then shows each frame by that path. The Driver looks at EGL first and at GLX only when no
 * EGL context is current, calling both through functions found in the libraries SDL has loaded.
 * BackBufferAge tells the renderer how much of the old picture it can build on, and Present then
 * shows the frame. The two go together: boxes passed to Present are right only if the drawing took
 * that age into account.
 */
#include "engine/platform/Presentation.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>
#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// GLX is reached through the library that SDL opened, so its types are plain here.
using GlxDisplay = void;
using GlxDrawable = unsigned long;
// Declared here because no GLX header is included.
constexpr int GLX_BACK_BUFFER_AGE = 0x20F4;

// A function of a library that SDL has already opened; null when it has not, or the library lacks it.
template <typename Function>
Function* Find(const char* library, const char* name) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so looking never
  // loads a second driver. The handle counts as one more reference, which dlclose gives back; the
  // function stays valid as long as SDL keeps its own.
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  auto* found = reinterpret_cast<Function*>(dlsym(handle, name));
  dlclose(handle);
  return found;
}

// Compares whole words, since one extension's name can be the start of another's. Looking for "A"
// in "AB A" rejects "AB", drops three characters and then matches "A".
bool HasExtension(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  for (std::string_view rest = extensions; !rest.empty();) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    // The last word has no space after it; the limit keeps the cut within the text, which leaves
    // it empty and ends the loop.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

}  // namespace

struct Presentation::Driver {
  SDL_Window* window = nullptr;
  // Stays Whole unless a look below finds everything another path needs.
  Path path = Path::Whole;

  EGLDisplay egl_display = EGL_NO_DISPLAY;
  EGLSurface egl_surface = EGL_NO_SURFACE;
  decltype(&eglQuerySurface) egl_query_surface = nullptr;
  PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC egl_swap_with_damage = nullptr;

  GlxDisplay* glx_display = nullptr;
  GlxDrawable glx_drawable = 0;
  int (*glx_query_drawable)(GlxDisplay*, GlxDrawable, int, unsigned int*) = nullptr;
  void (*glx_copy_sub_buffer)(GlxDisplay*, GlxDrawable, int, int, int, int) = nullptr;

  // Kept between frames so that its memory is reused.
  std::vector<EGLint> rects;

  // Returns whether an EGL context is current, not whether a better path was found. False sends
  // the constructor on to GLX.
  bool LookAtEgl() {
    constexpr const char* LIBRARY = "libEGL.so.1";
    const auto current_context = Find<decltype(eglGetCurrentContext)>(LIBRARY, "eglGetCurrentContext");
    if (!current_context || current_context() == EGL_NO_CONTEXT) return false;
    const auto current_display = Find<decltype(eglGetCurrentDisplay)>(LIBRARY, "eglGetCurrentDisplay");
    const auto current_surface = Find<decltype(eglGetCurrentSurface)>(LIBRARY, "eglGetCurrentSurface");
    const auto query_string = Find<decltype(eglQueryString)>(LIBRARY, "eglQueryString");
    const auto surface_attribute = Find<decltype(eglSurfaceAttrib)>(LIBRARY, "eglSurfaceAttrib");
    const auto get_address = Find<decltype(eglGetProcAddress)>(LIBRARY, "eglGetProcAddress");
    egl_query_surface = Find<decltype(eglQuerySurface)>(LIBRARY, "eglQuerySurface");
    if (!current_display || !current_surface || !query_string || !surface_attribute || !get_address ||
        !egl_query_surface) {
      // The context is EGL's even so, and GLX could say nothing about it: the path stays Whole.
      return true;
    }
    egl_display = current_display();
    egl_surface = current_surface(EGL_DRAW);
    if (egl_surface == EGL_NO_SURFACE) return true;
    const char* extensions = query_string(egl_display, EGL_EXTENSIONS);
    for (const auto& [extension, function] :
         {std::pair{"EGL_KHR_swap_buffers_with_damage", "eglSwapBuffersWithDamageKHR"},
          std::pair{"EGL_EXT_swap_buffers_with_damage", "eglSwapBuffersWithDamageEXT"}}) {
      // The extension is checked first because eglGetProcAddress may return an address for a
      // function the display does not support. The second name is tried only if the first gave
      // nothing; both take the same arguments.
      if (!egl_swap_with_damage && HasExtension(extensions, extension)) {
        egl_swap_with_damage = reinterpret_cast<PFNEGLSWAPBUFFERSWITHDAMAGEKHRPROC>(get_address(function));
      }
    }
    if (HasExtension(extensions, "EGL_EXT_buffer_age")) {
      path = Path::EglBufferAge;
      return true;
    }
    // Only a config that allows it keeps the back buffer; asking is how to learn whether this one does.
    EGLint behaviour = 0;
    if (surface_attribute(egl_display, egl_surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
        egl_query_surface(egl_display, egl_surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
        behaviour == EGL_BUFFER_PRESERVED) {
      path = Path::EglPreserved;
    }
    return true;
  }

  void LookAtGlx() {
    constexpr const char* LIBRARY = "libGL.so.1";
    using Address = void (*(const unsigned char*))();
    const auto current_context = Find<void*()>(LIBRARY, "glXGetCurrentContext");
    if (!current_context || !current_context()) return;
    const auto current_display = Find<GlxDisplay*()>(LIBRARY, "glXGetCurrentDisplay");
    const auto current_drawable = Find<GlxDrawable()>(LIBRARY, "glXGetCurrentDrawable");
    const auto query_extensions = Find<const char*(GlxDisplay*, int)>(LIBRARY, "glXQueryExtensionsString");
    const auto get_address = Find<Address>(LIBRARY, "glXGetProcAddressARB");
    const auto default_screen = Find<int(GlxDisplay*)>("libX11.so.6", "XDefaultScreen");
    glx_query_drawable = Find<int(GlxDisplay*, GlxDrawable, int, unsigned int*)>(LIBRARY, "glXQueryDrawable");
    // glXQueryDrawable is not required here, because only the path by age uses it; copying boxes
    // works without it.
    if (!current_display || !current_drawable || !query_extensions || !get_address || !default_screen) return;
    glx_display = current_display();
    glx_drawable = current_drawable();
    if (!glx_display || !glx_drawable) return;
    const char* extensions = query_extensions(glx_display, default_screen(glx_display));
    if (glx_query_drawable && HasExtension(extensions, "GLX_EXT_buffer_age")) {
      path = Path::GlxBufferAge;
      return;
    }
    if (HasExtension(extensions, "GLX_MESA_copy_sub_buffer")) {
      glx_copy_sub_buffer = reinterpret_cast<void (*)(GlxDisplay*, GlxDrawable, int, int, int, int)>(
          get_address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
      // Without the function the path stays Whole, so Present can call it unchecked on this path.
      if (glx_copy_sub_buffer) path = Path::GlxCopySubBuffer;
    }
  }
};

Presentation::Presentation(SDL_Window* window) : driver_(std::make_unique<Driver>()) {
  driver_->window = window;
  // The context must already be current on this thread. Its display and surface are remembered, so
  // this object serves only that window and context.
  if (!driver_->LookAtEgl()) driver_->LookAtGlx();
  LogInfo("Frames are shown by {}", Name(driver_->path));
}

// Defined here because unique_ptr needs the complete Driver to delete it.
Presentation::~Presentation() = default;

Presentation::Path Presentation::GetPath() const { return driver_->path; }

std::string_view Presentation::Name(Path path) {
  switch (path) {
    case Path::Whole: return "drawing them whole";
    case Path::EglBufferAge: return "EGL with the back buffer's age";
    case Path::EglPreserved: return "EGL with the back buffer preserved";
    case Path::GlxBufferAge: return "GLX with the back buffer's age";
    case Path::GlxCopySubBuffer: return "GLX copying the redrawn boxes";
  }
  return "";
}

int Presentation::BackBufferAge() {
  Driver& driver = *driver_;
  switch (driver.path) {
    case Path::Whole: return 0;
    case Path::EglBufferAge: {
      EGLint age = 0;
      // An age of 2, as when two buffers take turns, means the buffer lacks the last frame's
      // changes as well as this one's. A failed query counts as 0, which has the frame drawn
      // whole.
      return driver.egl_query_surface(driver.egl_display, driver.egl_surface, EGL_BUFFER_AGE_EXT, &age) ? age : 0;
    }
    case Path::GlxBufferAge: {
      unsigned int age = 0;
      driver.glx_query_drawable(driver.glx_display, driver.glx_drawable, GLX_BACK_BUFFER_AGE, &age);
      return static_cast<int>(age);
    }
    // What was drawn last is still there, or is never shown outside the boxes that are drawn again.
    case Path::EglPreserved:
    case Path::GlxCopySubBuffer: return 1;
  }
  return 0;
}

void Presentation::Present(std::span<const DrawList::Box> boxes) {
  Driver& driver = *driver_;
  // No boxes means that the whole window is shown, not that nothing changed.
  if (boxes.empty()) {
    SDL_GL_SwapWindow(driver.window);
    return;
  }
  if (driver.path == Path::GlxCopySubBuffer) {
    // It flushes the context itself; boxes are counted from the bottom left, like the drawing.
    for (const DrawList::Box& box : boxes) {
      // A box is passed as a corner and a size: left 10, bottom 20, right 110, top 70 becomes 10,
      // 20, 100, 50. There is no swap, so the rest of the window keeps what it showed.
      driver.glx_copy_sub_buffer(driver.glx_display, driver.glx_drawable, box.left, box.bottom, box.right - box.left,
                                 box.top - box.bottom);
    }
    return;
  }
  if (driver.egl_swap_with_damage && (driver.path == Path::EglBufferAge || driver.path == Path::EglPreserved)) {
    driver.rects.clear();
    for (const DrawList::Box& box : boxes) {
      driver.rects.insert(driver.rects.end(), {box.left, box.bottom, box.right - box.left, box.top - box.bottom});
    }
    // The count is of boxes, not numbers: three boxes put twelve numbers in `rects` and pass 3.
    driver.egl_swap_with_damage(driver.egl_display, driver.egl_surface, driver.rects.data(),
                                static_cast<EGLint>(boxes.size()));
    return;
  }
  // GLX with an age, and EGL without the damage extension, swap the full buffer. They gain only
  // from drawing less, and the buffer must be right outside the boxes too.
  SDL_GL_SwapWindow(driver.window);
}

}  // namespace engine
