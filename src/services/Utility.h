// Small stateless helpers used all over the game. Include a single header from utility/ where one is enough.
#pragma once

#include "services/utility/ColorTags.h"
#include "services/utility/Names.h"
#include "services/utility/Numbers.h"
#include "services/utility/Platform.h"
#include "services/utility/Screen.h"
#include "services/utility/Story.h"
#include "services/utility/Widgets.h"
