/*
 * Shows the player's profile and runs a picker for portrait and frame. Init() finds the widgets,
 * fills the sort options and both lists, and SetData() copies the player data into the widgets;
 * Refresh() repeats that when the data changes. The picker works on m_SelectedAvatar and
 * m_SelectedAvatarFrame: a click on an AvatarItem cell sets one of them through the screen, the
 * lists are redrawn, and a confirm button sends the choice through SendData. The m_Origin pair
 * holds what the player data says and is written by SetData(). Other buttons open further screens,
 * windows or a permission request.
 */
#include "client/ui/profile/CompanyUI.h"

#include <algorithm>

#include "client/assets/RequestAsset.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/AvatarFrameDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/profile/PartUI.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/FansUI.h"
#include "client/ui/widgets/windows/WindowChangeName.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

constexpr const char* kCameraPermission = "android.permission.CAMERA";
// OwnsFrame() counts this frame as owned without asking the store, and FrameRow() falls back to
// its row.
constexpr int32_t kDefaultFrame = 999;
// Order matters: SetData() fills entry i with attribute type i + 1.
constexpr const char* kAttrRows[4] = {"attr1", "attr2", "attr3", "attr4"};

CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

bool OwnsFrame(int32_t id) {
    if (id == kDefaultFrame) return true;
    return DB::IsValid() && DB::AvatarFrame() && DB::AvatarFrame()->HasAvatarFrame(id);
}

// An id the table lacks falls back to the default frame's row; the result is null only without the
// table or without that row too.
const AvatarFrameQueryRow* FrameRow(int32_t id) {
    const AvatarFrameQueryTable* t = QueryDB::AvatarFrame();
    if (!t) return nullptr;
    const AvatarFrameQueryRow* row = t->GetDataByID(id);
    return row ? row : t->GetDataByID(kDefaultFrame);
}

// The portrait icon "{0}_3" of the card, evolved or not; empty without a row or icon.
std::string PortraitOf(int32_t cardID, bool evolved) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* row = cards ? cards->GetDataByID(cardID) : nullptr;
    if (!row) return {};
    const std::string& icon = evolved ? row->m_Lv2Icon : row->m_Lv1Icon;
    return icon.empty() ? std::string() : engine::Format("{0}_3", icon);
}

// Looked up at each click rather than held by the cell, so callers test for null.
CompanyUI* Screen() { return UIManager::GetUI<CompanyUI>(UIName::EUI::ui_company); }

void Bind(engine::Button* b, std::function<void()> f) {
    if (b) b->onClick.AddListener(std::move(f));
}

}  // namespace

// --- picker cell ---

void AvatarItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Portrait = UIElement::Get<engine::Image>(go, "portrait");
    m_Frame = UIElement::Get<engine::Image>(go, "frame");
    m_Selected = UIElement::Find(go, "selected");
    m_Lock = UIElement::Find(go, "lock");
    if (auto* b = go ? go->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { SetSelect(); });
}

// Draws a cell of either list from the fields the screen's data setter filled. CardData is needed
// in both: frame cells show the chosen portrait inside their frame, so a null card hides the cell
// there as well.
void AvatarItem::SetView() {
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!CardData) {
        if (go) go->SetActive(false);
        return;
    }
    const std::string portrait = PortraitOf(CardData->ID, CardData->IsEvolve);
    if (m_Portrait && !portrait.empty()) ShopCommon::LoadIcon(IALoader, m_Portrait.get(), portrait);
    const CardQueryTable* cards = QueryDB::Card();
    Shows::CardArt(m_Portrait.get(), cards ? cards->GetDataByID(CardData->ID) : nullptr);
    if (AvatarFrameQueryRow && m_Frame) ShopCommon::LoadIcon(IALoader, m_Frame.get(), AvatarFrameQueryRow->m_FileName);
    UIElement::Show(m_Selected, IsSelected);
    // The lock belongs to the frame list, on frames that are neither owned nor selected.
    if (AvatarItemType == eEAIT_AvatarFrame && AvatarFrameQueryRow)
        UIElement::Show(m_Lock, !IsSelected && !OwnsFrame(AvatarFrameQueryRow->m_Id));
    if (go) go->SetActive(true);
}

