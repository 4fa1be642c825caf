/*
 * Fills the summary of an automatic clear from three sources: the merged drops in ItemDB, the run
 * count in StageDB and the stage row held in m_SceneData. GetChilds has to run before Init,
 * because it finds the refs that Init writes to and hooks the scroll and close callbacks. Init
 * builds the entry list, hands the entries to cells by index, then works out experience, gold and
 * kizuna. Cells outlive a single Init, so those past the end of a shorter list are blanked and
 * kept for reuse.
 */
#include "client/ui/widgets/windows/WindowGetItem.h"

#include "client/common/Util.h"
#include "client/common/WrapInt.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/components/ItemRarity.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace {
constexpr const char* kContent = "window/reward/items/scrollview/viewport/content/";
}  // namespace

// Paths are relative to the cell, so fixed cells and template copies must share one hierarchy.
// rarity_frame lies outside img, so switching m_Content does not reach it.
WindowGetItemElement::WindowGetItemElement(engine::GameObject* cell, ILoadAdapter* loader) : m_Cell(cell), m_Loader(loader) {
    m_Content = UIElement::Find(cell, "img");
    m_Img = UIElement::Get<engine::Image>(cell, "img/mask/img");
    m_Num = UIElement::Get<engine::UIText>(cell, "img/item_number");
    m_Name = UIElement::Get<engine::UIText>(cell, "img/item_name");
    m_Mask = UIElement::Get<engine::Image>(cell, "img/mask");
    m_Swap = UIElement::Find(cell, "img/item_swap");
    m_Clip = UIElement::Find(cell, "img/mask/clip");
    m_Rarity = UIElement::Get<engine::Image>(cell, "img/rarity");
    ItemRarity::FindBadges(cell, "img/rarity", m_Rarities);
    m_Frame = UIElement::Get<engine::Image>(cell, "rarity_frame");
}

void WindowGetItemElement::SetData(const ZyItemData* item, bool swap) {
    ZY_HOTFIX("WindowGetItemElement.SetData");
    const ZyItemQueryRow* row = item ? item->ItemQueryRow() : nullptr;
    // The item's own row comes first; the table lookup by id is the fallback for an item that
    // carries none.
    if (!row && item && QueryDB::Item()) row = QueryDB::Item()->GetDataByID(item->ItemID());
    // A null item is the way Init blanks a spare cell, and an id without a row ends the same way.
    if (!item || !row) {
        UIElement::Show(m_Content, false);
        return;
    }
    ShopCommon::LoadIcon(m_Loader, m_Img.get(), row->m_Icon);
    ShopCommon::SetText(m_Name.get(), row->m_Name);
    ShopCommon::SetText(m_Num.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2158_GetItem), item->Amount));
    UIElement::Show(m_Swap, swap);
    const EZyItemType type = row->m_Type;
    UIElement::Show(m_Clip, type == EZyItemType::eIT_CardClip);
    // Set on or off on every fill, because a reused cell may have held an item of another type
    // before.
    if (engine::Image* mask = m_Mask.get())
        mask->SetEnabled(type == EZyItemType::eIT_CardClip || type == EZyItemType::eIT_Card ||
                         type == EZyItemType::eIT_Expert);
    // On false the cell keeps the visibility it had, since m_Content is switched on after this
    // check.
    if (!ItemRarity::Show(m_Loader, *row, m_Frame.get(), m_Rarity.get(), m_Rarities)) return;
    UIElement::Show(m_Content, true);
}

