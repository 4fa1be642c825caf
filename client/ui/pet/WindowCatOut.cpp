/*
 * Drives a pet's outing from choosing the trips to collecting the rewards. Init lists the pets and
 * SetData looks up the selected pet's table row and waiting rewards, then hands over to SetWaiting
 * or SetMoving; switching pets and cat refreshes go through SetData again. While the pet is out,
 * Update scrolls the two scene layers, whose positions are kept in the cat store. Confirm, Cancel
 * and GetReward only send requests, so the new state appears when the store changes and a refresh
 * arrives. The tutorial hints borrow the info and confirm buttons through two flags.
 */
#include "client/ui/pet/WindowCatOut.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/pet/CatGraphic.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatInfo.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using EUI = UIName::EUI;
using ZyUI::WindowNoviceTeaching;

namespace {
constexpr const char* kW = "window/";
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
std::string TextOf(int32_t id) { return Util::GetTextIndex(static_cast<ETextIndex>(id)); }
// Gives 0 while the store is not ready.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }
}  // namespace

int32_t WindowCatOut::MinusTimes(int32_t times) { return std::max(1, times - 1); }

int32_t WindowCatOut::PlusTimes(int32_t times, int32_t food) {
    // The food limit can also lower the number: with 35 food, 3 trips stay at 3 since 35 / 10 is
    // 3, and with 20 food, 5 trips drop to 2. Below 10 food the limit is 0 and the outer max lifts
    // it to 1.
    return std::max(1, std::min(times + 1, food / kFoodPerTrip));
}

// 47 food gives 4 trips. 9 food still gives 1, so Confirm has to check the food itself.
int32_t WindowCatOut::MaxTimes(int32_t food) { return food < kFoodPerTrip ? 1 : food / kFoodPerTrip; }

// The countdowns of the client share one form, hh:mm:ss.
std::string WindowCatOut::RemainText(int64_t remain) { return Util::GetRemainTimeString(remain); }

// For a width of 1000, x 499 with step 1 gives 500, which is kept; the next step would give 501
// and returns 0. The part past the half is dropped, not carried over.
float WindowCatOut::NextLayerX(float x, float step, float width) { return x + step > width / 2 ? 0.0f : x + step; }

