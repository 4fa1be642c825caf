#pragma once
// Registers the card discussion and report windows with the template types.
void RegisterCardTypes();
