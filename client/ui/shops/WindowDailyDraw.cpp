/*
 * Runs three small windows: the daily draw, the daily energy gift and the code entry. In the daily
 * draw, SetData picks today's row and copies its prize pool, a dye press asks for confirmation and
 * sends the request, and Refresh brings the result back to OnGetDailyDraw, which swaps the dyes
 * for the prize. LeftTimes is the shared gate: it words the counter, blocks a press and decides
 * whether another draw is offered. The share panel runs on two tweens whose handlers keep
 * m_IsSharing, and that flag decides what a tap outside does. The other two windows send one
 * request from a button.
 */
#include "client/ui/shops/WindowDailyDraw.h"

#include <cmath>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace {
// An event day turns over at 05:00, so this is 5 hours in seconds, 18000, added to midnight of the
// begin date.
constexpr int64_t kDayStart = 5 * 3600;
constexpr const char* kNormal = "screen/window/normal/";
std::string At(const char* base, const char* path) { return std::string(base) + path; }
}  // namespace

// --- prize cell ---

void WindowDailyDrawItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Icon = UIElement::Get<engine::Image>(go, "icon");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Amount = UIElement::Get<engine::UIText>(go, "txt_amount");
}

void WindowDailyDrawItem::SetView() {
    ZY_HOTFIX("WindowDailyDrawItem.SetView");
    // The list's data setter leaves m_Data null for an index outside the prize pool, and such a
    // cell is put to sleep instead of drawn.
    if (!m_Data) {
        Sleep();
        return;
    }
    Wakeup();
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(static_cast<int32_t>(m_Data->m_GoodsID)) : nullptr;
    if (!item) return;
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), item->m_Icon);
    ShopCommon::SetText(m_Name.get(), item->m_Name);
    ShopCommon::SetText(m_Amount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), m_Data->m_DropAmount));
}

// --- daily draw ---

int32_t WindowDailyDraw::GetDay(int64_t beginUnix, int64_t nowUnix) {
    // The clock time of beginUnix is dropped, so an event that begins at 14:00 still counts from
    // 05:00 of that date.
    const engine::DateTime begin = Util::ConvertUnixTimeStamp(beginUnix).Date().AddSeconds(kDayStart);
    const engine::DateTime now = Util::ConvertUnixTimeStamp(nowUnix);
    const float days = static_cast<float>(now.ToEpochSeconds() - begin.ToEpochSeconds()) / 86400.0f;
    // With a begin date of 10 March, 06:00 that day is 3600 / 86400 = 0.04 days and gives day 1.
    // 05:00 on 11 March is exactly 1.0 and still day 1; one second later is day 2. At or before
    // 05:00 on the begin date the result is 0 or less, which SetData treats as having no row.
    return static_cast<int32_t>(std::ceil(days));
}

