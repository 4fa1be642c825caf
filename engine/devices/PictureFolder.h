#pragma once
// The desktop's picture folder, where saved photos and share pictures go, and
// saving into it without ever replacing a picture already there.
//
//   engine::PictureFolder::Path();                             // "/home/me/Pictures"
//   engine::PictureFolder::SavePicture(shot, "20260101120000");  // ".../20260101120000.png"
//   engine::PictureFolder::SaveScreen({0, 320, 720, 640}, "share");  // a band of the frame
//
// The folder is the device setting "pictures.folder" when set, else the XDG
// pictures folder (XDG_PICTURES_DIR in $XDG_CONFIG_HOME/user-dirs.dirs, by
// default ~/.config), else ~/Pictures.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

class PictureFolder {
public:
    static std::string Path();
    // Writes the picture as PNG to the folder (made when missing) under `name` + ".png";
    // when that file exists, under "name (2).png", "name (3).png", ... The path written,
    // or empty (error logged) when the name holds a folder part or nothing can be written.
    static std::string SavePicture(const Texture2D& picture, const std::string& name);
    // Reads back a rect of the frame being drawn (pixels from the bottom left, as
    // ReadPixels takes it) and saves it as SavePicture does.
    static std::string SaveScreen(Rect band, const std::string& name);
};

}  // namespace engine
