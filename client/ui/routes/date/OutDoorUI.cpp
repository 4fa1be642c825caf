/*
 * Each tap on the map or in the panel travels to the screen or the server, and the answers come
 * back through Refresh. A place only reports its type; the screen keeps it in m_NowType, and the
 * panel's filling, its title and the clearing of dots work from that one field. Entries are filled
 * from the outing table joined with the player's records, so a table row without a record does not
 * appear among the specials. Widgets must be looked up before data is set, and the title's text
 * base must be read before the panel is filled. Entering an outing ends in a scene load.
 */
#include "client/ui/routes/date/OutDoorUI.h"

#include "client/boot/SceneLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/routes/date/DateRules.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;

namespace {

// Null while the store or its character part is not up, so callers test the result before reading
// coins.
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
OutDoorDB* OutDoors() { return DB::IsValid() ? DB::OutDoor() : nullptr; }
// Id 0 means no outing and is answered with null without asking the table.
const OutDoorQueryRow* OutDoorRow(int32_t id) {
    const OutDoorQueryTable* t = QueryDB::OutDoor();
    return t && id != 0 ? t->GetDataByID(id) : nullptr;
}
std::string CurrencyIcon() {
    const CurrencyQueryTable* t = QueryDB::Currency();
    const auto* row = t ? t->GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_Date)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}
// The outing ids of dot type 7, or nothing while dot system 13 is locked.
std::vector<int32_t> OutDoorDots(bool gated) {
    std::vector<int32_t> out;
    ZyDB::RedPointDB* dots = DB::IsValid() ? DB::RedPoint() : nullptr;
    // With gated false the lock is not consulted, so RemoveRedPoint can clear dots that the map
    // does not show yet. The ids are copied out, so a caller can send requests while looping
    // without depending on the store's own list.
    if (!dots || (gated && !dots->IsRedPointSystemUnlock(ERedPointSystem::eRPS_13_Outdoor))) return out;
    if (auto ids = dots->GetRedPointByType(ERedPointType::eRPT_OutDoor)) out.assign(ids->begin(), ids->end());
    return out;
}
// Places hold no pointer to the screen; they look it up at the tap and do nothing when it is not
// found.
OutDoorUI* Screen() { return UIManager::GetUI<OutDoorUI>(EUI::ui_outdoor); }

}  // namespace

// --- a place -------------------------------------------------------------------------------

OutDoorLoc::OutDoorLoc(engine::GameObject* item, EOutDoorType type) : m_Item(item), m_Type(type) {
    if (!item) return;
    m_Hint = UIElement::Find(item, "hint");
    m_Loc = UIElement::Find(item, "loc");
    m_Canvus = item->GetComponent<engine::CanvasGroup>();
    m_Btn = item->GetComponent<engine::Button>();
    // The listener captures this, so the object must keep its address. The screen holds it by
    // unique_ptr, and a growing vector moves only the pointer.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { OpenInfoList(); });
}

void OutDoorLoc::SetData() {
    ZY_HOTFIX("OutDoorLoc.SetData");
    // While the panel is open every place but the chosen one is dimmed to 0.3. Outside select mode
    // m_IsSelect does not matter and all places are drawn at full strength.
    if (engine::CanvasGroup* g = m_Canvus.get()) g->SetAlpha(m_IsSelectMode && !m_IsSelect ? 0.3f : 1.0f);
    SetHint();
}

void OutDoorLoc::SetHint() {
    ZY_HOTFIX("OutDoorLoc.SetHint");
    bool on = false;
    // One matching dot is enough to show the marker. Dots whose id has no table row are passed
    // over.
    for (int32_t id : OutDoorDots(true))
        if (const OutDoorQueryRow* row = OutDoorRow(id); row && row->m_Type == m_Type) on = true;
    UIElement::Show(m_Hint, on);
}

void OutDoorLoc::OpenInfoList() {
    ZY_HOTFIX("OutDoorLoc.OpenInfoList");
    if (OutDoorUI* ui = Screen()) ui->OpenInfo(m_Type);
}

// --- a panel entry -------------------------------------------------------------------------

OutDoorInfo::OutDoorInfo(engine::GameObject* item) : m_Item(item) {
    // A null item leaves all references empty; SetData then returns at its first test, so the
    // entry can still sit in the list.
    if (!item) return;
    m_Icon = UIElement::Get<engine::Image>(item, "img_icon");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Btn = item->GetComponent<engine::Button>();
    m_Unread = UIElement::Find(item, "unread");
    m_Unlock = UIElement::Find(item, "unlock");
    m_Cost = UIElement::Get<engine::UIText>(item, "unlock/txt_cost");
    m_UnlockIcon = UIElement::Get<engine::Image>(item, "unlock/img_currency");
    m_Go = UIElement::Find(item, "go");
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { GoOutDoorOrUnlock(); });
}

