/*
 * Draws the lessons screen from the character and item stores and passes the player's taps on to
 * the server. PartUI::SetData is the full redraw: it fills the attribute panels, the lesson slots
 * and the chooser cells, then ends in UpdateCDTime, which the countdown refresh also runs alone.
 * Slots keep plain pointers to lessons the store owns, so a change in the store's list has to be
 * followed by a redraw. Taps send a request and leave the store untouched; the new state arrives
 * through Refresh. Until then m_Collected hides the lessons just collected.
 */
#include "client/ui/profile/PartUI.h"

#include <algorithm>
#include <cmath>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ItemmallUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Index i belongs to attribute type i + 1, so the order here, in kAttrIcons and in kAttrColors
// must stay the same.
constexpr const char* kAttrPaths[4] = {"screen/attrs/charm", "screen/attrs/sing", "screen/attrs/dance", "screen/attrs/action"};
constexpr const char* kAttrIcons[4] = {"use/attr/image/charm", "use/attr/image/sing", "use/attr/image/dance", "use/attr/image/action"};
// Indexed by the attribute itself, not attribute - 1: entry 0 stands for no running lesson and
// entries 1 to 4 for the attribute in training.
constexpr const char* kFigures[5] = {"qc002", "qc007", "qc009", "qc011", "qc010"};
// The attribute text's colour by attribute 1 to 4 when the attribute table has none.
constexpr engine::Color kAttrColors[4] = {
    {200 / 255.0f, 80 / 255.0f, 126 / 255.0f}, {93 / 255.0f, 142 / 255.0f, 210 / 255.0f},
    {244 / 255.0f, 165 / 255.0f, 114 / 255.0f}, {150 / 255.0f, 110 / 255.0f, 230 / 255.0f}};

// Null until the database and its character store are there, so callers check the result each time
// and do not keep it.
CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
ItemDB* Items() { return DB::IsValid() ? DB::Item() : nullptr; }
void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

// Gives 0 when the parameter table is missing. For the callers that means a level cap of 0, at
// which UseItem sends nothing, and a finish cost of 0.
int32_t ParamInt(EParamIndex index) {
    int32_t value = 0;
    if (const ParameterQueryTable* p = QueryDB::Param()) p->GetIntValue(index, value);
    return value;
}

const ZyLevelQueryRow* LevelRow(int32_t lv) {
    const LevelQueryTable* t = QueryDB::Level();
    return t ? t->GetDataByID(lv) : nullptr;
}
// A level without a row is worth 0, so the gain shown in the attribute panel is still a plain
// difference of two numbers.
int32_t AttrValueAt(int32_t lv) {
    const ZyLevelQueryRow* r = LevelRow(lv);
    return r ? r->m_AttrValue : 0;
}

// Null when there is no player or no entry for the type. Callers pick their own default: the
// attribute panel takes level 1, UseItem takes level 0.
const BaseAttrData* AttrOf(EBaseAttrDataType type) {
    CharData* p = Player();
    if (!p) return nullptr;
    return p->BaseAttr().Find(type);
}

PartUI* Screen() { return UIManager::GetUI<PartUI>(UIName::EUI::ui_part); }

// Visibility and usability are separate: with lessons in the list but none in the wanted state,
// the button stays visible, dimmed and without reaction.
void SetButton(const engine::Ref<engine::Button>& button, bool shown, bool usable) {
    engine::Button* b = button.get();
    if (!b) return;
    b->gameObject()->SetActive(shown);
    b->SetInteractable(usable);
    // Half opacity when unusable; the tint is the template's.
    if (auto* img = b->gameObject()->GetComponent<engine::Image>()) {
        engine::Color c = img->color();
        c.a = usable ? 1.0f : 0.5f;
        img->SetColor(c);
    }
}

}  // namespace

// --- attribute panel ---

