#pragma once
// Registers the timed-event screens and windows by their template type names
// ("PlotActivityUI", "WindowPlotActivityRank", ...) and fills the registration
// points through which the event openers hand them their event. Once, with the
// client's other types; a second call changes nothing.
void RegisterEventTypes();