void OutDoorInfo::SetData(int32_t index) {
    ZY_HOTFIX("OutDoorInfo.SetData", index);
    engine::GameObject* go = m_Item.get();
    if (!go) return;
    // Entries are reused, not destroyed: null data hides the entry until a later fill gives it a
    // row. Set m_Data and IALoader before calling, because both are read here.
    if (!m_Data) {
        go->SetActive(false);
        go->SetName("Empty");
        return;
    }
    go->SetName(std::to_string(index));
    go->SetActive(true);
    if (!m_Data->m_EventIcon.empty()) ShopCommon::LoadIcon(IALoader, m_Icon.get(), m_Data->m_EventIcon);
    ShopCommon::SetText(m_Cost.get(), std::to_string(m_Data->m_DateNeed));
    // A normal outing needs no record and can be started at once. Other types depend on the
    // player's record: a locked one shows the price, an unlocked and unseen one shows the unread
    // mark, and one without a record shows neither.
    if (m_Data->m_EventType == EOutDoorEventType::eODT_Normal) {
        UIElement::Show(m_Unread, false);
        UIElement::Show(m_Unlock, false);
        UIElement::Show(m_Go, true);
    } else {
        const OutDoorDB* db = OutDoors();
        const OutDoorEventData* record = db ? db->GetOutDoorDataByID(m_Data->m_Id) : nullptr;
        UIElement::Show(m_Unread, record && !record->IsLock() && !record->HasSeen());
        UIElement::Show(m_Unlock, record && record->IsLock());
        UIElement::Show(m_Go, false);
    }
    ShopCommon::LoadIcon(IALoader, m_UnlockIcon.get(), CurrencyIcon());
    ShopCommon::SetText(m_Name.get(), m_Data->m_EventName);
}

void OutDoorInfo::GoOutDoorOrUnlock() {
    ZY_HOTFIX("OutDoorInfo.GoOutDoorOrUnlock");
    // The unlock test comes first, so a tap on a locked special outing never sends a request to
    // enter it.
    if (CheckSpecialUnlock()) return;
    GoOutDoor();
}

bool OutDoorInfo::CheckSpecialUnlock() {
    ZY_HOTFIX_R("OutDoorInfo.CheckSpecialUnlock");
    if (!m_Data || m_Data->m_EventType != EOutDoorEventType::eODT_Special) return false;
    const OutDoorDB* db = OutDoors();
    const OutDoorEventData* record = db ? db->GetOutDoorDataByID(m_Data->m_Id) : nullptr;
    // An outing that is already unlocked, or has no record, is not handled here, and the tap goes
    // on to GoOutDoor.
    if (!record || !record->IsLock()) return false;
    const CharData* p = Player();
    // Missing player data counts as too few coins and takes the same way as a real shortage: the
    // message and then the window that shows where to get them.
    if (p && p->CheckCurrency(ECurrencyType::eCI_Date, m_Data->m_DateNeed)) {
        // The id is copied into the callback because a refresh may give this entry another row
        // while the box is open. Confirming still unlocks the outing that was asked about.
        const int32_t id = m_Data->m_Id;
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_6502_OutDoorUnlock), m_Data->m_DateNeed),
                              MessageBoxAction([id](const std::any&) { SendData::UnlockSpecialOutDoor(id); }));
        return true;
    }
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     Util::GetTextIndex(ETextIndex::eTI_6511_OutDoorCurrencyNotEnough));
    Util::OpenWindowGetWay(ECurrencyType::eCI_Date);
    // The tap counts as taken although nothing was unlocked; returning false would let GoOutDoor
    // ask to enter a locked outing.
    return true;
}

void OutDoorInfo::GoOutDoor() {
    ZY_HOTFIX("OutDoorInfo.GoOutDoor");
    if (!m_Data) return;
    switch (m_Data->m_EventType) {
        // A normal outing is requested by its place, a special one by its own id. The two numbers
        // are not interchangeable.
        case EOutDoorEventType::eODT_Normal: SendData::EnterNormalOutDoor(m_Data->m_Type); break;
        case EOutDoorEventType::eODT_Special: SendData::EnterSpecialOutDoor(m_Data->m_Id); break;
        case EOutDoorEventType::eODT_Activity: break;
        default:
            engine::Debug::LogError(engine::Format("GoOutDoor unmaintained OutDoorEventType({0})",
                                                   static_cast<int32_t>(m_Data->m_EventType)));
            break;
    }
}

