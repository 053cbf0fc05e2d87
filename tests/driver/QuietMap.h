// For tests that pass through the map on their way to something else.
#pragma once

// Marks read every tutorial that the map starts as it is entered, so that none of them stands in the way.
void ReadTheMapsTutorials();
