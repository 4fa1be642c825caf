/*
 * Fills the phone's list cells for chats, call records, news, feed posts and reply choices, and
 * turns taps into scene loads, hub calls or server requests. The constructors, or Init for the
 * call-record cell, find the widgets and bind the buttons; SetData then stores the record or row
 * and paints it. Tap handlers work on what SetData stored and do nothing when it is null, except
 * in the choice cell, which uses its own id fields. Data for the next screen travels through the
 * stores or the phone hub, so a handler writes it there before opening that screen.
 */
#include "client/ui/story/phone/PhoneCells.h"

#include "client/assets/ResourceLoader.h"
#include "client/boot/SceneLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RecordQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/story/phone/PhoneRules.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }

// Also tests dots for null, so callers put this first in an && chain and may then use the pointer
// after it.
bool PhoneUnlocked(ZyDB::RedPointDB* dots) { return dots && dots->IsRedPointSystemUnlock(ERedPointSystem::eRPS_7_Phone); }

PhoneUI* Hub() { return UIManager::GetUI<PhoneUI>(UIName::EUI::ui_phone); }

void SetText(const engine::Ref<engine::UIText>& t, const std::string& value) {
    if (engine::UIText* text = t.get()) text->SetText(value);
}

// An empty name leaves the image untouched, so a caller that wants no picture has to hide the
// image itself, as the feed post cell does.
void Load(ILoadAdapter* loader, const engine::Ref<engine::Image>& image, const std::string& name) {
    if (loader && image && !name.empty()) loader->LoadIcon(name, image.get(), false);
}

// Adds a listener and does not replace earlier ones, so call it once per button; a second call
// would make one tap act twice.
void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}

// Without the character store both widgets keep their earlier values.
void Favour(const engine::Ref<engine::UIText>& level, const engine::Ref<engine::Image>& bar, ECharType kind, int32_t id) {
    CharDB* chars = DB::IsValid() ? DB::Char() : nullptr;
    if (!chars) return;
    SetText(level, std::to_string(chars->GetRelationLvByTypeID(kind, id)));
    if (engine::Image* fill = bar.get()) fill->SetFillAmount(chars->GetRelationExpPerByTypeID(kind, id));
}

std::string PlayerName() {
    CharData* p = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return p ? p->Name() : std::string();
}

// Ids of the news dot set whose rows are of that news group.
std::vector<int32_t> GroupDots(int32_t type) {
    // The result is a list of its own, so callers do not walk the store's set while they send
    // requests. It is empty when the store, the table or the dot set is missing.
    std::vector<int32_t> out;
    ZyDB::RedPointDB* dots = Dots();
    const NewsQueryTable* table = QueryDB::News();
    auto ids = dots ? dots->GetRedPointByType(ERedPointType::eRPT_News) : nullptr;
    if (!ids || !table) return out;
    // Ids without a table row are skipped. If ids 11 and 12 belong to group 1 and id 20 to group
    // 2, asking for group 1 gives 11 and 12.
    for (int32_t id : *ids)
        if (const ZyNewsQueryRow* row = table->GetDataByID(id); row && row->m_Type == type) out.push_back(id);
    return out;
}

}  // namespace

// --- chat and call-record cells ----------------------------------------------------------

PhoneTalkItem::PhoneTalkItem(engine::GameObject* item, ILoadAdapter* loader) : m_IALoader(loader) { Find(item); }

// Shared set-up: the constructor calls it for cells that have their object from the start, and
// PhoneRecordItem::Init calls it once the scroll view supplies one.
void PhoneTalkItem::Find(engine::GameObject* item) {
    m_Item = item;
    m_TalkerName = UIElement::Get<engine::UIText>(item, "txt_talker");
    m_Avatar = UIElement::Get<engine::Image>(item, "avatar");
    m_Content = UIElement::Get<engine::UIText>(item, "txt_content");
    m_ClickSelfBtn = item ? item->GetComponent<engine::Button>() : nullptr;
    m_HeartValue = UIElement::Get<engine::UIText>(item, "heart/txt_lv");
    m_HeartSlider = UIElement::Get<engine::Image>(item, "heart/fill");
    m_Unread = UIElement::Find(item, "unread");
    Bind(m_ClickSelfBtn.get(), [this] { ClickSelf(); });
    // The marker starts hidden, whatever the layout has, until SetHint decides.
    UIElement::Show(m_Unread, false);
}