// A click passes the choice on to the screen, which redraws the lists; the cell does not mark
// itself. A frame not owned opens window_getway_avatar instead.
void AvatarItem::SetSelect() {
    ZY_HOTFIX("AvatarItem.SetSelect");
    CompanyUI* ui = Screen();
    if (!ui) return;
    if (AvatarItemType == eEAIT_AvatarFrame) {
        // The member has the same name as its type and hides it here, hence the leading ::. The
        // row is copied to a local so that the callback below captures the pointer and not the
        // cell, which may show another row by then.
        const ::AvatarFrameQueryRow* row = AvatarFrameQueryRow;
        if (!row) return;
        if (OwnsFrame(row->m_Id)) {
            ui->SetAvatarFrameSelect(row);
            return;
        }
        UIManager::LoadWindowUI<WindowGetWayAvatar>(UIName::EUI::window_getway_avatar, [row](WindowGetWayAvatar* w) {
            if (!w) return;
            w->m_Data = row;
            w->Init();
        });
        return;
    }
    if (CardData) ui->SetAvatarSelect(CardData);
}

// --- screen ---

CompanyUI::CompanyUI() = default;
CompanyUI::~CompanyUI() = default;

// Dropdown indexes have no gap but the sort keys do: key 2 is left out. 0 and 1 stay, 2 becomes 3,
// 9 becomes 10.
CompanyUI::ECardSortType2 CompanyUI::KeyOfIndex(int32_t index) {
    return static_cast<ECardSortType2>(index <= 1 ? index : index + 1);
}

// Whole hours and leftover minutes, seconds dropped: 7384 gives 2 and 184 / 60 = 3.
std::string CompanyUI::LessonTimeText(int32_t seconds) {
    return Util::GetTextIndexFormat(ETextIndex::eTI_2_TimeHourMin, seconds / 3600, seconds % 3600 / 60);
}

// The bonus is shown even at zero: 120 and 0 give "120+0".
std::string CompanyUI::AttrValueText(int32_t value, int32_t bonus) { return std::to_string(value) + "+" + std::to_string(bonus); }

// Sorts by m_Sort, then moves the owned frames to the front with the sorted order kept in both
// groups. With m_Sort 1, 2, 3 and the first not owned the result is 2, 3, 1. The stable sort keeps
// table order for equal values. The result holds pointers to the rows, not copies.
std::vector<const AvatarFrameQueryRow*> CompanyUI::FrameOrder() {
    std::vector<const AvatarFrameQueryRow*> rows, owned, others;
    if (const AvatarFrameQueryTable* t = QueryDB::AvatarFrame())
        for (const AvatarFrameQueryRow& row : t->GetData()) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->m_Sort < b->m_Sort; });
    for (const auto* row : rows) (OwnsFrame(row->m_Id) ? owned : others).push_back(row);
    owned.insert(owned.end(), others.begin(), others.end());
    return owned;
}

// Queues the icons the picker can show: a portrait for each card held and the picture of each
// frame, owned or not. PortraitOf() is used here as in AvatarItem::SetView(), so the names queued
// match those loaded later.
void CompanyUI::OnPreLoad(IAsyncRequestLoad* request) {
    if (!request || !DB::IsValid() || !DB::Card()) return;
    for (const auto& [id, card] : DB::Card()->Cards()) {
        if (!card) continue;
        const std::string icon = PortraitOf(card->ID, card->IsEvolve);
        if (!icon.empty()) request->AddIcon(icon);
    }
    if (const AvatarFrameQueryTable* t = QueryDB::AvatarFrame())
        for (const AvatarFrameQueryRow& row : t->GetData())
            if (!row.m_FileName.empty()) request->AddIcon(row.m_FileName);
}

