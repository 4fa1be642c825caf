// The elements of the treasure boxes, record rows and feeding cells; what a tap
// decides lives in PetFlows.cpp.
#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/pet/PetFlows.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Falls back to 0 without a database, so a box whose end time is positive then reads as still
// running, not ripe.
int32_t ServerNow() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
bool TreasureActivityOpen() {
    return DB::IsValid() && DB::Activity() &&
           !DB::Activity()->GetOpenedActivities(static_cast<int32_t>(ERecommendActivityType::eRAT_PetTreasure)).empty();
}
}  // namespace

// --- treasure box ---

CatTreasureItem::CatTreasureItem(engine::GameObject* element, ILoadAdapter* loader, int32_t location)
    : m_GameObject(element), m_IALoader(loader), m_Location(location) {
    // With no element every reference stays empty, and SetData then stores its pointer and stops.
    if (!element) return;
    m_Button = engine::Ref<engine::Button>(element->GetComponent<engine::Button>());
    m_GiftImage = UIElement::Get<engine::Image>(element, "gift");
    m_GiftAnimator = UIElement::Get<engine::Tween>(element, "gift");
    m_GiftDefaultImage = UIElement::Get<engine::Image>(element, "gift/default");
    m_TimeText = UIElement::Get<engine::UIText>(element, "time");
    m_ReadyMark = engine::Ref<engine::GameObject>(UIElement::Find(element, "ready"));
    m_LockButton = UIElement::Get<engine::Button>(element, "button_lock");
    // The animation stays off until SetData finds the box ripe; IsRipePlaying reads this same
    // enabled flag.
    if (m_GiftAnimator) m_GiftAnimator->SetEnabled(false);
    // The taps end with this object (the connections), whatever the element's life.
    if (m_Button)
        m_Tap = m_Button->onClick.Add([this] {
            // The data is read at the moment of the tap, so the box acts on whatever SetData
            // stored last, and does nothing before the first call.
            if (m_PetTreasureData) Tap(*m_PetTreasureData);
        });
    // The lock button uses the location given at construction, while Tap uses the one inside the
    // data, so SetData must be handed the data of this same location.
    if (m_LockButton) m_LockTap = m_LockButton->onClick.Add([this] { Unlock(m_Location); });
}

// Redraws the whole box from the data. The pointer is kept without ownership and read again by
// taps and UpdateTime, so it must stay valid until the next SetData replaces it.
void CatTreasureItem::SetData(ZyDB::PetTreasureData* data) {
    m_PetTreasureData = data;
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    const int32_t now = ServerNow();
    // The activity is looked up for location 2 alone, since IsShown lets the other locations
    // through without it.
    if (!data || !IsShown(data, now, m_Location == 2 && TreasureActivityOpen())) {
        go->SetActive(false);
        return;
    }
    // The end second itself counts as ripe, matching Tap: with an end of 1000, 999 still counts
    // down and 1000 can be collected.
    const bool ripe = data->m_EventID != 0 && now >= data->m_EventEndTime;
    // Must be set before UpdateTime, which hides the time when this is true. Without a ready mark
    // in the template it stays false, so a ripe box keeps its time text at zero instead of showing
    // nothing.
    m_RipeShown = ripe && data->m_IsUnlock && m_ReadyMark.get() != nullptr;
    UpdateTime();
    if (m_ReadyMark) m_ReadyMark->SetActive(m_RipeShown);
    UIElement::Show(m_LockButton, !data->m_IsUnlock);
    // The box shows the item its event brings, else the default picture.
    const ZyItemQueryRow* item = nullptr;
    // The event ID leads to a cat row, whose m_RewardValue1 is used as the item ID. A missing
    // table or row at any step leaves item null.
    if (data->m_EventID != 0)
        if (const auto* cats = QueryDB::Cat())
            if (const auto* cat = cats->GetDataByID(data->m_EventID))
                if (const auto* items = QueryDB::Item()) item = items->GetDataByID(cat->m_RewardValue1);
    if (engine::Image* gift = m_GiftImage.get()) {
        // The fallback sprite is set explicitly because the image may still hold the icon of an
        // earlier event.
        if (item && m_IALoader)
            m_IALoader->LoadIcon(item->m_Icon, gift, false);
        else if (m_GiftDefaultImage)
            gift->SetSprite(m_GiftDefaultImage->sprite());
    }
    if (engine::Tween* anim = m_GiftAnimator.get()) {
        // The animation follows ripe alone, while the ready mark also needs the box to be
        // unlocked.
        if (ripe) {
            anim->SetEnabled(true);
            anim->PlayForward();
        } else {
            anim->SetEnabled(false);
            // whichever way the template's ripe animation moves it, the box rests upright at full size
            anim->transform()->SetLocalRotation(engine::Quaternion::identity());
            anim->transform()->SetLocalScale(engine::Vector3::one());
        }
    }
    // Shown last, once its content is filled in; this also brings back a box that an earlier call
    // hid.
    go->SetActive(true);
}