PartAttrItem::PartAttrItem(engine::GameObject* item, EBaseAttrDataType type) : m_Item(item), m_BaseAttrDataType(type) {
    m_LvTxt = UIElement::Get<engine::UIText>(item, "txt_lv");
    m_ValueTxt = UIElement::Get<engine::UIText>(item, "txt_value");
    m_GainTxt = UIElement::Get<engine::UIText>(item, "txt_add");
    m_ExpBar = UIElement::Get<engine::Image>(item, "bar/exp");
    m_PreviewBar = UIElement::Get<engine::Image>(item, "bar/preview");
    m_Up = UIElement::Find(item, "img_up");
}

// Reads the store's whole list whatever the lesson's state, and not PartUI::Lessons. A lesson
// collected a moment ago therefore still counts in the preview until the store drops it. The sum
// is made in unsigned numbers so that an overflow wraps instead of being undefined.
int32_t PartAttrItem::PendingExp(EBaseAttrDataType type) {
    ItemDB* items = Items();
    if (!items) return 0;
    int32_t sum = 0;
    for (const auto& part : items->PartItems())
        if (part && part->ItemQueryRow() && part->ItemQueryRow()->m_Value1 == static_cast<int32_t>(type))
            sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(part->ItemQueryRow()->m_Value2));
    return sum;
}

void PartAttrItem::SetData() {
    ZY_HOTFIX("PartAttrItem.SetData");
    const BaseAttrData* attr = AttrOf(m_BaseAttrDataType);
    CharData* player = Player();
    // Without attribute data the panel is drawn as level 1 with no experience.
    const int32_t lv = attr ? attr->LV() : 1;
    const int32_t exp = attr ? attr->EXP() : 0;
    SetText(m_LvTxt, std::to_string(lv));
    SetText(m_ValueTxt, std::to_string(AttrValueAt(lv)));
    // Stored and pending experience are added first and the level is looked up from the sum. With
    // 250 stored and 100 pending, GetAttrLv gets 350; if the table puts that at level 4 and the
    // player is at level 3, the level-up branch below runs.
    const int32_t total = static_cast<int32_t>(static_cast<uint32_t>(PendingExp(m_BaseAttrDataType)) + static_cast<uint32_t>(exp));
    const LevelQueryTable* levels = QueryDB::Level();
    const int32_t preview = levels ? levels->GetAttrLv(total) : 1;
    if (preview > lv) {
        // Replaces the level written above, while m_ValueTxt keeps the value of the current level
        // and m_GainTxt carries the difference. With 120 at level 3 and 150 at level 4 it reads
        // "+30".
        SetText(m_LvTxt, std::to_string(preview));
        // The bar of the current level means nothing once the preview has passed into a higher
        // one, so just the preview bar stays.
        UIElement::Show(m_ExpBar, false);
        SetText(m_GainTxt, "+" + std::to_string(AttrValueAt(preview) - AttrValueAt(lv)));
        UIElement::Show(m_GainTxt, true);
        UIElement::Show(m_Up, true);
    } else {
        UIElement::Show(m_ExpBar, true);
        UIElement::Show(m_GainTxt, false);
        UIElement::Show(m_Up, false);
    }
    if (player) {
        // Both bars are filled even when m_ExpBar is hidden. The first uses the stored state, the
        // second the previewed level and the summed experience.
        if (engine::Image* bar = m_ExpBar.get()) bar->SetFillAmount(player->GetAttrExp(m_BaseAttrDataType));
        if (engine::Image* bar = m_PreviewBar.get()) bar->SetFillAmount(player->GetAttrExp(m_BaseAttrDataType, preview, total));
    }
}

// --- lesson slot ---

