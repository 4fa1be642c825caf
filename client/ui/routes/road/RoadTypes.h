#pragma once
// Registers the story road, the personality quiz and the two route windows with
// the templates, and fills the registration points their openers call (story
// map, fans window, home and calendar event launchers).
void RegisterRoadTypes();
