/*
 * Fills two scrolling lists, one of fans and one of main actors and friends, plus a compact
 * single-object variant of the same rows, from the client stores and query tables. FansUI::Init
 * finds the widgets, gives both lists a row count and a data setter, then calls SetData, which
 * rebuilds the row vectors and has the lists redraw. A setter hands a cell its row by index, and
 * the cell's SetView draws from those fields. Since the setters read the vectors held by FansUI, a
 * vector has to be rebuilt before its list is redrawn. Refresh codes come back in through the same
 * setters, and taps leave through the helpers at the top, which open windows or other screens.
 */
#include "client/ui/social/FansUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/WindowFans.h"
#include "client/ui/widgets/components/TagItem.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// A null button is skipped, so a layout without that button still initialises. Listeners add up,
// so bind a button once per object.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// Null while the stores are not valid; callers test the result before use.
CharDB* Chars() { return DB::IsValid() ? DB::Char() : nullptr; }

// Null stands for "not owned" and also for "stores not ready", so before the card store exists the
// rows draw as fans not owned.
const ExpertData* OwnedFan(int32_t id) {
    return DB::IsValid() && DB::Card() ? DB::Card()->GetExpertdByID(id) : nullptr;
}

ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }

// The callback carries its own copy of the record, so the window does not depend on the store's
// pointer staying good until the load finishes. A null fan opens nothing, which is how taps on
// fans not owned are ignored.
void OpenFanWindow(const ExpertData* fan) {
    if (!fan) return;
    ExpertData copy = *fan;
    UIManager::LoadWindowUI<WindowFans>(UIName::EUI::window_fans, [copy](WindowFans* w) {
        // Page type 0 goes with m_ExpertData and type 1, in OpenManWindow, with m_StateData. Both
        // fields are set before Init so that it runs with them in place.
        w->m_PageType = 0;
        w->m_ExpertData = copy;
        w->Init();
    });
}

// Unlike the fan record, the row is captured as a pointer into the query table, so the table has
// to keep its rows in place until the callback has run.
void OpenManWindow(const CharStateQueryRow* row) {
    if (!row) return;
    UIManager::LoadWindowUI<WindowFans>(UIName::EUI::window_fans, [row](WindowFans* w) {
        w->m_PageType = 1;
        w->m_StateData = row;
        w->Init();
    });
}

// A missing table or row gives an empty string, so the caller blanks the label instead of leaving
// the previous name on it.
std::string CharName(int32_t nameID) {
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByID(nameID) : nullptr;
    return row ? row->m_Name : std::string();
}

// Name, icon, tags, main attribute; value and level only for an owned fan.
struct FanParts {
    // Borrowed pointers for the length of one DrawFan call. Both callers fill the struct by
    // position, so swapping two fields of the same type would still compile and draw into the
    // wrong widget.
    engine::UIText *name, *value, *lv;
    engine::Image *icon, *attr;
    engine::GameObject *have, *noHave, *tagTemplate;
};
// Draws for FansItem and FanMiniItem alike. A null owned is the signal for a fan the player does
// not have; the tags vector belongs to the calling item and is passed again on each draw.
void DrawFan(ILoadAdapter* loader, const ZyExpertQueryRow& row, const ExpertData* owned, const FanParts& p,
             std::vector<std::unique_ptr<TagItem>>& tags) {
    ShopCommon::SetText(p.name, row.m_Name);
    ShopCommon::LoadIcon(loader, p.icon, row.m_Icon);
    FanView::DrawTags(tags, p.tagTemplate, row);
    ShopCommon::LoadIcon(loader, p.attr, Util::GetBaseAttrDataTypeSmallIcon(row.m_MainType));
    // For a fan not owned the two texts keep their old content, which does no harm because they
    // are hidden just below.
    if (owned) {
        ShopCommon::SetText(p.value, std::to_string(owned->Value));
        ShopCommon::SetText(p.lv, engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), owned->Lv));
    }
    // These run for both cases, not only for the owned one: an item drawn again for another fan
    // has to undo what the last one switched. The have and noHave objects are exact opposites.
    UIElement::Show(p.value, owned != nullptr);
    UIElement::Show(p.lv, owned != nullptr);
    UIElement::Show(p.have, owned != nullptr);
    UIElement::Show(p.noHave, owned == nullptr);
}