// Two keys are at work here: nameID selects the character whose name is shown, while kind and
// typeID select whose relation level and bar are read. The title goes to the content text, not to
// the name.
void PhoneTalkItem::Fill(int32_t nameID, const std::string& title, const std::string& avatar, int32_t kind, int32_t typeID) {
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* who = chars ? chars->GetDataByID(nameID) : nullptr;
    SetText(m_TalkerName, who ? who->m_Name : std::string());
    SetText(m_Content, title);
    Load(m_IALoader, m_Avatar, avatar);  // an empty name keeps the previous picture
    Shows::Person(m_Avatar.get(), Shows::CharacterAt(static_cast<ECharType>(kind), typeID));
    Shows::Name(m_TalkerName.get(), Shows::CharacterId(nameID));
    Favour(m_HeartValue, m_HeartSlider, static_cast<ECharType>(kind), typeID);
}

PhoneLineItem::PhoneLineItem(engine::GameObject* item, ILoadAdapter* loader) : PhoneTalkItem(item, loader) {}

void PhoneLineItem::SetData(std::shared_ptr<LineData> line) {
    ZY_HOTFIX("PhoneLineItem.SetData");
    m_LineData = std::move(line);
    // Both the record and its table row are needed. Dropping the record as well as hiding the cell
    // makes SetHint and ClickSelf do nothing afterwards.
    if (!m_LineData || !m_LineData->m_Data) {
        m_LineData = nullptr;
        UIElement::Show(m_Item, false);
        return;
    }
    const LineQueryRow* row = m_LineData->m_Data;
    Fill(row->m_NameID, row->m_Name, Util::GetCharacterImage(row->m_CharType, row->m_TypeID),
         static_cast<int32_t>(row->m_CharType), row->m_TypeID);
    SetHint();
    UIElement::Show(m_Item, true);
}

// Works from the stored line alone, so the marker can be repainted without filling the cell again.
// PhoneUnlocked stands before HasRedPoint because it is also the null test for dots.
void PhoneLineItem::SetHint() {
    ZY_HOTFIX("PhoneLineItem.SetHint");
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(m_Unread, m_LineData && PhoneUnlocked(dots) && dots->HasRedPoint(ERedPointType::eRPT_Line, m_LineData->m_Id));
}

void PhoneLineItem::ClickSelf() {
    ZY_HOTFIX("PhoneLineItem.ClickSelf");
    if (!m_LineData) return;
    // The scene load carries no line id, so the chosen line is left in the store, and this has to
    // happen before the load starts.
    if (DB::IsValid() && DB::Line()) DB::Line()->m_nowReadingLine = m_LineData;
    SceneLoader::LoadSceneAsync("LineSystem", false);
}

// The base class takes the object first, then Find looks up the widgets and binds the tap.
void PhoneRecordItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    Find(go);
}

void PhoneRecordItem::SetData(std::shared_ptr<RecordData> record) {
    ZY_HOTFIX("PhoneRecordItem.SetData");
    m_RecordData = std::move(record);
    if (!m_RecordData || !m_RecordData->m_Data) {
        m_RecordData = nullptr;
        UIElement::Show(m_Item, false);
        return;
    }
    const ZyRecordQueryRow* row = m_RecordData->m_Data;
    const CharQueryTable* chars = QueryDB::Char();
    // The picture comes from the named character's own row, unlike the chat cell, which asks for
    // an image by type and type id. Without that row the icon name is empty.
    const ZyCharQueryRow* who = chars ? chars->GetDataByID(row->m_NameID) : nullptr;
    Fill(row->m_NameID, row->m_Name, who ? who->m_Icon : std::string(), static_cast<int32_t>(row->m_Type), row->m_TypeID);
    SetHint();
    UIElement::Show(m_Item, true);
}

void PhoneRecordItem::SetHint() {
    ZY_HOTFIX("PhoneRecordItem.SetHint");
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(m_Unread,
                    m_RecordData && PhoneUnlocked(dots) && dots->HasRedPoint(ERedPointType::eRPT_Record, m_RecordData->m_Id));
}

