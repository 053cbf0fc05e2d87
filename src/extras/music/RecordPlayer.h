// The record beside the music player's list: it slides out and turns while a track plays, under the track's title.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class RecordPlayer {
 public:
  static constexpr float RECORD_AND_COVER_X_PLAYING = 0;
  static constexpr float RECORD_AND_COVER_X_NOT_PLAYING = -350;
  static constexpr float RECORD_AND_COVER_ANIMATION_DURATION = 0.3f;
  static constexpr float RECORD_ROTATION_SPEED = -30;
  static constexpr float NOW_PLAYING_PADDING_RIGHT = 15;

  RecordPlayer(engine::Node& group, engine::Image& record, engine::Text& title, engine::Node& note);

  // Put away, at rest.
  void Reset();
  // The record of the track's disc, and its title with the note after it.
  void UpdateRecordCoverAndTitle(const std::string& id);
  void Clear();
  void RefreshTitle();
  void Update(float delta_time, bool playing);

  float GroupX() const;
  float Rotation() const;
  const std::string& Title() const;

 private:
  void SetGroupX(float x);
  void SetNoteX(float x);

  engine::Ref<engine::Node> group_;
  engine::Ref<engine::Image> record_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Node> note_;
};