// The friend's avatar "{0}_3" of his icon card's art, when the card row exists.
const ZyCardQueryRow* DrawFriendAvatar(ILoadAdapter* loader, const FriendData& f, engine::Image* avatar) {
    // Returns the card row so that the caller can go on to pick a background from it; null means
    // that no art was loaded.
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cards ? cards->GetDataByID(f.Icon) : nullptr;
    // The evolve flag picks between the card's two icon names. A name "c12" is loaded as "c12_3".
    if (card) ShopCommon::LoadIcon(loader, avatar, engine::Format("{0}_3", f.IsIconEvolve ? card->m_Lv2Icon : card->m_Lv1Icon));
    Shows::Person(avatar, Shows::Player(f.Name));
    return card;
}

// Rich text goes off before the text is set, so a name typed as "<b>Al</b>" shows its tags as
// plain characters instead of turning bold.
void SetPlainText(engine::UIText* text, const std::string& value) {
    if (!text) return;
    text->SetSupportRichText(false);  // the player's own text
    text->SetText(value);
}

}  // namespace

namespace FansRules {

// One pass splits the table into two groups, which keeps table order inside both. With ids 1 to 4
// and fans 2 and 4 owned, the result is 2, 4, 1, 3. The pointers lead into the table's own rows,
// and a missing table gives an empty list.
std::vector<const ZyExpertQueryRow*> FansRows() {
    std::vector<const ZyExpertQueryRow*> owned, others;
    if (const ExpertQueryTable* t = QueryDB::Expert())
        for (const ZyExpertQueryRow& row : t->GetData()) (OwnedFan(row.m_Id) ? owned : others).push_back(&row);
    owned.insert(owned.end(), others.begin(), others.end());
    return owned;
}

// The result can hold fewer than three rows, so a position in it is not an actor number; take the
// actor from the row itself.
std::vector<const CharStateQueryRow*> MainActorRows() {
    std::vector<const CharStateQueryRow*> rows;
    CharDB* db = Chars();
    const CharData* c = db ? db->GetCharData() : nullptr;
    const CharStateQueryTable* t = QueryDB::CharState();
    if (!c || !t) return rows;
    for (int32_t actor : {1, 3, 4}) {  // main actor 2 is never listed
        const size_t slot = static_cast<size_t>(actor);  // the array is numbered by lead
        // An array too short for the actor counts as state 0. With CharState {0, 11, 21, 31},
        // actor 1 gets state 11, actor 3 gets 31, and actor 4 falls past the end and is skipped.
        const int32_t state = slot < c->CharState.size() ? c->CharState[slot] : 0;
        if (state == 0) continue;
        if (const CharStateQueryRow* row = t->GetDataByID(state)) rows.push_back(row);
    }
    return rows;
}

// Works in two steps: a locked feature ends in a message, and otherwise the shop is opened. If the
// table, its rows or the character store are missing, the lock test is passed over and the shop
// opens.
void OpenGetWay() {
    ZY_HOTFIX_S("FansUI.OpenGetWay");
    const SystemUnlockQueryTable* unlocks = QueryDB::SystemUnlcok();
    const SystemUnlockQueryTable::Rows* rows =
        unlocks ? unlocks->GetSystemUnlocksByType(ESystemLockType::eSUT_Entertainment) : nullptr;
    // Only the first row of this type decides about the lock.
    if (rows && !rows->empty() && rows->front()) {
        const SystemUnlockQueryRow* row = rows->front();
        CharDB* db = Chars();
        if (db && db->GetSystemLockData().IsLock(row->ID())) {
            // The hint text comes from the unlock row, whose m_HintID is used as a text index.
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                             Util::GetTextIndex(static_cast<ETextIndex>(row->m_HintID)));
            return;
        }
    }
    // A shop that is already open is neither loaded a second time nor asked to refresh its goods.
    if (UIManager::IsExistUI(UIName::EUI::ui_show_shop)) return;
    UIManager::LoadUI<ZyUI::UI>(UIName::EUI::ui_show_shop, true);
    SendData::CheckStoreRefresh(EShopGoodsClass::eSGC_Show);
}

}  // namespace FansRules

void FansItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Value = UIElement::Get<engine::UIText>(go, "txt_value");
    m_Lv = UIElement::Get<engine::UIText>(go, "txt_lv");
    m_Avatar = UIElement::Get<engine::Image>(go, "avatar");
    m_Attr = UIElement::Get<engine::Image>(go, "attr");
    m_Have = UIElement::Find(go, "have");
    m_NoHave = UIElement::Find(go, "btn_nohave");
    m_TagTemplate = UIElement::Find(go, "tags/tag00");
    // The click reads ExpertData when it happens, not now, so a cell that has since been given
    // another row opens the fan it currently shows.
    Bind(go->GetComponent<engine::Button>(), [this] { OpenWindowFans(); });
    Bind(UIElement::Get<engine::Button>(go, "btn_nohave"), [] { FansRules::OpenGetWay(); });
    // The template is only the pattern handed to DrawTags and should not show as a tag of its own.
    UIElement::Show(m_TagTemplate, false);
}

// Expects the data setter to have filled the public fields first. It can run many times on one
// cell with different rows.
void FansItem::SetView() {
    ZY_HOTFIX("FansItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    // The data setter clears the row for an index past the end; hiding the cell keeps the previous
    // fan from staying on screen.
    if (!ExpertQueryRow) {
        go->SetActive(false);
        return;
    }
    go->SetName(std::to_string(Index));
    DrawFan(IALoader, *ExpertQueryRow, ExpertData,
            {m_Name.get(), m_Value.get(), m_Lv.get(), m_Avatar.get(), m_Attr.get(), m_Have.get(), m_NoHave.get(),
             m_TagTemplate.get()},
            m_TagItems);
    // Needed for a cell that an earlier draw without a row had hidden.
    go->SetActive(true);
}

void FansItem::OpenWindowFans() {
    ZY_HOTFIX("FansItem.OpenWindowFans");
    OpenFanWindow(ExpertData);  // a fan not owned: nothing
}

void FansMainItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Job = UIElement::Get<engine::UIText>(go, "txt_job");
    m_Content = UIElement::Get<engine::UIText>(go, "txt_content");
    engine::RectTransform* name = m_Name ? m_Name->rectTransform() : nullptr;
    engine::RectTransform* job = m_Job ? m_Job->rectTransform() : nullptr;
    engine::RectTransform* content = m_Content ? m_Content->rectTransform() : nullptr;
    // The places are measured once, here, before Place moves anything. Measuring later could take
    // a friend's closed-up layout for the normal one.
    if (name && job && content) {
        m_NamePos = m_FriendNamePos = name->anchoredPosition();
        m_ContentPos = m_FriendContentPos = content->anchoredPosition();
        // Half the step from the name line to the job line. With name at y 30, job at 10 and
        // content at -10, half is 10: a friend's name moves down to 20 and the content up to 0, so
        // the gap left by the hidden job line closes evenly from both sides.
        const float half = (m_NamePos.y - job->anchoredPosition().y) / 2;
        m_FriendNamePos.y -= half;
        m_FriendContentPos.y += half;
        m_HasPlaces = true;
    }
    m_Avatar = UIElement::Get<engine::Image>(go, "avatar/img");
    m_Frame = UIElement::Get<engine::Image>(go, "avatar/frame");
    m_Heart = UIElement::Find(go, "heart");
    m_HeartFill = UIElement::Get<engine::Image>(go, "heart/fill");
    m_HeartLv = UIElement::Get<engine::UIText>(go, "heart/txt_lv");
    m_Hint = UIElement::Find(go, "hint");
    m_BtnGift = UIElement::Find(go, "btn_gift");
    Bind(go->GetComponent<engine::Button>(), [this] { OnClick(); });
    Bind(UIElement::Get<engine::Button>(go, "btn_gift"), [this] { OpenGiftUI(); });
    UIElement::Show(m_BtnGift, false);  // nothing shows it again
}