void PhoneRecordItem::ClickSelf() {
    ZY_HOTFIX("PhoneRecordItem.ClickSelf");
    if (!m_RecordData) return;
    // As with chat lines, the record is handed over through the store before the scene load
    // begins.
    if (DB::IsValid() && DB::Record()) DB::Record()->m_NowReadingRecord = m_RecordData;
    SceneLoader::LoadSceneAsync("PhoneSystem", false);
}

// --- news cells ----------------------------------------------------------------------------

PhoneNewsItem::PhoneNewsItem(engine::GameObject* item, ILoadAdapter* loader, int32_t index)
    : m_Item(item), m_IALoader(loader), m_Index(index) {
    m_Button = item ? item->GetComponent<engine::Button>() : nullptr;
    m_TitleText = UIElement::Get<engine::UIText>(item, "txt_title");
    m_ContentText = UIElement::Get<engine::UIText>(item, "txt_content");
    m_Img = UIElement::Get<engine::Image>(item, "icon");
    m_Unread = UIElement::Find(item, "unread");
    Bind(m_Button.get(), [this] { OpenNews(); });
    UIElement::Show(m_Unread, false);
}

void PhoneNewsItem::SetData(const ZyNewsQueryRow* row) {
    ZY_HOTFIX("PhoneNewsItem.SetData", row);
    m_NewsQueryRow = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    // The object is named after the cell's index in the list, not after the news id.
    if (engine::GameObject* go = m_Item.get()) go->SetName(std::to_string(m_Index));
    SetText(m_TitleText, row->m_TypeName);
    // The cut comes last, so it works on the text as ChangeContext leaves it; cutting first would
    // let that change alter the length again.
    SetText(m_ContentText, PhoneRules::CutText(Util::ChangeContext(row->m_NewsTitle)));
    Load(m_IALoader, m_Img, row->m_TypeIcon);
    SetHint();
    UIElement::Show(m_Item, true);
}

// The marker speaks for the whole news group: one dotted item of the same type lights it, even if
// the row shown has no dot itself.
void PhoneNewsItem::SetHint() {
    ZY_HOTFIX("PhoneNewsItem.SetHint");
    UIElement::Show(m_Unread, m_NewsQueryRow && PhoneUnlocked(Dots()) && !GroupDots(m_NewsQueryRow->m_Type).empty());
}

void PhoneNewsItem::OpenNews() {
    ZY_HOTFIX("PhoneNewsItem.OpenNews");
    if (!m_NewsQueryRow) return;
    if (PhoneUI* hub = Hub()) hub->SetNewsPageContentData(m_NewsQueryRow);
    // Runs whether or not the hub was found, so a tap clears the group's dots in both cases.
    RemoveRedPoint();
}

void PhoneNewsItem::RemoveRedPoint() {
    ZY_HOTFIX("PhoneNewsItem.RemoveRedPoint");
    if (!m_NewsQueryRow) return;
    // Sends one request per dotted id of the group, not just for the row shown. The cell's own
    // marker is not changed here; it follows at the next SetHint.
    for (int32_t id : GroupDots(m_NewsQueryRow->m_Type)) SendData::RemoveRedPoint(ERedPointType::eRPT_News, id);
}

// Unlike PhoneNewsItem, this cell has no unread marker, and opening it sends no dot removal.
PhoneNewsHistoryItem::PhoneNewsHistoryItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), m_IALoader(loader) {
    m_Button = item ? item->GetComponent<engine::Button>() : nullptr;
    m_TitleText = UIElement::Get<engine::UIText>(item, "txt_title");
    m_Img = UIElement::Get<engine::Image>(item, "icon");
    Bind(m_Button.get(), [this] { OpenNews(); });
}

void PhoneNewsHistoryItem::SetData(const ZyNewsQueryRow* row) {
    ZY_HOTFIX("PhoneNewsHistoryItem.SetData", row);
    m_NewsQueryRow = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    SetText(m_TitleText, Util::ChangeContext(row->m_NewsTitle));
    // Uses the article's own icon, where the news cell uses the icon of the news type.
    Load(m_IALoader, m_Img, row->m_ContentIcon);
    UIElement::Show(m_Item, true);
}

