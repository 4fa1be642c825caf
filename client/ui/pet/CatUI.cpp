/*
 * Runs the pet room page: the pets, their reward bubbles, three treasure boxes, the status bar and
 * the buttons that open other pet windows. Init looks up the children once, draws what the store
 * holds and sends a pet refresh; later refresh codes redraw the whole page or one part. SetData is
 * the full redraw, where SetPets must come before SetInnerRewards, which places bubbles by the
 * pets' move areas. A tutorial can run on top: it swaps the actions behind the state and outdoor
 * buttons and restores the normal ones when its step moves on.
 */
#include "client/ui/pet/CatUI.h"

#include <algorithm>
#include <charconv>

#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatInfo.h"
#include "client/ui/pet/WindowCatOut.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "client/ui/widgets/windows/WindowChangeName.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;
using ZyUI::WindowNoviceTeaching;

namespace {
constexpr const char* kS = "screen/";
// Null while the store is not valid, so callers test one pointer instead of checking DB::IsValid
// first.
ZyDB::CatDB* Cat() { return DB::IsValid() ? DB::Cat() : nullptr; }
ZyDB::PetData* MainPet() { return Cat() ? Cat()->MainPet() : nullptr; }
constexpr engine::Color32 kShade{0, 0, 0, 150};
}  // namespace

// The view is taken as half the content's width, sliding with scroll position p. At p 0.5 it
// covers 0.25 to 0.75, so bubbles at (0.1, 0.2), (0.4, 0.5) and (0.8, 0.9) give {0, 2}. The bounds
// must be sorted by left edge: the left target is the last bubble wholly before the view, the
// right one the first wholly after it. -1 means there is none.
std::pair<int, int> CatUI::HintTargets(const std::vector<std::pair<float, float>>& bounds, float p) {
    const float left = p * 0.5f, right = p * 0.5f + 0.5f;
    int l = -1, r = -1;
    for (int i = 0; i < static_cast<int>(bounds.size()); ++i) {
        if (bounds[static_cast<size_t>(i)].second < left) l = i;
        if (r < 0 && bounds[static_cast<size_t>(i)].first > right) r = i;
    }
    return {l, r};
}

int32_t CatUI::ChangeNamePrice() {
    const auto* table = QueryDB::Param();
    const auto* row = table ? table->GetDataByID(static_cast<int32_t>(EParamIndex::e1101_CatChangeNamePay)) : nullptr;
    if (!row) return 0;
    int32_t v = 0;
    const char* b = row->m_Text.data();
    const auto r = std::from_chars(b, b + row->m_Text.size(), v);
    // The whole text has to be a number: "300" gives 300, while "300a", an empty text or a value
    // too large for int32 gives 0.
    return r.ec == std::errc() && r.ptr == b + row->m_Text.size() ? v : 0;
}

// The listener tests the reference on each click, so a click that arrives after the page is gone
// does nothing. A missing button is skipped.
void CatUI::Bind(engine::Button* b, void (CatUI::*fn)()) {
    engine::Ref<CatUI> self(this);
    if (b) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
}

