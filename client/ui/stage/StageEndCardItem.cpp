/*
 * Fills one card cell of the result screen and counts its experience up. The constructor only
 * looks up widgets, so the owner has to set IALoader and m_CardData before calling SetData, which
 * draws the card at its old level. PlayAddExp then starts PlayAddExpAnimation on the host, and
 * that routine reports level and bar back through Show. The routine knows nothing of cards: it
 * works from a ladder of thresholds and a callback, so other count-ups can use it too.
 */
#include "client/common/Shows.h"
#include "client/ui/stage/StageEndCardItem.h"

#include <algorithm>
#include <cmath>

#include "client/common/Util.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

float ExpBar(int32_t shown, int32_t need) {
    if (need == 0) return 1.0f;
    // The casts come before the division: 30 of 120 gives 0.25, where integers would give 0.
    return static_cast<float>(shown) / static_cast<float>(need);
}

// The ladder and callback are taken by value because the routine outlives the call that starts it.
// References to the caller's temporaries would dangle after the first co_await.
engine::Routine PlayAddExpAnimation(ExpLadder ladder, int32_t oldLevel, int32_t oldExp, int32_t gain, ExpShow show) {
    int32_t level = oldLevel;
    // Returns before the first show, so whatever the owner has drawn stays on screen.
    if (level >= ladder.maxLevel || !ladder.threshold) co_return;
    // 64-bit sums: the table's thresholds and the server's values are not trusted to stay small.
    const int64_t exp = oldExp;
    // Thresholds are running totals. If the level starts at 200 and the next at 300, an oldExp of
    // 250 gives shown 50 and need 100.
    int64_t start = ladder.threshold(level);
    int64_t need = static_cast<int64_t>(ladder.threshold(level + 1)) - start;
    int64_t shown = exp - start;
    show(level, ExpBar(static_cast<int32_t>(shown), static_cast<int32_t>(need)));
    int64_t progress = 0;
    // The condition still holds once progress equals gain, which keeps the final values on screen
    // frame after frame. A negative gain skips the loop.
    while (progress <= gain) {
        // A gain of 100 at 0.025 seconds per frame is 2.5 and moves the bar by 2.
        int64_t step = static_cast<int64_t>(std::trunc(static_cast<double>(gain) * engine::Time::deltaTime()));
        // A gain too small for a whole step per frame would never move.
        if (step < 1 && progress < gain) step = 1;
        progress = std::min<int64_t>(progress + step, gain);
        shown = exp + progress - start;
        // An if rather than a loop, so a large step passes one level now and the rest on later
        // frames. Continuing the example, progress 50 makes shown 100, which becomes 0 in the
        // level starting at 300.
        if (shown >= need) {
            shown -= need;
            level += 1;
            start = ladder.threshold(level);
            // The top level has no next threshold to ask for. A need of 0 makes ExpBar return a
            // full bar and ends the routine after this show.
            need = level < ladder.maxLevel ? static_cast<int64_t>(ladder.threshold(level + 1)) - start : 0;
        }
        show(level, ExpBar(static_cast<int32_t>(shown), static_cast<int32_t>(need)));
        if (need == 0) co_return;
        co_await engine::NextFrame{};
    }
}

namespace {
int32_t CardThreshold(EZyRareType rare, int32_t level) {
    const LevelQueryTable* t = QueryDB::Level();
    // Without the level table every threshold is 0, so each level has no width and its bar is
    // full.
    return t ? t->GetDataExpByIDRare(level, rare) : 0;
}
}  // namespace

