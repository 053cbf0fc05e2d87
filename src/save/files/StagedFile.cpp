#include "save/files/StagedFile.h"

#include <system_error>

StagedFile::StagedFile(Disk& disk, Disk::Path path, std::span<const uint8_t> bytes)
    : disk_(disk), path_(std::move(path)), staged_path_(path_.string() + ".new") {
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
  disk_.SyncFolder(path_.parent_path());
}

void StagedFile::Discard() {
  try {
    disk_.Remove(staged_path_);
  } catch (const std::system_error&) {
    // A leftover is never read, and the next write overwrites it.
  }
}
