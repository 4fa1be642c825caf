/*
 * Binds pet data to ready-made screen elements. The constructors look up the children and hook up
 * the buttons, then Init() or SetData() hands over the current data, where null hides the element.
 * Pets are held as plain pointers that these views do not own, so a pet must outlive its use here.
 * Taps on a reward send a request and open the record window at once, while other taps lead to the
 * pet window. CatInfoEntries() prepares the list whose entries CatInfoItem::SetData() can show,
 * empty places included.
 */
#include "client/ui/pet/PetHubCells.h"

#include <algorithm>
#include <set>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CatQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {
// The pet is set before Init() so that the window already has its data when it builds its content.
// The callback captures the bare pointer, so the pet must still exist when the callback runs.
void OpenRecord(ZyDB::PetData* pet) {
    UIManager::LoadWindowUI<WindowCatRecord>(UIName::EUI::window_cat_record, [pet](WindowCatRecord* w) {
        w->m_PetData = pet;
        w->Init();
    });
}
}  // namespace

// --- the pet in the room ---

CatPetEntity::CatPetEntity(engine::GameObject* element) : m_GameObject(element) {
    if (!element) return;
    m_CatControl = engine::Ref<CatControl>(element->GetComponent<CatControl>());
    m_OutReward = engine::Ref<engine::GameObject>(UIElement::Find(element, "reward"));
    // The handler captures this, so the entity must stay at the same address for as long as the
    // connection lives.
    if (auto* b = element->GetComponent<engine::Button>()) m_Tap = b->onClick.Add([this] { Tap(); });
}

bool CatPetEntity::HasOutdoorReward(int32_t petID) {
    if (!DB::IsValid() || !DB::Cat()) return false;
    const auto& rewards = DB::Cat()->PetOutdoorReward();
    auto it = rewards.find(petID);
    // A pet may have an entry with an empty list, which counts as no reward, the same as having no
    // entry.
    return it != rewards.end() && !it->second.empty();
}

// Takes over the pet's current m_IsOut as the last known state, so the next Refresh() does not
// mistake it for a change and play a departure or return.
void CatPetEntity::Init(ZyDB::PetData* pet) {
    m_PetData = pet;
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    if (!pet) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    if (CatControl* c = m_CatControl.get()) c->Init(pet);
    m_IsOut = pet->m_IsOut;
}

// Compares the state remembered in m_IsOut with the pet's present one to choose the movement. For
// example, remembered false and now true calls GoOutdoor(); true is then stored, so the next call
// takes the first branch and uses GoOut() only if the figure is still active.
void CatPetEntity::Refresh() {
    ZyDB::PetData* pet = m_PetData;
    if (!pet || !m_GameObject) return;
    CatControl* control = m_CatControl.get();
    if (control) control->Refresh();
    // A pet that is not shown gets no movement, yet m_IsOut is still updated below, so a change
    // made meanwhile is not played later.
    if (pet->m_IsShow && control) {
        const bool active = control->gameObject()->activeSelf();
        if (m_IsOut && pet->m_IsOut) {
            if (active) control->GoOut();
        } else if (m_IsOut) {
            control->BackHome();
        } else if (pet->m_IsOut) {
            // The pet has just left, as the cases with m_IsOut set were handled above.
            control->GoOutdoor();
        } else if (!active) {
            // Home before and home now: only an inactive figure needs bringing back, and one
            // already in the room is left alone.
            control->BackHome();
        }
    }
    m_IsOut = pet->m_IsOut;
    UIElement::Show(m_OutReward, HasOutdoorReward(pet->m_ID));
}

// A waiting outing reward takes precedence over opening the pet window. The cast gives null when
// the hub screen is not there, and the tap then does nothing.
void CatPetEntity::Tap() {
    ZyDB::PetData* pet = m_PetData;
    if (!pet) return;
    if (HasOutdoorReward(pet->m_ID)) {
        SendData::PetRewardOutdoorEvent(pet->m_ID);
        OpenRecord(pet);
        return;
    }
    if (auto* hub = dynamic_cast<CatUI*>(UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_cat)))) hub->OpenWindowCat(pet);
}

// --- indoor reward bubble ---

float CatInnerRewardItem::Bound(float x) {
    // Shifts -720..720 to 0..1440 and divides by 1440: -720 gives 0, 0 gives 0.5, and 900 would
    // give 1.125 but is clamped to 1.
    return std::clamp((x + kHalfWidth) / (2 * kHalfWidth), 0.0f, 1.0f);
}

