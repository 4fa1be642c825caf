/*
 * Runs the growth side of the card detail screen: star up, evolve and sublimation, with the
 * material cells they share. The Set methods fill a tab from the card, the tables and the player's
 * items; each material cell works out IsEnough as it is filled, and the Try methods read those
 * flags together with level and gold to light the confirm button. StarUp and Evolve go through the
 * same conditions one at a time to tell the player what is lacking, then ask for confirmation and
 * send the request. A tab must therefore be filled before its conditions are asked for.
 */
#include "client/ui/cards/CardGrowth.h"

#include <cstdlib>
#include <string>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/tables/AbilityQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
// Cards of these two rarities have neither tab: SetStarUp and SetEvolve hide the toggle and stop
// before filling anything.
bool NoStarOrEvolve(const CardData& card) {
    const EZyRareType r = card.GetRareType();
    return r == EZyRareType::eRT_N || r == EZyRareType::eRT_NH;
}
// An attribute absent from the map counts as 0, so callers can subtract and print without a check.
int32_t AttrOf(const BaseAttrMap& attrs, int32_t k) {
    const int32_t* v = attrs.Find(static_cast<EBaseAttrDataType>(k));
    return v ? *v : 0;
}
// Gives 0 while the store or the player's data is not there, so a positive cost then reads as not
// affordable.
int32_t PlayerGold() {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player ? player->Gold() : 0;
}
// Without player data the answer is false even for a cost of 0, which keeps the confirm glow off
// until the player is loaded.
bool HasGold(int32_t cost) {
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player && player->CheckCurrency(ECurrencyType::eCI_Gold, cost);
}
void Toast(const std::string& text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, text); }
}  // namespace

// --- material cell ---

ItemElement::ItemElement(engine::GameObject* go) : m_Item(go) { GetChilds(); }

void ItemElement::GetChilds() {
    engine::GameObject* go = m_Item.get();
    m_ItemImg = UIElement::Get<engine::Image>(go, "icon");
    m_FrameRarityImage = UIElement::Get<engine::Image>(go, "frame");
    m_ItemName = UIElement::Get<engine::UIText>(go, "txt_name");
    m_ItemNum = UIElement::Get<engine::UIText>(go, "txt_num");
    m_ItemBtn = UIElement::Get<engine::Button>(go, "btn_add");
    // The listener holds a bare pointer to this cell, so the cell must stay at the same address
    // for as long as the button can fire. The screen keeps its cells behind unique_ptr for that.
    if (engine::Button* b = m_ItemBtn.get()) b->onClick.AddListener([this] { ClickItem(); });
}

void ItemElement::SetData() {
    // With neither a table row nor a held item there is nothing to draw. An ID of 0 means the
    // recipe leaves this slot empty, and an empty slot must not block the upgrade; a non-zero ID
    // that was not found does block it.
    if (!m_itemData && !m_ItemQueryData) {
        UIElement::Show(m_Item, false);
        // Enough is decided here every time: no previous card's flag survives.
        IsEnough = m_ItemID == 0;
        return;
    }
    UIElement::Show(m_Item, true);
    // An item the player does not hold still has its table row, so the cell shows for example
    // "0/5" and is not enough.
    const int32_t held = m_itemData ? m_itemData->Amount : 0;
    ShopCommon::SetText(m_ItemNum.get(), engine::Format("{0}/{1}", held, m_NeedSize));
    if (const ZyItemQueryRow* row = m_ItemQueryData) {
        ShopCommon::LoadIcon(IALoader, m_ItemImg.get(), row->m_Icon);
        ShopCommon::SetText(m_ItemName.get(), row->m_Name);
        // For a card or card clip, m_Value1 is the ID of the card it belongs to, and the frame
        // follows that card's rarity. If the card is not in the table the frame is hidden; other
        // items take the frame of their own quality.
        if (row->m_Type == EZyItemType::eIT_Card || row->m_Type == EZyItemType::eIT_CardClip) {
            const CardQueryTable* cards = QueryDB::Card();
            const ZyCardQueryRow* card = cards ? cards->GetDataByID(row->m_Value1) : nullptr;
            UIElement::Show(m_FrameRarityImage, card != nullptr);
            if (card) ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(card->m_RareType));
        } else {
            UIElement::Show(m_FrameRarityImage, true);
            ShopCommon::LoadIcon(IALoader, m_FrameRarityImage.get(), Util::GetRarityFrameImg(row->m_Quality));
        }
    }
    // Holding exactly the needed amount is enough: 5/5 passes, 4/5 does not.
    IsEnough = held >= m_NeedSize;
}