void CompanyUI::GetChilds() {
    // Init() and SetData() both come here; without the flag each pass would add the listeners
    // again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    engine::Ref<CompanyUI> self(this);
    auto on = [self](void (CompanyUI::*f)()) { return [self, f] { if (self) (self.get()->*f)(); }; };
    m_Name = UIElement::Get<engine::UIText>(root, "screen/info/txt_name");
    m_ID = UIElement::Get<engine::UIText>(root, "screen/info/txt_id");
    m_Lv = UIElement::Get<engine::UIText>(root, "screen/info/txt_lv");
    m_Exp = UIElement::Get<engine::UIText>(root, "screen/info/txt_exp");
    m_ExpSlider = UIElement::Get<engine::Slider>(root, "screen/info/slider_exp");
    m_Avatar = UIElement::Get<engine::Image>(root, "screen/info/btn_avatar/portrait");
    m_AvatarFrame = UIElement::Get<engine::Image>(root, "screen/info/btn_avatar/frame");
    m_SelfInfo = UIElement::Get<engine::UIText>(root, "screen/selfinfo/txt_selfinfo");
    m_LessonTime = UIElement::Get<engine::UIText>(root, "screen/btn_lesson/txt_time");
    m_LessonHint = UIElement::Find(root, "screen/btn_lesson/hint");
    m_ExpertHint = UIElement::Find(root, "screen/btn_expert/hint");
    m_FanStrip = UIElement::Find(root, "screen/circle/cells");
    m_EmptyFan = UIElement::Get<engine::UIText>(root, "screen/circle/txt_empty");
    for (size_t i = 0; i < 4; ++i) {
        const std::string row = std::string("screen/attrs/") + kAttrRows[i];
        m_PlayerAttrValueTxt[i] = UIElement::Get<engine::UIText>(root, row + "/txt_value");
        m_PlayerAttrLvTxt[i] = UIElement::Get<engine::UIText>(root, row + "/txt_lv");
        m_PlayerAttrExpImg[i] = UIElement::Get<engine::Image>(root, row + "/bar/fill");
        m_FanMiniItem[i] = std::make_unique<FanMiniItem>(UIElement::Find(root, engine::Format("screen/circle/cells/cell{0}", i + 1)));
    }
    Bind(UIElement::Get<engine::Button>(root, "screen/info/btn_rename"), on(&CompanyUI::ChangeName));
    Bind(UIElement::Get<engine::Button>(root, "screen/info/btn_avatar"), on(&CompanyUI::OpenAvatarWindow));
    Bind(UIElement::Get<engine::Button>(root, "screen/selfinfo/btn_edit"), on(&CompanyUI::OpenSetSelfInfo));
    Bind(UIElement::Get<engine::Button>(root, "screen/btn_lesson"), on(&CompanyUI::OpenPartUI));
    Bind(UIElement::Get<engine::Button>(root, "screen/btn_expert"), on(&CompanyUI::OpenWindowExpert));
    Bind(UIElement::Get<engine::Button>(root, "screen/btn_camera"), on(&CompanyUI::OpenWebCam));
    // The picker window.
    m_AvatarWindow = UIElement::Find(root, "window_avatar");
    // The panel's two tweens: opening, then closing.
    if (engine::GameObject* panel = UIElement::Find(root, "window_avatar/panel")) {
        std::vector<engine::Tween*> tweens;
        panel->GetComponents<engine::Tween>(tweens);
        // The order of the components on the panel decides which tween is which. With fewer than
        // two both stay null, the window opens without a tween and CloseAvatarWindowTweener()
        // closes it at once.
        if (tweens.size() >= 2) {
            m_OpenTween = tweens[0];
            m_CloseTween = tweens[1];
        }
    }
    // The window is hidden when the closing tween has run to its end, not at the click.
    if (engine::Tween* t = m_CloseTween.get()) t->onForwardEnd.AddListener([self] { if (self) self->CloseAvatarWindow(); });
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/outside"), on(&CompanyUI::CloseAvatarWindowTweener));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_avatar/btn_cancel"), on(&CompanyUI::CloseAvatarWindowTweener));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_frame/btn_cancel"), on(&CompanyUI::CloseAvatarWindowTweener));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_avatar/btn_confirm"), on(&CompanyUI::ChangeAvatar));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_frame/btn_confirm"), on(&CompanyUI::ChangeAvatarFrame));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_avatar/btn_down"), on(&CompanyUI::AvatarSortDescend));
    Bind(UIElement::Get<engine::Button>(root, "window_avatar/panel/page_avatar/btn_up"), on(&CompanyUI::AvatarSortAscend));
    m_SortDownOn = UIElement::Find(root, "window_avatar/panel/page_avatar/btn_down/on");
    m_SortUpOn = UIElement::Find(root, "window_avatar/panel/page_avatar/btn_up/on");
    m_Dropdown = UIElement::Get<DropDownControl>(root, "window_avatar/panel/page_avatar/dropdown");
    if (DropDownControl* d = m_Dropdown.get()) {
        d->onValueChanged.AddListener([self](int index) { if (self) self->ChangeWindowTeamSort(index); });
        m_Hooks.push_back(d->m_EventTriggerOpen.Add([self] { if (self) self->SetWindowStateOpen(); }));
        m_Hooks.push_back(d->m_EventTriggerClose.Add([self] { if (self) self->SetWindowStateClose(); }));
    }
    m_AvatarList = UIElement::Get<ScrollView>(root, "window_avatar/panel/page_avatar/list");
    m_FrameList = UIElement::Get<ScrollView>(root, "window_avatar/panel/page_frame/list");
    Util::SetScreenSize("screen", transform());
}