void CatUI::GetChilds() {
    // Runs once per page; a second pass would add the click listeners again and one click would
    // then act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const std::string s = kS;
    m_ScrollRect = UIElement::Get<engine::ScrollRect>(root, s + "scrollview");
    m_PetEntity = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "scrollview/viewport/content/pets/pet"));
    m_InnerRewardItem = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "scrollview/viewport/content/inner_rewards/rewardItem"));
    // The pet and the reward item are templates: they stay hidden, and SetPets and SetInnerRewards
    // make copies of them.
    UIElement::Show(m_PetEntity, false);
    UIElement::Show(m_InnerRewardItem, false);
    m_InnerRewardLeftHint = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "inner_reward_hints/left_hint"));
    m_InnerRewardRightHint = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "inner_reward_hints/right_hint"));
    const char* boxes[3] = {"treasures/treasure01", "treasures/treasure02", "treasures/treasure03"};
    for (int i = 0; i < 3; ++i)
        m_TreasureItems[static_cast<size_t>(i)] = std::make_unique<CatTreasureItem>(UIElement::Find(root, s + boxes[i]), IALoader, i);
    m_ChangeButton = UIElement::Get<engine::Button>(root, s + "right/btn_change");
    m_EventButton = UIElement::Get<engine::Button>(root, s + "right/btn_event");
    m_InnerInfoButton = UIElement::Get<engine::Button>(root, s + "right/btn_innerinfo");
    m_ChangeNameButton = UIElement::Get<engine::Button>(root, s + "status/btn_changename");
    m_NameText = UIElement::Get<engine::UIText>(root, s + "status/txt_name");
    m_FoodText = UIElement::Get<engine::UIText>(root, s + "status/txt_food");
    m_FoodSlider = UIElement::Get<engine::Slider>(root, s + "status/slider_food");
    m_SeperateLine = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "status/line"));
    m_StateButton = UIElement::Get<engine::Button>(root, s + "bottom/btn_state");
    m_RecordButton = UIElement::Get<engine::Button>(root, s + "bottom/btn_record");
    m_OutDoorButton = UIElement::Get<engine::Button>(root, s + "bottom/btn_outdoor");
    m_OutDoorHint = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "bottom/btn_outdoor/hint"));
    m_OutDoorHint2 = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "bottom/btn_outdoor/hint2"));
    m_PetListButton = UIElement::Get<engine::Button>(root, s + "btn_petlist");
    m_CatPetListItem = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "petlist/item"));
    Bind(m_ChangeButton.get(), &CatUI::ChangeButton);
    Bind(m_EventButton.get(), &CatUI::EventButton);
    Bind(m_InnerInfoButton.get(), &CatUI::InnerInfoButton);
    Bind(m_ChangeNameButton.get(), &CatUI::ChangeNameButton);
    Bind(m_RecordButton.get(), &CatUI::RecordButton);
    engine::Ref<CatUI> self(this);
    // These two buttons call a stored action instead of a fixed method, so that FirstHint and
    // FifthHint can exchange what a click does without touching the listeners.
    m_StateAction = [self] { if (self) self->OpenWindowCat(nullptr); };
    m_OutDoorAction = [self] { if (self) self->OutDoorButton(); };
    // A copy runs: the action may replace itself.
    if (m_StateButton)
        m_StateButton->onClick.AddListener([self] {
            if (!self || !self->m_StateAction) return;
            auto action = self->m_StateAction;
            action();
        });
    if (m_OutDoorButton)
        m_OutDoorButton->onClick.AddListener([self] {
            if (!self || !self->m_OutDoorAction) return;
            auto action = self->m_OutDoorAction;
            action();
        });
    // Scrolling changes which bubbles lie outside the view, so the hints are placed again for each
    // new horizontal position.
    if (engine::ScrollRect* sr = m_ScrollRect.get())
        sr->onValueChanged.AddListener([self](engine::Vector2 v) { if (self) self->PlaceRewardHints(v.x); });
    Util::SetScreenSize("screen", transform());
}

bool CatUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CatUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    // Without a main pet, SetData returns before SetInnerRewards. The bubble list is then empty,
    // and this call is what hides both hints.
    PlaceRewardHints(0);
    SendData::RefreshPet();
    return true;
}

void CatUI::SetMenuState() {
    ZY_HOTFIX("CatUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// Picks the smallest redraw for a code. The time code updates just the treasure boxes' times and
// leaves their data as set; codes not listed are ignored.
void CatUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_Cat: SetData(); break;
        case ERefresh::eER_UpdateCatTreasure: SetTreasures(); break;
        case ERefresh::eER_UpdateCatTreasureTime: UpdateTreasureTimes(); break;
        case ERefresh::eER_UpdateCatDialog: SetDialogButton(); break;
        case ERefresh::eER_WatchCatDialog:
            // The button is updated first, because WatchCatDialog may go on to load another scene.
            SetDialogButton();
            WatchCatDialog();
            break;
        default: break;
    }
}