// One cell class serves both kinds of row, so SetMainActor and SetFriend must each set every
// widget that the other one shows, hides or moves.
void FansMainItem::SetView() {
    ZY_HOTFIX("FansMainItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    // The type alone is not enough, the matching data must be there too. The data setter clears
    // both data fields for an index past the end, so neither flag holds and the cell is hidden.
    const bool man = FansMainItemType == eFMIT_MainActor && CharStateQueryRow;
    const bool fr = FansMainItemType == eFMIT_Friend && FriendData;
    go->SetActive(man || fr);
    if (!man && !fr) return;
    go->SetName(std::to_string(Index));
    UIElement::Show(m_Heart, man);
    if (man)
        SetMainActor();
    else
        SetFriend();
}

// Without all three lines found in Init there are no measured places, and the texts stay where the
// layout put them.
void FansMainItem::Place(engine::Vector2 name, engine::Vector2 content) {
    if (!m_HasPlaces) return;
    if (engine::RectTransform* rt = m_Name ? m_Name->rectTransform() : nullptr) rt->SetAnchoredPosition(name);
    if (engine::RectTransform* rt = m_Content ? m_Content->rectTransform() : nullptr) rt->SetAnchoredPosition(content);
}

// Dereferences the row without a test; SetView calls it only after checking that there is one.
void FansMainItem::SetMainActor() {
    const ::CharStateQueryRow& st = *CharStateQueryRow;
    ShopCommon::SetText(m_Name.get(), CharName(st.m_NameID));
    UIElement::Show(m_Job, true);
    ShopCommon::SetText(m_Job.get(), st.m_Job);
    ShopCommon::SetText(m_Content.get(), st.m_Content);
    Place(m_NamePos, m_ContentPos);
    ShopCommon::LoadIcon(IALoader, m_Avatar.get(), st.m_Avatar);
    Shows::Person(m_Avatar.get(), Shows::CharacterId(st.m_NameID));
    UIElement::Show(m_Frame, false);
    if (CharDB* db = Chars()) {
        // The relation is looked up by m_CharType, while the name and the portrait go by m_NameID.
        // The two are separate keys and must not be exchanged.
        if (m_HeartFill) m_HeartFill->SetFillAmount(db->GetRelationExpPerByTypeID(ECharType::ECT_Man, st.m_CharType));
        ShopCommon::SetText(m_HeartLv.get(), std::to_string(db->GetRelationLvByTypeID(ECharType::ECT_Man, st.m_CharType)));
    }
    // Brings back what SetFriend hides, in case this cell showed a friend before.
    UIElement::Show(m_HeartFill, true);
    UIElement::Show(m_HeartLv, true);
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(m_Hint, dots && dots->IsFansManCharacterHint(st.m_CharType));
}

// Like SetMainActor, relies on SetView having checked the data. Name and progress go through
// SetPlainText, where an actor's table texts use ShopCommon::SetText.
void FansMainItem::SetFriend() {
    const ::FriendData& f = *FriendData;
    SetPlainText(m_Name.get(), f.Name);
    Shows::Name(m_Name.get(), Shows::Player(f.Name));
    UIElement::Show(m_Job, false);
    SetPlainText(m_Content.get(), f.GetProgressContent());
    Place(m_FriendNamePos, m_FriendContentPos);
    DrawFriendAvatar(IALoader, f, m_Avatar.get());
    UIElement::Show(m_BtnGift, false);
    const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
    const AvatarFrameQueryRow* fr = frames ? frames->GetDataByID(f.AvatarFrame) : nullptr;
    // Row 999 is the fallback for a frame id that has no row. If that one is missing as well, no
    // frame image is loaded.
    if (!fr && frames) fr = frames->GetDataByID(999);
    if (fr) ShopCommon::LoadIcon(IALoader, m_Frame.get(), fr->m_FileName);
    UIElement::Show(m_Frame, true);
    UIElement::Show(m_HeartFill, false);
    UIElement::Show(m_HeartLv, false);
    UIElement::Show(m_Hint, false);
}

// A friend's tap leads to the notebook and an actor's to the window. An actor cell without a row
// does nothing, because OpenManWindow tests for null.
void FansMainItem::OnClick() {
    ZY_HOTFIX("FansMainItem.OnClick");
    if (FansMainItemType == eFMIT_Friend && FriendData) {
        // OpenFriendUI: the notebook on its friends tab.
        UIManager::LoadUI<NotebookUI>(UIName::EUI::ui_notebook, false, [](NotebookUI* nb) {
            if (!nb) return;
            // The page is chosen before SetUI, so the notebook is handed over with the friends tab
            // already set.
            nb->SetPage(NotebookUI::ENP_Friend);
            UIManager::SetUI(nb);
        });
        return;
    }
    if (FansMainItemType == eFMIT_MainActor) OpenManWindow(CharStateQueryRow);
}

void FansMainItem::OpenGiftUI() {
    ZY_HOTFIX("FansMainItem.OpenGiftUI");
    if (FansMainItemType != eFMIT_MainActor || !CharStateQueryRow) return;
    // Only the number goes into the callback, so it does not matter if the cell holds another row
    // by the time the gift screen is loaded.
    const int32_t actor = CharStateQueryRow->m_CharType;
    UIManager::LoadUI<GiftUI>(UIName::EUI::ui_gift, false, [actor](GiftUI* ui) {
        if (!ui) return;
        ui->m_NowSelectChar = actor;
        UIManager::SetUI(ui);
    });
}

// Finds the children at once, so the owner only has to fill the data fields and call SetData. The
// button listeners keep this pointer, so the item must not be moved or destroyed while its buttons
// can still be clicked.
FanMiniItem::FanMiniItem(engine::GameObject* item) : m_Item(item) { GetChild(); }

void FanMiniItem::GetChild() {
    engine::GameObject* go = m_Item.get();
    m_Man = UIElement::Find(go, "man");
    m_ManAvatar = UIElement::Get<engine::Image>(go, "man/avatar");
    m_ManName = UIElement::Get<engine::UIText>(go, "man/txt_name");
    m_ManTitle = UIElement::Get<engine::UIText>(go, "man/txt_title");
    m_ManContent = UIElement::Get<engine::UIText>(go, "man/txt_content");
    m_ManHeartFill = UIElement::Get<engine::Image>(go, "man/heart/fill");
    m_ManHeartLv = UIElement::Get<engine::UIText>(go, "man/heart/txt_lv");
    m_Fan = UIElement::Find(go, "fan");
    m_FanName = UIElement::Get<engine::UIText>(go, "fan/txt_name");
    m_FanIcon = UIElement::Get<engine::Image>(go, "fan/avatar");
    m_FanAttr = UIElement::Get<engine::Image>(go, "fan/attr");
    m_FanValue = UIElement::Get<engine::UIText>(go, "fan/txt_value");
    m_FanLv = UIElement::Get<engine::UIText>(go, "fan/txt_lv");
    m_FanHave = UIElement::Find(go, "fan/have");
    m_FanNoHave = UIElement::Find(go, "fan/btn_nohave");
    m_FanTagTemplate = UIElement::Find(go, "fan/tags/tag00");
    m_Friend = UIElement::Find(go, "friend");
    m_FriendAvatar = UIElement::Get<engine::Image>(go, "friend/avatar/img");
    m_FriendBg = UIElement::Get<engine::Image>(go, "friend/avatar/bg");
    m_FriendFrame = UIElement::Get<engine::Image>(go, "friend/avatar/frame");
    m_FriendName = UIElement::Get<engine::UIText>(go, "friend/txt_name");
    m_FriendLv = UIElement::Get<engine::UIText>(go, "friend/txt_lv");
    m_FriendContent = UIElement::Get<engine::UIText>(go, "friend/txt_content");
    Bind(UIElement::Get<engine::Button>(go, "man"), [this] { OpenWindowMan(); });
    Bind(UIElement::Get<engine::Button>(go, "fan"), [this] { OpenWindowFans(); });
    Bind(UIElement::Get<engine::Button>(go, "fan/btn_nohave"), [] { FansRules::OpenGetWay(); });
}

// The owner sets m_Type together with the data pointer that belongs to it. The type picks which of
// the three groups is visible; the data fills it.
void FanMiniItem::SetData() {
    ZY_HOTFIX("FanMiniItem.SetData", m_Type);
    engine::GameObject* go = m_Item.get();
    if (!go) return;
    if (m_Type == eFMT_None) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    UIElement::Show(m_Man, m_Type == eFMT_Man);
    UIElement::Show(m_Fan, m_Type == eFMT_Fan);
    UIElement::Show(m_Friend, m_Type == eFMT_Friend);
    if (m_Type == eFMT_Man && m_ManData) {
        const CharStateQueryRow& st = *m_ManData;
        ShopCommon::LoadIcon(IALoader, m_ManAvatar.get(), st.m_Avatar);
        Shows::Person(m_ManAvatar.get(), Shows::CharacterId(st.m_NameID));
        ShopCommon::SetText(m_ManName.get(), CharName(st.m_NameID));
        ShopCommon::SetText(m_ManTitle.get(), st.m_Job);
        ShopCommon::SetText(m_ManContent.get(), st.m_Content);
        if (CharDB* db = Chars()) {
            if (m_ManHeartFill) m_ManHeartFill->SetFillAmount(db->GetRelationExpPerByTypeID(ECharType::ECT_Man, st.m_CharType));
            ShopCommon::SetText(m_ManHeartLv.get(), std::to_string(db->GetRelationLvByTypeID(ECharType::ECT_Man, st.m_CharType)));
        }
    } else if (m_Type == eFMT_Fan && m_FanData) {
        // m_IsHave overrules the pointer: when it is false the fan is drawn as not owned even if
        // m_ExpertData is set. OpenWindowFans follows the same flag.
        DrawFan(IALoader, *m_FanData, m_IsHave ? m_ExpertData : nullptr,
                {m_FanName.get(), m_FanValue.get(), m_FanLv.get(), m_FanIcon.get(), m_FanAttr.get(), m_FanHave.get(),
                 m_FanNoHave.get(), m_FanTagTemplate.get()},
                m_FanTagItems);
    } else if (m_Type == eFMT_Friend && m_FriendData) {
        const FriendData& f = *m_FriendData;
        // The background is derived from the same card row as the avatar, so without a card
        // neither is loaded.
        if (const ZyCardQueryRow* card = DrawFriendAvatar(IALoader, f, m_FriendAvatar.get()))
            ShopCommon::LoadIcon(IALoader, m_FriendBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, card));
        const AvatarFrameQueryTable* frames = QueryDB::AvatarFrame();
        if (const AvatarFrameQueryRow* fr = frames ? frames->GetDataByID(f.AvatarFrame) : nullptr)
            ShopCommon::LoadIcon(IALoader, m_FriendFrame.get(), fr->m_FileName);  // no default frame here
        SetPlainText(m_FriendName.get(), f.Name);
        Shows::Name(m_FriendName.get(), Shows::Player(f.Name));
        ShopCommon::SetText(m_FriendLv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_233_RankValue), f.LV));
        SetPlainText(m_FriendContent.get(), f.GetProgressContent());
    }
}

