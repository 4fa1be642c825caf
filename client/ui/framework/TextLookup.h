#pragma once
// The framework's text lookup by text id (Util::GetTextIndex over the text table).
// Ids are ETextIndex members; a number read from a table is cast where it is read.
#include <string>

#include "client/common/Util.h"
#include "client/tables/ETextIndex.h"

inline std::string UIText(ETextIndex id) { return Util::GetTextIndex(id); }