bool CompanyUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CompanyUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    if (DropDownControl* d = m_Dropdown.get()) {
        std::vector<std::string> options;
        const CharQueryTable* chars = QueryDB::Char();
        const AllAttrQueryTable* attrs = QueryDB::AllAttr();
        // The options must come in the order KeyOfIndex() maps back: level, character names for 1
        // to 4, other, attribute names for 6 to 9, star, with one id left out. KeyOfIndex() steps
        // over key 2, so the id dropped here has to be that one, or later options would sort by
        // the wrong key.
        for (int32_t id = 0; id <= 10; ++id) {
            if (id == kPermissionDropped) continue;
            std::string text;
            if (id == 0) text = Util::GetTextIndex(ETextIndex::eTI_707_Level);
            else if (id >= 1 && id <= 4) {
                const ZyCharQueryRow* who = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, id) : nullptr;
                text = who ? who->m_Name : std::string();
            } else if (id == 5) text = Util::GetTextIndex(ETextIndex::eTI_709_Other);
            else if (id <= 9) text = attrs ? attrs->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, id - 5) : std::string();
            else text = Util::GetTextIndex(ETextIndex::eTI_708_Star);
            // An empty text is added too, since a missing entry would shift the indexes after it.
            options.push_back(std::move(text));
        }
        d->ClearOptions();
        d->AddOptions(options);
        // Set without notifying, so that ChangeWindowTeamSort() does not run during set-up.
        d->SetValueWithoutNotify(0);
        if (engine::UIText* caption = d->captionText()) caption->SetText(Util::GetTextIndex(ETextIndex::eTI_705_All));
    }
    // Both lists are set up before SetData(), when no avatar may be selected yet; the data setters
    // allow for that, and OpenAvatarWindow() fills the lists again.
    InitPageAvatar();
    InitPageAvatarFrame();
    UIElement::Show(m_AvatarWindow, false);
    SetData();
    return true;
}

void CompanyUI::SetMenuState() {
    ZY_HOTFIX("CompanyUI.SetMenuState");
    // Passes on m_BotMenuShow, which OpenAvatarWindow() lowers and CloseAvatarWindow() raises
    // again.
    SetMenuShow(false, m_BotMenuShow, true, false);
    MainMenu::SetMenuState();
}

void CompanyUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("CompanyUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_Player: SetData(); break;
        // The countdown needs just its one text. SetData() would also draw new random fan cells
        // and reset the picker's choice.
        case ERefresh::eER_UpdateTrainingCD: UpdateCDTime(); break;
        default: break;
    }
}

