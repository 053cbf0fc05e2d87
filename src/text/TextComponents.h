// Makes this folder's components known to scene files. Call before the first scene is loaded.
#pragma once

void RegisterTextComponents();