PartTrainingItem::PartTrainingItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_NotUse = UIElement::Find(item, "notuse");
    m_Use = UIElement::Find(item, "use");
    m_Img = UIElement::Get<engine::Image>(item, "use/img");
    m_Name = UIElement::Get<engine::UIText>(item, "use/txt_name");
    m_AttrIcon = UIElement::Get<engine::Image>(item, "use/attr/icon");
    // These four images serve as a source of sprites: SetData copies the matching one into
    // m_AttrIcon.
    for (size_t i = 0; i < 4; ++i) m_AttrImgs[i] = UIElement::Get<engine::Image>(item, kAttrIcons[i]);
    m_AttrTxt = UIElement::Get<engine::UIText>(item, "use/attr/txt_attr");
    m_CDTime = UIElement::Get<engine::UIText>(item, "use/txt_time");
    m_Completed = UIElement::Find(item, "use/completed");
    m_Using = UIElement::Find(item, "use/using");
    m_CancelBtn = UIElement::Get<engine::Button>(item, "use/btn_cancel");
    // The handlers capture this, so the slot has to live as long as its buttons can be clicked.
    // PartUI builds the slots once and keeps them in m_PartTrainingItems.
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { Onclick(); });
    if (engine::Button* b = m_CancelBtn.get()) b->onClick.AddListener([this] { Cancel(); });
}

// Minutes are not carried into hours: 3725 seconds give "62:05", and 5 seconds give "00:05".
std::string PartTrainingItem::TimeText(int32_t seconds) { return engine::Format("{0:00}:{1:00}", seconds / 60, seconds % 60); }

void PartTrainingItem::SetData(PartItemData* data) {
    ZY_HOTFIX("PartTrainingItem.SetData");
    // Kept for UpdateTime, Onclick and Cancel, which work on the lesson last drawn here. Null
    // marks an empty slot, and a tap on it opens the chooser.
    m_Data = data;
    const ZyItemQueryRow* row = data ? data->ItemQueryRow() : nullptr;
    if (!data) {
        UIElement::Show(m_NotUse, true);
        UIElement::Show(m_Use, false);
        return;
    }
    UIElement::Show(m_NotUse, false);
    if (row) {
        if (m_Img) ShopCommon::LoadIcon(IALoader, m_Img.get(), row->m_Icon);
        SetText(m_Name, engine::Format(Util::GetTextIndex(ETextIndex::eTI_7063_LessionName), row->m_Name));
        // m_Value1 is the attribute trained and m_Value2 the experience gained. The range check
        // guards the arrays, which are read at attr - 1: attribute 3 takes index 2, the dance
        // icon.
        const int32_t attr = row->m_Value1;
        if (attr >= 1 && attr <= 4) {
            engine::Image* icon = m_AttrIcon.get();
            engine::Image* source = m_AttrImgs[static_cast<size_t>(attr - 1)].get();
            if (icon && source) icon->SetSprite(source->sprite());
        }
        const AllAttrQueryTable* names = QueryDB::AllAttr();
        const std::string name = names ? names->GetAttrTxtByTypeID(EAllAttrType::eAA_BaseAttrDataType, attr) : std::string();
        SetText(m_AttrTxt, name + "+" + std::to_string(row->m_Value2));
        if (engine::UIText* t = m_AttrTxt.get(); t && attr >= 1 && attr <= 4) {
            // the attribute table's colour, as every other screen shows the attribute
            engine::Color colour = kAttrColors[attr - 1];
            if (names && !name.empty()) {
                const engine::Color listed = names->GetAttrColorByTypeID(EAllAttrType::eAA_BaseAttrDataType, attr);
                // A listed colour with zero alpha counts as no entry, as it would make the text
                // invisible.
                if (listed.a > 0) colour = listed;
            }
            t->SetColor(colour);
        }
    }
    // A running and a waiting lesson both show their time; the m_Using mark is what tells them
    // apart. Any other state leaves these parts as they were.
    switch (data->m_ItemState) {
        case EPartType::ePT_Using:
            UIElement::Show(m_CDTime, true);
            SetText(m_CDTime, TimeText(data->m_ShowCDTime));
            UIElement::Show(m_Completed, false);
            UIElement::Show(m_Using, true);
            break;
        case EPartType::ePT_Finish:
            UIElement::Show(m_CDTime, false);
            UIElement::Show(m_Completed, true);
            UIElement::Show(m_Using, false);
            break;
        case EPartType::ePT_Waiting:
            UIElement::Show(m_CDTime, true);
            SetText(m_CDTime, TimeText(data->m_ShowCDTime));
            UIElement::Show(m_Completed, false);
            UIElement::Show(m_Using, false);
            break;
        default: break;
    }
    UIElement::Show(m_CancelBtn, data->m_ItemState != EPartType::ePT_Finish);
    UIElement::Show(m_Use, true);
    // The time left of a lesson never passes the lesson's length.
    if (row) Shows::Cap(m_CDTime.get(), row->m_UseTime);
}

