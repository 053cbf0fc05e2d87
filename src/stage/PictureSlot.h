// One place for a small picture, which can fade, travel, grow and spin.
#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "stage/Running.h"
#include "text/LetterEvents.h"

namespace engine {
class RawImage;
class Texture;
}  // namespace engine

class PictureSlot {
 public:
  using Record = LetterEventParamsPicturePerformance;

  explicit PictureSlot(engine::RawImage& image);

  void Reset();
  // A null picture shows nothing.
  void Show(const Record& record, engine::Texture* picture);
  void Hide(const Record& record);
  void CodeReuseUpdatePicturePerformance();

  engine::RawImage& GetImage() const { return *image_; }

 private:
  // Of the running performance, or else of the last one.
  enum class Fade { Out, None, In };

  void Interrupt(const Record& next);
  void SetPicture(engine::Texture* picture);
  void Place(engine::Vec2 position, float scale);

  engine::Ref<engine::RawImage> image_;
  std::optional<Running<Record>> performance_;
  Fade fade_ = Fade::Out;
};
