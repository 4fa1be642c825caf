/*
 * Tells the player where an item, a card's fragments, a memory or an avatar frame comes from, and
 * for items and fragments leads there. The item and card windows take a list of GetWayData from an
 * item row, and MakeGetWayRows turns it into GetWayItem rows cloned from a hidden template. A row
 * writes its label and dims if its stage is closed; a tap runs GoGet, which checks locks, opens or
 * returns to the target screen and closes the window. The memory and avatar windows build no such
 * rows. In each window GetChilds must precede Init, and the data Init reads must be set by then.
 */
#include "client/ui/widgets/windows/WindowGetWay.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharRecords.h"
#include "client/store/player/StageDB.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/template/Clone.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using EUI = UIName::EUI;
using W = EZyItemGetWayType;

namespace {
std::string Text(ETextIndex id) { return Util::GetTextIndex(id); }
// Null while the DB is not valid, so callers test the pointer and need no check of their own on
// the DB.
StageDB* Stage() { return DB::IsValid() ? DB::Stage() : nullptr; }
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
// Every where-to-get window closes by its close button as by a tap beside it.
void BindClose(WindowUI* w) {
    // The listener keeps a raw window pointer, so the button must not outlive the window it sits
    // in.
    if (auto* b = UIElement::Get<engine::Button>(w->gameObject(), "window/btn_close"))
        b->onClick.AddListener([w] { w->CloseBtnClick(); });
}
void Toast(ETextIndex id) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Text(id)); }
std::string LeadName(const ZyMainMapQueryRow* row) { return row ? Util::GetCharacterNameByStageType(row->m_Type) : std::string(); }
// A missing StageDB counts as closed, which dims the row and refuses the tap.
bool Open(EStageClassType cls, const ZyMainMapQueryRow* row) {
    StageDB* s = Stage();
    return s && s->IsStageOpen(cls, row);
}
// Loads `eui` for set-up, lets `fill` set its fields and pushes it.
void LoadAndSet(EUI eui, std::function<void(ZyUI::UI*)> fill) {
    // The order matters: fill runs before SetUI, so the screen already has its chapter, class or
    // event when it is pushed. The callback holds its own copy of fill and does not depend on the
    // caller's stack.
    UIManager::LoadUI<ZyUI::UI>(eui, false, [fill](ZyUI::UI* ui) {
        if (fill) fill(ui);
        UIManager::SetUI(ui);
    });
}
// GoGet reads null as the sign to load the screen, and a pointer as the sign to go back to the one
// already there.
ZyUI::UI* Stacked(EUI eui) { return UIManager::GetUI(UIName::GetUIName(eui)); }
}  // namespace

// m_Data is still unset here, so the creator has to assign it and then call SetData.
GetWayItem::GetWayItem(engine::GameObject* item) : m_Item(item) { GetChilds(); }

void GetWayItem::GetChilds() {
    m_txt = UIElement::Get<engine::UIText>(m_Item.get(), "txt");
    m_button = m_Item ? m_Item->GetComponent<engine::Button>() : nullptr;
    // The listener captures this, so a row must stay at one address. Keeping rows as unique_ptr
    // does that: a growing vector moves the pointers and not the rows.
    if (m_button) m_button->onClick.AddListener([this] { GoGet(); });
}

// m_GetWayID is a stage id for the stage ways but an event id for the concert and voice ways. The
// lookup does not tell them apart, so the row may be used in the stage cases alone.
const ZyMainMapQueryRow* GetWayItem::StageRow() const {
    const MainMapQueryTable* t = QueryDB::MainMap();
    return t ? t->GetDataByID(m_Data.m_GetWayID) : nullptr;
}

