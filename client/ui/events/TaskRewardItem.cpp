/*
 * Fills one reward cell from a type, an id and an amount. The constructor looks up the cell's
 * parts once, and SetData then redraws them on each call, so one object can show different rewards
 * in turn. An item goes through the item table, and cards and card clips go on to the card table
 * for their rarity. A buff group only stores its id, which OnRewardBuffClick later reads to open
 * the buff window.
 */
#include "client/ui/events/TaskRewardItem.h"

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/WindowRewardBuff.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// These are child names under "rarity/", in the order of the card's rare type: rare type 1 is
// index 0 and rare type 5 is index 4. SetData relies on that order when it picks a badge.
constexpr const char* kBadges[5] = {"N", "NH", "R", "SR", "SSR"};

// With no loader, no image or an empty name nothing is requested, and the image keeps the picture
// it had.
void Load(ILoadAdapter* loader, const std::string& name, engine::Component* image) {
    if (loader && image && !name.empty()) loader->LoadIcon(name, image, false);
}
}  // namespace

TaskRewardItem::TaskRewardItem(engine::GameObject* go, ILoadAdapter* loader, bool scaleCards)
    : m_Go(go), IALoader(loader), m_ScaleCards(scaleCards) {
    m_IconImg = UIElement::Get<engine::Image>(go, "mask/icon");
    m_ClipMask = UIElement::Find(go, "clip");
    m_RarityImage = UIElement::Get<engine::Image>(go, "rarity");
    // The five badge images only serve as sprite sources. SetData copies the matching sprite onto
    // m_RarityImage.
    for (size_t i = 0; i < 5; ++i) m_RarityImages[i] = UIElement::Get<engine::Image>(go, std::string("rarity/") + kBadges[i]);
    m_FrameRarityImage = UIElement::Get<engine::Image>(go, "frame");
    m_RewardBuffBtn = UIElement::Get<engine::Button>(go, "btn_buff");
    m_NumText = UIElement::Get<engine::UIText>(go, "txt_num");
    // The listener captures this, so the cell must stay at its address for as long as the button
    // can be clicked; the step screen holds its cells by unique_ptr.
    if (engine::Button* b = m_RewardBuffBtn.get()) b->onClick.AddListener([this] { OnRewardBuffClick(); });
}

void TaskRewardItem::SetEmpty() { UIElement::Show(m_Go, false); }

void TaskRewardItem::SetData(int32_t rewardType, int32_t var, int32_t amount) {
    ZY_HOTFIX("TaskRewardItem.SetData", rewardType, var, amount);
    // The cell may have been hidden by SetEmpty or by an earlier unknown type, so it is shown
    // again first. The optional parts are then switched off, and each branch turns on what it
    // needs.
    UIElement::Show(m_Go, true);
    UIElement::Show(m_IconImg, false);
    UIElement::Show(m_ClipMask, false);
    UIElement::Show(m_RarityImage, false);
    UIElement::Show(m_RewardBuffBtn, false);
    int32_t shown = 0;
    if (rewardType == 2) {
        UIElement::Show(m_RewardBuffBtn, true);
        // framed like the items beside it
        UIElement::Show(m_FrameRarityImage, true);
        Load(IALoader, Util::GetRarityFrameImg(EItemQuality::eIQ_SR), m_FrameRarityImage.get());
        m_RewardBuffGroup = var;
        // A buff group counts as one whatever the amount says: an amount of 5 still prints 1.
        shown = 1;
    } else if (rewardType == 1) {
        UIElement::Show(m_IconImg, true);
        shown = amount;
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* item = items ? items->GetDataByID(var) : nullptr;
        if (!item) return;
        // Loaded this early, a step cell gets its picture even when the card lookup below fails.
        // Other cells load theirs only after that lookup has succeeded.
        if (m_ScaleCards) Load(IALoader, item->m_Icon, m_IconImg.get());
        const bool clip = item->m_Type == EZyItemType::eIT_CardClip;
        UIElement::Show(m_ClipMask, clip);
        float scale = 1.0f;
        // Both cards and clips name their card in m_Value1, so the badge and frame follow the
        // card's rare type and not the item's own quality.
        if (clip || item->m_Type == EZyItemType::eIT_Card) {
            const CardQueryTable* cards = QueryDB::Card();
            const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
            if (!card) {
                UIElement::Show(m_RarityImage, false);
                UIElement::Show(m_FrameRarityImage, false);
                // A reused cell may still carry the 1.4 scale of an earlier card.
                if (m_ScaleCards && m_IconImg) m_IconImg->transform()->SetLocalScale({1, 1, 1});
                return;
            }
            UIElement::Show(m_RarityImage, true);
            UIElement::Show(m_FrameRarityImage, true);
            const int32_t rare = static_cast<int32_t>(card->m_RareType);
            // Rare type 4, for example, takes index 3, the SR badge. A value outside 1 to 5 leaves
            // the sprite as it was.
            if (rare >= 1 && rare <= 5 && m_RarityImage && m_RarityImages[static_cast<size_t>(rare - 1)])
                m_RarityImage->SetSprite(m_RarityImages[static_cast<size_t>(rare - 1)]->sprite());
            Load(IALoader, Util::GetRarityFrameImg(card->m_RareType), m_FrameRarityImage.get());
            scale = 1.4f;
        } else {
            UIElement::Show(m_RarityImage, false);
            UIElement::Show(m_FrameRarityImage, true);
            Load(IALoader, Util::GetRarityFrameImg(item->m_Quality), m_FrameRarityImage.get());
        }
        // The scale is written for plain items too, as 1, which undoes the 1.4 left by a card
        // shown here before.
        if (m_ScaleCards) {
            if (m_IconImg) m_IconImg->transform()->SetLocalScale({scale, scale, 1});
        } else {
            Load(IALoader, item->m_Icon, m_IconImg.get());
        }
    } else {
        UIElement::Show(m_Go, false);
        return;
    }
    if (engine::UIText* t = m_NumText.get()) t->SetText(Util::GetTextIndexFormat(ETextIndex::eTI_102_XAmount, shown, ""));
}

void TaskRewardItem::OnRewardBuffClick() {
    ZY_HOTFIX("TaskRewardItem.OnRewardBuffClick");
    // The group is copied into the callback, so the window gets the group that was clicked even if
    // the cell is refilled before the callback runs.
    const int32_t group = m_RewardBuffGroup;
    UIManager::LoadWindowUI<WindowRewardBuffItem>(UIName::EUI::window_reward_buff_item, [group](WindowRewardBuffItem* w) {
        w->m_Group = group;
        w->Init();
    });
}
