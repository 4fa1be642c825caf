#pragma once
// Names that come from outside (a downloaded version list, a zip entry) are
// joined below a folder only when they are relative paths of plain segments:
// not empty, "/" between segments, no empty, "." or ".." segment, no "\\", ":"
// or control character, at most 1,024 bytes. Such a name cannot leave the folder
// by its text; ResolveInside also follows the symbolic links on the way, so a
// link inside the folder cannot lead out either. The download worker, the CRC
// table and unzip all go through ResolveInside.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zynative {

bool IsPlainRelativePath(std::string_view name);

// root + name (root as given, with a "/" between), when the name is a plain
// relative path and the place it names, with every symbolic link that exists on
// the way resolved (the entry's own included), lies inside the resolved root.
// Nothing otherwise. Nothing is created.
std::optional<std::string> ResolveInside(std::string_view root, std::string_view name);

// The size of the regular file root + name when ResolveInside admits the name;
// nothing for a refused name or when no regular file is there. Where the kernel
// can resolve the name beneath the root itself this costs a few system calls
// instead of a walk over every element.
std::optional<int64_t> FileSizeInside(std::string_view root, std::string_view name);

}  // namespace zynative
