#pragma once
// Registers the profile, the lessons and the AR camera screens and their
// components by their template type names, and fills the camera's registration
// point of the SDK callbacks (a late storage answer). Once; safe to call again.
void RegisterProfileTypes();