void WindowCatOut::GetChilds() {
    // Init calls this again, and a second run would add every listener and fade twice, so that one
    // click would act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const std::string w = kW;
    m_Waiting = engine::Ref<engine::GameObject>(UIElement::Find(root, w + "waiting"));
    m_Moving = engine::Ref<engine::GameObject>(UIElement::Find(root, w + "moving"));
    m_PrevButton = engine::Ref<engine::GameObject>(UIElement::Find(root, w + "btn_prevpet"));
    m_NextButton = engine::Ref<engine::GameObject>(UIElement::Find(root, w + "btn_nextpet"));
    const std::string wp = w + "waiting/";
    m_FoodText = UIElement::Get<engine::UIText>(root, wp + "txt_food");
    m_TitleText = UIElement::Get<engine::UIText>(root, wp + "txt_title");
    m_ContentText = UIElement::Get<engine::UIText>(root, wp + "txt_content");
    m_TimesText = UIElement::Get<engine::UIText>(root, wp + "times/txt_times");
    m_Sketch = UIElement::Get<engine::Image>(root, wp + "sketch");
    m_FeedButton = engine::Ref<engine::GameObject>(UIElement::Find(root, wp + "btn_feed"));
    m_Auto = engine::Ref<engine::GameObject>(UIElement::Find(root, wp + "auto"));
    m_AutoText = UIElement::Get<engine::UIText>(root, wp + "auto/text");
    m_WaitInfoButton = UIElement::Get<engine::Button>(root, wp + "btn_info");
    m_ConfirmButton = UIElement::Get<engine::Button>(root, wp + "btn_confirm");
    for (int i = 0; i < 3; ++i)
        m_Slots[static_cast<size_t>(i)] =
            std::make_unique<CatOutEventEquipItem>(UIElement::Find(root, wp + "slots/slot" + std::to_string(i)), IALoader, i);
    const std::string mp = w + "moving/";
    m_TimeText = UIElement::Get<engine::UIText>(root, mp + "txt_time");
    m_CancelButton = engine::Ref<engine::GameObject>(UIElement::Find(root, mp + "btn_cancel"));
    m_GetButton = engine::Ref<engine::GameObject>(UIElement::Find(root, mp + "btn_get"));
    m_Background = UIElement::Get<engine::RectTransform>(root, mp + "scene/background");
    m_Foreground = UIElement::Get<engine::RectTransform>(root, mp + "scene/foreground");
    m_BackgroundImages[0] = UIElement::Get<engine::Image>(root, mp + "scene/background/bg0");
    m_BackgroundImages[1] = UIElement::Get<engine::Image>(root, mp + "scene/background/bg1");
    m_CatGraphic = UIElement::Get<CatGraphic>(root, mp + "catbox/cat");
    // The figure's fades: alpha tweens on the figure's box (its canvas group).
    if (engine::GameObject* box = UIElement::Find(root, mp + "catbox")) {
        // Both fades sit on the same box and start disabled, so neither touches its alpha until
        // SetMoving or OnFadeOut plays it.
        auto make = [box](float from, float to) {
            auto* t = box->AddComponent<engine::TweenAlpha>();
            t->SetFrom(from);
            t->SetTo(to);
            t->SetDuration(0.5f);
            t->SetIgnoreTimeScale(false);
            t->SetEnabled(false);
            return engine::Ref<engine::TweenAlpha>(t);
        };
        m_FadeOut = make(1, 0);
        m_FadeIn = make(0, 1);
        engine::Ref<WindowCatOut> self(this);
        // The end of the fade-out starts the second half of the change, while the figure is
        // invisible.
        m_FadeOut->onForwardEnd.AddListener([self] { if (self) self->OnFadeOut(); });
    }
    engine::Ref<WindowCatOut> self(this);
    // The parameter type picks the overload: MinusTimes and MaxTimes also exist as static
    // functions with arguments, and only the member forms without arguments fit here.
    auto bind = [root, self](const std::string& path, void (WindowCatOut::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(w + "btn_prevpet", &WindowCatOut::PrevPet);
    bind(w + "btn_nextpet", &WindowCatOut::NextPet);
    bind(w + "btn_close", &WindowCatOut::CloseBtnClick);
    bind(wp + "btn_feed", &WindowCatOut::OpenFeed);
    bind(wp + "times/btn_minus", &WindowCatOut::MinusTimes);
    bind(wp + "times/btn_plus", &WindowCatOut::AddTimes);
    bind(wp + "times/btn_max", &WindowCatOut::MaxTimes);
    bind(wp + "btn_tip", &WindowCatOut::OpenWindowTip);
    bind(mp + "btn_info", &WindowCatOut::OpenOutInfo);
    bind(mp + "btn_cancel", &WindowCatOut::Cancel);
    bind(mp + "btn_get", &WindowCatOut::GetReward);
    // The tutorial takes these two over for one hint each.
    if (m_WaitInfoButton)
        m_WaitInfoButton->onClick.AddListener([self] {
            if (self && !self->m_InfoBlocked) self->OpenOutInfo();
        });
    if (m_ConfirmButton)
        m_ConfirmButton->onClick.AddListener([self] {
            if (!self) return;
            // During step 7 a tap must not reach Confirm, or following the tutorial would send the
            // pet on a real trip.
            if (self->m_ConfirmHint) {
                if (WindowNoviceTeaching* h = self->m_WindowNoviceTeaching.get()) h->CloseHint();
                return;
            }
            self->Confirm();
        });
}

void WindowCatOut::Init() {
    ZY_HOTFIX("WindowCatOut.Init");
    GetChilds();
    // The list holds plain pointers to pets owned by the cat store, and is rebuilt on each Init to
    // follow the store's content.
    m_PetData.clear();
    if (DB::IsValid() && DB::Cat())
        for (const auto& [id, pet] : DB::Cat()->PetData()) m_PetData.push_back(pet.get());
    // A pet chosen by the opener before Init is kept; otherwise the first one is taken.
    if (!m_SelectedPetData && !m_PetData.empty()) m_SelectedPetData = m_PetData.front();
    auto it = std::find(m_PetData.begin(), m_PetData.end(), m_SelectedPetData);
    // PrevPet and NextPet step from this index, so it has to match the selected pet. A pet that is
    // not in the list counts as index 0.
    m_Index = it == m_PetData.end() ? 0 : static_cast<int32_t>(it - m_PetData.begin());
    SetData();
}

void WindowCatOut::Refresh(ERefresh code, IRefreshData*) {
    // A time tick rewrites only the countdown and its buttons; a full SetData here would reload
    // pictures and restart animations on each tick.
    if (code == ERefresh::eER_UpdateCatTravelTime) UpdateTime();
    else if (code == ERefresh::eER_Cat) SetData();
}

void WindowCatOut::SetData() {
    ZyDB::PetData* pet = m_SelectedPetData;
    const auto* pets = QueryDB::Pet();
    m_PetQueryRow = pet && pets ? pets->GetDataByID(pet->m_ID) : nullptr;
    // Without a pet or its table row both panels stay as they were.
    if (!m_PetQueryRow) return;
    // Points into the store's reward map, so it is cleared and looked up anew on each call. It
    // stays null when the pet has no entry.
    m_RewardList = nullptr;
    if (DB::IsValid() && DB::Cat()) {
        const auto& rewards = DB::Cat()->PetOutdoorReward();
        if (auto r = rewards.find(pet->m_ID); r != rewards.end()) m_RewardList = &r->second;
    }
    const bool rewards = m_RewardList && !m_RewardList->empty();
    // A pet that is back home still gets the moving panel while rewards wait, because the get
    // button is there.
    if (pet->m_IsOut || rewards) {
        UIElement::Show(m_Waiting, false);
        UIElement::Show(m_Moving, true);
        SetMoving();
    } else {
        UIElement::Show(m_Moving, false);
        UIElement::Show(m_Waiting, true);
        SetWaiting();
    }
    UIElement::Show(m_PrevButton, m_PetData.size() > 1);
    UIElement::Show(m_NextButton, m_PetData.size() > 1);
}

void WindowCatOut::SetWaiting() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (!pet || !m_PetQueryRow) return;
    if (m_FoodText) m_FoodText->SetText(engine::Format(Text(ETextIndex::eTI_3508_FoodValue), pet->m_Food));
    // Food of 100 or more hides the feed button.
    UIElement::Show(m_FeedButton, pet->m_Food < 100);
    if (m_TitleText) m_TitleText->SetText(TextOf(m_PetQueryRow->m_OutDoorTitle));
    if (m_ContentText) m_ContentText->SetText(TextOf(m_PetQueryRow->m_OutDoorContent));
    if (m_Sketch && IALoader) IALoader->LoadIcon(m_PetQueryRow->m_ShadowIcon, m_Sketch.get(), false);
    if (m_TimesText) m_TimesText->SetText(std::to_string(m_Times));
    for (auto& slot : m_Slots)
        if (slot) slot->SetData(pet);
    UIElement::Show(m_Auto, false);
    if (m_AutoText) m_AutoText->SetText("");
}

void WindowCatOut::UpdateTime() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (!pet) return;
    const bool rewards = m_RewardList && !m_RewardList->empty();
    if (pet->m_IsOut) {
        // The last end time counts, so the countdown covers the whole series of trips. With an end
        // of 5000 and a server time of 1400, 3600 seconds remain, shown as one hour.
        const int64_t end = pet->m_EventEndTimes.empty() ? 0 : pet->m_EventEndTimes.back();
        if (m_TimeText) m_TimeText->SetText(RemainText(end - Now()));
        // Cancel and get exclude each other: as soon as one finished trip has left rewards, get
        // replaces cancel, even with the pet still out.
        UIElement::Show(m_CancelButton, !rewards);
        UIElement::Show(m_GetButton, rewards);
    } else if (rewards) {
        if (m_TimeText) m_TimeText->SetText(RemainText(0));
        UIElement::Show(m_CancelButton, false);
        UIElement::Show(m_GetButton, true);
    }
}

