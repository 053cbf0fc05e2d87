// Lets scene files use the components of services/. docs/services.md lists their attributes.
#pragma once

void RegisterServiceComponents();
