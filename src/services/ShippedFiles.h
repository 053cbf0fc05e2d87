// The files that the content build wrote, as the bundle manifest lists them, each with its CRC-32 and size
// (tools/content/output.py writes the list). Comparing them covers what the checksums of a bundle's entries leave out:
// the names and properties of the entries, and the fonts, films and pictures outside any bundle.
#pragma once

#include <string>

namespace AssetBundles {

// Why a listed file of the assets folder is not the one that was shipped, named as a refusal names it
// ("Fonts/Vollkorn-Regular.ttf is truncated: it holds 1024 of its 2048 bytes"), the first in the list's order; empty
// when all are. Each is read through once, a piece at a time, on a few threads of its own, and nothing of it is kept:
// for a worker, not the drawing thread.
std::string CheckShippedFiles(const std::string& folder);

}  // namespace AssetBundles