void WindowCatOut::SetMoving() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (!pet || !m_PetQueryRow) return;
    UpdateTime();
    CatGraphic* g = m_CatGraphic.get();
    if (g) g->Init(pet, true);
    for (auto& bg : m_BackgroundImages)
        if (bg && IALoader) IALoader->LoadIcon(m_PetQueryRow->m_OutDoorBackground, bg.get(), false);
    if (pet->m_IsOut) {
        // A figure still walking although the pet is no longer out means that the trip ended while
        // the window showed it. Only then is the change faded; otherwise the home animation is set
        // directly.
        if (g) g->SetAnimation(CatGraphic::CatAni::WalkRight, true, false);
    } else if (g && g->CurrentAni() == CatGraphic::CatAni::WalkRight) {
        // The outing ended in view: fade out of the walk, then in at home.
        if (engine::TweenAlpha* t = m_FadeOut.get()) {
            t->SetDirection(engine::Tween::Direction::Forward);
            t->ResetToBeginning();
            t->PlayForward();
        }
        SavePetOutdoorData();
    } else if (g) {
        g->SetAnimation(CatGraphic::CatAni::Society, false, false);
    }
    // The saved scene position is applied once per window. Without the flag, each cat refresh
    // would throw the scrolling layers back to it. The flag stays false while there is no saved
    // record, so a later call tries again.
    if (!m_IsSetPosition && DB::IsValid() && DB::Cat())
        if (const ZyDB::PetOutdoorData* saved = DB::Cat()->GetPetOutdoorData(pet->m_ID)) {
            if (engine::RectTransform* b = m_Background.get())
                b->SetAnchoredPosition({saved->m_BackgroundX, b->anchoredPosition().y});
            if (engine::RectTransform* f = m_Foreground.get())
                f->SetAnchoredPosition({saved->m_FrontgroundX, f->anchoredPosition().y});
            m_IsSetPosition = true;
        }
}

