#include "engine/video/FilmDecoder.h"

#include <dlfcn.h>

#include "engine/platform/Os.h"

namespace engine {
namespace {

struct Module {
  decltype(&OpenFilmInModule) open = nullptr;
  std::string error;
};

// It is never unloaded: the streams that it makes are its code.
Module LoadModule() {
  void* library = dlopen((Os::ProgramFolder() + "/film-decoder.so").c_str(), RTLD_LAZY | RTLD_LOCAL);
  void* entry = library ? dlsym(library, "OpenFilmInModule") : nullptr;
  if (!entry) return {.error = dlerror()};
  return {.open = reinterpret_cast<decltype(Module::open)>(entry)};
}

}  // namespace

FilmStreams OpenFilm(const std::string& path) {
  static const Module loaded = LoadModule();
  FilmStreams streams{.error = loaded.error};
  if (loaded.open) loaded.open(path.c_str(), &streams);
  return streams;
}

}  // namespace engine
