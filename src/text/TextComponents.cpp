/*
 * Ties each component class to the name by which a scene refers to it.
 */
#include "text/TextComponents.h"

#include "engine/scene/SceneLoader.h"
#include "text/Caption.h"
#include "text/LocalizedText.h"

void RegisterTextComponents() {
  engine::RegisterComponent<Caption>("Caption");
  engine::RegisterComponent<LocalizedText>("LocalizedText");
}