void CompanyUI::SetData() {
    ZY_HOTFIX("CompanyUI.SetData");
    GetChilds();
    CharData* player = Player();
    if (!player) return;
    SetText(m_Name, player->Name());
    Shows::Name(m_Name.get(), Shows::Self());
    SetText(m_ID, engine::Format(Util::GetTextIndex(ETextIndex::eTI_221_ID), player->ID()));
    SetText(m_Lv, engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), player->LV()));
    // The picker compares only ID and IsEvolve of this card, so the player's icon id and evolved
    // flag are what count. The selection starts equal to it, and a refresh with the picker open
    // therefore drops an unconfirmed choice.
    m_OriginAvatar = std::make_shared<::CardData>(player->Icon(), 1, 1, player->IsIconEvolve);
    m_SelectedAvatar = m_OriginAvatar;
    m_OriginAvatarFrame = FrameRow(player->AvatarFrame());
    m_SelectedAvatarFrame = m_OriginAvatarFrame;
    const std::string portrait = PortraitOf(player->Icon(), player->IsIconEvolve);
    if (m_Avatar && !portrait.empty()) ShopCommon::LoadIcon(IALoader, m_Avatar.get(), portrait);
    Shows::Person(m_Avatar.get(), Shows::Self());
    if (m_AvatarFrame && m_OriginAvatarFrame) ShopCommon::LoadIcon(IALoader, m_AvatarFrame.get(), m_OriginAvatarFrame->m_FileName);
    SetText(m_Exp, player->GetExpTxt());
    if (engine::Slider* s = m_ExpSlider.get()) s->SetValueWithoutNotify(player->GetLvExp());
    const LevelQueryTable* levels = QueryDB::Level();
    const BaseAttrMap* bonus = DB::IsValid() && DB::Card() ? &DB::Card()->ExpertAttr() : nullptr;
    // The level picks a row whose m_AttrValue is shown with the expert bonus: level 12 with a row
    // value of 340 and a bonus of 25 gives "340+25" and "12". A missing attribute, row or bonus
    // counts as 0.
    for (size_t i = 0; i < 4; ++i) {
        const auto type = static_cast<EBaseAttrDataType>(i + 1);
        const BaseAttrData* attr = player->BaseAttr().Find(type);
        const int32_t lv = attr ? attr->LV() : 0;
        const ZyLevelQueryRow* row = levels ? levels->GetDataByID(lv) : nullptr;
        const int32_t* extra = bonus ? bonus->Find(type) : nullptr;
        SetText(m_PlayerAttrValueTxt[i], AttrValueText(row ? row->m_AttrValue : 0, extra ? *extra : 0));
        SetText(m_PlayerAttrLvTxt[i], std::to_string(lv));
        if (engine::Image* img = m_PlayerAttrExpImg[i].get()) img->SetFillAmount(player->GetAttrExp(type));
    }
    SetText(m_SelfInfo, player->SelfInfo().value_or(std::string()));
    UpdateCDTime();
    SetFanMini();
    SetHint();
}

// Adds up m_ShowCDTime of the part items: 3600 and 1800 give 5400, shown as 1 hour 30 minutes. The
// sum is made in unsigned numbers, where overflow wraps, while signed overflow would be undefined.
void CompanyUI::UpdateCDTime() {
    int32_t seconds = 0;
    if (DB::IsValid() && DB::Item())
        for (const auto& part : DB::Item()->PartItems())
            if (part) seconds = static_cast<int32_t>(static_cast<uint32_t>(seconds) + static_cast<uint32_t>(part->m_ShowCDTime));
    SetText(m_LessonTime, LessonTimeText(seconds));
}

void CompanyUI::SetHint() {
    ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr;
    UIElement::Show(m_LessonHint, dots && dots->IsCompanyLessionHint());
    UIElement::Show(m_ExpertHint, dots && dots->IsCompanyExpertHint());
}