void ItemElement::ClickItem() {
    ZY_HOTFIX("ItemElement.ClickItem", m_ItemID);
    // The window opens only while the card detail screen exists.
    if (!UIManager::IsExistUI(EUI::ui_card_detail)) return;
    // Copied into the callback by value, so the window gets the ID of the tapped item even if the
    // cell is filled with another one before the callback runs.
    const int32_t id = m_ItemQueryData ? m_ItemQueryData->m_Id : m_ItemID;
    UIManager::LoadWindowUI<WindowGetWayItem>(EUI::window_getway_item, [id](WindowGetWayItem* w) {
        if (!w) return;
        w->m_GetItemID = id;
        w->Init();
    });
}

// --- sublimation layer cell ---

SublimationLayerItem::SublimationLayerItem(engine::GameObject* go) : m_Item(go) {
    // A missing node leaves the references empty; the component lookups below would otherwise go
    // through a null pointer.
    if (!go) return;
    m_ItemBtn = go->GetComponent<engine::Button>();
    m_ItemIcon = go->GetComponent<engine::Image>();
    m_ItemText = UIElement::Get<engine::UIText>(go, "text");
    if (engine::Button* b = m_ItemBtn.get()) b->onClick.AddListener([this] { OnClick(); });
}

void SublimationLayerItem::SetData(const CardSublimationQueryRow* row) {
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // Kept for OnClick, which hands this row to the handler. It is stored before the icon check,
    // so a layer without an icon can still be chosen.
    m_SublimationQueryData = row;
    if (row->m_Icon.empty() || !m_ItemIcon) return;
    // A failed icon request is logged and goes no further, so one bad icon does not stop
    // SetSublimation from filling the remaining layers.
    try {
        if (IALoader) IALoader->RequestIcon(row->m_Icon, m_ItemIcon.get(), false);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("SublimationLayerItem icon: ") + e.what());
    }
}

void SublimationLayerItem::OnClick() {
    if (OnClickSetting) OnClickSetting(m_SublimationQueryData);
}

// --- star tab ---

void CardDetailUI::GetGrowthChilds() {
    engine::GameObject* root = gameObject();
    // The listeners below capture this reference instead of a bare pointer and test it before use,
    // because a button event may come when the screen is gone.
    engine::Ref<CardDetailUI> self(this);
    m_StarUse = UIElement::Find(root, "bot/star/use");
    m_StarEnd = UIElement::Find(root, "bot/star/end");
    for (size_t k = 0; k < 4; ++k) {
        m_StarCur[k] = UIElement::Get<engine::UIText>(root, engine::Format("bot/star/use/attrs/cur{0}", k + 1));
        m_StarAdd[k] = UIElement::Get<engine::UIText>(root, engine::Format("bot/star/use/attrs/add{0}", k + 1));
        m_EvolvePct[k] = UIElement::Get<engine::UIText>(root, engine::Format("bot/evolve/use/pct/p{0}", k + 1));
    }
    // Nodes count from 1 and the arrays from 0: index 0 is bound to item1 and later receives
    // recipe slot 1.
    for (size_t i = 0; i < 3; ++i) {
        m_StarItems[i] = std::make_unique<ItemElement>(UIElement::Find(root, engine::Format("bot/star/use/items/item{0}", i + 1)));
        m_EvolveItems[i] = std::make_unique<ItemElement>(UIElement::Find(root, engine::Format("bot/evolve/use/items/item{0}", i + 1)));
    }
    m_StarNeedLv = UIElement::Get<engine::UIText>(root, "bot/star/use/txt_needlv");
    m_StarGold = UIElement::Get<engine::UIText>(root, "bot/star/use/txt_gold");
    if (auto* b = UIElement::Get<engine::Button>(root, "bot/star/use/btn_confirm"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->StarUp(); });
    m_StarGlow = UIElement::Find(root, "bot/star/use/btn_confirm/glow");
    m_EvolveUse = UIElement::Find(root, "bot/evolve/use");
    m_EvolveEnd = UIElement::Find(root, "bot/evolve/end");
    m_EvolveCapNow = UIElement::Get<engine::UIText>(root, "bot/evolve/use/txt_capnow");
    m_EvolveCapAfter = UIElement::Get<engine::UIText>(root, "bot/evolve/use/txt_capafter");
    m_EvolveGold = UIElement::Get<engine::UIText>(root, "bot/evolve/use/txt_gold");
    if (auto* b = UIElement::Get<engine::Button>(root, "bot/evolve/use/btn_confirm"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->Evolve(); });
    m_EvolveLabel = UIElement::Get<engine::UIText>(root, "bot/evolve/use/btn_confirm/t");
    m_EvolveGlow = UIElement::Find(root, "bot/evolve/use/btn_confirm/glow");
    m_ShowEvolve = UIElement::Get<engine::Toggle>(root, "bot/evolve/end/toggle_show");
    if (engine::Toggle* t = m_ShowEvolve.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeShowEvolve(on); });
}