void CatUI::SetData() {
    ZY_HOTFIX("CatUI.SetData");
    ZyDB::PetData* pet = MainPet();
    // Without the main pet the room stays empty and nothing can be opened.
    for (engine::Button* b : {m_ChangeButton.get(), m_EventButton.get(), m_InnerInfoButton.get(), m_ChangeNameButton.get(),
                              m_StateButton.get(), m_RecordButton.get(), m_OutDoorButton.get()})
        if (b) b->SetInteractable(pet != nullptr);
    if (!pet) {
        engine::Debug::LogWarning("CatUI: the pet store has no pet 1; the room stays empty");
        if (m_NameText) m_NameText->SetText("");
        if (m_FoodText) m_FoodText->SetText("");
        if (m_FoodSlider) m_FoodSlider->SetValueWithoutNotify(0);
        UIElement::Show(m_OutDoorHint, false);
        UIElement::Show(m_OutDoorHint2, false);
        UIElement::Show(m_PetListButton, false);
        UIElement::Show(m_CatPetListItem, false);
        SetTreasures();
        SetDialogButton();
        return;
    }
    if (m_NameText) m_NameText->SetText(PetNameText(pet->m_Name));
    if (m_FoodText) m_FoodText->SetText(std::to_string(pet->m_Food));
    // Food counts to 100 and the slider to 1, so 45 gives 0.45. The value is set without
    // notifying, as this is a display update and not a user's drag.
    if (m_FoodSlider) m_FoodSlider->SetValueWithoutNotify(static_cast<float>(pet->m_Food) / 100.0f);
    UIElement::Show(m_SeperateLine, false);
    // The order matters: SetInnerRewards looks up the entities SetPets makes and skips a pet that
    // has none.
    SetPets();
    SetInnerRewards();
    SetTreasures();
    SetDialogButton();
    // No pet list in this hub: a hidden main pet is asked to show.
    UIElement::Show(m_PetListButton, false);
    UIElement::Show(m_CatPetListItem, false);
    if (!pet->m_IsShow) SendData::ShowPet(pet->m_ID, true);
    UIElement::Show(m_OutDoorHint, DB::IsValid() && DB::RedPoint() && DB::RedPoint()->IsCatTravelHint());
    // The second hint shows while the main pet is out, and also once it is back with an outdoor
    // reward waiting.
    UIElement::Show(m_OutDoorHint2, pet->m_IsOut || CatPetEntity::HasOutdoorReward(pet->m_ID));
    StartTutorial();
}

void CatUI::SetPets() {
    ZyDB::CatDB* cat = Cat();
    if (!cat) return;
    for (const auto& [id, pet] : cat->PetData()) {
        // Entities are kept by pet id across redraws: a known pet is refreshed in place, and just
        // a new one gets a copy of the template. A failed copy is tried again on the next redraw.
        if (auto it = m_PetEntities.find(id); it != m_PetEntities.end()) {
            it->second->Refresh();
            continue;
        }
        if (!m_PetEntity) continue;
        engine::GameObject* go = Util::NewElement(m_PetEntity.get());
        if (!go) continue;
        auto entity = std::make_unique<CatPetEntity>(go);
        entity->Init(pet.get());
        entity->Refresh();
        m_PetEntities[id] = std::move(entity);
    }
}