void WindowCatOut::OnFadeOut() {
    // The animation is swapped at zero alpha, so the jump from walking to the home pose is not
    // seen.
    if (CatGraphic* g = m_CatGraphic.get()) g->SetAnimation(CatGraphic::CatAni::Society, false, false);
    if (engine::TweenAlpha* t = m_FadeIn.get()) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// True while the selected pet is out, whatever the window's own visibility. Waiting rewards alone
// don't count, so the scene stands still once the pet is home.
bool WindowCatOut::Shown() const { return m_SelectedPetData && m_SelectedPetData->m_IsOut; }

void WindowCatOut::Update() {
    WindowUI::Update();
    if (Shown()) Scroll(engine::Time::deltaTime());
}

void WindowCatOut::Scroll(float dt) {
    // Scaling by the frame time keeps the speed at 20 units a second at any frame rate: a frame of
    // 0.05 seconds moves 1 unit.
    const float step = dt * kScrollSpeed;
    for (engine::RectTransform* layer : {m_Background.get(), m_Foreground.get()}) {
        if (!layer) continue;
        const engine::Vector2 p = layer->anchoredPosition();
        // Both layers take the same step, but each one wraps at half of its own width.
        layer->SetAnchoredPosition({NextLayerX(p.x, step, layer->sizeDelta().x), p.y});
    }
}

void WindowCatOut::SavePetOutdoorData() {
    if (!m_SelectedPetData || !DB::IsValid() || !DB::Cat()) return;
    // A layer that was not found is stored as 0.
    DB::Cat()->UpdatePetOutdoorData(m_SelectedPetData->m_ID, m_Background ? m_Background->anchoredPosition().x : 0,
                                    m_Foreground ? m_Foreground->anchoredPosition().x : 0);
}

void WindowCatOut::ClickWindowOutSide() {
    // The position is stored before the base class handles the click, so the next opening can go
    // on from the same place.
    if (Shown()) SavePetOutdoorData();
    WindowUI::ClickWindowOutSide();
}

void WindowCatOut::PrevPet() {
    if (m_PetData.empty()) return;
    const int32_t n = static_cast<int32_t>(m_PetData.size());
    // Adding n keeps the value from going negative, as -1 % 3 is -1 in C++: with 3 pets, index 0
    // gives (0 - 1 + 3) % 3 = 2.
    m_Index = (m_Index - 1 + n) % n;
    m_SelectedPetData = m_PetData[static_cast<size_t>(m_Index)];
    SetData();
}

void WindowCatOut::NextPet() {
    if (m_PetData.empty()) return;
    const int32_t n = static_cast<int32_t>(m_PetData.size());
    // Wraps at the end: with 3 pets, index 2 goes to 0.
    m_Index = (m_Index + 1) % n;
    m_SelectedPetData = m_PetData[static_cast<size_t>(m_Index)];
    SetData();
}

void WindowCatOut::MinusTimes() {
    m_Times = MinusTimes(m_Times);
    if (m_TimesText) m_TimesText->SetText(std::to_string(m_Times));
}

void WindowCatOut::AddTimes() {
    // No selected pet counts as no food, which gives 1 trip.
    m_Times = PlusTimes(m_Times, m_SelectedPetData ? m_SelectedPetData->m_Food : 0);
    if (m_TimesText) m_TimesText->SetText(std::to_string(m_Times));
}

void WindowCatOut::MaxTimes() {
    m_Times = MaxTimes(m_SelectedPetData ? m_SelectedPetData->m_Food : 0);
    if (m_TimesText) m_TimesText->SetText(std::to_string(m_Times));
}

void WindowCatOut::Confirm() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (!pet) return;
    // The number never drops below 1 even without food, so this is where a pet that can't pay for
    // one trip is stopped. The window then stays open.
    if (pet->m_Food < kFoodPerTrip) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Text(ETextIndex::eTI_3527_FoodNotEnough));
        return;
    }
    SendData::PetSetOutdoorEvent(pet->m_ID, m_Times);
    CloseBtnClick();
}

