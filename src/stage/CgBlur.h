// Brings the blur of the upper CG camera to a new strength, at once or over time.
#pragma once

#include <optional>

#include "stage/Running.h"
#include "stage/StageRules.h"
#include "text/LetterEvents.h"

class CgBlur {
 public:
  explicit CgBlur(const StageRules& rules) : rules_(rules) {}

  void Start(LetterEventParamsBlur blur);
  void CodeReuseUpdateBlur();
  // Leaves the camera as it is.
  void Cancel() {
    blur_.reset();
    blur_raw_over_ = 0;
  }
  // The strength on the camera is no longer this stage's: a CG that gave way took it, or the CG has gone.
  void Forget() { blur_raw_over_ = 0; }

 private:
  static constexpr int SET_BY_EVENT = 2;

  const StageRules& rules_;
  std::optional<Running<LetterEventParamsBlur>> blur_;
  int blur_start_value_ = 0;
  // SET_BY_EVENT once a blur event of this stage has given the camera its strength, 0 when that is forgotten.
  int blur_raw_over_ = 0;
};