void CatUI::SetInnerRewards() {
    ZyDB::CatDB* cat = Cat();
    // This list holds plain pointers to bubbles owned by m_InnerRewardItems. It is rebuilt on each
    // call, since bubbles can become active or inactive.
    m_AllInnerRewardItems.clear();
    if (cat) {
        for (const auto& [id, pet] : cat->PetData()) {
            auto& bubbles = m_InnerRewardItems[id];
            int32_t counts[3] = {0, 0, 0};
            for (int32_t loc = 0; loc < 3; ++loc)
                if (auto list = cat->GetPetInnerReward(id, loc)) counts[loc] = static_cast<int32_t>(list->size());
            auto entity = m_PetEntities.find(id);
            if (entity == m_PetEntities.end()) continue;
            CatControl* control = entity->second->GetCatControl();
            const PetMoveArea* area = control ? control->GetPetMoveArea() : nullptr;
            for (int32_t loc = 0; loc < 3; ++loc) {
                // Bubbles are created in order of location and then reused, so the index in the
                // vector equals the location. That is why a failed copy ends the loop instead of
                // moving on to the next location.
                if (static_cast<int32_t>(bubbles.size()) <= loc && m_InnerRewardItem) {
                    engine::GameObject* go = Util::NewElement(m_InnerRewardItem.get());
                    if (!go) break;
                    // The bubbles' parent lies over the pets' parent, so the room's point is the bubble's.
                    if (area && loc < static_cast<int32_t>(area->InnerRewardNodes.size()))
                        if (auto* rt = dynamic_cast<engine::RectTransform*>(go->transform()))
                            rt->SetAnchoredPosition(area->InnerRewardNodes[static_cast<size_t>(loc)]);
                    go->transform()->SetLocalRotation(engine::Quaternion::identity());
                    bubbles.push_back(std::make_unique<CatInnerRewardItem>(go, IALoader, loc));
                }
                // A count of 0 is passed on too, so a bubble whose rewards are gone gets updated
                // instead of keeping its old count.
                if (loc < static_cast<int32_t>(bubbles.size())) bubbles[static_cast<size_t>(loc)]->SetData(pet.get(), counts[loc]);
            }
            for (const auto& b : bubbles)
                if (b->IsActive()) m_AllInnerRewardItems.push_back(b.get());
        }
    }
    // HintTargets relies on this order. Bubbles with equal left edges keep the order in which they
    // were collected.
    std::stable_sort(m_AllInnerRewardItems.begin(), m_AllInnerRewardItems.end(),
                     [](const CatInnerRewardItem* a, const CatInnerRewardItem* b) { return a->LeftBound() < b->LeftBound(); });
    PlaceRewardHints(m_ScrollRect ? m_ScrollRect->horizontalNormalizedPosition() : 0);
}

void CatUI::PlaceRewardHints(float p) {
    std::vector<std::pair<float, float>> bounds;
    bounds.reserve(m_AllInnerRewardItems.size());
    // Built in the order of m_AllInnerRewardItems, so an index from HintTargets can be used on
    // that list directly.
    for (const auto* b : m_AllInnerRewardItems) bounds.emplace_back(b->LeftBound(), b->RightBound());
    const auto [l, r] = HintTargets(bounds, p);
    auto place = [this](engine::GameObject* hint, int index) {
        if (!hint) return;
        hint->SetActive(index >= 0);
        if (index < 0) return;
        const engine::Vector3 at = hint->transform()->localPosition();
        // The hint moves to the height of the bubble it points at; its x and z stay as they are in
        // the layout.
        hint->transform()->SetLocalPosition({at.x, m_AllInnerRewardItems[static_cast<size_t>(index)]->Y(), at.z});
    };
    place(m_InnerRewardLeftHint.get(), l);
    place(m_InnerRewardRightHint.get(), r);
}

void CatUI::SetTreasures() {
    ZyDB::CatDB* cat = Cat();
    for (int32_t i = 0; i < 3; ++i)
        if (auto& box = m_TreasureItems[static_cast<size_t>(i)]) box->SetData(cat ? cat->GetPetTreasureData(i) : nullptr);
}

void CatUI::UpdateTreasureTimes() {
    for (auto& box : m_TreasureItems)
        if (box) box->UpdateTime();
}

void CatUI::SetDialogButton() {
    ZyDB::CatDB* cat = Cat();
    UIElement::Show(m_EventButton, cat && !cat->CatDialogEvent().empty());
}

// The window may finish loading after this call returns, so the selection is set in the callback,
// before the window's Init runs.
void CatUI::OpenWindowCat(ZyDB::PetData* pet) {
    UIManager::LoadWindowUI<WindowCat>(EUI::window_cat, [pet](WindowCat* w) {
        w->m_SelectedPetData = pet;
        w->Init();
    });
}

void CatUI::ChangeButton() {
    ZyDB::CatDB* cat = Cat();
    if (!cat) return;
    // The change page opens once m_FirstTimeChange is set. Until then the button plays the dialog
    // novicecat_02, which is stored before the scene load starts.
    if (cat->PlayerPetData().m_FirstTimeChange) {
        UIManager::LoadUI(EUI::ui_cat_change, true);
        return;
    }
    if (MiscDB* misc = DB::IsValid() ? DB::Misc() : nullptr) misc->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_Cat, "novicecat_02");
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

