#pragma once
// Registers the shop and welfare screens and windows by their template type
// names ("ItemmallUI", "WindowItemmall", ...) and fills the registration points
// they serve (the package window of the first-purchase notice). Once, with the
// client's other types; a second call changes nothing.
void RegisterShopTypes();