// Fills four small cells: two character states, a friend and an expert, the last two drawn at
// random. A cell without data is still set to type none and given its SetData() call, so it does
// not keep the type of an earlier pass. New picks are made each time the screen's SetData() runs.
void CompanyUI::SetFanMini() {
    ZY_HOTFIX("CompanyUI.SetFanMini");
    CharData* player = Player();
    std::vector<int32_t> states;
    // Slots 1 to 4 are read, slot 0 is not, and zero entries are left out.
    if (player)
        for (size_t k = 1; k <= 4 && k < player->CharState.size(); ++k)
            if (player->CharState[k] != 0) states.push_back(player->CharState[k]);
    int32_t first = 0, second = 0;
    const auto count = static_cast<int32_t>(states.size());
    if (count >= 3) {
        // Takes a random entry and its neighbour, so the two never come from the same slot. The
        // last entry has no next one and takes the one before: of four, i = 3 gives entries 3 and
        // 2, i = 1 gives 1 and 2.
        const int32_t i = engine::Random::Range(0, count);
        first = states[static_cast<size_t>(i)];
        second = states[static_cast<size_t>(i == count - 1 ? i - 1 : i + 1)];
    } else if (count == 2) {
        first = states[0];
        second = states[1];
    } else if (count == 1) {
        first = states[0];
    }
    const CharStateQueryTable* stateRows = QueryDB::CharState();
    const int32_t picks[2] = {first, second};
    for (size_t c = 0; c < 2; ++c) {
        FanMiniItem* cell = m_FanMiniItem[c].get();
        if (!cell) continue;
        const CharStateQueryRow* row = picks[c] && stateRows ? stateRows->GetDataByID(picks[c]) : nullptr;
        cell->m_Type = row ? FanMiniItem::eFMT_Man : FanMiniItem::eFMT_None;
        cell->m_ManData = row;
        cell->IALoader = IALoader;
        cell->SetData();
    }
    if (FanMiniItem* cell = m_FanMiniItem[2].get()) {
        const FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
        const int32_t n = friends ? friends->FriendCount() : 0;
        // The draw needs a count above zero; an empty friend list leaves the cell without data.
        cell->m_FriendData = n > 0 ? friends->GetDataByLoc(engine::Random::Range(0, n)) : nullptr;
        cell->m_Type = cell->m_FriendData ? FanMiniItem::eFMT_Friend : FanMiniItem::eFMT_None;
        cell->IALoader = IALoader;
        cell->SetData();
    }
    if (FanMiniItem* cell = m_FanMiniItem[3].get()) {
        const ExpertQueryTable* experts = QueryDB::Expert();
        const auto* all = experts ? &experts->GetAllExpert() : nullptr;
        const ZyExpertQueryRow* row = all && !all->empty()
                                          ? (*all)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(all->size())))]
                                          : nullptr;
        // The draw is over all experts, owned or not; null here marks one the player does not
        // have.
        const ExpertData* owned = row && DB::IsValid() && DB::Card() ? DB::Card()->GetExpertdByID(row->m_Id) : nullptr;
        cell->m_Type = row ? FanMiniItem::eFMT_Fan : FanMiniItem::eFMT_None;
        cell->m_FanData = row;
        cell->m_ExpertData = owned;
        cell->m_IsHave = owned != nullptr;
        cell->IALoader = IALoader;
        cell->SetData();
    }
    UIElement::Show(m_EmptyFan, false);
    UIElement::Show(m_FanStrip, true);
}

void CompanyUI::ChangeName() {
    ZY_HOTFIX("CompanyUI.ChangeName");
    UIManager::LoadWindowUI<WindowChangeName>(UIName::EUI::window_changename, [](WindowChangeName* w) {
        // The window arrives through a callback, and the player may have left this screen by then.
        if (!w || !UIManager::IsExistUI(UIName::EUI::ui_company)) return;
        w->m_Type = WindowChangeName::eCNT_Character;
        w->Init();
    });
}

void CompanyUI::OpenSetSelfInfo() {
    ZY_HOTFIX("CompanyUI.OpenSetSelfInfo");
    UIManager::LoadWindowUI<WindowSetSelfInfo>(UIName::EUI::window_setselfinfo, [](WindowSetSelfInfo* w) {
        if (w) w->Init();
    });
}

void CompanyUI::OpenPartUI() {
    ZY_HOTFIX("CompanyUI.OpenPartUI");
    // Loads and logs only when the screen does not exist yet. Either way this screen's canvas is
    // switched off, which stops it drawing without destroying it.
    if (!UIManager::IsExistUI(UIName::EUI::ui_part)) {
        UIManager::LoadUI<PartUI>(UIName::EUI::ui_part, true);
        SendData::LogSystemUse(static_cast<int32_t>(ESDKSystemUseType::eSDKSUT_Training));
    }
    if (engine::Canvas* c = GetCanvas()) c->SetEnabled(false);
}

void CompanyUI::OpenWindowExpert() {
    ZY_HOTFIX("CompanyUI.OpenWindowExpert");
    if (!UIManager::IsExistUI(UIName::EUI::ui_fans)) {
        UIManager::LoadUI<FansUI>(UIName::EUI::ui_fans, true);
        SendData::LogSystemUse(static_cast<int32_t>(ESDKSystemUseType::eSDKSUT_Fan));
    }
    if (engine::Canvas* c = GetCanvas()) c->SetEnabled(false);
}

void CompanyUI::OpenWebCam() {
    ZY_HOTFIX("CompanyUI.OpenWebCam");
    // The answer comes back as an SDK event: granted loads ui_ar, refused toasts.
    QmSDKCall::API_PermissionRequest(kCameraPermission);
}