// Just sends the request. The dialog itself starts in WatchCatDialog, when Refresh receives
// eER_WatchCatDialog.
void CatUI::EventButton() {
    ZyDB::CatDB* cat = Cat();
    if (cat && !cat->CatDialogEvent().empty()) SendData::WatchCatDialog();
}

void CatUI::WatchCatDialog() {
    ZyDB::CatDB* cat = Cat();
    const auto* table = QueryDB::OutDoor();
    // The store gives the id of the dialog to watch. A missing store, table or row, or a row
    // without an event file, leaves the player on this page.
    const OutDoorQueryRow* row = cat && table ? table->GetDataByID(cat->CurrentWatchCatDialog()) : nullptr;
    if (!row || row->m_EventFile.empty()) return;
    if (MiscDB* misc = DB::IsValid() ? DB::Misc() : nullptr) misc->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_Cat, row->m_EventFile);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void CatUI::InnerInfoButton() {
    UIManager::LoadWindowUI<WindowCatInnerInfo>(EUI::window_cat_innerinfo, [](WindowCatInnerInfo* w) { w->Init(); });
}

void CatUI::ChangeNameButton() {
    ZyDB::PetData* pet = MainPet();
    if (!pet) return;
    engine::Ref<CatUI> self(this);
    UIManager::LoadWindowUI<WindowChangeName>(EUI::window_changename, [self, pet](WindowChangeName* w) {
        w->m_Type = WindowChangeName::eCNT_Cat;
        w->m_PetData = pet;
        // The window hands the entered name back here. CheckChangeName then decides whether the
        // change is free, needs a confirmed payment or cannot be paid for.
        w->m_EventTriggerCheck.method = [self](const std::string& name) { if (self) self->CheckChangeName(name); };
        w->m_EventTriggerCheck.target = engine::Ref<engine::Component>(self.get());
        w->m_EventTriggerCheck.hasTarget = true;
        w->Init();
    });
}

void CatUI::CheckChangeName(const std::string& name) {
    ZyDB::PetData* pet = MainPet();
    if (!pet) return;
    const int32_t id = pet->m_ID;
    // The first change is free and is sent without a question; from a count of 1 on, the price
    // applies.
    if (pet->m_ChangeNameTimes < 1) {
        SendData::PetChangeName(id, name);
        return;
    }
    const int32_t price = ChangeNamePrice();
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    if (player && player->CheckCurrency(ECurrencyType::eCI_PayGem, price)) {
        // The id and name are captured by value, because the player answers the box after this
        // method has returned and its arguments are gone.
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, engine::Format(Util::GetTextIndex(ETextIndex::eTI_3505_ChangeNameCost), price),
                              MessageBoxAction([id, name](const std::any&) { SendData::PetChangeName(id, name); }));
        return;
    }
    const auto* currencies = QueryDB::Currency();
    const CurrencyQueryRow* gem = currencies ? currencies->GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_PayGem)) : nullptr;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), gem ? gem->m_CurrencyTextID : std::string(), price));
}

void CatUI::RecordButton() {
    UIManager::LoadWindowUI<WindowCatRecord>(EUI::window_cat_record, [](WindowCatRecord* w) { w->Init(); });
    if (ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr)
        if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_Cat)) {
            // The loop runs over a copy, so it does not depend on the store's list staying
            // unchanged while RemoveRedPoint is called for its entries.
            const std::vector<int32_t> copy(ids->begin(), ids->end());
            for (int32_t id : copy) SendData::RemoveRedPoint(ERedPointType::eRPT_Cat, id);
        }
}

void CatUI::OutDoorButton() {
    UIManager::LoadWindowUI<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
}

// --- tutorial ---