// Finds the event behind a concert or voice way and returns 0 if there is none. group is reset
// first and gets a value only for a concert picked from the recommended rows.
int32_t GetWayItem::FindEvent(const GetWayData& data, int32_t& group) {
    group = 0;
    // An id given in the data wins as it stands, without a look at the shown activities and with
    // group left at 0.
    if (data.m_GetWayID != 0) return data.m_GetWayID;
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    ActivityDB* activity = DB::IsValid() ? DB::Activity() : nullptr;
    if (!welfare || !activity) return 0;
    const auto type = data.m_GetWay == W::eGW_TourConcert ? ERecommendActivityType::eRAT_TourConcert
                                                           : ERecommendActivityType::eRAT_NewVoice;
    auto* rows = welfare->GetRecommendDataByType(type);
    if (!rows) return 0;
    const std::vector<int32_t> shown = activity->GetShowActivities(false);
    for (const auto& [value, row] : *rows) {
        // The first recommended row that is also among the shown activities wins. With rows 11, 12
        // and 13 and activities 12 and 13 shown, the result is 12.
        if (!row || std::find(shown.begin(), shown.end(), row->m_ID) == shown.end()) continue;
        if (data.m_GetWay == W::eGW_TourConcert) group = row->m_TypeValue;
        return row->m_ID;
    }
    return 0;
}

// Repeats the stage tests of GoGet so that a dimmed row and a refused tap agree. System locks are
// not part of it: a row can look normal and still answer a tap with the hint from
// CheckSystemUnlock.
bool GetWayItem::IsDark() const {
    const ZyMainMapQueryRow* row = StageRow();
    if (!row) return false;
    StageDB* s = Stage();
    switch (m_Data.m_GetWay) {
        case W::eGW_MainStage:
            // The lead, the A/B way and the unlock state must all fit; GoGet tests them in the
            // same order, with a message for each.
            return !s || !s->IsStageSameWay(row) || !s->IsStageSameABWay(row) || !s->IsStageOpen(EStageClassType::eSC_Main, row);
        case W::eGW_EliteStage: return !Open(EStageClassType::eSC_Hard, row);
        case W::eGW_Date: return !Open(EStageClassType::eSC_Date, row);
        default: return false;
    }
}

void GetWayItem::SetData() {
    ZY_HOTFIX("GetWayItem.SetData");
    const ZyMainMapQueryRow* row = StageRow();
    std::string text;
    bool set = true;
    switch (m_Data.m_GetWay) {
        case W::eGW_MainStage:
            // The format itself depends on the stage row, so without one the general main stage
            // text is filled with an empty name and zeros.
            text = row ? engine::Format(StageDB::GetStageNameByStageType(row), LeadName(row), row->m_Chapter, row->m_Stage)
                       : engine::Format(Text(ETextIndex::eTI_752_MainStageShow), "", 0, 0);
            break;
        case W::eGW_EliteStage:
            text = engine::Format(Text(ETextIndex::eTI_753_EliteStageShow), row ? row->m_Chapter : 0, row ? row->m_Stage : 0);
            break;
        case W::eGW_Date:
            text = engine::Format(Text(ETextIndex::eTI_754_DateStageShow), LeadName(row), row ? row->m_Chapter : 0,
                                  row ? row->m_Stage : 0);
            break;
        case W::eGW_EntertainStage: text = Text(ETextIndex::eTI_755_EntertainStageShow); break;
        case W::eGW_Wish: text = Text(ETextIndex::eTI_1511_Wish); break;
        case W::eGW_Star: text = Text(ETextIndex::eTI_1510_Star); break;
        case W::eGW_TourConcert:
        case W::eGW_NewVoice: {
            int32_t group = 0;
            const int32_t id = FindEvent(m_Data, group);
            WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
            auto event = id != 0 && welfare ? welfare->GetRecommendActivityData(id) : nullptr;
            // With no event the label keeps the text it was cloned with, as it does for an unknown
            // way below.
            set = static_cast<bool>(event);
            if (event)
                text = engine::Format(Text(m_Data.m_GetWay == W::eGW_TourConcert ? ETextIndex::eTI_757_Tourconcert
                                                                                 : ETextIndex::eTI_758_NewVoice),
                                      event->m_Title);
            break;
        }
        case W::eGW_Cat: text = Text(ETextIndex::eTI_764_CatDiary); break;
        case W::eGW_StarUp: text = Text(ETextIndex::eTI_765_StarUp); break;
        default: set = false; break;
    }
    if (set && m_txt) m_txt->SetText(text);
    // Nothing here sets the colours back, so SetData counts on a fresh copy of the template, which
    // MakeGetWayRows supplies.
    if (IsDark() && m_Item) {
        if (auto* g = m_Item->GetComponent<engine::Image>()) g->SetColor(engine::Color{0, 0, 0, 1});
        // The go-to mark dims with its row, so a way not open yet does not read as one to tap.
        if (engine::UIText* go = UIElement::Get<engine::UIText>(m_Item.get(), "go")) go->SetColor(engine::Color{0.6f, 0.58f, 0.64f, 1});
    }
}

