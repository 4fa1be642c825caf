#pragma once
// Registers the bookmark and step event screens by their template type names
// ("BookmarkUI", "StepUI"). Once, with the client's other types.
void RegisterTaskTypes();