// The light path for each countdown tick. It reads the state and time again from the lesson but
// leaves the icon, the name and the m_Using mark to SetData, so a waiting lesson that starts needs
// a full redraw to get its mark.
void PartTrainingItem::UpdateTime() {
    if (!m_Data) return;
    const bool finished = m_Data->m_ItemState == EPartType::ePT_Finish;
    if (m_Data->m_ItemState == EPartType::ePT_Using || m_Data->m_ItemState == EPartType::ePT_Waiting || finished) {
        UIElement::Show(m_CDTime, !finished);
        UIElement::Show(m_Completed, finished);
    }
    UIElement::Show(m_CancelBtn, !finished);
    SetText(m_CDTime, TimeText(m_Data->m_ShowCDTime));
}

void PartTrainingItem::Onclick() {
    ZY_HOTFIX("PartTrainingItem.Onclick");
    if (!m_Data) {
        // The slot does not know its owner and looks the screen up at the time of the tap; without
        // one the tap does nothing.
        if (PartUI* ui = Screen()) ui->OpenPartArea();
        return;
    }
    switch (m_Data->m_ItemState) {
        case EPartType::ePT_Using:
        case EPartType::ePT_Waiting:
            UIElement::Show(m_CDTime, true);
            UIElement::Show(m_Completed, false);
            break;
        case EPartType::ePT_Finish: {
            // Sent before the redraw, because PartUI::Collected ends in SetData, which binds this
            // slot to another lesson or to null. After that m_Data no longer names the lesson that
            // was tapped.
            SendData::GetLessonExp(m_Data->m_Loc);
            PartItemData* collected = m_Data;
            UIElement::Show(m_CDTime, false);
            UIElement::Show(m_Completed, true);
            if (PartUI* ui = Screen()) ui->Collected(collected);
            break;
        }
        default: break;
    }
}

void PartTrainingItem::Cancel() {
    ZY_HOTFIX("PartTrainingItem.Cancel");
    if (!m_Data) return;
    // Copied so that the message box's answer, which may come after a redraw, still cancels the
    // lesson the player was asked about.
    const int32_t loc = m_Data->m_Loc;
    // Only the running lesson asks for confirmation; a waiting one is cancelled at once below.
    if (m_Data->m_ItemState == EPartType::ePT_Using) {
        const ZyItemQueryRow* row = m_Data->ItemQueryRow();
        Util::CheckMessageBox(ETextIndex::eTI_0_None,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_7056_SureToCancel), row ? row->m_Name : std::string()),
                              MessageBoxAction([loc](const std::any&) { SendData::CancelLesson(loc); }));
        return;
    }
    SendData::CancelLesson(loc);
}

// --- chooser cell ---

PartPartItem::PartPartItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_Img = UIElement::Get<engine::Image>(item, "img");
    m_Count = UIElement::Get<engine::UIText>(item, "txt_count");
    m_Time = UIElement::Get<engine::UIText>(item, "txt_time");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { UseItem(); });
}

// Cells are reused between redraws. A null item, or one without a table row, hides the cell; a
// later call with a valid item shows it again.
void PartPartItem::SetData(std::shared_ptr<ZyItemData> item, int32_t position) {
    m_Data = std::move(item);
    const ZyItemQueryRow* row = m_Data ? m_Data->ItemQueryRow() : nullptr;
    if (!m_Data || !row) {
        UIElement::Show(m_Item, false);
        return;
    }
    if (m_Item) m_Item->SetName(std::to_string(position));
    if (m_Img) ShopCommon::LoadIcon(IALoader, m_Img.get(), row->m_Icon);
    SetText(m_Count, std::to_string(m_Data->Amount));
    SetText(m_Time, PartTrainingItem::TimeText(row->m_UseTime));
    SetText(m_Name, row->m_Name);
    UIElement::Show(m_Item, true);
}