CatInnerRewardItem::CatInnerRewardItem(engine::GameObject* element, ILoadAdapter* loader, int32_t location)
    : m_GameObject(element), m_IALoader(loader), m_Location(location) {
    if (!element) return;
    m_Image = engine::Ref<engine::Image>(element->GetComponent<engine::Image>());
    m_Text = UIElement::Get<engine::UIText>(element, "text");
    const engine::Vector3 p = element->transform()->localPosition();
    auto* bob = element->GetComponent<engine::TweenPosition>();
    // An existing tween is reused, so that two of them do not drive the same position.
    if (!bob) bob = element->AddComponent<engine::TweenPosition>();
    bob->SetFrom(p);
    // Both ends come from the position found at construction, so a bubble placed at y 100 moves
    // between 100 and 105. SetData() never recalculates them.
    bob->SetTo({p.x, p.y + 5, p.z});
    bob->SetStyle(engine::Tween::Style::PingPong);
    bob->SetDuration(0.8f);
    bob->SetIgnoreTimeScale(false);
    m_Bobbing = engine::Ref<engine::TweenPosition>(bob);
    if (auto* rt = dynamic_cast<engine::RectTransform*>(element->transform())) {
        // Treats the anchored x as the middle of the bubble. With x 360 and width 144 the edges
        // are 288 and 432, which gives bounds of 0.7 and 0.8. Without a RectTransform both bounds
        // stay 0.
        const float x = rt->anchoredPosition().x, half = rt->sizeDelta().x / 2;
        m_LeftBound = Bound(x - half);
        m_RightBound = Bound(x + half);
    }
    if (auto* b = element->GetComponent<engine::Button>()) m_Tap = b->onClick.Add([this] { Tap(); });
}

bool CatInnerRewardItem::IsActive() const { return m_GameObject && m_GameObject->activeSelf(); }

float CatInnerRewardItem::Y() const { return m_GameObject ? m_GameObject->transform()->localPosition().y : 0; }

// Stores the pet even when the bubble gets hidden, so Tap() works with the latest one. A count of
// zero or less hides the bubble just as a null pet does.
void CatInnerRewardItem::SetData(ZyDB::PetData* pet, int32_t count) {
    m_PetData = pet;
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    if (!pet || count <= 0) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    const auto* pets = QueryDB::Pet();
    const PetQueryRow* row = pets ? pets->GetDataByID(pet->m_ID) : nullptr;
    if (!row) return;
    if (m_Image && m_IALoader) m_IALoader->LoadIcon(row->m_InnerRewardIcon, m_Image.get(), false);
    // A single reward needs no number, so the text appears from 2 upwards.
    UIElement::Show(m_Text, count > 1);
    if (count > 1 && m_Text) m_Text->SetText(std::to_string(count));
}

void CatInnerRewardItem::Tap() {
    if (!m_PetData) return;
    // The location goes along with the pet's ID, so the request names the reward point as well as
    // the pet.
    SendData::PetRewardInnerEvent(m_PetData->m_ID, m_Location);
    OpenRecord(m_PetData);
}

// --- decoration slot of the outing window ---

CatOutEventEquipItem::CatOutEventEquipItem(engine::GameObject* element, ILoadAdapter* loader, int32_t index)
    : m_GameObject(element), m_IALoader(loader), m_Index(index) {
    // The index is a position in the table's decoration list. One outside the list, or a missing
    // table, leaves m_ItemQueryRow null, and SetData() then keeps the slot hidden. This runs
    // before the element check, so ItemQueryRow() answers even without an element.
    if (const auto* items = QueryDB::Item())
        if (const auto* decos = items->GetItemsByType(EZyItemType::eIT_CatDeco); decos && index >= 0 &&
                                                                               index < static_cast<int32_t>(decos->size()))
            m_ItemQueryRow = (*decos)[static_cast<size_t>(index)];
    if (!element) return;
    m_AddButton = UIElement::Get<engine::Button>(element, "btn_add");
    m_Equip = engine::Ref<engine::GameObject>(UIElement::Find(element, "equip"));
    m_EquipImage = UIElement::Get<engine::Image>(element, "equip/icon");
    m_EquipText = UIElement::Get<engine::UIText>(element, "equip/txt_amount");
    if (m_AddButton)
        m_Tap = m_AddButton->onClick.Add([this] {
            // Read at the moment of the tap, so the window gets the pet of the latest SetData()
            // and not one from construction time.
            ZyDB::PetData* pet = m_PetData;
            UIManager::LoadWindowUI<WindowCat>(UIName::EUI::window_cat, [pet](WindowCat* w) {
                // Must come before Init(), because WindowCat::Init() falls back to the main pet
                // when none is selected.
                w->m_SelectedPetData = pet;
                w->Init();
            });
        });
}

