#pragma once
// Registers the social screens and windows by their template type names
// ("NotebookUI", "WindowMail", ...). Once, with the client's other types; a
// second call changes nothing. Fills the favor pop-ups' registration points.
void RegisterSocialTypes();