void PhoneNewsHistoryItem::OpenNews() {
    ZY_HOTFIX("PhoneNewsHistoryItem.OpenNews");
    if (!m_NewsQueryRow) return;
    if (PhoneUI* hub = Hub()) hub->SetNewsPageContentData(m_NewsQueryRow);
}

// --- feed post cell ----------------------------------------------------------------------

PhoneFBItem::PhoneFBItem(engine::GameObject* item, ILoadAdapter* loader, int32_t index)
    : m_Item(item), m_IALoader(loader), m_Index(index) {
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Location = UIElement::Get<engine::UIText>(item, "txt_location");
    m_Content = UIElement::Get<engine::UIText>(item, "txt_content");
    m_Avatar = UIElement::Get<engine::Image>(item, "avatar");
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_ReplyMessage = UIElement::Find(item, "reply");
    m_Message = UIElement::Find(item, "message");
    // Line widgets are named from 1: index 0 is "message/line01".
    for (int32_t i = 0; i < m_TalkerSize; ++i)
        m_TalkerTxt[i] = UIElement::Get<engine::UIText>(item, engine::Format("message/line0{0}", i + 1));
    m_HeartValue = UIElement::Get<engine::UIText>(item, "heart/txt_lv");
    m_HeartSlider = UIElement::Get<engine::Image>(item, "heart/fill");
    Bind(UIElement::Get<engine::Button>(item, "avatar"), [this] { SetCharacter(); });
    Bind(UIElement::Get<engine::Button>(item, "reply/btn_reply"), [this] { OpenReply(); });
}

// Here i is the line widget, counted from 0, and k the comment's number, counted from 1, so k = 2
// reads m_Message2. A false result tells SetData to hide that line.
bool PhoneFBItem::SetComment(int32_t i, const ZyFBQueryRow& row, int32_t k) {
    const std::vector<std::string>* list = k == 1 ? &row.m_Message1 : k == 2 ? &row.m_Message2 : k == 3 ? &row.m_Message3 : nullptr;
    // A comment needs exactly two parts, speaker and text. {"Mia", "Hi"} fills the pattern with
    // Mia first and Hi second; a list of one or three parts shows nothing.
    if (!list || list->size() != 2) return false;
    SetText(m_TalkerTxt[i], Util::ChangeContext(engine::Format(Util::GetTextIndex(ETextIndex::eTI_2556_FBSay), (*list)[0], (*list)[1])));
    return true;
}

// Same numbering and result as SetComment, but the answer is shown by itself, without the pattern
// that adds a speaker.
bool PhoneFBItem::SetAnswer(int32_t i, const ZyFBQueryRow& row, int32_t a) {
    const std::string* answer = a == 1 ? &row.m_Answer1 : a == 2 ? &row.m_Answer2 : a == 3 ? &row.m_Answer3 : nullptr;
    if (!answer || answer->empty()) return false;
    SetText(m_TalkerTxt[i], Util::ChangeContext(*answer));
    return true;
}

// The reply is stored as one string, so it is split into speaker and text before it goes through
// the same pattern as a comment.
bool PhoneFBItem::SetReply(int32_t i, const ZyFBQueryRow& row, int32_t a) {
    const std::string* reply = a == 1 ? &row.m_Reply1 : a == 2 ? &row.m_Reply2 : a == 3 ? &row.m_Reply3 : nullptr;
    if (!reply || reply->empty()) return false;
    const PhoneRules::Reply parts = PhoneRules::SplitReply(*reply);
    SetText(m_TalkerTxt[i], Util::ChangeContext(engine::Format(Util::GetTextIndex(ETextIndex::eTI_2556_FBSay), parts.speaker, parts.text)));
    return true;
}