void CatUI::StartTutorial() {
    // Starts the travel tutorial if its unlock row allows it. The first row of the type decides:
    // its m_PreNoviceID must be 0 or already executed, and the row itself must still be
    // executable. SetData calls this on each full redraw, so the checks below must stop a second
    // start.
    const auto* unlocks = QueryDB::SystemUnlcok();
    const auto* rows = unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_CatTravel) : nullptr;
    if (!rows || rows->empty() || !DB::IsValid() || !DB::Char()) return;
    const SystemUnlockQueryRow* row = rows->front();
    SystemLockData& locks = DB::Char()->GetSystemLockData();
    if ((row->m_PreNoviceID != 0 && !locks.IsExecute(row->m_PreNoviceID)) || !locks.CanExecute(row->m_Id)) return;
    // A redraw while the hint window is open (or coming) keeps it and its step.
    if (m_WindowNoviceTeaching || m_HintOpening) return;
    // A hint window that is already open is adopted without State or FirstHint, so its current
    // step goes on.
    if (auto* open = dynamic_cast<WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching))) {
        m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(open);
        return;
    }
    // Covers the time between the request and the loaded window, when m_WindowNoviceTeaching is
    // still empty and another redraw would ask for a second window.
    m_HintOpening = true;
    engine::Ref<CatUI> self(this);
    UIManager::LoadWindowUI<WindowNoviceTeaching>(EUI::window_novice_teaching, [self, row](WindowNoviceTeaching* w) {
        // If the page went away during loading, nothing would drive the hint window or close it,
        // so it is destroyed here.
        if (!self) {
            w->Destroy();
            return;
        }
        self->m_HintOpening = false;
        self->m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(w);
        w->State(row);
        self->FirstHint();
    });
}

void CatUI::FirstHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w || !m_StateButton) return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43430_NoviceCatState1), 0, 0, 0, {0, 400});
    w->SetEffectHint(m_StateButton->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    w->SetHighLight(kShade);
    engine::Ref<CatUI> self(this);
    engine::Ref<WindowNoviceTeaching> hint(w);
    // During this step a click on the state button just closes the hint. Opening the pet window is
    // left to the next-hint callback, which also restores the normal action first.
    m_StateAction = [hint] { if (hint) hint->CloseHint(); };
    w->AddOnNextHint([self] {
        if (!self) return;
        engine::Ref<CatUI> s = self;
        self->m_StateAction = [s] { if (s) s->OpenWindowCat(nullptr); };
        UIManager::LoadWindowUI<WindowCat>(EUI::window_cat, [](WindowCat* cat) {
            cat->m_SelectedPetData = nullptr;
            cat->Init();
            // Comes after Init, so the window is set up normally before its part of the tutorial
            // starts.
            cat->SetNoviceTeaching();
        });
    });
}

// Points at the food value and removes the highlight of an earlier step. Moving on sets up the
// fifth step and then closes the pet window if it is still open.
void CatUI::FourthHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) return;
    w->RemoveHighLight();
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43447_NoviceCatState4), 1, 1, 1, {0, 500});
    if (m_FoodText) w->SetEffectHint(m_FoodText->gameObject(), {-12, 0}, false, ENoviceEffect::eNE_E0008);
    engine::Ref<CatUI> self(this);
    w->AddOnNextHint([self] {
        if (!self) return;
        self->FifthHint();
        if (auto* cat = UIManager::GetWindowUI(EUI::window_cat)) cat->CloseBtnClick();
    });
}

void CatUI::FifthHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w || !m_OutDoorButton) return;
    w->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43432_NoviceCatState5), 0, 0, 0, {0, 400});
    w->SetEffectHint(m_OutDoorButton->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
    w->SetHighLight(kShade);
    engine::Ref<CatUI> self(this);
    engine::Ref<WindowNoviceTeaching> hint(w);
    // Unlike the first step, the click opens the next window itself. Should CloseHint run the
    // next-hint callback, m_OutDoorAction is replaced while this action is still running; the copy
    // made by the listener in GetChilds keeps it alive.
    m_OutDoorAction = [hint] {
        if (hint) hint->CloseHint();
        UIManager::LoadWindowUI<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* out) {
            out->Init();
            out->SetNoviceTeaching();
        });
    };
    w->AddOnNextHint([self] {
        if (!self) return;
        engine::Ref<CatUI> s = self;
        self->m_OutDoorAction = [s] { if (s) s->OutDoorButton(); };
    });
}

// The hint window is separate from the page, so it has to be destroyed along with it; otherwise
// its hints would outlast the buttons they point at. A window still loading is handled by the
// callback in StartTutorial.
void CatUI::OnDestroy() {
    if (WindowNoviceTeaching* w = m_WindowNoviceTeaching.get()) w->Destroy();
}