void WindowGetItem::GetChilds() {
    ZY_HOTFIX("WindowGetItem.GetChilds");
    engine::GameObject* root = gameObject();
    m_RewardNum = UIElement::Get<engine::UIText>(root, "window/reward/reward_num");
    m_TxtExp = UIElement::Get<engine::UIText>(root, "window/reward/txt_exp");
    m_TxtGold = UIElement::Get<engine::UIText>(root, "window/reward/txt_gold");
    m_TxtKizuna = UIElement::Get<engine::UIText>(root, "window/reward/txt_kizuna");
    const std::string content = kContent;
    // The fixed cells are named item01 to item04 and item00 is the template, hence i + 1.
    for (size_t i = 0; i < m_FixedCells.size(); ++i)
        m_FixedCells[i] = UIElement::Find(root, engine::Format("{0}item0{1}", content, static_cast<int32_t>(i + 1)));
    m_CellTemplate = UIElement::Find(root, content + "item00");
    if (engine::GameObject* t = m_CellTemplate.get()) t->SetActive(false);
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "window/reward/items/scrollview");
    m_HintLeft = UIElement::Find(root, "window/reward/items/scrollview/hint_left");
    m_HintRight = UIElement::Find(root, "window/reward/items/scrollview/hint_right");
    // The listeners hold a Ref and test it before use instead of capturing a raw this.
    engine::Ref<WindowGetItem> self(this);
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) {
            if (WindowGetItem* w = self.get())
                Util::ScrollRectHint(w->m_Scroll.get(), p, nullptr, nullptr, w->m_HintLeft.get(), w->m_HintRight.get());
        });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowGetItem::Init() {
    ZY_HOTFIX("WindowGetItem.Init");
    // 1: the four fixed cells.
    if (m_ItemElements.empty())
        for (auto& cell : m_FixedCells)
            if (cell) m_ItemElements.push_back(std::make_unique<WindowGetItemElement>(cell.get(), IALoader));
    // 2, 3: the merged drops of the run, the swap item first.
    const StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
    // Without a StageDB this is 0, and the totals below, being multiplied by it, come out as 0
    // too.
    const int32_t runs = stages ? stages->m_AutoTimes : 0;
    m_Items = DB::IsValid() && DB::Item() ? DB::Item()->GetComposeMultiDropItem() : ItemDB::ItemList{};
    int32_t swapID = 0;
    const ParameterQueryTable* params = QueryDB::Param();
    const ItemQueryTable* items = QueryDB::Item();
    // The swap entry needs both the parameter and a matching item row; otherwise the list holds
    // the drops alone. Its amount is one per run, so 5 runs show 5.
    if (params && params->GetIntValue(EParamIndex::e108_SwapItem, swapID) && items && items->GetDataByID(swapID)) {
        auto swap = std::make_shared<ZyItemData>(0, swapID);
        swap->Amount = runs;
        m_Items.insert(m_Items.begin(), std::move(swap));
    }
    // 4: one cell per entry, cells made from the template past the fixed four.
    for (size_t i = 0; i < m_Items.size(); ++i) {
        // Whenever this holds, i equals the current size, so push_back puts the new cell at index
        // i. With four cells and six entries, indexes 4 and 5 each get a copy.
        if (i >= m_ItemElements.size()) {
            engine::GameObject* cell = Util::NewElement(m_CellTemplate.get());
            // Leaving the loop here keeps the m_ItemElements[i] access below within bounds.
            if (!cell) break;
            m_ItemElements.push_back(std::make_unique<WindowGetItemElement>(cell, IALoader));
        }
        m_ItemElements[i]->SetData(m_Items[i].get(), false);
    }
    // After a list of two, for example, cells 2 and 3 are blanked so that they do not show entries
    // of an earlier Init.
    for (size_t i = m_Items.size(); i < m_ItemElements.size(); ++i) m_ItemElements[i]->SetData(nullptr, false);
    // 5: the strip scrolls only with more than four entries.
    const bool scrolls = m_Items.size() > 4;
    if (engine::ScrollRect* s = m_Scroll.get()) {
        s->SetHorizontalNormalizedPosition(0);
        s->SetHorizontal(scrolls);
    }
    // The hints match the position reset to the left end; later scrolling updates them through the
    // listener from GetChilds.
    UIElement::Show(m_HintLeft, false);
    UIElement::Show(m_HintRight, scrolls);
    // 6-8: runs and the gains of every run.
    ShopCommon::SetText(m_RewardNum.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2152_GetReward), runs));
    // Values for a window without a stage row: 300 experience per run, no gold and no kizuna line.
    int32_t exp = 300, gold = 0, extra = 0, kizuna = 0;
    if (const ZyMainMapQueryRow* row = m_SceneData) {
        const DropQueryTable* drops = QueryDB::Drop();
        const DropQueryRow* drop = drops ? drops->GetDataByID(row->m_GetItem) : nullptr;
        const int32_t money = drop ? drop->m_DropMoney : 0;
        int32_t expPercent = 100, moneyPercent = 100;
        const BuffDB* buffs = DB::IsValid() ? DB::Buff() : nullptr;
        const int32_t lead = row->GetActorType(), chapter = row->m_Chapter;
        auto buff = [&](EBuffProject p) { return buffs ? buffs->GetRewardBuff(p, lead, chapter) : 0; };
        // A buff result replaces the default 100, so it counts as the whole percentage and not as
        // a bonus on top. Date stages change experience alone, and classes not listed keep 100
        // percent and no extra.
        switch (row->m_Class) {
            case EStageClassType::eSC_Main:
                expPercent = buff(EBuffProject::eBP_MainStageExp);
                moneyPercent = buff(EBuffProject::eBP_MainStageMoney);
                extra = buff(EBuffProject::eBP_MainStageDrop);
                break;
            case EStageClassType::eSC_Hard:
                expPercent = buff(EBuffProject::eBP_HardStageExp);
                moneyPercent = buff(EBuffProject::eBP_HardStageMoney);
                extra = buff(EBuffProject::eBP_HardStageDrop);
                break;
            case EStageClassType::eSC_Date: expPercent = buff(EBuffProject::eBP_DateStageExp); break;
            default: break;
        }
        // Multiplying first keeps the fraction until the final division, which truncates: 33 at
        // 110 percent gives 3630 / 100 = 36.
        exp = WrapInt::Mul(row->m_GetExp, expPercent) / 100;
        gold = WrapInt::Mul(money, moneyPercent) / 100;
        kizuna = row->m_GetKizuna;
    }
    ShopCommon::SetText(m_TxtExp.get(),
                        engine::Format(Util::GetTextIndex(ETextIndex::eTI_2153_GetCharExp), WrapInt::Mul(exp, runs)));
    // extra counts additional shares of the gold on top of the first: 200 gold, extra 1 and 3 runs
    // give 200 * 2 * 3 = 1200.
    ShopCommon::SetText(m_TxtGold.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2156_GetGold),
                                                        WrapInt::Mul(WrapInt::Mul(gold, WrapInt::Add(extra, 1)), runs)));
    UIElement::Show(m_TxtKizuna, kizuna >= 1);
    if (kizuna >= 1)
        ShopCommon::SetText(m_TxtKizuna.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2157_GetKizuna),
                                                              WrapInt::Mul(kizuna, runs)));
}

void WindowGetItem::OnDestroyWindowUI() {
    ZY_HOTFIX("WindowGetItem.OnDestroyWindowUI");
    // Without a stage row there is nothing to return to, so the map window is not called.
    if (m_SceneData) StageWindowService::OpenWindowMap.Call(m_SceneData);
}
