/*
 * Chooses the frame picture and rarity badge for an item row. FindBadges collects the badge images
 * once for a cell, and Show then uses them only as sprite sources for the one visible badge. The
 * order of the names there and the index in Show must stay in step.
 */
#include "client/ui/widgets/components/ItemRarity.h"

#include <string>

#include "client/common/Util.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/ui/Graphic.h"

namespace ItemRarity {

void FindBadges(engine::GameObject* cell, const char* badgePath, std::array<engine::Ref<engine::Image>, 5>& badges) {
    static constexpr const char* kRarities[] = {"N", "NH", "R", "SR", "SSR"};
    for (size_t i = 0; i < badges.size(); ++i)
        badges[i] = UIElement::Get<engine::Image>(cell, std::string(badgePath) + "/" + kRarities[i]);
}

bool Show(ILoadAdapter* loader, const ZyItemQueryRow& row, engine::Image* frame, engine::Image* badge,
          const engine::Ref<engine::Image>* badges) {
    std::string picture;
    if (row.m_Type == EZyItemType::eIT_CardClip || row.m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        // For card items m_Value1 is the card's row id. A card table that is absent ends the same
        // way as an unknown id.
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(row.m_Value1) : nullptr;
        if (!card) {
            UIElement::Show(frame, false);
            UIElement::Show(badge, false);
            return false;
        }
        // Shown again explicitly, since an earlier call on the same cell may have hidden them.
        UIElement::Show(frame, true);
        UIElement::Show(badge, true);
        // Rare type 4 takes badges[3], "SR"; the range test keeps the index inside the five
        // entries.
        const int32_t rare = static_cast<int32_t>(card->m_RareType);
        if (badge && rare >= 1 && rare <= 5)
            if (engine::Image* from = badges[rare - 1].get()) badge->SetSprite(from->sprite());
        picture = Util::GetRarityFrameImg(card->m_RareType);
    } else {
        UIElement::Show(badge, false);
        UIElement::Show(frame, true);
        picture = Util::GetRarityFrameImg(row.m_Quality);
    }
    ShopCommon::LoadIcon(loader, frame, picture);
    return true;
}

}  // namespace ItemRarity