StageEndCardItem::StageEndCardItem(engine::GameObject* item, engine::Behaviour* host) : m_Item(item), m_Host(host) {
    m_Image = UIElement::Get<engine::Image>(item, "img_bg/img_card");
    m_Frame = UIElement::Get<engine::Image>(item, "img_frame");
    m_Attr = UIElement::Get<engine::Image>(item, "img_attr");
    m_ExpSlider = UIElement::Get<engine::Slider>(item, "slider");
    m_ImgBG = UIElement::Get<engine::Image>(item, "img_bg/img_bg");
    m_LvText = UIElement::Get<engine::UIText>(item, "txt_lv");
    m_StarItem = UIElement::Find(item, "stars/star00");
    UIElement::Show(m_StarItem, false);
    m_GetExp = UIElement::Get<engine::UIText>(item, "slider/txt_exp");
}

ExpLadder StageEndCardItem::Ladder() const {
    const EZyRareType rare = m_CardData ? m_CardData->GetRareType() : EZyRareType{};
    // The lambda copies the rarity instead of capturing the cell, so the ladder does not depend on
    // the cell's lifetime. Without a card the top level is 0.
    return {[rare](int32_t level) { return CardThreshold(rare, level); }, m_CardData ? m_CardData->MaxLv : 0};
}

void StageEndCardItem::Show(int32_t level, float bar) {
    ShopCommon::SetText(m_LvText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), level));
    if (engine::Slider* s = m_ExpSlider.get()) s->SetValueWithoutNotify(bar);
}

void StageEndCardItem::SetData() {
    ZY_HOTFIX("StageEndCardItem.SetData");
    if (!m_CardData) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const CardData& card = *m_CardData;
    if (const ZyCardQueryRow* row = card.data) {
        ShopCommon::LoadIcon(IALoader, m_Image.get(), engine::Format("{0}_1", card.IsEvolve ? row->m_Lv2Icon : row->m_Lv1Icon));
        Shows::CardArt(m_Image.get(), row);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
    }
    ShopCommon::LoadIcon(IALoader, m_ImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, &card));
    if (card.OldLv < card.MaxLv) {
        const ExpLadder ladder = Ladder();
        const int32_t start = ladder.threshold(card.OldLv);
        // OldLv and OldExp are also what PlayAddExp starts from, so the bar does not jump when the
        // count-up begins.
        Show(card.OldLv, ExpBar(card.OldExp - start, ladder.threshold(card.OldLv + 1) - start));
        // The label prints kCardGain, so it agrees with the bar when PlayAddExp is given that same
        // amount.
        ShopCommon::SetText(m_GetExp.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_211_AddExp), kCardGain));
    } else {
        Show(card.OldLv, 1.0f);
        ShopCommon::SetText(m_GetExp.get(), Util::GetTextIndex(ETextIndex::eTI_214_MaxExp));
    }
    // Copies are hidden and reused rather than destroyed: going from five stars to three keeps
    // five objects and shows three.
    for (auto& s : m_Stars) UIElement::Show(s, false);
    engine::GameObject* tpl = m_StarItem.get();
    for (int32_t i = 0; i < card.Star && tpl; ++i) {
        if (static_cast<size_t>(i) >= m_Stars.size()) m_Stars.emplace_back(Util::NewElement(tpl));
        UIElement::Show(m_Stars[static_cast<size_t>(i)], true);
    }
}

// Below the top level the routine goes on after the last point is shown, so true does not mean the
// bar is still moving.
bool StageEndCardItem::IsPlaying() const { return m_Animation.IsRunning(); }

void StageEndCardItem::PlayAddExp(int32_t gain) {
    ZY_HOTFIX("StageEndCardItem.PlayAddExp", gain);
    engine::Behaviour* host = m_Host.get();
    if (!host || !m_CardData || m_Played) return;
    // Set only after the checks, so a call made before the card is assigned does not use up the
    // single play.
    m_Played = true;
    StageEndCardItem* self = this;  // owned by the host, whose routines end with it
    m_Animation = host->StartRoutine(PlayAddExpAnimation(Ladder(), m_CardData->OldLv, m_CardData->OldExp, gain,
                                                         [self](int32_t level, float bar) { self->Show(level, bar); }));
}