// Fills one material cell for a star or evolve recipe. The held item is looked up in the given
// container only. ID, need, row and held item must be in place before cell.SetData(), which
// decides IsEnough from them; ID 0 skips both lookups and leaves an empty slot.
void CardDetailUI::FillCell(ItemElement& cell, int32_t itemID, int32_t need, EZyItemType container) {
    cell.m_ItemID = itemID;
    cell.m_NeedSize = need;
    const ItemQueryTable* items = QueryDB::Item();
    cell.m_ItemQueryData = items && itemID != 0 ? items->GetDataByID(itemID) : nullptr;
    cell.m_itemData = itemID != 0 && DB::IsValid() && DB::Item() ? DB::Item()->GetItemsByID(container, itemID) : nullptr;
    cell.IALoader = IALoader;
    cell.SetData();
}

void CardDetailUI::SetStarUp() {
    ZY_HOTFIX("CardDetailUI.SetStarUp");
    ::CardData* card = cardData;
    if (!card) return;
    UIElement::Show(m_Tabs[1].get(), !NoStarOrEvolve(*card));
    if (NoStarOrEvolve(*card)) return;
    // At the card's maximum star the end panel replaces the recipe, and the return below avoids
    // asking for attributes and materials of a star that does not exist.
    const bool use = card->Star < card->MaxStar;
    UIElement::Show(m_StarUse, use);
    UIElement::Show(m_StarEnd, !use);
    if (!use) return;
    // The preview changes only the star: level, evolution and sublimation stay as they are. Each
    // gain is the next value minus the present one, so 120 now and 150 after shows "+30"; without
    // a result the gains show "+0".
    const auto next = card->CalculateAttr(card->Lv, card->Star + 1, card->IsEvolve, &card->SublimateData);
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t now = AttrOf(card->BaseAttr, k);
        ShopCommon::SetText(m_StarCur[static_cast<size_t>(k - 1)].get(), std::to_string(now));
        ShopCommon::SetText(m_StarAdd[static_cast<size_t>(k - 1)].get(), "+" + std::to_string(next ? AttrOf(*next, k) - now : 0));
    }
    const ZyCardQueryRow* row = card->data;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t need = 0;
        // GetStarUpItem returns the item ID and writes the amount into need. Without a card row
        // both stay 0 and the slot counts as fulfilled.
        const int32_t id = row ? row->GetStarUpItem(i + 1, card->Star, need) : 0;
        FillCell(*m_StarItems[static_cast<size_t>(i)], id, need, EZyItemType::eIT_Star);
    }
    // The level needed is ten times the present star: a card at star 3 must be level 30 to reach
    // star 4. TryCardStarUp and StarUp use the same rule, so the three must change together.
    ShopCommon::SetText(m_StarNeedLv.get(), std::to_string(card->Star * 10));
    const LevelQueryTable* levels = QueryDB::Level();
    // Cached for TryCardStarUp and StarUp, which read this field and do not look the price up
    // again.
    StarUpCost = levels ? levels->GetStarUpCose(card->Star) : 0;
    ShopCommon::SetText(m_StarGold.get(), engine::Format(UIText(ETextIndex::eTI_3025_Cost), StarUpCost));
    // Comes last because TryCardStarUp reads the cells' IsEnough flags and StarUpCost, both set
    // just above; asked earlier, it would judge the previous card's values.
    UIElement::ShowGlowReady(m_StarGlow, TryCardStarUp());
}