void WindowCatOut::Cancel() {
    if (!m_SelectedPetData) return;
    // The answer comes later, so the action keeps a copy of the id and needs neither this window
    // nor the selection at that time.
    const int32_t id = m_SelectedPetData->m_ID;
    Util::CheckMessageBox(static_cast<ETextIndex>(0), Text(ETextIndex::eTI_3532_ConfirmCancelOutdoor),
                          MessageBoxAction([id](const std::any&) { SendData::PetCancelOutdoorEvent(id); }),
                          MessageBoxAction([](const std::any&) {}));
}

void WindowCatOut::GetReward() {
    ZyDB::PetData* pet = m_SelectedPetData;
    if (!pet) return;
    SendData::PetRewardOutdoorEvent(pet->m_ID);
    // The callback captures the pet and not this window, which closes right below. It sets
    // m_PetData before Init, so that Init finds the pet.
    UIManager::LoadWindowUI<WindowCatRecord>(EUI::window_cat_record, [pet](WindowCatRecord* w) {
        w->m_PetData = pet;
        w->Init();
    });
    CloseBtnClick();
}

void WindowCatOut::OpenWindowTip() {
    Util::CheckMessageBox(ETextIndex::eTI_3522_CatTip, Text(ETextIndex::eTI_3523_CatTipContent), {}, {}, {},
                          [](WindowCheck* box) { box->SetAdmitText(Util::GetTextIndex(ETextIndex::eTI_3524_CatGotIt)); });
}

void WindowCatOut::OpenOutInfo() {
    UIManager::LoadWindowUI<WindowCatOutInfo>(EUI::window_cat_outinfo, [](WindowCatOutInfo* w) { w->Init(); });
}

