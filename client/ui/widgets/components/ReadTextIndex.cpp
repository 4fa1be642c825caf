/*
 * Hands the template's number to Util as a text index, to fill the element or to return the text.
 */
#include "client/ui/widgets/components/ReadTextIndex.h"

#include "client/common/Util.h"
#include "engine/core/HotPatch.h"

void ReadTextIndex::Awake() {
    ZY_HOTFIX("ReadTextIndex.Awake");
    Util::SetTextIndex(transform(), static_cast<ETextIndex>(id));
}

std::string ReadTextIndex::GetTextIndex() const {
    ZY_HOTFIX_R("ReadTextIndex.GetTextIndex");
    return Util::GetTextIndex(static_cast<ETextIndex>(id));
}