// Maps a way to its system lock and returns true if the player may go on. Ways without a case,
// such as the main stage, have no system lock and pass at once. When the lock holds, the hint is
// shown from here, so the caller just returns.
bool GetWayItem::CheckSystemUnlock(EZyItemGetWayType way) {
    ZY_HOTFIX_SR("GetWayItem.CheckSystemUnlock", static_cast<int32_t>(way));
    ESystemLockType type{};
    int32_t id = 0;
    switch (way) {
        case W::eGW_EliteStage: type = ESystemLockType::eSUT_DifficultStage; break;
        case W::eGW_Date: type = ESystemLockType::eSUT_Date; break;
        case W::eGW_EntertainStage: type = ESystemLockType::eSUT_Entertainment; break;
        case W::eGW_Wish: type = ESystemLockType::eSUT_Gacha; break;
        case W::eGW_Star: type = ESystemLockType::eSUT_Star; break;
        case W::eGW_TourConcert: type = ESystemLockType::eSUT_TourConcert; break;
        case W::eGW_NewVoice: type = ESystemLockType::eSUT_NewVoice; break;
        case W::eGW_Cat: type = ESystemLockType::eSUT_Cat; break;
        case W::eGW_StarUp:
            type = ESystemLockType::eSUT_CardSystem;
            // The card system is the one lock here looked up with an id other than 0.
            id = 1;
            break;
        default: return true;
    }
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(type, id) : nullptr;
    // No lock row, or no character store to ask, lets the tap through.
    if (!row || !DB::IsValid() || !DB::Char()) return true;
    if (!DB::Char()->GetSystemLockData().IsLock(row->m_Id)) return true;
    // The message comes from the lock row itself, so different locks can give different hints.
    Toast(static_cast<ETextIndex>(row->m_HintID));
    return false;
}

// Closes whichever of the card and item windows is found and skips the other. GoGet can therefore
// call it before BackToUI and once more at its end.
void GetWayItem::CloseGetWayWindow(bool IsOpen) {
    ZY_HOTFIX_S("GetWayItem.CloseGetWayWindow", IsOpen);
    if (!IsOpen) return;
    for (EUI eui : {EUI::window_getway, EUI::window_getway_item})
        if (WindowUI* w = UIManager::GetWindowUI(eui)) w->CloseBtnClick();
}

