#pragma once
// Where the cameras' photos go and how they are named, never replacing a file.
//
//   CameraPhoto::Folder();                                  // "<pictures>/Zy1", made when missing
//   CameraPhoto::Save(png, folder, "Zy1_20260305070809");   // ".../Zy1_20260305070809.png", then "_1", "_2" ...
//
// The folder is the desktop's picture folder (engine::PictureFolder) with the
// product name (device setting "product.name", "Zy1" unless set) below it.
#include <cstdint>
#include <string>
#include <vector>

namespace CameraPhoto {

constexpr const char* kDefaultProduct = "Zy1";

std::string ProductName();
// A product name that is empty, holds a separator or is "." or "..": refused.
bool IsPlainName(const std::string& name);
// The photo folder, made with its parents; empty (error logged) when the name is
// refused or the folder cannot be made.
std::string Folder();
// Writes the bytes to "<folder>/<base>.png", or "<base>_1.png", "<base>_2.png" ... when
// taken, creating the file exclusively. The path written, or empty (error logged).
std::string Save(const std::vector<uint8_t>& png, const std::string& folder, const std::string& base);

}  // namespace CameraPhoto
