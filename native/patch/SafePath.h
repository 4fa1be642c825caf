#pragma once
// Names that come from outside (a downloaded version list, a zip entry) are
// joined below a folder only when they are relative paths of plain segments:
// not empty, "/" between segments, no empty, "." or ".." segment, no "\\", ":"
// or control character, at most 1,024 bytes. Such a name cannot leave the folder.
#include <string_view>

namespace zynative {

bool IsPlainRelativePath(std::string_view name);

}  // namespace zynative