// A return inside the switch leaves the window open, so the player can read the message and choose
// another way. A break leads to the closing call at the end, so a new case should break only once
// its screen has been requested.
void GetWayItem::GoGet() {
    ZY_HOTFIX("GetWayItem.GoGet");
    if (!CheckSystemUnlock(m_Data.m_GetWay)) return;
    const ZyMainMapQueryRow* row = StageRow();
    StageDB* s = Stage();
    switch (m_Data.m_GetWay) {
        case W::eGW_MainStage: {
            if (!row || !s) return;
            // The first test that fails decides the message: wrong lead, then wrong A/B way, then
            // a stage not open yet.
            if (!s->IsStageSameWay(row)) return Toast(ETextIndex::eTI_759_NotMainChar);
            if (!s->IsStageSameABWay(row)) return Toast(ETextIndex::eTI_775_WayNotSame);
            if (!s->IsStageOpen(EStageClassType::eSC_Main, row)) return Toast(ETextIndex::eTI_760_StageNotUnlock);
            // Written after the checks have passed, so a refused tap leaves the earlier selection
            // alone.
            s->m_NowSelecetCardStage = row;
            const int32_t chapter = row->m_Chapter;
            // A map that already exists is told to change chapter. A new one gets the chapter as a
            // field before it is pushed, because GoToChapter is called here on an existing map
            // only.
            if (auto* map = UIManager::GetUI<MapUI>(EUI::ui_map)) {
                UIManager::MoveToTopUI(EUI::ui_map);
                map->m_NowMode = EMenuUIMapMode::eMM_Normal;
                map->GoToChapter(chapter);
            } else {
                LoadAndSet(EUI::ui_map, [chapter](ZyUI::UI* ui) {
                    // LoadAndSet hands over the base type. If the cast fails, the screen is still
                    // pushed, just without mode and chapter.
                    if (auto* map = dynamic_cast<MapUI*>(ui)) {
                        map->m_NowMode = EMenuUIMapMode::eMM_Normal;
                        map->m_MainChapter = chapter;
                    }
                });
            }
            break;
        }
        case W::eGW_EliteStage: {
            if (!row || !s) return;
            if (!s->IsStageOpen(EStageClassType::eSC_Hard, row)) return Toast(ETextIndex::eTI_760_StageNotUnlock);
            s->m_NowSelecetCardStage = row;
            const int32_t chapter = row->m_Chapter;
            if (auto* map = UIManager::GetUI<MapUI>(EUI::ui_map)) {
                map->m_NowMode = EMenuUIMapMode::eMM_Hard;
                map->GoToChapter(chapter);
            } else {
                LoadAndSet(EUI::ui_map, [chapter](ZyUI::UI* ui) {
                    if (auto* map = dynamic_cast<MapUI*>(ui)) {
                        map->m_NowMode = EMenuUIMapMode::eMM_Hard;
                        // Hard mode has a chapter field of its own, so the normal chapter is not
                        // touched.
                        map->m_HardChapter = chapter;
                    }
                });
            }
            break;
        }
        case W::eGW_Date: {
            if (!row) return;
            // Open copes with a missing StageDB, so this case needs just the row.
            if (!Open(EStageClassType::eSC_Date, row)) return Toast(ETextIndex::eTI_760_StageNotUnlock);
            const int32_t type = static_cast<int32_t>(row->m_Type);
            // Types 4, 10, 16 and 22 become classes 1 to 4, and any other type becomes 0. Type 16,
            // for instance, gives 3, while 6 gives 0.
            const int32_t cls = type == 4 ? 1 : type == 10 ? 2 : type == 16 ? 3 : type == 22 ? 4 : 0;
            LoadAndSet(EUI::ui_date, [cls](ZyUI::UI* ui) { GetWayScreenService::SetDateClass.Call(ui, cls); });
            break;
        }
        case W::eGW_EntertainStage:
        case W::eGW_Wish:
        case W::eGW_Star:
        case W::eGW_Cat: {
            // These four ways carry no data to their screen, so they differ only in which one is
            // opened.
            const EUI eui = m_Data.m_GetWay == W::eGW_EntertainStage ? EUI::ui_show
                            : m_Data.m_GetWay == W::eGW_Wish       ? EUI::ui_wish
                            : m_Data.m_GetWay == W::eGW_Star       ? EUI::ui_star
                                                                   : EUI::ui_cat;
            if (!Stacked(eui)) {
                UIManager::LoadUI(eui, true);
            } else {
                // Closing may destroy this row along with its window, so from here on the code
                // uses locals and no longer reads m_Data. Keep that order when adding a case.
                CloseGetWayWindow(true);
                UIManager::BackToUI(eui);
            }
            break;
        }
        case W::eGW_TourConcert: {
            int32_t group = 0;
            const int32_t id = FindEvent(m_Data, group);
            if (id == 0) return Toast(ETextIndex::eTI_766_ActivityInvalid);
            if (ZyUI::UI* ui = Stacked(EUI::ui_tourconcert)) {
                CloseGetWayWindow(true);
                // The key is set before BackToUI, just as LoadAndSet sets it before a new screen
                // is pushed.
                GetWayScreenService::SetConcertKey.Call(ui, id, group);
                UIManager::BackToUI(EUI::ui_tourconcert);
            } else {
                LoadAndSet(EUI::ui_tourconcert, [id, group](ZyUI::UI* ui) { GetWayScreenService::SetConcertKey.Call(ui, id, group); });
            }
            break;
        }
        case W::eGW_NewVoice: {
            int32_t group = 0;
            const int32_t id = FindEvent(m_Data, group);
            WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
            // Stricter than the concert case: besides an id, the event's data must exist, since
            // SetData also relies on it for the title.
            if (id == 0 || !welfare || !welfare->GetRecommendActivityData(id)) return Toast(ETextIndex::eTI_766_ActivityInvalid);
            if (ZyUI::UI* ui = Stacked(EUI::ui_newvoice)) {
                CloseGetWayWindow(true);
                GetWayScreenService::SetNewVoiceData.Call(ui, id);
                UIManager::BackToUI(EUI::ui_newvoice);
            } else {
                LoadAndSet(EUI::ui_newvoice, [id](ZyUI::UI* ui) { GetWayScreenService::SetNewVoiceData.Call(ui, id); });
            }
            break;
        }
        case W::eGW_StarUp: {
            if (ZyUI::UI* ui = Stacked(EUI::ui_card)) {
                CloseGetWayWindow(true);
                CardScreenService::SetPage.Call(ui, 1);
                UIManager::BackToUI(EUI::ui_card);
            } else {
                LoadAndSet(EUI::ui_card, [](ZyUI::UI* ui) { CardScreenService::SetPage.Call(ui, 1); });
            }
            break;
        }
        // An unknown way does nothing and keeps the window open.
        default: return;
    }
    CloseGetWayWindow(true);
}