void FanMiniItem::OpenWindowMan() {
    ZY_HOTFIX("FanMiniItem.OpenWindowMan");
    OpenManWindow(m_ManData);
}

void FanMiniItem::OpenWindowFans() {
    ZY_HOTFIX("FanMiniItem.OpenWindowFans");
    if (m_IsHave) OpenFanWindow(m_ExpertData);
}

void FansUI::OnPreLoad(IAsyncRequestLoad*) {}

void FansUI::GetChilds() {
    // A second pass would add the tab listeners again, and one tab change would then be handled
    // twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // The listeners hold this reference and test it before use, so a late event is dropped when it
    // no longer leads to the screen.
    engine::Ref<FansUI> self(this);
    m_FansTab = UIElement::Get<engine::Toggle>(root, "screen/tabs/tab_fans");
    m_MainTab = UIElement::Get<engine::Toggle>(root, "screen/tabs/tab_main");
    if (engine::Toggle* t = m_FansTab.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->SetDetailTab(on, eFP_Fans); });
    if (engine::Toggle* t = m_MainTab.get())
        t->onValueChanged.AddListener([self](bool on) { if (self) self->OpenMainTab(on); });
    // Counts from 0 while the objects count from 1: n 0 finds attr01 and n 3 finds attr04.
    // SetPageFansData uses the same shift for the attribute type.
    for (int32_t n = 0; n < 4; ++n)
        m_Attrs[n] = UIElement::Get<engine::UIText>(root, engine::Format("screen/pages/page_fans/attrs/attr0{0}/value", n + 1));
    m_FansPage = UIElement::Find(root, "screen/pages/page_fans");
    m_MainPage = UIElement::Find(root, "screen/pages/page_main");
    m_FansList = UIElement::Get<ScrollView>(root, "screen/pages/page_fans/list");
    m_MainList = UIElement::Get<ScrollView>(root, "screen/pages/page_main/list");
    m_MainHint = UIElement::Find(root, "screen/tabs/tab_main/hint");
    m_NoMain = UIElement::Find(root, "screen/pages/page_main/no_data");
    Util::SetScreenSize("screen", transform());
}

