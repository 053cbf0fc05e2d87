// What a well-formed stream can still get wrong. After these, the records' own code may index without looking.
#pragma once

#include "save/records/Roots.h"

namespace save_format {

// Throws FormatError for a missing part, or for values that no game could have produced.
void CheckRecords(const GameData& game);
void CheckRecords(const SystemData& system);

// For checked records fresh from a file: fills in what may be absent, and unsets options that are out of range.
void Normalize(GameData& game);
void Normalize(SystemData& system);

}  // namespace save_format
