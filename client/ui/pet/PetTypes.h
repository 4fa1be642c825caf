#pragma once
// Registers the pet hub's screens and windows with the template registry (the
// shop types' registration calls it).
void RegisterPetTypes();
