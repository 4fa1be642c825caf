/*
 * Fills the live tab's channel cells and handles a tap on them. ChannelCharItem picks its record
 * from the channel store, while ChannelFilmItem works on the m_Data already placed in it. Both
 * find the table row, then either hide the cell or let the shared Fill paint it. A later tap runs
 * EnterChannel on the record and row that SetData left behind, so those two fields are the state
 * that joins painting and tapping.
 */
#include "client/ui/story/phone/ChannelItems.h"

#include <string>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/ChannelDB.h"
#include "client/tables/ChannelQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/story/phone/PhoneRules.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

void SetText(const engine::Ref<engine::UIText>& t, const std::string& value) {
    if (engine::UIText* text = t.get()) text->SetText(value);
}

// Null when the channel table is not available, so callers test the result before using it.
const ChannelQueryRow* RowOf(const LiveData& data) {
    const ChannelQueryTable* table = QueryDB::Channel();
    return table ? table->GetDataByID(data.ID()) : nullptr;
}

// Counts as zero while player data is missing, so a price of 1 or more is then refused.
int32_t Gems() {
    CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return p ? p->Diamond() : 0;
}

}  // namespace

// The listener is added here and not in SetData, because a cell can be filled again and each
// further listener would fire on the same tap. It captures this, so the cell must outlive the
// button's clicks.
ChannelItemBase::ChannelItemBase(engine::GameObject* item) : m_Item(item) {
    m_Film = UIElement::Find(item, "film");
    m_FilmPay = UIElement::Find(item, "film_pay");
    m_FilmPayMoney = UIElement::Get<engine::UIText>(item, "film_pay/txt");
    m_Live = UIElement::Find(item, "live");
    m_LivePay = UIElement::Find(item, "live_pay");
    m_LivePayMoney = UIElement::Get<engine::UIText>(item, "live_pay/txt");
    m_LiveOnline = UIElement::Find(item, "online");
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_Tag = UIElement::Get<engine::UIText>(item, "txt_tag");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { EnterChannel(); });
}

void ChannelItemBase::Hide() { UIElement::Show(m_Item, false); }

// Needs m_Data and m_ChannelData set, as both are used untested; each SetData hides the cell and
// returns first when one is null.
void ChannelItemBase::Fill(ILoadAdapter* loader) {
    const ChannelQueryRow* row = m_ChannelData;
    const bool live = row->m_Type == EChannelType::eECT_Live;
    UIElement::Show(m_Film, row->m_Type == EChannelType::eECT_Film);
    UIElement::Show(m_Live, live);
    if (loader && m_Img && !row->m_Img.empty()) loader->LoadIcon(row->m_Img, m_Img.get(), false);
    SetText(m_Tag, "#" + row->m_Title);
    const bool playing = m_Data->IsPlaying();
    // With a price of 50 and no unlock, a live channel on air counts as free, while a film shows
    // its badge with "50". A price of 0 is free for both.
    const bool free = row->m_UnlockNeed < 1 || m_Data->IsUnlock() || (live && playing);
    const std::string price = std::to_string(row->m_UnlockNeed);
    // Both badges are set on each fill, so a refilled cell cannot keep the badge of its previous
    // channel.
    UIElement::Show(m_LivePay, !free && live);
    UIElement::Show(m_FilmPay, !free && !live);
    if (!free) SetText(live ? m_LivePayMoney : m_FilmPayMoney, price);
    UIElement::Show(m_LiveOnline, playing);
    UIElement::Show(m_Item, true);
}

void ChannelItemBase::EnterChannel() {
    ZY_HOTFIX("ChannelItemBase.EnterChannel");
    if (!m_Data || m_Data->IsNotStarted()) return;
    if (m_Data->IsPlaying() || m_Data->IsUnlock()) {
        SendData::EnterChannel(m_Data->ID());
        return;
    }
    const ChannelQueryRow* row = m_ChannelData ? m_ChannelData : RowOf(*m_Data);
    if (!row) return;
    // Copied by value because the answer arrives after this method has returned, when the cell may
    // already show another channel.
    const int32_t id = row->m_Id, need = row->m_UnlockNeed;
    // Both cells check the gems before asking the server (the film cell did not).
    Util::CheckMessageBox(ETextIndex::eTI_0_None, engine::Format(Util::GetTextIndex(ETextIndex::eTI_2705_PayToWatch), need),
                          MessageBoxAction([id, need](const std::any&) {
                              // The gems are read when the player confirms, not when the box
                              // opens. With a price of 50, holding 50 sends the request and
                              // holding 49 gives the toast.
                              if (Gems() >= need) {
                                  SendData::UnlockChannel(id);
                                  return;
                              }
                              MessageCenter::ShowSystemMessage(
                                  ESystemMessageType::eSMT_None,
                                  engine::Format(Util::GetTextIndex(ETextIndex::eTI_2707_NotEnough),
                                                 ShopCommon::CurrencyName(ECurrencyType::eCI_PayGem)));
                          }),
                          MessageBoxAction([](const std::any&) {}));
}

ChannelCharItem::ChannelCharItem(engine::GameObject* item, int32_t type) : ChannelItemBase(item), m_Type(type) {
    m_CharName = UIElement::Get<engine::UIText>(item, "txt_name");
}

void ChannelCharItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("ChannelCharItem.SetData");
    ChannelDB* channels = DB::IsValid() ? DB::Channel() : nullptr;
    LiveDataList* list = channels ? channels->GetFilmsByType(static_cast<EChannelCharType>(m_Type)) : nullptr;
    // Cleared first, so that a cell hidden below has no record left and EnterChannel returns at
    // once.
    m_Data = nullptr;
    m_ChannelData = nullptr;
    if (!list || list->empty()) return Hide();
    // The store names the newest record by raw pointer; the loop finds the shared pointer to the
    // same object, so the cell shares ownership. With no match m_Data stays null and the cell
    // hides.
    const LiveData* newest = channels->GetNewestFilmByType(static_cast<EChannelCharType>(m_Type));
    for (const LiveDataPtr& d : *list)
        if (d.get() == newest) m_Data = d;
    m_ChannelData = m_Data ? RowOf(*m_Data) : nullptr;
    if (!m_Data || !m_ChannelData) {
        m_Data = nullptr;
        return Hide();
    }
    const CharQueryTable* chars = QueryDB::Char();
    // The channel character's number is also used as the group id in the character table.
    const ZyCharQueryRow* who = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, m_Type) : nullptr;
    SetText(m_CharName, who ? who->m_Name : std::string());
    Fill(loader);
}

ChannelFilmItem::ChannelFilmItem(engine::GameObject* item) : ChannelItemBase(item) {
    m_Day = UIElement::Get<engine::UIText>(item, "txt_day");
}

void ChannelFilmItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("ChannelFilmItem.SetData");
    // A missing record, a channel not yet started and a missing row all end as a null row, which
    // hides the cell.
    m_ChannelData = m_Data && !m_Data->IsNotStarted() ? RowOf(*m_Data) : nullptr;
    if (!m_ChannelData) return Hide();
    SetText(m_Day, PhoneRules::ChannelDay(m_Data->GetTime(), Util::GetTextIndex(ETextIndex::eTI_8_TimeMonthDay)));
    Fill(loader);
}