// Tells silently whether star up can go ahead: level, then materials, then gold. It does not look
// at the maximum star; SetStarUp has already returned in that case.
bool CardDetailUI::TryCardStarUp() const {
    const ::CardData* card = cardData;
    if (!card || card->Lv < card->Star * 10) return false;
    for (const auto& cell : m_StarItems)
        if (cell && !cell->IsEnough) return false;
    return HasGold(StarUpCost);
}

// Repeats the conditions of TryCardStarUp one by one so that the first one not met gets its own
// answer: a toast for level or materials, the pay guide for gold. A condition added to one of the
// two methods belongs in the other as well.
void CardDetailUI::StarUp() {
    ZY_HOTFIX("CardDetailUI.StarUp");
    const ::CardData* card = cardData;
    if (!card) return;
    if (card->Lv < card->Star * 10) {
        Toast(engine::Format(UIText(ETextIndex::eTI_3028_StarUpCheck3), card->Star * 10));
        return;
    }
    for (const auto& cell : m_StarItems)
        if (cell && !cell->IsEnough) {
            Toast(UIText(ETextIndex::eTI_3027_StarUpCheck2));
            return;
        }
    if (PlayerGold() < StarUpCost) {
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
        return;
    }
    // Only the ID goes into the confirm callback, so the request does not depend on the card
    // pointer still being valid when the player answers.
    const int32_t id = card->ID;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(UIText(ETextIndex::eTI_3023_StarUpCheck), StarUpCost),
                          MessageBoxAction([id](const std::any&) { SendData::StarUp(id); }));
}

// --- evolve tab ---

void CardDetailUI::SetEvolve() {
    ZY_HOTFIX("CardDetailUI.SetEvolve");
    ::CardData* card = cardData;
    if (!card) return;
    UIElement::Show(m_Tabs[2].get(), !NoStarOrEvolve(*card));
    if (NoStarOrEvolve(*card)) return;
    UIElement::Show(m_EvolveUse, !card->IsEvolve);
    UIElement::Show(m_EvolveEnd, card->IsEvolve);
    if (card->IsEvolve) {
        // Set without notification, because this only displays the stored choice; a normal change
        // would call ChangeShowEvolve as if the player had tapped the toggle.
        if (engine::Toggle* t = m_ShowEvolve.get()) t->SetIsOnWithoutNotify(card->IsShowEvolve);
        return;
    }
    const int32_t cap = card->GetMaxLevelBeforeEvolved();
    ShopCommon::SetText(m_EvolveCapNow.get(), std::to_string(cap));
    ShopCommon::SetText(m_EvolveCapAfter.get(), std::to_string(card->GetMaxLevelAfterEvolved()));
    ShopCommon::SetText(m_EvolveGold.get(), engine::Format(UIText(ETextIndex::eTI_3025_Cost), card->GetEvolveCost()));
    const ZyCardQueryRow* row = card->data;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t need = 0;
        // An evolve recipe does not depend on the star, so the slot number is enough here, unlike
        // GetStarUpItem.
        const int32_t id = row ? row->GetEvolveItem(i + 1, need) : 0;
        FillCell(*m_EvolveItems[static_cast<size_t>(i)], id, need, EZyItemType::eIT_Evolve);
    }
    const AbilityQueryTable* abilities = QueryDB::Ability();
    // The row's m_EvolveID points to an ability whose values 1 to 4 are the percentages shown;
    // without that ability each of them reads "0%".
    const ZyAbilityQueryRow* gain = abilities && row ? abilities->GetDataByID(row->m_EvolveID) : nullptr;
    for (int32_t k = 1; k <= 4; ++k)
        ShopCommon::SetText(m_EvolvePct[static_cast<size_t>(k - 1)].get(), std::to_string(gain ? gain->GetValue(k) : 0) + "%");
    // Below the cap the button itself names the level to reach: with a cap of 40, a card at level
    // 35 shows the text with 40, and at level 40 it shows OK.
    ShopCommon::SetText(m_EvolveLabel.get(), card->Lv < cap ? engine::Format(UIText(ETextIndex::eTI_3032_CardEvolveLv), cap)
                                                            : UIText(ETextIndex::eTI_522_OK));
    // Asked after the evolve cells are filled, since TryCardEvolve reads their IsEnough flags.
    UIElement::ShowGlowReady(m_EvolveGlow, TryCardEvolve());
}