void OutDoorInfo::UnlockSpecialOutDoor() {
    ZY_HOTFIX("OutDoorInfo.UnlockSpecialOutDoor");
    if (m_Data) SendData::UnlockSpecialOutDoor(m_Data->m_Id);
}

// --- the screen ----------------------------------------------------------------------------

bool OutDoorUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("OutDoorUI.Init");
    SetMenuShow(false, true, true, false);
    // Lookup comes before SetData, which writes through the references found here and walks the
    // lists built here.
    GetChilds();
    SetData();
    return true;
}

void OutDoorUI::SetMenuState() {
    ZY_HOTFIX("OutDoorUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void OutDoorUI::GetChilds() {
    // Runs once per screen. A second pass would append eight more places and another first entry,
    // and add every listener again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "screen/currency/img_icon");
    m_CurrencyValue = UIElement::Get<engine::UIText>(root, "screen/currency/txt_value");
    m_BtnGetWay = UIElement::Get<engine::Button>(root, "screen/currency/btn_getway");
    // The counter is both the number in the node name and the place's enum value, so loc3 becomes
    // the place with value 3. Reordering nodes in the template changes which outings they open.
    for (size_t i = 1; i <= kPlaces; ++i)
        m_Locs.push_back(std::make_unique<OutDoorLoc>(UIElement::Find(root, engine::Format("screen/map/loc{0}", i)),
                                                      static_cast<EOutDoorType>(i)));
    m_WindowInfo = UIElement::Get<engine::Button>(root, "screen/info/space");
    m_WindowLocName = UIElement::Get<engine::UIText>(root, "screen/info/panel/txt_locname");
    m_Heart = UIElement::Find(root, "screen/info/panel/heart");
    m_HeartSlider = UIElement::Get<engine::Slider>(root, "screen/info/panel/heart/slider");
    m_HeartLv = UIElement::Get<engine::UIText>(root, "screen/info/panel/heart/txt_lv");
    m_BtnX = UIElement::Get<engine::Button>(root, "screen/info/panel/btn_x");
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "screen/info/panel/scroll");
    m_BtnBot = UIElement::Find(root, "screen/info/panel/scroll/btn_bot");
    m_WindowItem00 = UIElement::Find(root, "screen/info/panel/scroll/viewport/content/item00");
    // The template entry itself serves as slot 0, kept for the normal outing. Special outings use
    // slots from 1 on, which are copies of it.
    m_WindowList.push_back(std::make_unique<OutDoorInfo>(m_WindowItem00.get()));
    // The panel's two tweens sit on the panel's root: the first opens, the second closes.
    if (engine::GameObject* info = UIElement::Find(root, "screen/info")) {
        std::vector<engine::Tween*> tweens;
        info->GetComponents<engine::Tween>(tweens);
        if (!tweens.empty()) m_Open = tweens[0];
        if (tweens.size() > 1) m_Close = tweens[1];
    }
    // Both tweens start disabled; OpenInfo and CloseWindowInfo enable the one they need.
    for (const auto& t : {m_Open, m_Close})
        if (engine::Tween* tw = t.get()) tw->SetEnabled(false);
    // The listeners that call the screen hold a Ref and test it first, so a late event does
    // nothing once the screen is gone.
    engine::Ref<OutDoorUI> self(this);
    for (engine::Button* b : {m_WindowInfo.get(), m_BtnX.get()})
        if (b) b->onClick.AddListener([self] { if (self) self->CloseWindowInfo(); });
    if (engine::Button* b = m_BtnGetWay.get()) b->onClick.AddListener([] { Util::OpenWindowGetWay(ECurrencyType::eCI_Date); });
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->SetScrollBtn(p); });
    Util::SetScreenSize("screen", transform());
}

void OutDoorUI::SetCurrency() {
    const CharData* p = Player();
    // Without player data the old amount stays on the label.
    if (p) ShopCommon::SetText(m_CurrencyValue.get(), std::to_string(p->Date()));
}

void OutDoorUI::SetData() {
    ZY_HOTFIX("OutDoorUI.SetData");
    SetCurrency();
    ShopCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), CurrencyIcon());
    // Reset first so that a missing parameter table leaves 0 and not the value of an earlier call.
    // This has to happen before SetInfoData, which adds the place to it.
    m_Textindexstart = 0;
    if (const ParameterQueryTable* param = QueryDB::Param()) param->GetIntValue(EParamIndex::e851_OutDoorNameStart, m_Textindexstart);
    SetLocData();
    SetInfoData();
    MessageCenter::Notify(EMessageType::eMT_OutDoor, false);
}