void WindowDailyDraw::GetChilds() {
    ZY_HOTFIX("WindowDailyDraw.GetChilds");
    engine::GameObject* root = gameObject();
    m_RewardPanel = UIElement::Find(root, "screen/window/reward");
    m_RewardIcon = UIElement::Get<engine::Image>(root, "screen/window/reward/icon");
    m_RewardName = UIElement::Get<engine::UIText>(root, "screen/window/reward/txt_name");
    m_RewardAmount = UIElement::Get<engine::UIText>(root, "screen/window/reward/txt_amount");
    m_DrawCount = UIElement::Find(root, "screen/window/reward/txt_count");
    m_DrawCountText = UIElement::Get<engine::UIText>(root, "screen/window/reward/txt_count");
    m_Message = UIElement::Get<engine::UIText>(root, "screen/window/reward/txt_message");
    m_DyePanel = UIElement::Find(root, "screen/window/fountain/dyes");
    m_NormalPanel = UIElement::Find(root, "screen/window/normal");
    m_Title = UIElement::Get<engine::UIText>(root, At(kNormal, "txt_title"));
    m_Date = UIElement::Get<engine::UIText>(root, At(kNormal, "txt_date"));
    m_Content = UIElement::Get<engine::UIText>(root, At(kNormal, "txt_content"));
    m_Left = UIElement::Get<engine::UIText>(root, At(kNormal, "txt_left"));
    m_Again = UIElement::Find(root, At(kNormal, "btn_again"));
    m_Share = UIElement::Find(root, At(kNormal, "btn_share"));
    m_List = UIElement::Get<ScrollView>(root, At(kNormal, "list"));
    m_SharePanel = UIElement::Find(root, "screen/share");
    m_EnterShare = UIElement::Get<engine::Tween>(root, "screen/share");
    m_LeaveShare = UIElement::Get<engine::Tween>(root, "screen/share/panel");
    // The date line is hidden here and not shown again in this class, although SetData still fills
    // it. The share panel stays hidden until EnterShare.
    UIElement::Show(m_Date, false);
    UIElement::Show(m_SharePanel, false);
    // The handlers below outlive this call, so they capture a Ref and test it before they touch
    // the window.
    engine::Ref<WindowDailyDraw> self(this);
    // The buttons are numbered from 1 but the dyes from 0: dye3 calls GetDailyDraw(2).
    for (int k = 1; k <= 6; ++k)
        if (auto* b = UIElement::Get<engine::Button>(root, engine::Format("screen/window/fountain/dyes/dye{0}", k)))
            b->onClick.AddListener([self, k] { if (self) self->GetDailyDraw(k - 1); });
    if (auto* b = UIElement::Get<engine::Button>(root, At(kNormal, "btn_again")))
        b->onClick.AddListener([self] { if (self) self->Reset(); });
    if (auto* b = UIElement::Get<engine::Button>(root, At(kNormal, "btn_share")))
        b->onClick.AddListener([self] { if (self) self->EnterShare(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    // The flag goes up when the enter tween starts and comes down when the leave tween ends. It
    // therefore stays set while the panel is leaving, and a tap in that time restarts the leave
    // tween instead of reaching the base window.
    if (engine::Tween* t = m_EnterShare.get())
        t->onForwardStart.AddListener([self] { if (self) self->m_IsSharing = true; });
    if (engine::Tween* t = m_LeaveShare.get())
        t->onForwardEnd.AddListener([self] {
            if (!self) return;
            self->m_IsSharing = false;
            UIElement::Show(self->m_SharePanel, false);
        });
}

void WindowDailyDraw::Init() {
    ZY_HOTFIX("WindowDailyDraw.Init");
    if (ScrollView* list = m_List.get()) {
        list->Init<WindowDailyDrawItem>(0);
        engine::Ref<WindowDailyDraw> self(this);
        // The setter has to be registered before SetData below fills the list. Cells get pointers
        // into m_GachaInfoDatas, not copies, so after any change to that vector the list must be
        // filled again, or its cells would point at old storage.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<WindowDailyDrawItem*>(c);
            cell->IALoader = self ? self->IALoader : nullptr;
            cell->m_Data = self && i >= 0 && static_cast<size_t>(i) < self->m_GachaInfoDatas.size()
                               ? &self->m_GachaInfoDatas[static_cast<size_t>(i)]
                               : nullptr;
        });
    }
    SetData();
}

void WindowDailyDraw::Refresh(ERefresh code, IRefreshData*) {
    // An update rebuilds the window from the start, which also hides a prize on show; a draw
    // result switches to the prize.
    ZY_HOTFIX("WindowDailyDraw.Refresh", code);
    if (code == ERefresh::eER_UpdateDailyDraw) SetData();
    else if (code == ERefresh::eER_GetDailyDraw) OnGetDailyDraw();
}

int32_t WindowDailyDraw::LeftTimes() const {
    // No row for today means no draws, so a press on a dye is refused as completed.
    if (!m_DailyDrawQueryData) return 0;
    const DailyDrawData* record = m_Data && DB::IsValid() && DB::Welfare()
                                      ? DB::Welfare()->GetDailyDrawData(m_Data->ID(), m_Data->m_TypeValue)
                                      : nullptr;
    // A missing record counts as zero draws. The subtraction is done unsigned to avoid signed
    // overflow, and the cast brings a deficit back as a negative: 3 allowed and 5 drawn gives -2.
    // Callers therefore compare with < 1 or > 0, not with zero.
    return static_cast<int32_t>(static_cast<uint32_t>(m_DailyDrawQueryData->m_DrawTimes) -
                                static_cast<uint32_t>(record ? record->m_DrawTimes : 0));
}

void WindowDailyDraw::SetData() {
    ZY_HOTFIX("WindowDailyDraw.SetData");
    // The panels return to the dye view before the data check, so this part of the reset happens
    // even when the event or the store is absent.
    UIElement::Show(m_RewardPanel, false);
    UIElement::Show(m_DyePanel, true);
    UIElement::Show(m_NormalPanel, true);
    if (!m_Data || !DB::IsValid() || !DB::Welfare()) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Date.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    // Yesterday's row and prizes are dropped first. If today has no row, the list below is then
    // resized to zero instead of keeping old prizes.
    m_GachaInfoDatas.clear();
    m_DailyDrawQueryData = nullptr;
    const int32_t day = GetDay(m_Data->m_BeginTime, ShopCommon::Now());
    auto* rows = DB::Welfare()->GetDailyDrawQueryDataByGroup(m_Data->m_TypeValue);
    if (day >= 1 && rows) {
        for (const auto& row : *rows)
            if (row->m_Day == day) {
                // The first row of the group whose day matches wins; later duplicates are ignored.
                m_DailyDrawQueryData = row;
                break;
            }
        if (m_DailyDrawQueryData) {
            const ItemmallDB::GachaList* pool = nullptr;
            // The pool is copied into the window's own vector, so the cells do not depend on the
            // store's list. If the lookup fails, the prize list stays empty but the draw itself is
            // not blocked.
            if (DB::Itemmall() && DB::Itemmall()->GetGachaGroupDataList(static_cast<uint32_t>(m_DailyDrawQueryData->m_GachaID), 1, pool) && pool)
                m_GachaInfoDatas = *pool;
            // LeftTimes reads m_DailyDrawQueryData, so it can be asked only once today's row is
            // set.
            const int32_t left = LeftTimes();
            ShopCommon::SetText(m_Left.get(), left < 1 ? Util::GetTextIndex(ETextIndex::eTI_11808_HasCompleted)
                                                       : engine::Format(Util::GetTextIndex(ETextIndex::eTI_11810_LeftTimes), left));
        }
    }
    // Both buttons belong to the prize view; OnGetDailyDraw brings them back after a draw.
    UIElement::Show(m_Again, false);
    UIElement::Show(m_Share, false);
    if (ScrollView* list = m_List.get()) {
        list->ResizeContent(static_cast<int>(m_GachaInfoDatas.size()));
        list->SetData();
    }
}

// Returns from the prize to the dyes without sending anything; the next draw still needs a dye
// press and its confirmation.
void WindowDailyDraw::Reset() {
    ZY_HOTFIX("WindowDailyDraw.Reset");
    SetData();
}

void WindowDailyDraw::GetDailyDraw(int32_t dye) {
    ZY_HOTFIX("WindowDailyDraw.GetDailyDraw", dye);
    // The range check also guards the text index below: dyes 0 to 5 map to texts 11802 to 11807,
    // while a 6 would land on 11808, the completed message.
    if (!m_DailyDrawQueryData || !m_Data || dye < 0 || dye > 5) return;
    if (LeftTimes() < 1) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_11808_HasCompleted));
        return;
    }
    // The confirmation takes plain copies of the two numbers, so it needs neither the window nor
    // m_Data when it runs. The dye is not part of the request.
    const int32_t event = m_Data->ID(), group = m_Data->m_TypeValue;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, static_cast<ETextIndex>(11802 + dye),
                          MessageBoxAction([event, group](const std::any&) { SendData::GetDailyDraw(event, group); }));
}