bool CardDetailUI::TryCardEvolve() const {
    const ::CardData* card = cardData;
    // The level must equal the cap before evolution: with a cap of 40, level 39 fails and 40
    // passes.
    if (!card || card->Lv != card->GetMaxLevelBeforeEvolved()) return false;
    for (const auto& cell : m_EvolveItems)
        if (cell && !cell->IsEnough) return false;
    return HasGold(card->GetEvolveCost());
}

// Mirrors TryCardEvolve with a message for the first condition not met, in the same order as
// StarUp. The level toast shares its text with star up, filled with the cap instead of ten times
// the star.
void CardDetailUI::Evolve() {
    ZY_HOTFIX("CardDetailUI.Evolve");
    const ::CardData* card = cardData;
    if (!card) return;
    const int32_t cap = card->GetMaxLevelBeforeEvolved();
    if (card->Lv != cap) {
        Toast(engine::Format(UIText(ETextIndex::eTI_3028_StarUpCheck3), cap));
        return;
    }
    for (const auto& cell : m_EvolveItems)
        if (cell && !cell->IsEnough) {
            Toast(UIText(ETextIndex::eTI_3027_StarUpCheck2));
            return;
        }
    const int32_t cost = card->GetEvolveCost();
    if (PlayerGold() < cost) {
        Util::PayGuide(EPayGuide::ePG_Gold, 0);
        return;
    }
    const int32_t id = card->ID;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(UIText(ETextIndex::eTI_3029_EvolveCheck), cost),
                          MessageBoxAction([id](const std::any&) { SendData::Evolve(id); }));
}

void CardDetailUI::ChangeShowEvolve(bool isOn) {
    ZY_HOTFIX("CardDetailUI.ChangeShowEvolve", isOn);
    ::CardData* card = cardData;
    // An unchanged choice stops here, so neither a request nor a refresh goes out for it.
    if (!card || card->IsShowEvolve == isOn) return;
    // The picture changes now; the server's answer only confirms it.
    card->IsShowEvolve = isOn;
    SendData::ChangeCardEvolveShow(card->ID, isOn);
    // Must follow the write to IsShowEvolve, so that screens which redraw from the card on this
    // refresh find the new choice.
    UIManager::OnRefresh(ERefresh::eER_CardRefresh, nullptr);
}

void CardDetailUI::CheckWindowLvUp() {
    ZY_HOTFIX("CardDetailUI.CheckWindowLvUp");
    const ::CardData* card = cardData;
    if (!card) return;
    // Evolution takes precedence over a star change, so one call announces at most one of them.
    // ShowEvolve and OldStar are read here but not reset.
    if (card->ShowEvolve) {
        MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardEvolve, 0, 0, false);
        MessageCenter::Notify(EMessageType::eMT_LevelUp, false);
        Replay(m_E0013.get());
        Replay(m_E0015.get());
    } else if (card->Star != card->OldStar) {
        MessageCenter::AddLevelUpMessage(ELvUpWindowType::eLWT_CardStar, 0, 0, false);
        MessageCenter::Notify(EMessageType::eMT_LevelUp, false);
        Replay(m_E0013.get());
        // Guards the array access below: star 1 is index 0 and star 7 is index 6, so star 0 or 8
        // would fall outside m_Stars. The message and the first effect have already been issued by
        // then.
        if (card->Star >= 1 && card->Star <= TOTAL_STAR_AMOUNT)
            if (engine::Toggle* star = m_Stars[static_cast<size_t>(card->Star - 1)].get())
                Replay(UIElement::Find(star->gameObject(), "e0014"));
    }
}

// --- sublimation: nothing binds or opens this tab ---

