#pragma once
// The framework's text lookup by text id (Util::GetTextIndex over the text table).
#include <cstdint>
#include <string>

#include "client/boot/Util.h"
#include "client/tables/ETextIndex.h"

inline std::string UIText(ETextIndex id) { return Util::GetTextIndex(id); }
inline std::string UIText(int32_t id) { return Util::GetTextIndex(static_cast<ETextIndex>(id)); }
