// The boundary between the engine and the film module, which is loaded on first use: merely linking the film libraries
// would slow every start of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/audio/SampleStream.h"

namespace engine {

// The pictures of a film in order. Used by one thread at a time.
class PictureStream {
 public:
  virtual ~PictureStream() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // In seconds.
  virtual double Length() const = 0;
  virtual double PictureInterval() const = 0;

  // Decodes a picture and answers when it is shown. Nothing at the end, or with `error` set where the file is damaged.
  virtual std::optional<double> Next(std::string& error) = 0;
  // The picture that Next decoded, as RGBA from the top row.
  virtual void CopyTo(std::span<uint8_t> pixels) = 0;
  virtual void Rewind() = 0;
};

// Pictures and sound read the file apart, so neither ever waits for the other.
struct FilmStreams {
  std::unique_ptr<PictureStream> pictures;  // null when `error` is set
  std::unique_ptr<SampleStream> sound;      // null for a silent film
  std::string error;
};

// Loads the module if need be. Any thread may call it.
FilmStreams OpenFilm(const std::string& path);

}  // namespace engine

// What the module exports.
extern "C" void OpenFilmInModule(const char* path, engine::FilmStreams* streams);
