// Fails the running test for every error in the log that it did not expect.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

class LogWatch {
 public:
  LogWatch();
  ~LogWatch() { FailOnErrors(); }

  // Excuses the errors logged so far that contain `part`, and answers how many there were.
  int Take(std::string_view part);
  std::vector<std::string> TakeAll();
  void FailOnErrors();

 private:
  std::mutex mutex_;
  std::vector<std::string> errors_;
  engine::LogListener listener_;
};