// The order matters: the page steps need the lists found by GetChilds, and SetData needs the
// setters that they register.
bool FansUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("FansUI.Init");
    SetMenuShow(false, true, true, false);
    GetChilds();
    InitPageFans();
    InitPageMain();
    SetData();
    return true;
}

// Repeats the flags given in Init, so change both places together.
void FansUI::SetMenuState() {
    ZY_HOTFIX("FansUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// Computes the rows first because the list wants their number. The table decides that number, not
// ownership, so gaining a fan changes the order but not the count.
void FansUI::InitPageFans() {
    m_ExpertQueryRows = FansRules::FansRows();
    ScrollView* list = m_FansList.get();
    if (!list) return;
    list->Init<FansItem>(static_cast<int>(m_ExpertQueryRows.size()));
    engine::Ref<FansUI> self(this);
    // Reads the vector through self on each call, so rows rebuilt by SetPageFansData are picked up
    // without registering again.
    list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
        auto* cell = static_cast<FansItem*>(c);
        if (!self) return;
        if (i < 0 || i >= static_cast<int>(self->m_ExpertQueryRows.size())) {
            cell->ExpertQueryRow = nullptr;
            cell->ExpertData = nullptr;
            return;
        }
        cell->IALoader = self->IALoader;
        cell->ExpertQueryRow = self->m_ExpertQueryRows[static_cast<size_t>(i)];
        cell->Index = i;
        // Ownership is looked up anew each time a cell is filled, so a fan gained since shows its
        // value and level on the next redraw.
        cell->ExpertData = cell->ExpertQueryRow ? OwnedFan(cell->ExpertQueryRow->m_Id) : nullptr;
    });
}

