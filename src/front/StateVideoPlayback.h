// Plays one film full screen, unlocks what it stands for, and goes on to where that film leads.
#pragma once

#include <memory>
#include <string>

#include "shell/StateBase.h"

class PadHandler;
class VideoPlayerPC;

class StateVideoPlayback : public StateBase {
 public:
  static constexpr int ID = STATE_VIDEOPLAYBACK;

  explicit StateVideoPlayback(std::string canvas_name);
  ~StateVideoPlayback() override;

  // The film of the next entry: "opening", "staff_a" or "staff_b".
  void SetMovieName(std::string name) { movie_name_ = std::move(name); }
  const std::string& MovieName() const { return movie_name_; }
  // Only a film started from the album can be skipped.
  bool CancelVideoPlayback();
  void StopVideoPlayback();
  void InitUIFitting(float aspect);

  void Init() override;
  void EnterState() override;
  float LeaveState() override;
  bool OnCanvasClick() override;
  void Update() override;

  VideoPlayerPC& Player() const { return *vp_pc_; }

 private:
  void EndOfVideoPlayback();
  bool CameFromAlbum() const;

  std::unique_ptr<PadHandler> h_;
  engine::Ref<engine::Node> canvas_border_mask_;
  engine::Ref<engine::Node> canvas_overlay_;
  engine::Ref<VideoPlayerPC> vp_pc_;
  engine::Ref<engine::Node> vp_ps4_;
  engine::Ref<engine::Node> vp_psv_;
  engine::Ref<engine::Node> vp_switch_;
  std::string movie_name_;
};