// Compares the attribute's current level with the cap and does not count pending lessons. With a
// cap of 30, level 29 sends the request and level 30 shows the message instead. An attribute
// without data counts as level 0.
void PartPartItem::UseItem() {
    ZY_HOTFIX("PartPartItem.UseItem");
    const ZyItemQueryRow* row = m_Data ? m_Data->ItemQueryRow() : nullptr;
    if (!row) return;
    const int32_t cap = ParamInt(EParamIndex::e13_BaseAttrMaxLv);
    const BaseAttrData* attr = AttrOf(static_cast<EBaseAttrDataType>(row->m_Value1));
    const int32_t lv = attr ? attr->LV() : 0;
    if (lv < cap) {
        // Names the kind of item by its row id, not the single stack in this cell. The slots and
        // the amount change when the store is drawn again.
        SendData::UseTrainingItem(row->m_Id);
        return;
    }
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_7066_PartMaxLv));
}

// --- screen ---

void PartUI::OnPreLoad(IAsyncRequestLoad*) {}

void PartUI::GetChilds() {
    // SetData calls this on every redraw. A second pass would add the click handlers again and
    // replace the slots that existing handlers point to.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // The handlers hold a checked reference, so a click that comes after the screen is gone does
    // nothing.
    engine::Ref<PartUI> self(this);
    m_Attrs = UIElement::Find(root, "screen/attrs");
    for (size_t i = 0; i < 4; ++i)
        m_PartAttrItems[i] = std::make_unique<PartAttrItem>(UIElement::Find(root, kAttrPaths[i]), static_cast<EBaseAttrDataType>(i + 1));
    // The slot objects are named trainingItem01 to trainingItem06. The zero is fixed text, so a
    // tenth slot would be looked up as trainingItem010.
    for (size_t i = 0; i < kSlots; ++i)
        m_PartTrainingItems[i] = std::make_unique<PartTrainingItem>(
            UIElement::Find(root, engine::Format("screen/training/scroll/viewport/content/trainingItem0{0}", i + 1)), IALoader);
    m_UsingText = UIElement::Get<engine::UIText>(root, "screen/training/txt_count");
    m_FinishButton = UIElement::Get<engine::Button>(root, "screen/training/btn_finish");
    m_GetAllButton = UIElement::Get<engine::Button>(root, "screen/training/btn_getall");
    if (engine::Button* b = m_FinishButton.get()) b->onClick.AddListener([self] { if (self) self->FastFinish(); });
    if (engine::Button* b = m_GetAllButton.get()) b->onClick.AddListener([self] { if (self) self->AllGet(); });
    for (size_t i = 0; i < m_Charactrers.size(); ++i) m_Charactrers[i] = UIElement::Find(root, std::string("screen/characters/") + kFigures[i]);
    m_PartArea = UIElement::Find(root, "screen/partarea");
    m_EmptyMessage = UIElement::Find(root, "screen/partarea/empty");
    m_AddButton = UIElement::Get<engine::Button>(root, "screen/partarea/empty/btn_add");
    m_CloseButton = UIElement::Get<engine::Button>(root, "screen/partarea/btn_close");
    if (engine::Button* b = m_AddButton.get()) b->onClick.AddListener([self] { if (self) self->ToItemmall(); });
    if (engine::Button* b = m_CloseButton.get()) b->onClick.AddListener([self] { if (self) self->ClosePartArea(); });
    m_PartPartItems.SetTemplate(UIElement::Find(root, "screen/partarea/scroll/viewport/content/item"));
    Util::SetScreenSize("screen", transform());
}

bool PartUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("PartUI.Init");
    SetMenuShow(false, true, true, false);
    // Runs before SetData so that the redraw finds its elements; SetData repeats the call for
    // refreshes that might come first, and the m_Found flag makes that harmless.
    GetChilds();
    SetData();
    return true;
}

