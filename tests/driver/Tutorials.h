// Tutorials marked read before a test, so that they do not stand in the way of what it is about.
#pragma once

// Every tutorial that the map starts as it is entered: for a test that only passes through the map.
void ReadTheMapsTutorials();
// Every tutorial of the game.
void ReadEveryTutorial();