void CatOutEventEquipItem::SetData(ZyDB::PetData* pet) {
    m_PetData = pet;
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    // A slot without a decoration row has nothing to show.
    if (!pet || !m_ItemQueryRow) {
        go->SetActive(false);
        return;
    }
    if (m_EquipImage && m_IALoader) m_IALoader->LoadIcon(m_ItemQueryRow->m_Icon, m_EquipImage.get(), false);
    int32_t amount = 0;
    // The constructor's index doubles as the key into the pet's equipment. A missing entry leaves
    // the amount at 0, which reads as an empty slot.
    if (auto it = pet->m_Equips.find(m_Index); it != pet->m_Equips.end()) amount = it->second.m_nAmount;
    const bool empty = amount < 1;
    // The add button and the equipped picture exclude each other: amount 0 shows the button,
    // amount 1 or more the picture with its text.
    UIElement::Show(m_AddButton, empty);
    UIElement::Show(m_Equip, !empty);
    if (!empty && m_EquipText)
        m_EquipText->SetText(engine::Format(Util::GetTextIndex(ETextIndex::eTI_3519_CatDecorationUsing), amount,
                                            m_ItemQueryRow->m_Value3));
    go->SetActive(true);
}

// --- reward row of the information windows ---

CatInfoItem::CatInfoItem(engine::GameObject* element, ILoadAdapter* loader) : m_GameObject(element), m_IALoader(loader) {
    if (!element) return;
    m_Image = UIElement::Get<engine::Image>(element, "item/image");
    // The order matters: SetData() passes these positions to showOnly(), so 0 must stay line, 1 fb
    // and 2 news.
    const char* kinds[3] = {"item/image/line", "item/image/fb", "item/image/news"};
    for (int i = 0; i < 3; ++i) {
        m_Images[i] = engine::Ref<engine::GameObject>(UIElement::Find(element, kinds[i]));
        UIElement::Show(m_Images[i], false);
    }
    m_NameText = UIElement::Get<engine::UIText>(element, "txt_name");
}

// Null hides the row, which is how the empty places from CatInfoEntries() disappear from view.
void CatInfoItem::SetData(const CatQueryRow* row) {
    engine::GameObject* go = m_GameObject.get();
    if (!go) return;
    if (!row) {
        go->SetActive(false);
        return;
    }
    // Takes an index into m_Images, or -1 for an item reward. No index equals -1, so all three
    // icons go off and the item picture is enabled.
    auto showOnly = [this](int which) {
        for (int i = 0; i < 3; ++i) UIElement::Show(m_Images[i], i == which);
        // the app icons are round pictures of their own: the item picture under them stays empty
        if (m_Image) m_Image->SetEnabled(which < 0);
    };
    auto name = [this](const std::string& t) {
        if (m_NameText) m_NameText->SetText(t);
    };
    switch (row->m_RewardType) {
        case ENormalRewardType::eAR_Item: {
            const auto* items = QueryDB::Item();
            if (const ZyItemQueryRow* item = items ? items->GetDataByID(row->m_RewardValue1) : nullptr) {
                showOnly(-1);
                if (m_Image && m_IALoader) m_IALoader->LoadIcon(item->m_Icon, m_Image.get(), false);
                name(item->m_Name);
            }
            break;
        }
        case ENormalRewardType::eAR_Line:
            showOnly(0);
            name(Util::GetTextIndex(ETextIndex::eTI_2511_Msg));
            break;
        case ENormalRewardType::eAR_FB:
            showOnly(1);
            name(Util::GetTextIndex(ETextIndex::eTI_2502_FB));
            break;
        case ENormalRewardType::eAR_News:
            showOnly(2);
            name(Util::GetTextIndex(ETextIndex::eTI_2504_News));
            break;
        default: break;
    }
    go->SetActive(true);
}

// The result has one entry per distinct item plus exactly three more. Events for item 5, item 7,
// item 5 again and FB give item 5, item 7, null, FB, null. Null events in the input are skipped.
std::vector<const CatQueryRow*> CatInfoEntries(const std::vector<const CatQueryRow*>& events) {
    std::vector<const CatQueryRow*> out;
    std::set<int32_t> items;
    // The type is tested before the insert, so values of other reward types never enter the set.
    // The insert reports true only the first time an item is seen, which keeps the earliest event.
    for (const CatQueryRow* e : events)
        if (e && e->m_RewardType == ENormalRewardType::eAR_Item && items.insert(e->m_RewardValue1).second) out.push_back(e);
    for (ENormalRewardType type : {ENormalRewardType::eAR_Line, ENormalRewardType::eAR_FB, ENormalRewardType::eAR_News}) {
        const CatQueryRow* first = nullptr;
        for (const CatQueryRow* e : events)
            if (e && e->m_RewardType == type) {
                first = e;
                break;
            }
        // Null is added on purpose when no event has the type, so that the last three places keep
        // their meaning.
        out.push_back(first);
    }
    return out;
}