void WindowDailyDraw::OnGetDailyDraw() {
    ZY_HOTFIX("WindowDailyDraw.OnGetDailyDraw");
    if (!DB::IsValid() || !DB::Itemmall()) return;
    auto results = DB::Itemmall()->GetGachaResultItems();
    // Without results the dye panel stays up, so the player is not left with an empty window.
    if (!results || results->empty()) return;
    UIElement::Show(m_DyePanel, false);
    const ItemQueryTable* items = QueryDB::Item();
    // Just the first result is displayed, even if the draw returned several; the count line below
    // tells how many the day's row grants.
    const GachaResultData& first = results->front();
    // An item id missing from the table leaves the prize panel hidden, but the buttons at the end
    // are still set, so the player can go on.
    if (const ZyItemQueryRow* item = items ? items->GetDataByID(first.m_ItemId) : nullptr) {
        UIElement::Show(m_RewardPanel, true);
        ShopCommon::LoadIcon(IALoader, m_RewardIcon.get(), item->m_Icon);
        Shows::Item(m_RewardIcon.get(), Shows::ItemKey(item->m_Id));
        ShopCommon::SetText(m_RewardName.get(), item->m_Name);
        ShopCommon::SetText(m_RewardAmount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), first.m_Amount));
        // The count is shown from 2 upwards; a single draw, or no row for today, hides the line.
        const int32_t amount = m_DailyDrawQueryData ? m_DailyDrawQueryData->m_GachaAmount : 0;
        UIElement::Show(m_DrawCount, amount > 1);
        if (amount > 1) ShopCommon::SetText(m_DrawCountText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_11809_Amount), amount));
        const TextQueryTable* texts = QueryDB::Text();
        if (const TextQueryRow* msg = texts && m_DailyDrawQueryData ? texts->GetDataByID(m_DailyDrawQueryData->m_RewardMessageID) : nullptr)
            ShopCommon::SetText(m_Message.get(), msg->m_txt);
    }
    // The remaining draws are worked out afresh from the store's record, so the button appears
    // only if that record still leaves a draw.
    UIElement::Show(m_Again, LeftTimes() > 0);
    UIElement::Show(m_Share, true);
}