void FansUI::InitPageMain() {
    m_CharStateQueryRows = FansRules::MainActorRows();
    ScrollView* list = m_MainList.get();
    if (!list) return;
    const FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
    const size_t f = friends ? friends->FriendList().size() : 0;
    list->Init<FansMainItem>(static_cast<int>(m_CharStateQueryRows.size() + f));
    engine::Ref<FansUI> self(this);
    // Actors come first, then friends. With 3 actors and 5 friends, indexes 0 to 2 are actors, 3
    // to 7 friends, index 4 is friend 1, and index 8 belongs to nobody. Both counts are taken
    // again on each call because the friend list can change.
    list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
        auto* cell = static_cast<FansMainItem*>(c);
        if (!self) return;
        const int r = static_cast<int>(self->m_CharStateQueryRows.size());
        const FriendDB* db = DB::IsValid() ? DB::Friend() : nullptr;
        const int fr = db ? static_cast<int>(db->FriendList().size()) : 0;
        // Both fields are cleared before either is set, so a reused cell never carries the data of
        // its former kind.
        cell->CharStateQueryRow = nullptr;
        cell->FriendData.reset();
        if (i >= 0 && i < r) {
            cell->FansMainItemType = FansMainItem::eFMIT_MainActor;
            cell->CharStateQueryRow = self->m_CharStateQueryRows[static_cast<size_t>(i)];
        } else if (i >= r && i < r + fr) {
            cell->FansMainItemType = FansMainItem::eFMIT_Friend;
            cell->FriendData = db->FriendList()[static_cast<size_t>(i - r)];
        } else {
            return;  // hidden; keeps its index
        }
        cell->IALoader = self->IALoader;
        cell->Index = i;
    });
}

