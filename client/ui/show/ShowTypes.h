#pragma once
// Registers the show activity's screen classes under their template names.
void RegisterShowTypes();
