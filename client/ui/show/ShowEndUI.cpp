/*
 * Presents the outcome of a finished show and announces what was granted. Init looks up the
 * widgets once, then SetData works from the finish record: it computes the score, settles
 * m_IsPerfect, and lets that flag choose the banner, the half amounts, the gold colour and the
 * coin toast. Extra items and drops are cloned from hidden templates into cells owned by the
 * screen. m_FinishData and m_GetItemDatas must be in place before Init, and End leaves the screen
 * when the back button is pressed.
 */
#include "client/ui/show/ShowEndUI.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/EntertainmentStageQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/show/ShowGameRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Seconds between the appearance of one drop and the next.
constexpr float kDropStep = 0.5f;
constexpr engine::Color kRed{1, 0, 0, 1};

const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* t = QueryDB::Item();
    return t ? t->GetDataByID(id) : nullptr;
}

const CurrencyQueryRow* CurrencyRow(int32_t id) {
    const CurrencyQueryTable* t = QueryDB::Currency();
    return t ? t->GetDataByID(id) : nullptr;
}

// The rarity frame of an item: the card's rarity for card items (hidden without the
// card row), the item's quality otherwise.
void DrawFrame(ILoadAdapter* loader, engine::Image* frame, const ZyItemQueryRow& item) {
    if (!frame) return;
    if (item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card) {
        const CardQueryTable* cards = QueryDB::Card();
        // For both card kinds m_Value1 is read as the card id.
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(item.m_Value1) : nullptr;
        UIElement::Show(frame, card != nullptr);
        if (card) ShopCommon::LoadIcon(loader, frame, Util::GetRarityFrameImg(card->m_RareType));
        return;
    }
    // A cell drawn before may have had its frame hidden for a card without a row, so it is shown
    // again here.
    UIElement::Show(frame, true);
    ShopCommon::LoadIcon(loader, frame, Util::GetRarityFrameImg(item.m_Quality));
}

void Toast(const std::string& name, int32_t amount) {
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_5031_GetReward), name, amount));
}

// A currency without a table row raises no toast.
void ToastCurrency(int32_t currency, int32_t amount) {
    if (const CurrencyQueryRow* row = CurrencyRow(currency)) Toast(row->m_CurrencyTextID, amount);
}

void ToastItem(const std::shared_ptr<ZyItemData>& e) {
    if (e && e->ItemQueryRow()) Toast(e->ItemQueryRow()->m_Name, e->Amount);
}

}  // namespace

// --- drop cell ----------------------------------------------------------------------------

ShowDropItem::ShowDropItem(engine::GameObject* item) : m_Item(item) {
    if (!item) return;
    m_ItemAmount = UIElement::Get<engine::UIText>(item, "txt_num");
    m_ItemImg = UIElement::Get<engine::Image>(item, "icon");
    m_FrameRarityImage = UIElement::Get<engine::Image>(item, "frame");
    m_Tweener = item->GetComponent<engine::Tween>();
}

// m_Data, IALoader and m_Count must be set beforehand. An entry without an item row leaves the
// cell untouched instead of hiding it, unlike ShowEndDropItem.
void ShowDropItem::SetData() {
    const ZyItemQueryRow* item = m_Data ? m_Data->ItemQueryRow() : nullptr;
    if (!item) return;
    ShopCommon::LoadIcon(IALoader, m_ItemImg.get(), item->m_Icon);
    ShopCommon::SetText(m_ItemAmount.get(), engine::Format("{0}", m_Data->Amount));
    if (engine::Tween* tw = m_Tweener.get()) {
        // The delay is set before the tween is rewound and enabled, so that it applies to this
        // run: cell 0 starts after 0.5 s, cell 2 after 1.5 s.
        tw->SetDelay(static_cast<float>(m_Count + 1) * kDropStep);
        tw->ResetToBeginning();
        tw->SetEnabled(true);
    }
    DrawFrame(IALoader, m_FrameRarityImage.get(), *item);
}