void PartUI::SetMenuState() {
    ZY_HOTFIX("PartUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void PartUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("PartUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_UpdatePart:
            // Cleared before the redraw because Lessons filters by this set. It also drops old
            // addresses, which could otherwise hide a new lesson placed at the same address.
            m_Collected.clear();
            SetData();
            break;
        case ERefresh::eER_UpdateTrainingCD: UpdateCDTime(); break;
        default: break;
    }
}

void PartUI::Collected(const PartItemData* data) {
    // The pointer serves as an identity and is never followed through this set. The remaining
    // lessons move up: with A, B and C drawn, collecting A puts B in the first slot, C in the
    // second and empties the third.
    m_Collected.insert(data);
    SetData();
}

// Keeps the store's order, which decides the slot of each lesson. The pointers are borrowed and
// hold good only while the store keeps the lessons.
std::vector<PartItemData*> PartUI::Lessons() const {
    std::vector<PartItemData*> out;
    if (ItemDB* items = Items())
        for (const auto& part : items->PartItems())
            if (part && !m_Collected.count(part.get())) out.push_back(part.get());
    return out;
}

void PartUI::SetData() {
    ZY_HOTFIX("PartUI.SetData");
    GetChilds();
    for (auto& attr : m_PartAttrItems)
        if (attr) attr->SetData();
    // One list feeds the slots, the count and both buttons, so a lesson just collected disappears
    // from all of them together.
    const std::vector<PartItemData*> lessons = Lessons();
    const auto held = std::count_if(lessons.begin(), lessons.end(), [](const PartItemData* p) { return p->m_ItemState != EPartType::ePT_None; });
    SetText(m_UsingText, engine::Format(Util::GetTextIndex(ETextIndex::eTI_7061_LessionCount), static_cast<int32_t>(held)));
    // Slots beyond the list get null and turn empty. Lessons beyond kSlots are not drawn, though
    // they still count in the text above.
    for (size_t i = 0; i < kSlots; ++i)
        if (m_PartTrainingItems[i]) m_PartTrainingItems[i]->SetData(i < lessons.size() ? lessons[i] : nullptr);
    ItemDB* items = Items();
    ItemDB::ItemList owned = items ? items->GetItems(EZyItemType::eIT_Part) : ItemDB::ItemList{};
    // Copied to a local so that the factory below captures the loader and not the screen.
    ILoadAdapter* loader = IALoader;
    for (size_t i = 0; i < owned.size(); ++i)
        if (PartPartItem* cell = m_PartPartItems.At(i, [loader](engine::GameObject* go) { return std::make_unique<PartPartItem>(go, loader); }))
            cell->SetData(owned[i], static_cast<int32_t>(i));
    // Hides the cells left from a longer list: after five items, a redraw with three clears cells
    // 3 and 4.
    for (size_t i = owned.size(); i < m_PartPartItems.size(); ++i) m_PartPartItems[i]->SetData(nullptr, 0);
    UIElement::Show(m_EmptyMessage, owned.empty());
    const auto has = [&](EPartType s) { return std::any_of(lessons.begin(), lessons.end(), [s](const PartItemData* p) { return p->m_ItemState == s; }); };
    // With no lessons at all both buttons vanish. Finishing needs a running lesson and collecting
    // needs a finished one; otherwise the button is dimmed.
    SetButton(m_FinishButton, !lessons.empty(), has(EPartType::ePT_Using));
    SetButton(m_GetAllButton, !lessons.empty(), has(EPartType::ePT_Finish));
    // Comes last, as it reads the lessons just bound to the slots and also chooses the figure.
    UpdateCDTime();
}

void PartUI::UpdateCDTime() {
    for (auto& slot : m_PartTrainingItems)
        if (slot) slot->UpdateTime();
    int32_t figure = 0;
    ItemDB* items = Items();
    // A location of -1 means that nothing runs and saves the search. Otherwise the first lesson in
    // the running state decides, and its attribute is the index into kFigures: attribute 2 shows
    // "qc009".
    if (items && items->PartUsingLoc != -1) {
        for (const auto& part : items->PartItems())
            if (part && part->m_ItemState == EPartType::ePT_Using) {
                figure = part->ItemQueryRow() ? part->ItemQueryRow()->m_Value1 : 0;
                break;
            }
    }
    SetNowCharPlay(figure);
}

