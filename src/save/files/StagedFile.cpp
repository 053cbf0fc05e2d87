#include "save/files/StagedFile.h"

#include <fmt/format.h>
#include <unistd.h>

#include <system_error>

namespace {

constexpr std::string_view STAGING_ENDING = ".new";

}  // namespace

StagedFile::StagedFile(Disk& disk, Disk::Path path, std::span<const uint8_t> bytes)
    : disk_(disk), path_(std::move(path)), staged_path_(path_.parent_path() / StagingName(path_.filename().string())) {
  try {
    Stage(bytes);
  } catch (const std::system_error&) {
    Discard();
    throw;
  }
}

StagedFile::~StagedFile() {
  if (!committed_) Discard();
}

std::string StagedFile::StagingName(std::string_view name) {
  return fmt::format("{}.{}{}", name, getpid(), STAGING_ENDING);
}

bool StagedFile::IsStagingName(std::string_view file_name, std::string_view name) {
  return file_name.size() > name.size() && file_name.starts_with(name) && file_name[name.size()] == '.' &&
         file_name.ends_with(STAGING_ENDING);
}

void StagedFile::Stage(std::span<const uint8_t> bytes) {
  const int descriptor = disk_.Create(staged_path_);
  try {
    disk_.Write(descriptor, bytes, staged_path_);
    disk_.Sync(descriptor, staged_path_);
  } catch (const std::system_error&) {
    disk_.Close(descriptor, staged_path_);
    throw;
  }
  disk_.Close(descriptor, staged_path_);
}

void StagedFile::Commit() {
  disk_.Rename(staged_path_, path_);
  committed_ = true;
}

void StagedFile::Discard() {
  try {
    disk_.Remove(staged_path_);
  } catch (const std::system_error&) {
    // A leftover is never read, and the next start removes it.
  }
}
