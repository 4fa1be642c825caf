#pragma once
// Registers the album screen, the achievement pop-up, the profile, the lessons and
// the AR camera by their template type
// names and fills the registration points they serve: the back key on the album
// and the achievement notice's opener. Once, with the client's other types.
void RegisterAlbumTypes();
