#pragma once
// Registers the wish screens and windows with the template types and fills the
// new-card window's registration point.
void RegisterWishTypes();