void PhoneFBItem::SetData(std::shared_ptr<DisplayFBData> post) {
    ZY_HOTFIX("PhoneFBItem.SetData");
    m_DisplayFBData = std::move(post);
    const FBQueryTable* table = QueryDB::FB();
    const ZyFBQueryRow* row = m_DisplayFBData && table ? table->GetDataByID(m_DisplayFBData->DataID()) : nullptr;
    // A post whose row cannot be found is dropped too, so that OpenReply cannot start a reply to a
    // hidden cell.
    if (!m_DisplayFBData || !row) {
        m_DisplayFBData = nullptr;
        UIElement::Show(m_Item, false);
        return;
    }
    if (engine::GameObject* go = m_Item.get()) {
        go->SetName(std::to_string(m_Index));
        go->SetActive(true);
    }
    // The player's own posts take the name from the player data; others use the name in the table
    // row.
    SetText(m_Name, row->m_Type == ECharType::ECT_Player ? PlayerName() : row->m_FBName);
    Load(m_IALoader, m_Avatar, row->m_Avatar);
    Shows::Person(m_Avatar.get(), Shows::Character(row->m_Type, row->m_TypeID));
    // Both branches set the visibility, because a refilled cell may still show or hide the
    // location as the previous post left it.
    if (!row->m_Location.empty()) {
        SetText(m_Location, engine::Format(Util::GetTextIndex(ETextIndex::eTI_2558_Location), row->m_Location));
        UIElement::Show(m_Location, true);
    } else {
        UIElement::Show(m_Location, false);
    }
    SetText(m_Content, Util::ChangeContext(row->m_Content));
    if (!row->m_IconName.empty()) {
        Load(m_IALoader, m_Img, row->m_IconName);
        UIElement::Show(m_Img, true);
    } else {
        UIElement::Show(m_Img, false);
    }
    // BuildThread decides which lines appear and in what order; the loop below turns each entry's
    // kind and number into text.
    const PhoneRules::Thread thread =
        PhoneRules::BuildThread(row->m_IsAnswer == 1, m_DisplayFBData->IsReply(), row->m_ReplyTime,
                                m_DisplayFBData->PlayTime(), m_DisplayFBData->ReplyAnswer());
    UIElement::Show(m_ReplyMessage, thread.replyButton);
    bool any = false;
    // Goes over all line widgets, not just thread.lines, so that lines left from a longer thread
    // are hidden. With two entries, widgets 0 and 1 are tried and the others are hidden; entries
    // beyond the last widget are not shown.
    for (int32_t i = 0; i < m_TalkerSize; ++i) {
        bool shown = false;
        if (i < thread.lines) {
            const PhoneRules::ThreadLine& l = thread.line[static_cast<size_t>(i)];
            switch (l.kind) {
                case PhoneRules::ThreadLine::Comment: shown = SetComment(i, *row, l.number); break;
                case PhoneRules::ThreadLine::Answer: shown = SetAnswer(i, *row, l.number); break;
                case PhoneRules::ThreadLine::PosterReply: shown = SetReply(i, *row, l.number); break;
            }
        }
        // An entry without text hides its own widget, and later entries do not move up to fill the
        // gap.
        UIElement::Show(m_TalkerTxt[i], shown);
        any = any || shown;
    }
    // The surrounding box is hidden when no line was shown, so no empty frame remains.
    UIElement::Show(m_Message, any);
    Favour(m_HeartValue, m_HeartSlider, row->m_Type, row->m_TypeID);
}

void PhoneFBItem::SetCharacter() {
    ZY_HOTFIX("PhoneFBItem.SetCharacter");
    const FBQueryTable* table = QueryDB::FB();
    // The cell keeps the post but not its row, so the row is looked up again by id.
    const ZyFBQueryRow* row = m_DisplayFBData && table ? table->GetDataByID(m_DisplayFBData->DataID()) : nullptr;
    if (!row) return;
    if (PhoneUI* hub = Hub()) hub->SetFBPageCharacterData(row->m_TypeID);
}

void PhoneFBItem::OpenReply() {
    ZY_HOTFIX("PhoneFBItem.OpenReply");
    if (!m_DisplayFBData) return;
    // FBTalkSelect::ClickSendBtn reads this id to know which post is being answered, so it is
    // stored before the reply panel opens.
    if (DB::IsValid() && DB::FB()) DB::FB()->m_NowReply = m_DisplayFBData->DataID();
    if (PhoneUI* hub = Hub()) hub->OpenPostFB(EPhoneUIReplyType::EPR_Other);
}

// --- feed history cell ---------------------------------------------------------------------