// Opening starts from the portrait in the player data and plays the opening tween from its start.
// If the window is already up, only the lists are filled again.
void CompanyUI::OpenAvatarWindow() {
    ZY_HOTFIX("CompanyUI.OpenAvatarWindow");
    engine::GameObject* window = m_AvatarWindow.get();
    if (window && !window->activeSelf()) {
        window->SetActive(true);
        m_BotMenuShow = false;
        MainMenu::SetMenuState();
        m_IsSelectMode = true;
        m_SelectedAvatar = m_OriginAvatar;
        if (engine::Tween* t = m_OpenTween.get()) {
            t->SetDirection(engine::Tween::Direction::Forward);
            t->SetNormalizedTime(0);
            t->SetEnabled(true);
        }
    }
    SetPageAvatarData();
    SetPageAvatarFrameData();
}

// Starts the closing tween, whose end calls CloseAvatarWindow(); without a tween it calls that
// directly. The guard ignores close clicks when the picker is not open.
void CompanyUI::CloseAvatarWindowTweener() {
    ZY_HOTFIX("CompanyUI.CloseAvatarWindowTweener");
    if (!m_IsSelectMode) return;
    if (engine::Tween* t = m_CloseTween.get()) {
        t->SetDirection(engine::Tween::Direction::Forward);
        t->SetNormalizedTime(0);
        t->SetEnabled(true);
        return;
    }
    CloseAvatarWindow();
}

void CompanyUI::CloseAvatarWindow() {
    ZY_HOTFIX("CompanyUI.CloseAvatarWindow");
    UIElement::Show(m_AvatarWindow, false);
    m_BotMenuShow = true;
    MainMenu::SetMenuState();
    m_IsSelectMode = false;
}

// Both lists are redrawn, as the frame cells show the chosen portrait too. Nothing is sent until
// ChangeAvatar().
void CompanyUI::SetAvatarSelect(const std::shared_ptr<::CardData>& card) {
    m_SelectedAvatar = card;
    SetPageAvatarData();
    SetPageAvatarFrameData();
}

void CompanyUI::SetAvatarFrameSelect(const AvatarFrameQueryRow* row) {
    // Keeps a frame that is not owned from becoming the choice that ChangeAvatarFrame() sends.
    if (!row || !OwnsFrame(row->m_Id)) return;
    m_SelectedAvatarFrame = row;
    SetPageAvatarFrameData();
}

// Sends the choice and closes. m_OriginAvatar and the portrait on the screen are not touched here;
// they change when SetData() next reads the player data.
void CompanyUI::ChangeAvatar() {
    ZY_HOTFIX("CompanyUI.ChangeAvatar");
    if (m_SelectedAvatar) SendData::ChangeIcon(m_SelectedAvatar->ID, m_SelectedAvatar->IsEvolve);
    CloseAvatarWindowTweener();
}

void CompanyUI::ChangeAvatarFrame() {
    ZY_HOTFIX("CompanyUI.ChangeAvatarFrame");
    if (m_SelectedAvatarFrame) SendData::ChangeAvatarFrame(m_SelectedAvatarFrame->m_Id);
    CloseAvatarWindowTweener();
}

void CompanyUI::ChangeWindowTeamSort(int32_t index) {
    const ECardSortType2 key = KeyOfIndex(index);
    // Choosing the current key again ends here, without another sort and redraw.
    if (key == m_PageCardSortType2_1) return;
    m_PageCardSortType2_1 = key;
    SetPageAvatarData();
}

void CompanyUI::AvatarSortDescend() {
    if (m_PageCardSortType2_2 == ESortSequenceType::eSST_Down) return;
    m_PageCardSortType2_2 = ESortSequenceType::eSST_Down;
    SetPageAvatarData();
}

void CompanyUI::AvatarSortAscend() {
    if (m_PageCardSortType2_2 == ESortSequenceType::eSST_Up) return;
    m_PageCardSortType2_2 = ESortSequenceType::eSST_Up;
    SetPageAvatarData();
}

// The card list is hidden while the dropdown is open and SetWindowStateClose() brings it back;
// both test the state first, so a repeated call changes nothing.
void CompanyUI::SetWindowStateOpen() {
    if (ScrollView* list = m_AvatarList.get(); list && list->gameObject()->activeSelf()) list->gameObject()->SetActive(false);
}