// Appends one row per way and does not clear rows first, so a caller that wants a fresh list must
// start with an empty vector. Without a template nothing is built.
void MakeGetWayRows(engine::GameObject* tpl, const std::vector<GetWayData>& ways,
                    std::vector<std::unique_ptr<GetWayItem>>& rows) {
    if (!tpl) return;
    for (const GetWayData& way : ways) {
        // Copies go under the template's own parent, which places them in the scroll content
        // beside it.
        engine::GameObject* copy = engine::Instantiate(tpl, tpl->parent());
        if (!copy) continue;
        // GetChilds switched the template off and the copy starts in the same state, so it has to
        // be switched on.
        copy->SetActive(true);
        copy->transform()->SetLocalScale(engine::Vector3::one());
        auto row = std::make_unique<GetWayItem>(copy);
        // SetData reads m_Data for label and dimming, so the data goes in first.
        row->m_Data = way;
        row->SetData();
        rows.push_back(std::move(row));
    }
}

// --- card fragments ---

float WindowGetWay::FragmentValue(int32_t num, int32_t composeNum) {
    // Guards the division: a card with no compose number shows an empty bar.
    if (composeNum <= 0) return 0.0f;
    // 15 of 60 fragments give 0.25, and 80 of 60 are held at 1.
    return std::clamp(static_cast<float>(num) / static_cast<float>(composeNum), 0.0f, 1.0f);
}

void WindowGetWay::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Card = UIElement::Get<engine::Image>(root, "window/card/img_bg/img_card");
    m_Frame = UIElement::Get<engine::Image>(root, "window/card/img_frame");
    m_Attr = UIElement::Get<engine::Image>(root, "window/card/img_attr");
    m_CardName = UIElement::Get<engine::UIText>(root, "window/card/chrCardName");
    m_CharName = UIElement::Get<engine::UIText>(root, "window/card/chrName");
    m_Slider = UIElement::Get<engine::Slider>(root, "window/card/slider");
    m_Num = UIElement::Get<engine::UIText>(root, "window/card/slider/txt_num");
    m_Template = UIElement::Find(root, "window/scrollview/viewport/content/get_way");
    // The template is a source for copies and would otherwise show up as a row without data.
    if (m_Template) m_Template->SetActive(false);
    BindClose(this);
}