// Refreshes the countdown only. The picture, the animation and m_RipeShown keep their state from
// the last SetData, so this is the light call for a box already drawn.
void CatTreasureItem::UpdateTime() {
    if (!m_PetTreasureData) return;
    const std::string text = TimeText(*m_PetTreasureData, ServerNow());
    // A box drawn ripe says it is ready instead of a run-out 00:00:00; one that ripens while shown
    // keeps counting zeros until the next redraw.
    UIElement::Show(m_TimeText, m_PetTreasureData->m_IsUnlock && m_PetTreasureData->m_EventID != 0 && !m_RipeShown);
    // The text is empty for a locked or empty box, whose label is hidden anyway, so the old text
    // can stay.
    if (m_TimeText && !text.empty()) m_TimeText->SetText(text);
}

bool CatTreasureItem::IsRipePlaying() const { return m_GiftAnimator && m_GiftAnimator->enabled(); }

// --- record row ---

CatRecordItem::CatRecordItem(engine::GameObject* element) : m_GameObject(element) {
    if (!element) return;
    m_TimeText = UIElement::Get<engine::UIText>(element, "time");
    m_ContentText = UIElement::Get<engine::UIText>(element, "content");
}

void CatRecordItem::SetData(const ZyDB::PetEventRecord* record) {
    m_PetEventRecord = record;
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    // A null record hides the row, so surplus rows can be kept and filled again later.
    if (!record) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    if (m_TimeText) m_TimeText->SetText(TimeText(*record));
    std::string content;
    if (ContentText(*record, content) && m_ContentText) m_ContentText->SetText(content);
}

// --- feeding cell ---

void WindowCatPetItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_AmountText = UIElement::Get<engine::UIText>(go, "txt_amount");
    m_NameText = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Picture.Find(go, "icon", "icon/mask", "rarity", "frame");
    m_Button = UIElement::Get<engine::Button>(go, "button");
    if (m_Button)
        m_Tap = m_Button->onClick.Add([this] {
            // The override comes before the sample check and the feeding, so while it is set no
            // request or question from FeedOrEquipPet can result.
            if (TapOverride) {
                // Running the member directly would destroy the closure in mid-call if the action
                // assigned a new TapOverride; the copy keeps it alive.
                auto action = TapOverride;  // it may replace itself
                action();
                return;
            }
            if (ItemQueryRow && IsSample && IsSample(ItemQueryRow->m_Id)) return;
            // Row and pet are read at tap time, so a cell given new data by SetData feeds the new
            // item without rebinding the button.
            FeedOrEquipPet(PetData, ItemQueryRow);
        });
}

// Stores the inputs only; nothing changes on screen until SetView runs, so SetData has to come
// first.
void WindowCatPetItem::SetData(ILoadAdapter* loader, const ZyItemQueryRow* row, ZyDB::PetData* pet) {
    m_IALoader = loader;
    ItemQueryRow = row;
    PetData = pet;
}

void WindowCatPetItem::SetView() {
    ScrollViewCell::SetView();
    // Without an item or a pet the cell sleeps and its old content is left untouched.
    if (!ItemQueryRow || !PetData) {
        Sleep();
        return;
    }
    auto held = DB::IsValid() && DB::Item() ? DB::Item()->GetItem(ItemQueryRow->m_Id) : nullptr;
    const int32_t amount = held ? held->Amount : 0;
    if (m_AmountText) m_AmountText->SetText(engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), amount));
    if (m_NameText) m_NameText->SetText(ItemQueryRow->m_Name);
    m_Picture.Fill(m_IALoader, *ItemQueryRow);
    // An item that isn't held shows amount 0 and can't be tapped. FeedOrEquipPet checks the held
    // amount again at the tap.
    if (m_Button) m_Button->SetInteractable(amount > 0);
    Wakeup();
}