void WindowDailyDraw::EnterShare() {
    ZY_HOTFIX("WindowDailyDraw.EnterShare");
    UIElement::Show(m_SharePanel, true);
    // The leave tween may stand at its end from an earlier visit. It is rewound and disabled
    // before the enter tween starts, so the panel begins from its open state and the two do not
    // play together.
    if (engine::Tween* t = m_LeaveShare.get()) {
        t->ResetToBeginning();
        t->SetEnabled(false);
    }
    if (engine::Tween* t = m_EnterShare.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

void WindowDailyDraw::ClickWindowOutSide() {
    ZY_HOTFIX("WindowDailyDraw.ClickWindowOutSide");
    // While sharing, a tap outside closes the share panel and not the window. The panel is hidden
    // by the leave tween's end handler set in GetChilds, not here.
    if (!m_IsSharing) {
        WindowUI::ClickWindowOutSide();
        return;
    }
    if (engine::Tween* t = m_EnterShare.get()) {
        t->ResetToBeginning();
        t->SetEnabled(false);
    }
    if (engine::Tween* t = m_LeaveShare.get()) {
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// --- daily energy ---

void WindowDailyEnergy::GetChilds() {
    ZY_HOTFIX("WindowDailyEnergy.GetChilds");
    engine::GameObject* root = gameObject();
    m_Amount = UIElement::Get<engine::UIText>(root, "window/txt_amount");
    m_Btn = UIElement::Get<engine::Button>(root, "window/btn_get");
    m_BtnText = UIElement::Get<engine::UIText>(root, "window/btn_get/text");
    // The pictures are numbered from 1 but the array from 0, so index 0 holds img_DailyEnergyBG01.
    for (int k = 0; k < 3; ++k) m_Backgrounds[k] = UIElement::Find(root, engine::Format("window/bg/img_DailyEnergyBG0{0}", k + 1));
    engine::Ref<WindowDailyEnergy> self(this);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([self] { if (self) self->FreeEnergyBtnClick(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowDailyEnergy::Init() {
    ZY_HOTFIX("WindowDailyEnergy.Init");
    int32_t amount = 0;
    const ParameterQueryTable* params = QueryDB::Param();
    // A failed lookup puts the amount back to 0, so the text does not show a half-read value.
    if (!params || !params->GetIntValue(EParamIndex::e802_DailyEnergyAmount, amount)) amount = 0;
    ShopCommon::SetText(m_Amount.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), amount));
    const int32_t shown = engine::Random::Range(0, 3);
    // One index is drawn per opening, and showing k == shown also hides the pictures not chosen.
    for (int k = 0; k < 3; ++k) UIElement::Show(m_Backgrounds[k], k == shown);
}

void WindowDailyEnergy::FreeEnergyBtnClick() {
    ZY_HOTFIX("WindowDailyEnergy.FreeEnergyBtnClick");
    // The button is disabled and relabelled before the request goes out, without waiting for an
    // answer. Nothing in this class enables it again, so a second press cannot send a second
    // request.
    ShopCommon::SetInteractable(m_Btn.get(), false);
    ShopCommon::SetText(m_BtnText.get(), Util::GetTextIndex(ETextIndex::eTI_10503_HaveGet));
    SendData::GetDailyEnergy();
}

// --- code entry ---

void WindowExchange::Init() {
    // This class has no GetChilds of its own, so it looks up its widgets here before it binds the
    // buttons.
    ZY_HOTFIX("WindowExchange.Init");
    engine::GameObject* root = gameObject();
    m_Input = UIElement::Get<engine::InputField>(root, "window/InputField");
    m_BtnOK = UIElement::Get<engine::Button>(root, "window/btn_ok");
    engine::Ref<WindowExchange> self(this);
    if (engine::Button* b = m_BtnOK.get()) b->onClick.AddListener([self] { if (self) self->SendExchange(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowExchange::SendExchange() {
    ZY_HOTFIX("WindowExchange.SendExchange");
    const std::string text = m_Input ? m_Input->text() : std::string();
    // The text goes out as typed, without trimming. An empty field or a missing input sends
    // nothing, yet the window closes either way.
    if (!text.empty()) SendData::SystemExchange(text);
    ClickWindowOutSide();
}