void WindowCatOut::OpenFeed() {
    ZyDB::PetData* pet = m_SelectedPetData;
    // The selection is handed over before Init here too. This window is not closed, so it is still
    // there behind the feeding window.
    UIManager::LoadWindowUI<WindowCat>(EUI::window_cat, [pet](WindowCat* w) {
        w->m_SelectedPetData = pet;
        w->Init();
    });
}

// --- tutorial steps 6 to 8 ---

void WindowCatOut::SetNoviceTeaching() { m_HintRoutine = StartRoutine(SixHint()); }

// The routine only waits (it is stopped with the window); the hints are shown by
// plain functions, so no lambda captures a local of the routine's frame.
engine::Routine WindowCatOut::SixHint() {
    auto* open = dynamic_cast<WindowNoviceTeaching*>(UIManager::GetWindowUI(EUI::window_novice_teaching));
    // The hints need a tutorial window that is already open; without one the routine ends and this
    // window works as usual.
    if (!open) co_return;
    m_WindowNoviceTeaching = engine::Ref<WindowNoviceTeaching>(open);
    // Waits until this window reports that it is open before pointing a hint at its button.
    co_await engine::WaitUntil([this] { return IsOpened(); });
    ShowSixHint();
}

void WindowCatOut::ShowSixHint() {
    WindowNoviceTeaching* w = m_WindowNoviceTeaching.get();
    if (!w) return;
    engine::Ref<WindowCatOut> self(this);
    w->RemoveHighLight();
    w->SetTextHint(Text(ETextIndex::eTI_43448_NoviceCatState6), 1, 1, 1, {0, 750});
    if (m_WaitInfoButton) w->SetEffectHint(m_WaitInfoButton->gameObject(), {-12, 0}, false, ENoviceEffect::eNE_E0008);
    // Step 6: the info button lets taps through, so any tap closes the hint.
    auto infoRaycast = [self](bool on) {
        if (self && self->m_WaitInfoButton)
            if (auto* g = self->m_WaitInfoButton->gameObject()->GetComponent<engine::Image>()) g->SetRaycastTarget(on);
    };
    // The flag stops the button's listener and the raycast switch lets taps pass through its
    // image. Both must be undone together when the hint ends, or the info button stays dead.
    m_InfoBlocked = true;
    infoRaycast(false);
    // Each step registers the next one from inside its own callback, which keeps the order 6, 7,
    // 8.
    w->AddOnNextHint([self, infoRaycast] {
        if (!self) return;
        self->m_InfoBlocked = false;
        infoRaycast(true);
        // The info button is restored before this test, so it works again even if the tutorial
        // window has gone meanwhile.
        WindowNoviceTeaching* h = self->m_WindowNoviceTeaching.get();
        if (!h) return;
        // Step 7: the confirm button only closes the hint.
        h->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43449_NoviceCatState7), 0, 0, 0, {0, 300});
        if (self->m_ConfirmButton) h->SetEffectHint(self->m_ConfirmButton->gameObject(), {0, 0}, true, ENoviceEffect::eNE_E0009);
        h->SetHighLight({0, 0, 0, 150});
        // From here until the step 7 callback, a tap on confirm goes to CloseHint instead of
        // Confirm.
        self->m_ConfirmHint = true;
        h->AddOnNextHint([self] {
            if (!self) return;
            // Confirm gets its normal action back first. The tutorial message is then sent before
            // step 8 is shown, so it goes out even when the tutorial window no longer exists.
            self->m_ConfirmHint = false;
            SendData::PetOutdoorNoviceTeaching();
            WindowNoviceTeaching* h8 = self->m_WindowNoviceTeaching.get();
            if (!h8) return;
            h8->RemoveHighLight();
            h8->SetTextHint(Util::GetTextIndex(ETextIndex::eTI_43450_NoviceCatState8), 1, 1, 1, {0, 300});
            // The last callback holds the tutorial window and not this one, so it can still remove
            // the tutorial after this window is gone.
            engine::Ref<WindowNoviceTeaching> last(h8);
            h8->AddOnNextHint([last] { if (last) last->Destroy(); });
        });
    });
}