// --- extra item cell ------------------------------------------------------------------------

ShowEndDropItem::ShowEndDropItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), m_IALoader(loader) {
    if (!item) return;
    m_Image = UIElement::Get<engine::Image>(item, "icon");
    m_RarityFrameImage = UIElement::Get<engine::Image>(item, "frame");
    m_NumText = UIElement::Get<engine::UIText>(item, "txt_num");
}

void ShowEndDropItem::SetData(const std::shared_ptr<ZyItemData>& data) {
    const ZyItemQueryRow* item = data ? data->ItemQueryRow() : nullptr;
    // Visibility is set before the early return, so the same call hides an unused cell and brings
    // back a reused one.
    UIElement::Show(m_Item.get(), item != nullptr);
    if (!item) return;
    ShopCommon::LoadIcon(m_IALoader, m_Image.get(), item->m_Icon);
    DrawFrame(m_IALoader, m_RarityFrameImage.get(), *item);
    ShopCommon::SetText(m_NumText.get(), engine::Format("{0}", data->Amount));
}

// --- the screen -----------------------------------------------------------------------------

bool ShowEndUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ShowEndUI.Init");
    SetMenuShow(false, false, false, false);
    // The widgets have to be found first, since SetData writes through these references.
    GetChilds();
    SetData();
    // Reports success even when SetData stopped for want of a finish record.
    return true;
}

void ShowEndUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void ShowEndUI::GetChilds() {
    // A second pass would append the performers to m_Chars again and add another click listener to
    // the back button.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/btn_back");
    m_DropItem00 = UIElement::Find(root, "screen/drops/item00");
    m_ItemExp = UIElement::Find(root, "screen/rewards/exp");
    m_CompleteItemAmount1_complete = UIElement::Get<engine::UIText>(root, "screen/rewards/exp/txt_full");
    m_CompleteItemAmount1_Fail = UIElement::Get<engine::UIText>(root, "screen/rewards/exp/txt_half");
    m_ItemShow = UIElement::Find(root, "screen/rewards/coin");
    m_CompleteItemAmount2 = UIElement::Get<engine::UIText>(root, "screen/rewards/coin/txt_full");
    m_ItemShowFailAmountText = UIElement::Get<engine::UIText>(root, "screen/rewards/coin/txt_half");
    m_CompleteItemImage2 = UIElement::Get<engine::Image>(root, "screen/rewards/coin/icon");
    m_ShowEndDropItem = UIElement::Find(root, "screen/extras/item");
    // Only the clones are meant to be seen; each one shows itself in SetData when it has an item.
    UIElement::Show(m_ShowEndDropItem, false);
    m_Finish = UIElement::Find(root, "screen/finish");
    m_Perfect = UIElement::Find(root, "screen/perfect");
    // The performer objects are named char3 to char6, so index i stands for performer i + 3.
    // SetData relies on the same offset.
    for (int32_t i = 0; i < kPerformers; ++i) m_Chars.push_back(UIElement::Find(root, engine::Format("screen/chars/char{0}", i + 3)));
    m_DropGold = UIElement::Find(root, "screen/gold");
    m_DropGoldAmount = UIElement::Get<engine::UIText>(root, "screen/gold/txt_num");
    m_DropGoldImg = UIElement::Get<engine::Image>(root, "screen/gold/icon");
    engine::Ref<ShowEndUI> self(this);
    if (engine::Button* b = m_BackBtn.get()) b->onClick.AddListener([self] { if (self) self->End(); });
    Util::SetScreenSize("screen", transform());
}

