// Records to and from the plain content of a save file (docs/save-format.md). Every function throws
// save_format::FormatError on a fault, and touches nothing but its arguments, so any thread may call it.
#pragma once

#include "save/format/Bytes.h"
#include "save/records/Roots.h"

// Refuses records that could not be read back, so that they never replace a good file.
save_format::Bytes EncodeSave(const GameData& game);
save_format::Bytes EncodeSave(const SystemData& system);

// Each tries the binary layout, then the XML one.
GameData DecodeGameData(save_format::ByteView plain);
SystemData DecodeSystemData(save_format::ByteView plain);
