// The XML layout of a save file (docs/save-format.md). It is only ever read, by turning it into the binary stream,
// so both layouts pass through the same checks.
#pragma once

#include "save/format/Bytes.h"

namespace save_format {

// Throws FormatError when `xml` is not in the layout.
Bytes XmlToStream(ByteView xml);

}  // namespace save_format