void FansUI::SetData() {
    ZY_HOTFIX("FansUI.SetData");
    SetPageFansData();
    SetPageMainData();
    SetHint();
}

void FansUI::SetPageFansData() {
    ZY_HOTFIX("FansUI.SetPageFansData");
    const CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    for (int32_t n = 0; n < 4; ++n) {
        // Attribute types 1 to 4 fill the four labels in order. A type without an entry, or a
        // missing card store, shows as 0.
        const int32_t* total = cards ? cards->ExpertAttr().Find(static_cast<EBaseAttrDataType>(n + 1)) : nullptr;
        ShopCommon::SetText(m_Attrs[n].get(), std::to_string(total ? *total : 0));
    }
    // Rebuilt on each pass because a newly owned fan moves up into the first group.
    m_ExpertQueryRows = FansRules::FansRows();
    if (ScrollView* list = m_FansList.get()) list->SetData();
    RemoveFansRedPoint();
}

// Sends one removal request per id and leaves the local set untouched. SetPageFansData calls it
// each time, so setting the fans data counts as having seen the new fans.
void FansUI::RemoveFansRedPoint() {
    ZyDB::RedPointDB* dots = Dots();
    ZyDB::RedPointDB::IdSetPtr ids = dots ? dots->GetRedPointByType(ERedPointType::eRPT_Fans) : nullptr;
    if (!ids) return;
    const ZyDB::RedPointDB::IdSet copy = *ids;  // the answers may change the set
    for (int32_t id : copy) SendData::RemoveRedPoint(ERedPointType::eRPT_Fans, id);
}

void FansUI::SetPageMainData() {
    ZY_HOTFIX("FansUI.SetPageMainData");
    m_CharStateQueryRows = FansRules::MainActorRows();
    const FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
    // One actor or one friend is enough to show the list. The empty notice appears only when there
    // are neither, so exactly one of the two is asked to show.
    const bool any = !m_CharStateQueryRows.empty() || (friends && !friends->FriendList().empty());
    UIElement::Show(m_MainList.get(), any);
    UIElement::Show(m_NoMain, !any);
    if (ScrollView* list = m_MainList.get()) list->SetData();
}

// The dot on the tab itself; the dots on single actors are set by their cells.
void FansUI::SetHint() {
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(m_MainHint, dots && dots->IsFansMainHint());
}

void FansUI::SetDetailTab(bool on, int32_t page) {
    ZY_HOTFIX("FansUI.SetDetailTab", on, page);
    // The tab being switched off reports too. Going from fans to main, the fans listener gets
    // false and is ignored, and the main listener gets true and sets both pages.
    if (!on) return;
    UIElement::Show(m_FansPage, page == eFP_Fans);
    UIElement::Show(m_MainPage, page == eFP_Main);
}

void FansUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("FansUI.Refresh", code);
    switch (code) {
        // The first two codes redraw everything, while a change of fans touches only the fans page
        // and leaves the main list and its tab dot alone.
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_FansHint: SetData(); break;
        case ERefresh::eER_Expert: SetPageFansData(); break;
        default: break;
    }
}
