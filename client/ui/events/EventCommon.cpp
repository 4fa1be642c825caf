/*
 * Small stateless helpers for event screens: some turn table rows and ranks into picture names,
 * others put pictures and texts on elements or check a template name, and missing rows mostly end
 * in an empty string.
 */
#include "client/ui/events/EventCommon.h"

#include "client/assets/ResourceLoader.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/VarDefine.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

namespace EventCommon {

void LoadIcon(ILoadAdapter* loader, engine::Component* image, const std::string& name) {
    ShopCommon::LoadIcon(loader, image, name);
}

void CopySprite(engine::Image* to, const engine::Image* from) {
    if (to && from) to->SetSprite(from->sprite());
}

std::string AvatarIcon(int32_t cardID, bool evolved) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* row = cards && cardID != 0 ? cards->GetDataByID(cardID) : nullptr;
    if (!row) return {};
    return engine::Format("{0}_3", evolved ? row->m_Lv2Icon : row->m_Lv1Icon);
}

std::string FrameIcon(int32_t frameID) {
    const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
    if (!frames) return {};
    const AvatarFrameQueryRow* row = frameID != 0 ? frames->GetDataByID(frameID) : nullptr;
    // Frame 0 and unknown frames both fall back to the default row.
    if (!row) row = frames->GetDataByID(VarDefine::DEFAULT_AVATAR_FRAME);
    return row ? row->m_FileName : std::string();
}

int32_t MedalIndex(int32_t rank) { return rank >= 1 && rank <= 3 ? rank - 1 : 3; }

// Rank 2 has index 1 and gives "img_RankStar2"; rank 0 or 7 has index 3 and gives "img_RankStar4".
std::string MedalName(int32_t rank) { return engine::Format("img_RankStar{0}", MedalIndex(rank) + 1); }

void SetPlainText(engine::UIText* text, std::string_view value) {
    if (!text) return;
    // Markup goes off before the text is set, and stays off for later texts on this element.
    text->SetSupportRichText(false);
    text->SetText(std::string(value));
}

void SetText(engine::UIText* text, std::string_view value) { ShopCommon::SetText(text, value); }

bool IsTemplateName(std::string_view name) {
    std::string_view rest;
    if (name.rfind("ui_", 0) == 0) rest = name.substr(3);
    else if (name.rfind("window_", 0) == 0) rest = name.substr(7);
    else return false;
    // The limit of 64 excludes the prefix, and a prefix alone is refused.
    if (rest.empty() || rest.size() > 64) return false;
    for (char c : rest)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace EventCommon
