/*
 * Makes a uniquely named folder in the system's temporary directory and removes it on destruction,
 * ignoring failures.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "second-draft-XXXXXX") {
  // Writes the unique name over the X's in path_ itself.
  if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot make " + path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