PhoneFBHistoryItem::PhoneFBHistoryItem(engine::GameObject* item) : m_Item(item) {
    m_Img = UIElement::Get<engine::Image>(item, "img");
    // The order matters: the numeric value of a row's source type is the index into this list.
    // Entry 0 also serves as the picture of locked posts.
    static constexpr const char* kNames[kSources] = {"sources/all", "sources/story", "sources/kizuna", "sources/normal"};
    for (int32_t k = 0; k < kSources; ++k) m_Sources[k] = UIElement::Get<engine::Image>(item, kNames[k]);
    m_Text = UIElement::Get<engine::UIText>(item, "txt_title");
    m_Lock = UIElement::Find(item, "lock");
    Bind(item ? item->GetComponent<engine::Button>() : nullptr, [this] { OpenFB(); });
}

void PhoneFBHistoryItem::SetData(const ZyFBQueryRow* row) {
    ZY_HOTFIX("PhoneFBHistoryItem.SetData", row);
    m_FBQueryRow = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    // The source pictures already sit in the cell as images, so a sprite is copied across and no
    // loader is needed.
    auto copySource = [this](int32_t k) {
        if (m_Img && m_Sources[k]) m_Img->SetSprite(m_Sources[k]->sprite());
    };
    const int32_t source = static_cast<int32_t>(row->m_SourceType);
    // A source type outside the list keeps the sprite the cell already had.
    if (source >= 0 && source < kSources) copySource(source);
    SetText(m_Text, row->m_FBTitle);
    // The unlocked look is set first and the locked branch overrides it, so a cell that was gray
    // and locked recovers when it is filled with an open post.
    if (engine::UIText* t = m_Text.get()) t->SetColor(engine::Color::white());
    UIElement::Show(m_Lock, false);
    // A post counts as locked while the feed store has no display data for it, and also when the
    // store itself is missing.
    m_IsLock = !(DB::IsValid() && DB::FB() && DB::FB()->GetDisplayData(row->m_Id));
    if (m_IsLock) {
        copySource(0);
        UIElement::Show(m_Lock, true);
        if (engine::UIText* t = m_Text.get()) t->SetColor(engine::Color::gray());
    }
    UIElement::Show(m_Item, true);
}

void PhoneFBHistoryItem::OpenFB() {
    ZY_HOTFIX("PhoneFBHistoryItem.OpenFB");
    if (!m_FBQueryRow) return;
    if (PhoneUI* hub = Hub()) hub->SetFBPagePostData(m_FBQueryRow);
}

// --- choice cell ---------------------------------------------------------------------------

FBTalkSelect::FBTalkSelect(engine::GameObject* item) : m_Item(item) {
    m_Txt = UIElement::Get<engine::UIText>(item, "txt");
    Bind(item ? item->GetComponent<engine::Button>() : nullptr, [this] { ClickSendBtn(); });
}

void FBTalkSelect::SetData() {
    ZY_HOTFIX("FBTalkSelect.SetData");
    // A negative choice or post id marks an unused cell, which is hidden. Both ids and m_Content
    // must be set before this call.
    if (m_SelectID < 0 || m_FBID < 0) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // The longer text stays in m_Content; the cut applies to the label alone.
    m_Content = Util::ChangeContext(PhoneRules::AfterFullWidthColon(m_Content));
    SetText(m_Txt, PhoneRules::CutText(m_Content));
}

void FBTalkSelect::ClickSendBtn() {
    ZY_HOTFIX("FBTalkSelect.ClickSendBtn");
    FBDB* feed = DB::IsValid() ? DB::FB() : nullptr;
    // The type decides the request: a reply carries the answered post's id and the chosen option,
    // while the player's own post carries m_FBID.
    if (m_Type == static_cast<int32_t>(EPhoneUIReplyType::EPR_Other)) {
        // The post is looked up again by the id OpenReply stored; if the store does not have it,
        // nothing is sent.
        if (feed)
            if (auto post = feed->GetDisplayData(feed->m_NowReply)) SendData::FBReply(post->DataID(), m_SelectID);
    } else {
        SendData::FBPost(m_FBID);
    }
    // The panel closes in every case, even when no request went out.
    if (PhoneUI* hub = Hub()) hub->ClosePostFB();
}