void CompanyUI::SetWindowStateClose() {
    if (ScrollView* list = m_AvatarList.get(); list && !list->gameObject()->activeSelf()) list->gameObject()->SetActive(true);
}

// m_CardData is filled before the list is set up, because the cell count and the data setter both
// read it. Later changes go through SetPageAvatarData(), which leaves the registered setter in
// place.
void CompanyUI::InitPageAvatar() {
    m_CardData = DB::IsValid() && DB::Card() ? DB::Card()->GetAllCardsAfterSort(m_PageCardSortType2_1, m_PageCardSortType2_2)
                                             : CardDB::CardList{};
    ShowSortDirection();
    ScrollView* list = m_AvatarList.get();
    if (!list) return;
    list->Init<AvatarItem>(static_cast<int>(m_CardData.size()));
    engine::Ref<CompanyUI> self(this);
    list->RegisterDataSetter([self](int i, ScrollViewCell* c) { if (self) self->SetAvatarItemData(i, c); });
}

void CompanyUI::ShowSortDirection() {
    const bool down = m_PageCardSortType2_2 == ESortSequenceType::eSST_Down;
    UIElement::Show(m_SortDownOn, down);
    UIElement::Show(m_SortUpOn, !down);
}

void CompanyUI::SetPageAvatarData() {
    m_CardData = DB::IsValid() && DB::Card() ? DB::Card()->GetAllCardsAfterSort(m_PageCardSortType2_1, m_PageCardSortType2_2)
                                             : CardDB::CardList{};
    ShowSortDirection();
    if (ScrollView* list = m_AvatarList.get()) {
        // The card count may have changed, so the content is resized before the cells are filled.
        list->ResizeContent(static_cast<int>(m_CardData.size()));
        list->SetData();
    }
}

// The order is worked out here and not in SetPageAvatarFrameData(), which only redraws. A frame
// gained later therefore loses its lock at the next redraw but keeps its place until this runs
// again.
void CompanyUI::InitPageAvatarFrame() {
    m_AvatarFrameQueryRows = FrameOrder();
    ScrollView* list = m_FrameList.get();
    if (!list) return;
    list->Init<AvatarItem>(static_cast<int>(m_AvatarFrameQueryRows.size()));
    engine::Ref<CompanyUI> self(this);
    list->RegisterDataSetter([self](int i, ScrollViewCell* c) { if (self) self->SetAvatarFrameItemData(i, c); });
}

void CompanyUI::SetPageAvatarFrameData() {
    if (ScrollView* list = m_FrameList.get()) list->SetData();
}

void CompanyUI::SetAvatarItemData(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<AvatarItem*>(c);
    if (!cell) return;
    // An index outside the list clears the card, and AvatarItem::SetView() hides such a cell.
    if (index < 0 || index >= static_cast<int>(m_CardData.size())) {
        cell->CardData = nullptr;
        return;
    }
    cell->AvatarItemType = AvatarItem::eEAIT_Avatar;
    cell->IALoader = IALoader;
    cell->CardData = m_CardData[static_cast<size_t>(index)];
    cell->AvatarFrameQueryRow = m_SelectedAvatarFrame;
    // Compared by ID and evolved flag, not by pointer, as m_SelectedAvatar may be the card built
    // in SetData(), which is not in the list. The same ID evolved and not evolved counts as two
    // portraits.
    cell->IsSelected = cell->CardData && m_SelectedAvatar && cell->CardData->ID == m_SelectedAvatar->ID &&
                       cell->CardData->IsEvolve == m_SelectedAvatar->IsEvolve;
}

void CompanyUI::SetAvatarFrameItemData(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<AvatarItem*>(c);
    if (!cell) return;
    if (index < 0 || index >= static_cast<int>(m_AvatarFrameQueryRows.size())) {
        cell->CardData = nullptr;
        return;
    }
    cell->AvatarItemType = AvatarItem::eEAIT_AvatarFrame;
    cell->IALoader = IALoader;
    // Frame cells are drawn around the chosen portrait; without one they are hidden.
    cell->CardData = m_SelectedAvatar;
    cell->AvatarFrameQueryRow = m_AvatarFrameQueryRows[static_cast<size_t>(index)];
    cell->IsSelected = m_SelectedAvatarFrame && cell->AvatarFrameQueryRow->m_Id == m_SelectedAvatarFrame->m_Id;
}
