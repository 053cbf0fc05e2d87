/*
 * Plays the events of one small picture on its image. Show and Hide first settle the performance
 * still running, then set the starting state, and keep a record only if the transition takes time;
 * the per-frame update then works out alpha, place and scale from the time elapsed.
 */
#include "stage/PictureSlot.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace {

// Clockwise, by a degree each frame drawn.
constexpr float SPIN_DEGREES_PER_FRAME = 1;
constexpr float SPIN_SECONDS = 60;

}  // namespace

PictureSlot::PictureSlot(RawImage& image) : image_(&image) {}

void PictureSlot::Reset() {
  performance_.reset();
  fade_ = Fade::Out;
  image_->SetAlpha(0);
}

void PictureSlot::Show(const Record& record, Texture* picture) {
  Interrupt(record);
  // A picture that is already up does not fade in again; it only moves. The test of fade_ is
  // needed because an untimed Hide leaves the texture on the image at alpha 0.
  const bool stays = fade_ != Fade::Out && image_->GetTexture() == picture;
  fade_ = stays ? Fade::None : Fade::In;

  SetPicture(picture);
  Place(record.PositionStart, record.ScaleStart);
  // A size of 0 stands for the picture's own size.
  image_->GetNode().SetSize(record.Size == Vec2(0) && picture ? picture->Size() : record.Size);
  image_->GetNode().SetRotation(0);

  const bool timed = record.TransitionTime > 0;
  const float brightness = record.ColorMultiplication;
  image_->SetColor({brightness, brightness, brightness, timed && !stays ? 0.0f : 1.0f});
  if (timed) performance_.emplace(record);
}

void PictureSlot::Hide(const Record& record) {
  Interrupt(record);
  if (fade_ == Fade::Out) return;
  fade_ = Fade::Out;

  Place(record.PositionStart, record.ScaleStart);
  const bool timed = record.TransitionTime > 0;
  image_->SetAlpha(timed ? 1 : 0);
  if (timed) performance_.emplace(record);
}

void PictureSlot::Interrupt(const Record& next) {
  if (!performance_) return;
  image_->SetAlpha(fade_ == Fade::In ? 1 : 0);
  Place(next.PositionEnd, next.ScaleEnd);
  if (fade_ == Fade::Out) SetPicture(nullptr);
  performance_.reset();
}

void PictureSlot::CodeReuseUpdatePicturePerformance() {
  if (!performance_) return;
  const auto& picture = *performance_;
  const float elapsed = picture.Elapsed();
  const bool spins = picture.Spin == 1;
  if (spins) image_->GetNode().SetRotation(image_->GetNode().Rotation() - SPIN_DEGREES_PER_FRAME);

  const float progress = picture.GetTransition(elapsed);
  if (fade_ != Fade::None) image_->SetAlpha(fade_ == Fade::In ? progress : 1 - progress);
  // The image is emptied as soon as the fade ends, though the record may run on for a longer move.
  if (fade_ == Fade::Out && progress >= 1) SetPicture(nullptr);
  Place(picture.GetPosition(elapsed), picture.GetScale(elapsed));

  // The longest part decides: with a transition of 1, a move of 3 and a scaling of 2 seconds it
  // ends after 3, or after 60 if it spins.
  if (elapsed >=
      std::max({picture.TransitionTime, picture.PositionTime, picture.ScaleTime, spins ? SPIN_SECONDS : 0})) {
    performance_.reset();
  }
}

void PictureSlot::SetPicture(Texture* picture) {
  image_->SetTexture(picture);
  // It would draw a plain rectangle.
  image_->SetEnabled(picture != nullptr);
}

void PictureSlot::Place(Vec2 position, float scale) {
  // A position counts only if both of its coordinates are given.
  if (IsGiven(position)) image_->GetNode().SetAnchoredPosition(position);
  if (IsGiven(scale)) image_->GetNode().SetScale(scale);
}
