#pragma once
// Registers the album screen and the achievement pop-up by their template type
// names (the profile's, lessons' and camera's through RegisterProfileTypes) and
// fills the registration points they serve: the back key on the album and the
// achievement notice's opener. Once, with the client's other types.
void RegisterAlbumTypes();