void WindowGetWay::Init() {
    ZY_HOTFIX("WindowGetWay.Init");
    // Both the clip entry and its card row are needed; without them the window keeps its initial
    // look.
    if (!m_ClipData || !m_ClipData->data) return;
    const ZyCardQueryRow& card = *m_ClipData->data;
    if (IALoader) {
        if (m_Card) IALoader->LoadIcon(engine::Format("{0}_1", card.m_Lv1Icon), m_Card.get(), false);
        if (m_Frame) IALoader->LoadIcon(std::string(card.GetRareFrameImgName(ERareFromType::eRF_Type2)), m_Frame.get(), false);
        if (m_Attr) IALoader->LoadIcon(Util::GetBaseAttrDataTypeIcon(card.m_MaxType), m_Attr.get(), false);
    }
    // Filling the bar from code must not raise the slider's change event. The text below shows the
    // raw counts, so 80/60 can stand beside a full bar.
    if (m_Slider) m_Slider->SetValueWithoutNotify(FragmentValue(m_ClipData->Num, card.m_ComposeNum));
    if (m_Num) m_Num->SetText(engine::Format("{0}/{1}", m_ClipData->Num, card.m_ComposeNum));
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* ch = chars ? chars->GetDataByGroupID(card.m_CardType, card.m_CharTypeNum) : nullptr;
    if (m_CharName) m_CharName->SetText(ch ? ch->m_Name : std::string());
    const bool held = DB::IsValid() && DB::Item() && DB::Item()->GetItem(m_ClipData->ID);
    // A card the player does not hold shows question marks, but this name lasts only if no
    // fragment item is found for the card below.
    if (m_CardName) m_CardName->SetText(held ? card.m_Name : std::string("????"));
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* clip = items ? items->GetItemIDByCardID(m_ClipData->ID) : nullptr;
    // The ways belong to the fragment's item row, so without that row there is no list to build.
    if (!clip) return;
    // Replaces the card name or question marks set above with the fragment's own name.
    if (m_CardName) m_CardName->SetText(clip->m_Name);
    MakeGetWayRows(m_Template.get(), clip->GetGetWayData(), m_GetWays);
}

// --- item ---

void WindowGetWayItem::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Icon = UIElement::Get<engine::Image>(root, "window/item/img_Item");
    m_Name = UIElement::Get<engine::UIText>(root, "window/item/Item_name");
    m_Number = UIElement::Get<engine::UIText>(root, "window/item/Item_number");
    m_Info = UIElement::Get<engine::UIText>(root, "window/item/txt_info");
    m_Template = UIElement::Find(root, "window/scrollview/viewport/content/btn_get_way");
    if (m_Template) m_Template->SetActive(false);
    BindClose(this);
}

void WindowGetWayItem::Init() {
    ZY_HOTFIX("WindowGetWayItem.Init", m_GetItemID);
    SetGetItemData();
}

void WindowGetWayItem::SetGetItemData() {
    ZY_HOTFIX("WindowGetWayItem.SetGetItemData", m_GetItemID);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(m_GetItemID) : nullptr;
    // An unknown id leaves texts, icon and list untouched.
    if (!row) return;
    if (m_Icon && IALoader) IALoader->LoadIcon(row->m_Icon, m_Icon.get(), false);
    Shows::Item(m_Icon.get(), Shows::ItemKey(row->m_Id));
    if (m_Info) m_Info->SetText(row->m_Info);
    if (m_Name) m_Name->SetText(row->m_Name);
    // The window is given an id and not an item instance, so the amount held is looked up from the
    // row.
    if (m_Number) m_Number->SetText(engine::Format(Text(ETextIndex::eTI_101_HaveNum), Util::GetHeldAmount(*row)));
    Shows::Count(m_Number.get(), Shows::HeldKey(row->m_Id));
    MakeGetWayRows(m_Template.get(), row->GetGetWayData(), m_GetWays);
}

// --- memory ---

void WindowGetWayMemory::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Name = UIElement::Get<engine::UIText>(root, "window/item/Item_name");
    m_WayButton = UIElement::Find(root, "window/btn_get_way");
    m_WayText = UIElement::Get<engine::UIText>(root, "window/btn_get_way/txt");
    BindClose(this);
}

