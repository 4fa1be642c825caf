#pragma once
// Registers the dating and outing screens under their template names and fills
// the registration points through which other screens open the dating screen.
void RegisterDateTypes();
