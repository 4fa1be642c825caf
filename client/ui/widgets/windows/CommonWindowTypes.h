#pragma once
// Registers the common windows' classes with the template registry and fills
// the registration points other screens call them through. Idempotent.
void RegisterCommonWindowTypes();