// Builds the sentence for a memory's source from its save condition: 1 is a stage, 2 an outdoor
// event, 3 a recommended activity. An empty result means the source cannot be named, and Init then
// hides the button.
std::string WindowGetWayMemory::WayText(const MemoryQueryRow& row) {
    const int32_t cond = static_cast<int32_t>(row.m_SaveCondition);
    if (cond == 1) {
        const MainMapQueryTable* t = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = t ? t->GetDataByID(row.m_SaveValue) : nullptr;
        if (!stage) return {};
        ETextIndex label{};
        // Types that share a label differ in nothing else here. A stage of type 12 in chapter 3,
        // stage 5, takes the eTI_8107 label followed by 3 and 5.
        switch (static_cast<int32_t>(stage->m_Type)) {
            case 2: label = ETextIndex::eTI_8104_MemoryDetailCommonStageName; break;
            case 4: case 6: case 8: label = ETextIndex::eTI_8106_MemoryDetailChar1StageName; break;
            case 10: case 12: case 14: label = ETextIndex::eTI_8107_MemoryDetailChar2StageName; break;
            case 16: case 18: case 20: label = ETextIndex::eTI_8108_MemoryDetailChar3StageName; break;
            case 22: case 24: case 26: label = ETextIndex::eTI_8109_MemoryDetailChar4StageName; break;
            case 27: label = ETextIndex::eTI_8105_MemoryDetailHardStageName; break;
            // A new stage type needs a case above, or its memories lose the button.
            default: return {};
        }
        return engine::Format(Text(ETextIndex::eTI_8101_MemoryDetailType1), Text(label), stage->m_Chapter, stage->m_Stage);
    }
    if (cond == 2) {
        const OutDoorQueryTable* t = QueryDB::OutDoor();
        const OutDoorQueryRow* out = t ? t->GetDataByID(row.m_SaveValue) : nullptr;
        if (!out) return {};
        const int32_t type = static_cast<int32_t>(out->m_Type);
        // Types below 10 are added to the index of eTI_6502_OutDoorUnlock, so type 3 reads the
        // text three places on. Those text ids must stay consecutive and in the order of the
        // types.
        const std::string kind = type < 10 ? Text(static_cast<ETextIndex>(static_cast<int32_t>(ETextIndex::eTI_6502_OutDoorUnlock) + type))
                                           : Text(ETextIndex::eTI_8110_Other);
        return engine::Format(Text(ETextIndex::eTI_8102_MemoryDetailType2), out->m_EventName, kind);
    }
    if (cond == 3) {
        WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
        auto event = welfare ? welfare->GetRecommendActivityData(row.m_SaveValue) : nullptr;
        // An activity that is no longer found gives an empty text as well.
        return event ? engine::Format(Text(ETextIndex::eTI_8103_MemoryDetailType3), event->m_Title) : std::string();
    }
    return {};
}

void WindowGetWayMemory::Init() {
    ZY_HOTFIX("WindowGetWayMemory.Init");
    if (!m_Data) return;
    if (m_Name) m_Name->SetText(m_Data->m_MemoryName);
    const std::string way = WayText(*m_Data);
    // Set both ways, so a later Init with a nameable source brings the button back.
    if (m_WayButton) m_WayButton->SetActive(!way.empty());
    if (m_WayText) m_WayText->SetText(way);
}

// --- avatar frame ---

void WindowGetWayAvatar::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Icon = UIElement::Get<engine::Image>(root, "window/avatar/mask/image");
    m_Frame = UIElement::Get<engine::Image>(root, "window/avatar/frame");
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    m_Content = UIElement::Get<engine::UIText>(root, "window/content");
    BindClose(this);
}

void WindowGetWayAvatar::Init() {
    ZY_HOTFIX("WindowGetWayAvatar.Init");
    if (!m_Data) return;
    const CharData* p = Player();
    const CardQueryTable* cards = QueryDB::Card();
    // The preview puts the frame around the player's current icon, whose card supplies the
    // picture. Without player data or a card row just the icon is left as it is; the frame and
    // texts are still filled.
    const ZyCardQueryRow* card = p && cards ? cards->GetDataByID(p->Icon()) : nullptr;
    // An evolved icon uses the Lv2 picture, otherwise Lv1, both with the suffix _3; the card
    // window asks for _1.
    if (card && m_Icon && IALoader)
        IALoader->LoadIcon(engine::Format("{0}_3", p->IsIconEvolve ? card->m_Lv2Icon : card->m_Lv1Icon), m_Icon.get(), false);
    Shows::Person(m_Icon.get(), Shows::Self());
    if (m_Frame && IALoader) IALoader->LoadIcon(m_Data->m_FileName, m_Frame.get(), false);
    if (m_Title) m_Title->SetText(m_Data->m_Name);
    if (m_Content) m_Content->SetText(m_Data->m_Description);
}
