#pragma once
// Registers the timed tap games (the rhythm screen, the note track screen, the
// stand-alone rhythm component) by their template type names, the beat map's
// data class, and fills the rhythm screen's input point of the performance.
void RegisterRhythmTypes();