void OutDoorUI::SetLocData() {
    ZY_HOTFIX("OutDoorUI.SetLocData");
    for (auto& loc : m_Locs) loc->SetData();
}

std::vector<const OutDoorQueryRow*> OutDoorUI::SetSpecialList(EOutDoorType place) const {
    std::vector<const OutDoorQueryRow*> out;
    const OutDoorQueryTable* t = QueryDB::OutDoor();
    const OutDoorDB* db = OutDoors();
    if (!t || !db) return out;
    for (const OutDoorQueryRow* row : t->GetOutDoorByType(place, EOutDoorEventType::eODT_Special)) {
        const OutDoorEventData* record = row ? db->GetOutDoorDataByID(row->m_Id) : nullptr;
        // Locked outings pass this test, since only seen ones are dropped; the entry then shows
        // their price. A row without a record has not been granted.
        if (record && !record->HasSeen()) out.push_back(row);
    }
    return out;
}

void OutDoorUI::SetHeart() {
    // The relation heart stays hidden; for a lead's home it still carries his level and progress.
    UIElement::Show(m_Heart, false);
    const int32_t place = static_cast<int32_t>(m_NowType);
    // Only place values 1 to 4 double as a lead's type id. For the others the widgets keep their
    // last values, which is harmless to the view because the heart is hidden.
    if (place < 1 || place > 4 || !DB::IsValid() || !DB::Char()) return;
    ShopCommon::SetText(m_HeartLv.get(), std::to_string(DB::Char()->GetRelationLvByTypeID(ECharType::ECT_Man, place)));
    if (engine::Slider* s = m_HeartSlider.get()) s->SetValue(DB::Char()->GetRelationExpPerByTypeID(ECharType::ECT_Man, place));
}

// Fills the panel for m_NowType: slot 0 takes the normal outing, the next slots take the specials
// in order, and whatever is left over is hidden. It can be called again at any time, also before a
// place was chosen.
void OutDoorUI::SetInfoData() {
    ZY_HOTFIX("OutDoorUI.SetInfoData");
    SetCurrency();
    const TextQueryTable* texts = QueryDB::Text();
    // Places count from 1, so the first title sits at the start id itself: with a start of 500,
    // place 3 reads text 502. No place would give 499, which is why that case is excluded below.
    const int32_t titleID = m_Textindexstart + static_cast<int32_t>(m_NowType) - 1;
    if (const TextQueryRow* title = texts && m_NowType != EOutDoorType::eODT_None ? texts->GetDataByID(titleID) : nullptr)
        ShopCommon::SetText(m_WindowLocName.get(), title->m_txt);
    SetHeart();
    const OutDoorQueryTable* t = QueryDB::OutDoor();
    if (!m_WindowList.empty()) {
        const auto* normals = t ? &t->GetOutDoorByType(m_NowType, EOutDoorEventType::eODT_Normal) : nullptr;
        m_WindowList[0]->IALoader = IALoader;
        // Only the first normal row of a place is shown. A place without one passes null, which
        // hides slot 0.
        m_WindowList[0]->m_Data = normals && !normals->empty() ? normals->front() : nullptr;
        m_WindowList[0]->SetData(0);
    }
    const std::vector<const OutDoorQueryRow*> specials = SetSpecialList(m_NowType);
    for (size_t k = 0; k < specials.size(); ++k) {
        // Special k lives in slot k + 1, and a copy is made only when that slot does not exist.
        // With two slots and three specials, the first reuses slot 1 and the other two add slots 2
        // and 3.
        if (k + 1 >= m_WindowList.size()) {
            engine::GameObject* copy = m_WindowItem00 ? Util::NewElement(m_WindowItem00.get()) : nullptr;
            // Without a template or a copy the remaining specials are left out, and the slots
            // filled so far stay valid.
            if (!copy) break;
            m_WindowList.push_back(std::make_unique<OutDoorInfo>(copy));
        }
        OutDoorInfo& entry = *m_WindowList[k + 1];
        entry.IALoader = IALoader;
        entry.m_Data = specials[k];
        entry.SetData(static_cast<int32_t>(k + 1));
    }
    // Hides slots left from a longer list. After three specials there are four slots; if one
    // special remains, slots 2 and 3 are emptied. The data must be cleared before SetData, which
    // decides by it.
    for (size_t i = specials.size() + 1; i < m_WindowList.size(); ++i) {
        m_WindowList[i]->m_Data = nullptr;
        m_WindowList[i]->SetData(static_cast<int32_t>(i));
    }
}