// Shows at most one figure; a number outside 0 to 4 matches none and hides them all.
void PartUI::SetNowCharPlay(int32_t figure) {
    // The chooser hides the figures: the countdown's ticks must not bring one back behind it.
    engine::GameObject* chooser = m_PartArea.get();
    const bool choosing = chooser && chooser->activeSelf();
    for (size_t i = 0; i < m_Charactrers.size(); ++i)
        UIElement::Show(m_Charactrers[i], !choosing && static_cast<int32_t>(i) == figure);
}

void PartUI::OpenPartArea() {
    UIElement::Show(m_Attrs, false);
    // Hidden directly here; once the chooser is active, SetNowCharPlay keeps them hidden through
    // the following ticks.
    for (auto& c : m_Charactrers) UIElement::Show(c, false);
    UIElement::Show(m_PartArea, true);
}

void PartUI::ClosePartArea() {
    UIElement::Show(m_Attrs, true);
    // Must come before UpdateCDTime: SetNowCharPlay checks whether the chooser is active and would
    // otherwise leave the figure hidden until the next tick.
    UIElement::Show(m_PartArea, false);
    UpdateCDTime();
}

// Rounds up once, over the sum, not per lesson. Two lessons with 70 seconds left make 140 seconds,
// or 2.33 minutes, charged as 3 and not as 2 + 2; at a unit of 5 the cost is 15. Finished lessons
// add nothing.
int32_t PartUI::FastFinishCost() {
    int32_t seconds = 0;
    if (ItemDB* items = Items())
        for (const auto& part : items->PartItems())
            if (part && (part->m_ItemState == EPartType::ePT_Using || part->m_ItemState == EPartType::ePT_Waiting))
                seconds = static_cast<int32_t>(static_cast<uint32_t>(seconds) + static_cast<uint32_t>(part->m_ShowCDTime));
    const int32_t unit = ParamInt(EParamIndex::e411_CompanyFastTrainingCostUnit);
    const float minutes = std::ceil(static_cast<float>(seconds) / 60.0f);
    // Multiplied as unsigned so that an overflow wraps instead of being undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(unit) * static_cast<uint32_t>(static_cast<int32_t>(minutes)));
}

void PartUI::FastFinish() {
    ZY_HOTFIX("PartUI.FastFinish");
    // Worked out once and captured, so the amount checked after the answer is the one the player
    // read, even though the countdown went on meanwhile.
    const int32_t cost = FastFinishCost();
    Util::CheckMessageBox(ETextIndex::eTI_0_None, engine::Format(Util::GetTextIndex(ETextIndex::eTI_7057_CheckIfFastFinish), cost),
                          MessageBoxAction([cost](const std::any&) {
                              const CharData* player = Player();
                              if (player && player->CheckCurrency(ECurrencyType::eCI_FreeGem, cost)) {
                                  SendData::FastFinish();
                                  return;
                              }
                              // Reached when the gems do not suffice or there is no player. The
                              // guide gets the shortfall: a cost of 15 with 4 diamonds asks for
                              // 11, and without a player the full cost.
                              Util::PayGuide(EPayGuide::ePG_Gem, cost - (player ? player->Diamond() : 0));
                          }));
}

// Unlike a tap on a single slot, this hides nothing in advance; the slots change when the store's
// update redraws the screen.
void PartUI::AllGet() {
    ZY_HOTFIX("PartUI.AllGet");
    SendData::GetAllLessonExp();
}

void PartUI::ToItemmall() {
    ZY_HOTFIX("PartUI.ToItemmall");
    UIManager::LoadUI<ItemmallUI>(UIName::EUI::ui_itemmall, false, [](ItemmallUI* ui) {
        // Set before the screen is handed to SetUI, so that it opens on this page.
        ui->m_Page = ItemmallUI::EItemmallUIPageType::EIP_Love;
        UIManager::SetUI(ui);
    });
}