void CardDetailUI::GetSublimationChilds() {
    engine::GameObject* root = gameObject();
    engine::Ref<CardDetailUI> self(this);
    m_SublimationToggle = UIElement::Get<engine::Toggle>(root, "bot/toggle/btn_sublimation");
    if (engine::Toggle* t = m_SublimationToggle.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->SetDetailTab(on, EZyDetailType::eDT_Sublimation); });
    m_SublimationArea = UIElement::Find(root, "bot/sublimation");
    m_SublimationTree = UIElement::Find(root, "bot/sublimation/tree");
    m_SublimationScroll = UIElement::Get<engine::ScrollRect>(root, "bot/sublimation/tree");
    // Both maps are rebuilt from the scene, so entries of an earlier binding go first.
    m_LayerItems.clear();
    m_LayerLines.clear();
    for (int32_t layer = 1; layer <= 24; ++layer) {
        engine::GameObject* container = UIElement::Find(root, engine::Format("bot/sublimation/tree/viewport/content/layer{0}", layer));
        // A layer node that is absent from the layout is skipped, so fewer than 24 layers are
        // fine.
        if (!container) continue;
        engine::Transform* ct = container->transform();
        for (int c = 0; c < ct->childCount(); ++c) {
            engine::GameObject* child = ct->GetChild(c)->gameObject();
            std::string name = child->name();
            // The number left after removing the word is the map key: "item5" becomes key 5 and
            // "line12" key 12. SetSublimation looks these keys up as layers in the group's rows,
            // so the node names must carry the layer number.
            if (auto at = name.find("item"); at != std::string::npos) {
                name.erase(at, 4);
                m_LayerItems[std::atoi(name.c_str())] = std::make_unique<SublimationLayerItem>(child);
            } else if (auto line = name.find("line"); line != std::string::npos) {
                name.erase(line, 4);
                m_LayerLines[std::atoi(name.c_str())] = child;
            }
            // Children start hidden, whatever their name; SetSublimation shows those whose layer
            // has a row.
            child->SetActive(false);
        }
    }
    UIElement::Show(m_SublimationTree, false);
    for (size_t i = 0; i < 3; ++i)
        m_SublimationItems[i] = std::make_unique<ItemElement>(UIElement::Find(root, engine::Format("bot/sublimation/items/item{0}", i + 1)));
    for (size_t k = 0; k < 4; ++k) {
        m_SublimationAttrs[k] = UIElement::Get<engine::UIText>(root, engine::Format("bot/sublimation/attrs/attr{0}", k + 1));
        m_SublimationBonus[k] = UIElement::Get<engine::UIText>(root, engine::Format("bot/sublimation/bonus/attr{0}_txt", k + 1));
    }
    m_SublimationBonusGroup = UIElement::Find(root, "bot/sublimation/bonus");
    m_SublimationAbility = UIElement::Get<engine::UIText>(root, "bot/sublimation/txt_ability");
    m_SublimationNeed = UIElement::Get<engine::UIText>(root, "bot/sublimation/txt_need");
    m_SublimationUnlocked = UIElement::Find(root, "bot/sublimation/unlocked");
    m_SublimationConfirm = UIElement::Find(root, "bot/sublimation/btn_confirm");
    if (auto* b = UIElement::Get<engine::Button>(root, "bot/sublimation/btn_confirm"))
        b->onClick.AddListener([self] { if (self) self->OnSublimate(); });
}

void CardDetailUI::SetSublimation() {
    ZY_HOTFIX("CardDetailUI.SetSublimation");
    const ::CardData* card = cardData;
    const int32_t group = card && card->data ? card->data->m_SublimationGroup : 0;
    UIElement::Show(m_SublimationToggle.get(), group != 0);
    // Group 0 means the card has no sublimation, which also covers a missing card or card row; the
    // toggle, area and tree are then hidden together.
    if (group == 0) {
        UIElement::Show(m_SublimationArea, false);
        UIElement::Show(m_SublimationTree, false);
        return;
    }
    const CardSublimationQueryTable* table = QueryDB::CardSublimation();
    const auto* rows = table ? table->GetDataByGroup(group) : nullptr;
    engine::Ref<CardDetailUI> self(this);
    for (auto& [layer, item] : m_LayerItems) {
        const auto* row = rows ? rows->Find(layer) : nullptr;
        // Find gives a pointer to the stored row pointer, so both levels are checked before the
        // row is used.
        if (!row || !*row) continue;
        item->OnClickSetting = [self](const CardSublimationQueryRow* r) { if (self) self->SublimationClickSetting(r); };
        item->SetData(*row);
        // Layer 1 becomes the selection only if none is set yet; a layer chosen earlier is kept
        // across refreshes.
        if (layer == 1 && !CurrentSublimationData) CurrentSublimationData = *row;
    }
    for (auto& [layer, line] : m_LayerLines) UIElement::Show(line, rows && rows->Find(layer));
    // Runs after the loop because the default selection is made there. With no selection it merely
    // hides the bonus group and the ability text.
    SublimationClickSetting(CurrentSublimationData);
}