void OutDoorUI::OpenInfo(EOutDoorType place) {
    ZY_HOTFIX("OutDoorUI.OpenInfo", place);
    // Set before anything is drawn, since SetInfoData takes the place from this field and not from
    // an argument.
    m_NowType = place;
    if (engine::Tween* open = m_Open.get()) {
        // Rewound on each opening, so the motion starts from the beginning and not from where the
        // last run ended.
        open->SetNormalizedTime(0);
        open->PlayForward();
        open->SetEnabled(true);
    }
    for (auto& loc : m_Locs) {
        loc->m_IsSelectMode = true;
        loc->m_IsSelect = loc->m_Type == place;
        // Both flags must be set before this call, which derives the dimming from them.
        loc->SetData();
    }
    SetInfoData();
    RemoveRedPoint(place);
}

void OutDoorUI::CloseWindowInfo() {
    ZY_HOTFIX("OutDoorUI.CloseWindowInfo");
    for (auto& loc : m_Locs) {
        loc->m_IsSelectMode = false;
        loc->m_IsSelect = false;
        loc->SetData();
    }
    if (engine::Tween* close = m_Close.get()) {
        close->SetNormalizedTime(0);
        close->PlayForward();
        close->SetEnabled(true);
    }
    // m_NowType is kept after closing, so the place is still known here, and a later UpdateOutDoor
    // refills the hidden panel for the same place. This second pass also covers dots that arrived
    // while the panel was open.
    RemoveRedPoint(m_NowType);
}

// Redraws in place after a change of the records: the chosen place and the dimming stay, and no
// tween is replayed.
void OutDoorUI::UpdateOutDoor() {
    ZY_HOTFIX("OutDoorUI.UpdateOutDoor");
    SetLocData();
    SetInfoData();
}

int32_t OutDoorUI::GetDialogPlayType(EOutDoorEventType type) {
    ZY_HOTFIX_SR("OutDoorUI.GetDialogPlayType", type);
    const int32_t play = DateRules::GetDialogPlayType(type);
    // Zero marks a type that has no dialogue; it is logged here and makes EnterOutDoor stop.
    if (play == 0)
        engine::Debug::LogError(engine::Format("EnterOutDoor Unmaintained outdoor type({0})", static_cast<int32_t>(type)));
    return play;
}

void OutDoorUI::EnterOutDoor() {
    ZY_HOTFIX("OutDoorUI.EnterOutDoor");
    OutDoorDB* db = OutDoors();
    const OutDoorQueryRow* row = db ? OutDoorRow(db->EnterOutDoorID()) : nullptr;
    // An unknown outing, or one without an event file, has nothing to play, so the screen stays as
    // it is.
    if (!row || row->m_EventFile.empty()) return;
    const int32_t play = GetDialogPlayType(row->m_EventType);
    if (play == 0) return;
    // The event and the chosen row are stored before the load is requested, so both are in place
    // when the dialogue scene comes up.
    if (MiscDB* misc = DB::Misc()) misc->SetDialogEvent(static_cast<ZyDB::EDialogPlayType>(play), row->m_EventFile);
    db->m_NowSelecetOutDoor = row;
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void OutDoorUI::SetHint() {
    ZY_HOTFIX("OutDoorUI.SetHint");
    for (auto& loc : m_Locs) loc->SetHint();
}

void OutDoorUI::RemoveRedPoint(EOutDoorType place) {
    ZY_HOTFIX("OutDoorUI.RemoveRedPoint", place);
    // Sends one request for each dot of this place and leaves those of other places alone. The
    // local list is not changed here.
    for (int32_t id : OutDoorDots(false))
        if (const OutDoorQueryRow* row = OutDoorRow(id); row && row->m_Type == place)
            SendData::RemoveRedPoint(ERedPointType::eRPT_OutDoor, id);
}

void OutDoorUI::SetScrollBtn(engine::Vector2 position) {
    Util::ScrollRectHint(m_Scroll.get(), position, nullptr, m_BtnBot.get(), nullptr, nullptr);
}

void OutDoorUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("OutDoorUI.Refresh", code);
    switch (code) {
        // Coming back redraws everything, coins and title base included, while the narrower codes
        // below touch only their own part.
        case ERefresh::eER_BackRefresh:
            Util::PlayLoginBgm(false);
            SetData();
            break;
        case ERefresh::eER_OutDoor: UpdateOutDoor(); break;
        case ERefresh::eER_EnterOutDoor: EnterOutDoor(); break;
        case ERefresh::eER_OutDoorHint: SetHint(); break;
        default: break;
    }
}