void ShowEndUI::SetData() {
    ZY_HOTFIX("ShowEndUI.SetData");
    if (!m_FinishData) {
        engine::Debug::LogError("Finish data is null");
        return;
    }
    const FinishData& finish = *m_FinishData;
    const EntertainmentStageQueryTable* stages = QueryDB::EntertainmentStage();
    const EntertainmentStageQueryRow* row = stages ? stages->GetDataByID(finish.m_StageID) : nullptr;
    const int32_t perform = row ? row->m_PerformChar : 0;
    // Performer 5 shows index 2 and hides the rest. Without a stage row the value is 0, which
    // matches none, so all four are hidden.
    for (size_t i = 0; i < m_Chars.size(); ++i) UIElement::Show(m_Chars[i].get(), static_cast<int32_t>(i) + 3 == perform);

    const CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    // A missing store or stage row counts as 0 in the score. This must come before IsPerfect,
    // whose result steers the rest of the method.
    m_ShowScore = ShowGameRules::ResultScore(finish.m_BubbleClickCount, chars ? chars->GetReputation() : 0,
                                             finish.m_ExtraClickCount, row ? row->m_ExtraScore : 0);
    m_IsPerfect = ShowGameRules::IsPerfect(m_ShowScore, row ? row->m_Score : 0);
    UIElement::Show(m_Perfect, m_IsPerfect);
    UIElement::Show(m_Finish, !m_IsPerfect);
    // Only the half amounts are switched; the full amounts are written either way, so a plain
    // finish has both filled in.
    UIElement::Show(m_CompleteItemAmount1_Fail, !m_IsPerfect);
    UIElement::Show(m_ItemShowFailAmountText, !m_IsPerfect);

    const BuffDB* buffs = DB::IsValid() ? DB::Buff() : nullptr;
    // Without the buff store, 100 is passed on as the buff value.
    const int32_t buff = buffs ? buffs->GetRewardBuff(EBuffProject::eBP_Entertainment, 0, 0) : 100;
    const ShowGameRules::Rewards rewards = ShowGameRules::GetRewards(buff, row ? row->m_ExpReward : 0, row ? row->m_ShowReward : 0);
    ShopCommon::SetText(m_CompleteItemAmount1_complete.get(), engine::Format("{0}", rewards.m_Exp));
    ShopCommon::SetText(m_CompleteItemAmount1_Fail.get(), engine::Format("{0}", rewards.m_ExpHalf));
    ShopCommon::SetText(m_CompleteItemAmount2.get(), engine::Format("{0}", rewards.m_Coin));
    ShopCommon::SetText(m_ItemShowFailAmountText.get(), engine::Format("{0}", rewards.m_CoinHalf));
    // Currency 10 is the show coin, the same id used for its toast below.
    if (const CurrencyQueryRow* coin = CurrencyRow(10)) ShopCommon::LoadIcon(IALoader, m_CompleteItemImage2.get(), coin->m_CurrencyIcon);

    // Extra items: the item mall's pending draw results.
    std::vector<std::shared_ptr<ZyItemData>> extras;
    // The returned list belongs to this call and is freed when it ends. Its entries are copied
    // into extras, which is declared outside the block because the toasts need it later.
    std::unique_ptr<std::vector<GachaResultData>> results = DB::IsValid() && DB::Itemmall() ? DB::Itemmall()->GetGachaResultItems() : nullptr;
    if (results) {
        for (const GachaResultData& r : *results) {
            auto e = std::make_shared<ZyItemData>(0, r.m_ItemId);
            e->Amount = r.m_Amount;
            extras.push_back(std::move(e));
        }
        engine::GameObject* tpl = m_ShowEndDropItem.get();
        // Clones go under the template's own parent, so they sit beside it in the same container.
        engine::GameObject* parent = tpl && tpl->transform()->parent() ? tpl->transform()->parent()->gameObject() : nullptr;
        // Only missing cells are cloned: with two cells and three extras, one is made. The loop
        // after it hands null to cells beyond the extras, which hides them.
        for (size_t i = 0; tpl && i < extras.size(); ++i)
            if (i >= m_ShowEndDropItems.size())
                m_ShowEndDropItems.push_back(std::make_unique<ShowEndDropItem>(engine::Instantiate(tpl, parent), IALoader));
        for (size_t i = 0; i < m_ShowEndDropItems.size(); ++i) m_ShowEndDropItems[i]->SetData(i < extras.size() ? extras[i] : nullptr);
    }

    if (m_GetItemDatas) {
        // The cells show the merged list, but the toasts below walk m_GetItemDatas itself, so
        // their number follows the original entries and not the cells.
        const auto merged = ShowGameRules::MergeByItem(*m_GetItemDatas);
        engine::GameObject* tpl = m_DropItem00.get();
        engine::GameObject* parent = tpl && tpl->transform()->parent() ? tpl->transform()->parent()->gameObject() : nullptr;
        for (size_t i = 0; tpl && i < merged.size(); ++i) {
            engine::GameObject* copy = engine::Instantiate(tpl, parent);
            if (!copy) continue;
            // Sets the copy to its natural size under the parent, whatever scale the template had.
            copy->transform()->SetLocalScale({1, 1, 1});
            auto cell = std::make_unique<ShowDropItem>(copy);
            // The position in the merged list sets the appear delay, so all the fields are
            // assigned before SetData reads them.
            cell->m_Count = static_cast<int32_t>(i);
            cell->m_Data = merged[i];
            cell->IALoader = IALoader;
            cell->SetData();
            // Activated only after it has been filled.
            copy->SetActive(true);
            m_DropItems.push_back(std::move(cell));
        }
    }
    // Hidden after the cloning, and also when there were no drops, so the bare template is not
    // left on screen.
    UIElement::Show(m_DropItem00, false);

    // Zero and negative amounts both hide the gold block.
    if (finish.m_BubbleMoney < 1) {
        UIElement::Show(m_DropGold, false);
    } else {
        UIElement::Show(m_DropGold, true);
        ShopCommon::SetText(m_DropGoldAmount.get(), engine::Format("{0}", finish.m_BubbleMoney));
        if (engine::UIText* t = m_DropGoldAmount.get()) t->SetColor(m_IsPerfect ? engine::Color::white() : kRed);
        // The icon comes from item 1006, whereas the gold toast takes its name from currency 1.
        if (const ZyItemQueryRow* gold = ItemRow(1006)) ShopCommon::LoadIcon(IALoader, m_DropGoldImg.get(), gold->m_Icon);
    }

    // Runs whether or not a reward was granted. The finish record is the screen's own, held in
    // m_FinishData, so it can still be read below.
    if (CharData* me = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr) me->ClearShowDatas();

    // These toasts only announce the rewards; no balance is changed here. The coin amount follows
    // m_IsPerfect, as the display above does.
    if (finish.m_IsGetReward) {
        ToastCurrency(1, finish.m_BubbleMoney);
        ToastCurrency(10, m_IsPerfect ? rewards.m_Coin : rewards.m_CoinHalf);
        for (const auto& e : extras) ToastItem(e);
        if (m_GetItemDatas)
            for (const auto& e : *m_GetItemDatas) ToastItem(e);
    } else {
        // The experience and coin blocks were filled above but are hidden when nothing was
        // granted. Drops, extras and gold keep the state they were given.
        UIElement::Show(m_ItemExp, false);
        UIElement::Show(m_ItemShow, false);
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_5032_ShowCoinUpToLimit));
    }
}

void ShowEndUI::End() {
    ZY_HOTFIX("ShowEndUI.End");
    // When the cross-day notification returns true, End stops here and does not close the screen
    // itself.
    if (MessageCenter::Notify(EMessageType::eMT_CrossDay, true)) return;
    if (!UIBtnReaction()) return;
    if (UIManager* m = UIManager::main.get()) {
        // The order matters: the screens are marked first, then deleted, and only then is the
        // current screen set again, once the show chain is gone.
        m->SetShowUIPreDelete();
        m->ExecutePreDeleteUI();
        m->ReSetNowUI();
    }
}