void CardDetailUI::SublimationClickSetting(const CardSublimationQueryRow* row) {
    // Both detail parts are hidden first, so nothing of the previously chosen layer stays visible,
    // even when the row is null.
    UIElement::Show(m_SublimationBonusGroup, false);
    UIElement::Show(m_SublimationAbility.get(), false);
    if (!row) return;
    CurrentSublimationData = row;
    const int32_t type = static_cast<int32_t>(row->m_UnlockType);
    if (type == 0) {
        UIElement::Show(m_SublimationBonusGroup, true);
    } else if (type >= 1 && type <= 4) {
        std::string tip = row->m_AbilityTip != 0 ? UIText(static_cast<ETextIndex>(row->m_AbilityTip)) : std::string();
        ShopCommon::SetText(m_SublimationAbility.get(), tip.empty() ? "Ability test text" : tip);
    } else {
        // An unknown type is only logged; the unlock state below is still updated.
        engine::Debug::LogError(engine::Format("Unmaintained sublimation unlock type ({0})", type));
    }
    // Without a card the layer counts as locked. The unlocked mark and the confirm button exclude
    // each other, so a layer already owned offers no button.
    const bool unlocked = cardData && cardData->SublimateData.HasUnlock(row->m_Id);
    UIElement::Show(m_SublimationUnlocked, unlocked);
    UIElement::Show(m_SublimationConfirm, !unlocked);
}

void CardDetailUI::OnSublimate() {
    ZY_HOTFIX("CardDetailUI.OnSublimate");
    const CardSublimationQueryRow* row = CurrentSublimationData;
    if (!row) {
        engine::Debug::Log("OnSublimate current sublimation data is null");
        return;
    }
    const ::CardData* card = cardData;
    if (!card || !DB::IsValid() || !DB::Card()) return;
    const int32_t pre = DB::Card()->GetPreSublimationID(*row);
    // A predecessor ID of 0 means the layer has none and can be unlocked straight away. Otherwise
    // the predecessor must be unlocked first, and a layer already unlocked sends no second
    // request.
    if ((pre == 0 || card->SublimateData.HasUnlock(pre)) && !card->SublimateData.HasUnlock(row->m_Id))
        SendData::Sublimate(card->ID, row->m_Id);
}

void CardDetailUI::UpdateSublimationAttr(const std::array<int32_t, 4>* values) {
    // A null pointer leaves the texts as they are instead of clearing them.
    if (!values) return;
    for (size_t k = 0; k < 4; ++k) ShopCommon::SetText(m_SublimationAttrs[k].get(), std::to_string((*values)[k]));
}

void CardDetailUI::SetItemElement(ItemElement& cell, int32_t itemID, int32_t amount) {
    cell.m_ItemID = itemID;
    cell.m_NeedSize = amount;
    const ItemQueryTable* items = QueryDB::Item();
    cell.m_ItemQueryData = items && itemID != 0 ? items->GetDataByID(itemID) : nullptr;
    // Looks the item up by ID alone, whereas FillCell searches one given container.
    cell.m_itemData = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(itemID) : nullptr;
    cell.IALoader = IALoader;
    cell.SetData();
}

// The ability text and the bonus group take each other's place, so exactly one of them is asked to
// show.
void CardDetailUI::ToggleAbilityText(bool flag) {
    UIElement::Show(m_SublimationAbility.get(), flag);
    UIElement::Show(m_SublimationBonusGroup, !flag);
}

void CardDetailUI::SetAddAttr(int32_t value, engine::UIText* text) {
    // Zero gives an empty text instead of "+0"; 15 gives "+15".
    ShopCommon::SetText(text, value == 0 ? std::string() : engine::Format("+{0}", value));
}

void CardDetailUI::ResetSublimationScrollBarPos() {
    // Has no effect until GetSublimationChilds has bound the scroll view.
    if (engine::ScrollRect* s = m_SublimationScroll.get()) s->SetVerticalNormalizedPosition(0.0f);
}

void CardDetailUI::SetSublimationDetailTab(EZyDetailType type, bool flag) {
    // The type alone decides whether the area and tree show; any type other than sublimation hides
    // them. The flag matters only for sublimation, where it also switches the toggle on.
    const bool on = type == EZyDetailType::eDT_Sublimation;
    if (on && flag)
        if (engine::Toggle* t = m_SublimationToggle.get()) t->SetIsOn(true);
    UIElement::Show(m_SublimationArea, on);
    UIElement::Show(m_SublimationTree, on);
}
