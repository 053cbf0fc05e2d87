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
  void Cancel() { blur_.reset(); }

 private:
  const StageRules& rules_;
  std::optional<Running<LetterEventParamsBlur>> blur_;
  int blur_start_value_ = 0;
};
