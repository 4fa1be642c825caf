/*
 * Runs the screen where the player picks a favor item and an amount and gives it to one of the
 * main actors. The chosen actor, list index and amount are the shared state; the list cells, the
 * item panel and the actor display are all redrawn from them. A click in a cell goes through its
 * SelectItem callback to the window, which updates the index and redraws both list and panel.
 * Sending changes no stock here: the reply arrives through Refresh, which rereads the items and
 * redraws everything.
 */
#include "client/ui/social/GiftUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/UpdateGiftData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
constexpr const char* kS = "screen/";

void Bind(engine::Button* b, std::function<void()> fn) {
    if (b) b->onClick.AddListener(std::move(fn));
}
}  // namespace

namespace GiftRules {

int32_t NextActor(int32_t actor) {
    // Steps up and wraps after 4, passing over actor 2, so the round is 1, 3, 4, 1. The wrap comes
    // first, but it yields 1 and so never meets the skip.
    int32_t a = actor + 1;
    if (a > 4) a = 1;
    if (a == 2) a = 3;
    return a;
}

int32_t PreviousActor(int32_t actor) {
    // The same round backwards: 1 becomes 0 and wraps to 4, 4 goes to 3, and 3 becomes 2, which is
    // moved on to 1. Both functions must skip the same actor, or the two arrows would visit
    // different sets.
    int32_t a = actor - 1;
    if (a < 1) a = 4;
    if (a == 2) a = 1;
    return a;
}

}  // namespace GiftRules

void GiftItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Icon = UIElement::Get<engine::Image>(go, "icon");
    m_Num = UIElement::Get<engine::UIText>(go, "txt_num");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Select = UIElement::Find(go, "select");
    m_Heart = UIElement::Find(go, "heart");
    // The cell's root object is itself the button. The handler reads Index and ItemData when
    // clicked, so it follows whatever item the recycled cell shows by then.
    Bind(go->GetComponent<engine::Button>(), [this] { OnClick(); });
}

void GiftItem::SetView() {
    ZY_HOTFIX("GiftItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    // The window's data setter clears ItemData for positions outside the list, and this is where
    // such a cell disappears.
    if (!ItemData) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    go->SetName(std::to_string(Index));
    if (const ZyItemQueryRow* row = ItemData->ItemQueryRow()) {
        ShopCommon::LoadIcon(IALoader, m_Icon.get(), row->m_Icon);
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    }
    ShopCommon::SetText(m_Num.get(), std::to_string(ItemData->Amount));
    UIElement::Show(m_Select, m_IsSelect);
    UIElement::Show(m_Heart, m_IsHeart);
}

void GiftItem::OnClick() {
    if (!ItemData) return;
    // Marks this cell at once; the callback then makes the window redraw the list, which takes the
    // mark off the cell chosen before.
    m_IsSelect = true;
    UIElement::Show(m_Select, true);
    if (SelectItem) SelectItem(Index);
}

void GiftUI::GetChilds() {
    // A second run would add every button handler again, and one click on add would then count
    // twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const std::string s = kS;
    m_Name = UIElement::Get<engine::UIText>(root, s + "actor/txt_name");
    m_HeartFill = UIElement::Get<engine::Image>(root, s + "actor/heart/fill");
    m_Value = UIElement::Get<engine::UIText>(root, s + "actor/txt_value");
    m_Lv = UIElement::Get<engine::UIText>(root, s + "actor/heart/txt_lv");
    // The pictures are numbered from 1, so k = 0 finds "screen/actor/pictures/actor01" and array
    // index is actor minus 1.
    for (int32_t k = 0; k < 4; ++k) m_Pictures[k] = UIElement::Find(root, engine::Format("{0}actor/pictures/actor0{1}", s, k + 1));
    m_Talk = UIElement::Find(root, s + "actor/talk");
    m_TalkText = UIElement::Get<engine::UIText>(root, s + "actor/talk/text");
    m_HeartAnim = UIElement::Get<engine::TweenScale>(root, s + "actor/heart");
    m_NoItem = UIElement::Find(root, s + "no_item");
    m_Panel = UIElement::Find(root, s + "panel");
    m_PanelTween = UIElement::Get<engine::TweenAnchoredPosition>(root, s + "panel");
    m_ItemIcon = UIElement::Get<engine::Image>(root, s + "panel/icon");
    m_ItemName = UIElement::Get<engine::UIText>(root, s + "panel/txt_name");
    m_ItemInfo = UIElement::Get<engine::UIText>(root, s + "panel/txt_info");
    m_ItemHave = UIElement::Get<engine::UIText>(root, s + "panel/txt_have");
    m_ItemAmount = UIElement::Get<engine::UIText>(root, s + "panel/txt_amount");
    // Button and list callbacks hold this reference and test it before each use, so a callback
    // that finds it empty does nothing.
    engine::Ref<GiftUI> self(this);
    auto bind = [root, self](const std::string& path, void (GiftUI::*fn)()) {
        Bind(UIElement::Get<engine::Button>(root, path), [self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(s + "btn_prev", &GiftUI::PreviousChar);
    bind(s + "btn_next", &GiftUI::NextChar);
    bind(s + "panel/btn_add", &GiftUI::AddAmount);
    bind(s + "panel/btn_sub", &GiftUI::SubAmount);
    bind(s + "panel/btn_max", &GiftUI::MaxAmount);
    bind(s + "panel/btn_send", &GiftUI::SendGift);
    m_List = UIElement::Get<ScrollView>(root, s + "list");
    if (ScrollView* list = m_List.get()) {
        // The cell type given here is what makes the static_cast in the setter below valid; change
        // both together.
        list->Init<GiftItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<GiftItem*>(c);
            if (!self) return;
            GiftUI* ui = self.get();
            if (i < 0 || i >= static_cast<int>(ui->m_ItemData.size())) {
                cell->ItemData.reset();
                return;
            }
            cell->IALoader = ui->IALoader;
            cell->Index = i;
            cell->ItemData = ui->m_ItemData[static_cast<size_t>(i)];
            // Selection and heart are worked out anew on each redraw from the window's state. That
            // is why a change of item or actor must be followed by a SetData on the list.
            cell->m_IsSelect = i == ui->m_NowSelectItem;
            cell->m_IsHeart = DB::IsValid() && DB::Item() && cell->ItemData &&
                              DB::Item()->IsExclusiveGiftData(ui->m_NowSelectChar, cell->ItemData->ItemQueryRow());
            cell->SelectItem = [self](int32_t index) { if (self) self->SelectItem(index); };
        });
    }
    Util::SetScreenSize("screen", transform());
}

bool GiftUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("GiftUI.Init");
    // Widgets must be found before anything draws, and the items read before SetData, which
    // decides between the empty notice and the panel by the list's size.
    GetChilds();
    SetMenuShow(false, false, true, false);
    ReadItems();
    SetData();
    return true;
}

void GiftUI::SetMenuState() {
    ZY_HOTFIX("GiftUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void GiftUI::ReadItems() {
    // Clearing first means that without an item store the screen shows its empty notice rather
    // than old entries.
    m_ItemData.clear();
    if (DB::IsValid() && DB::Item()) m_ItemData = DB::Item()->GetItems(EZyItemType::eIT_Favor);
}

void GiftUI::SetData() {
    ZY_HOTFIX("GiftUI.SetData");
    SetCharData();
    if (m_ItemData.empty()) {
        UIElement::Show(m_NoItem, true);
        if (engine::TweenAnchoredPosition* tw = m_PanelTween.get()) {
            // The slide is rewound and the index set to -1, so the next selection after new items
            // arrive opens the panel from the start of its movement. SelectItem takes -1 as the
            // sign that the panel is closed.
            tw->SetNormalizedTime(0);  // back at the start of its slide-in
            tw->SetEnabled(false);
        }
        UIElement::Show(m_Panel, false);
        m_NowSelectItem = -1;
    } else {
        UIElement::Show(m_NoItem, false);
        // With nothing selected yet the index is -1 and this call returns without drawing.
        SetItemPanel();
    }
    if (ScrollView* list = m_List.get()) {
        // The size is set before the redraw so that the cells are filled for the new number of
        // items.
        list->ResizeContent(static_cast<int>(m_ItemData.size()));
        list->SetData();
    }
}

void GiftUI::SetCharData() {
    ZY_HOTFIX("GiftUI.SetCharData");
    const int32_t a = m_NowSelectChar;
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, a) : nullptr;
    ShopCommon::SetText(m_Name.get(), row ? row->m_Name : std::string());
    CharDB* db = DB::IsValid() ? DB::Char() : nullptr;
    if (db) {
        if (m_HeartFill) m_HeartFill->SetFillAmount(db->GetRelationExpPerByTypeID(ECharType::ECT_Man, a));
        const auto [done, need] = db->GetRelationExp(ECharType::ECT_Man, a);
        ShopCommon::SetText(m_Value.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_7252_GiftFavorExp), done, need));
        ShopCommon::SetText(m_Lv.get(), std::to_string(db->GetRelationLvByTypeID(ECharType::ECT_Man, a)));
    }
    // Exactly one picture shows for actors 1 to 4: actor 3 matches at k = 2 and the others are
    // hidden.
    for (int32_t k = 0; k < 4; ++k) UIElement::Show(m_Pictures[k], k + 1 == a);
}

void GiftUI::SetItemPanel() {
    ZY_HOTFIX("GiftUI.SetItemPanel");
    // Covers both no selection and an index past the end of the list, and so guards the access
    // below.
    if (m_NowSelectItem < 0 || m_NowSelectItem >= static_cast<int32_t>(m_ItemData.size())) return;
    m_NowItemData = m_ItemData[static_cast<size_t>(m_NowSelectItem)];
    if (!m_NowItemData) return;
    if (const ZyItemQueryRow* row = m_NowItemData->ItemQueryRow()) {
        ShopCommon::LoadIcon(IALoader, m_ItemIcon.get(), row->m_Icon);
        Shows::Item(m_ItemIcon.get(), Shows::ItemKey(row->m_Id));
        ShopCommon::SetText(m_ItemName.get(), row->m_Name);
        ShopCommon::SetText(m_ItemInfo.get(), row->m_Info);
    }
    const int32_t owned = m_NowItemData->Amount;
    ShopCommon::SetText(m_ItemHave.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_101_HaveNum), owned));
    Shows::Count(m_ItemHave.get(), Shows::ItemKey(m_NowItemData->ItemQueryRow() ? m_NowItemData->ItemQueryRow()->m_Id : 0));
    // This clamp is what the amount buttons rely on, as each of them ends here. With 5 owned, an
    // amount of 9 becomes 5. The lower bound is applied last, so the figure shown is at least 1.
    if (m_SelectAmount > owned) m_SelectAmount = owned;
    if (m_SelectAmount < 1) m_SelectAmount = 1;
    ShopCommon::SetText(m_ItemAmount.get(), std::to_string(m_SelectAmount));
}

void GiftUI::SelectItem(int32_t index) {
    ZY_HOTFIX("GiftUI.SelectItem", index);
    // Must be tested before the index is overwritten below, since -1 is what tells a first
    // selection, which opens the panel, from a switch between items.
    if (m_NowSelectItem == -1) {
        UIElement::Show(m_Panel, true);
        if (engine::TweenAnchoredPosition* tw = m_PanelTween.get()) tw->PlayForward();  // slides in
    }
    // Another item starts again at 1, while clicking the same item keeps the amount already set.
    if (index != m_NowSelectItem) m_SelectAmount = 1;
    m_NowSelectItem = index;
    // The list compares each position with the new index, so this has to follow the assignment.
    // SetItemPanel then loads the item that the amount buttons and SendGift work on.
    if (ScrollView* list = m_List.get()) list->SetData();
    SetItemPanel();
}

void GiftUI::NextChar() {
    m_NowSelectChar = GiftRules::NextActor(m_NowSelectChar);
    // The bubble holds the previous actor's line, so it closes on a change. The list is redrawn
    // because the heart marks depend on the actor; the chosen item and amount stay.
    UIElement::Show(m_Talk, false);
    SetCharData();
    if (ScrollView* list = m_List.get()) list->SetData();
}

void GiftUI::PreviousChar() {
    m_NowSelectChar = GiftRules::PreviousActor(m_NowSelectChar);
    UIElement::Show(m_Talk, false);
    SetCharData();
    if (ScrollView* list = m_List.get()) list->SetData();
}

void GiftUI::AddAmount() {
    if (m_NowSelectItem == -1 || !m_NowItemData) return;
    // Widened to 64 bits so that adding 1 cannot overflow. With 5 owned, 4 goes up to 5, and at 5
    // the test 5 >= 6 fails and the amount stays.
    if (int64_t{m_NowItemData->Amount} >= int64_t{m_SelectAmount} + 1) ++m_SelectAmount;
    SetItemPanel();
}

void GiftUI::SubAmount() {
    if (m_NowSelectItem == -1 || !m_NowItemData) return;
    // Stops at 1: from 2 the test 1 > 0 passes, from 1 the test 0 > 0 fails.
    if (m_SelectAmount - 1 > 0) --m_SelectAmount;
    SetItemPanel();
}

void GiftUI::MaxAmount() {
    if (m_NowSelectItem == -1 || !m_NowItemData) return;
    if (m_SelectAmount != m_NowItemData->Amount) m_SelectAmount = m_NowItemData->Amount;
    SetItemPanel();
}

void GiftUI::SendGift() {
    ZY_HOTFIX("GiftUI.SendGift");
    if (m_NowSelectItem == -1 || !m_NowItemData) return;
    SendData::SendGift(m_NowSelectChar, m_NowItemData->ItemID(), m_SelectAmount);
    // After giving the whole stack the amount goes back to 1; after giving 2 of 5 it stays at 2
    // for the next gift. Item and amount are read for the request first, so the reset cannot
    // affect it.
    if (m_SelectAmount == m_NowItemData->Amount) m_SelectAmount = 1;
}

void GiftUI::ShowTalk(int32_t itemID) {
    ZY_HOTFIX("GiftUI.ShowTalk", itemID);
    if (engine::TweenScale* tw = m_HeartAnim.get()) {
        // Rewinding first lets the heart play in full again when a second gift is answered soon
        // after the first.
        tw->ResetToBeginning();
        tw->PlayForward();
    }
    UIElement::Show(m_Talk, true);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(itemID) : nullptr;
    if (!row) return;
    std::string line;
    // The item's m_Value5 holds one text id per actor, in actor order: actor 3 reads entry 2. The
    // test for actor 1 or higher runs before the entry is used, because 0 would turn into a huge
    // unsigned index.
    const size_t entry = static_cast<size_t>(m_NowSelectChar - 1);
    if (m_NowSelectChar >= 1 && entry < row->m_Value5.size())
        if (const TextQueryTable* texts = QueryDB::Text())
            if (const TextQueryRow* t = texts->GetDataByID(row->m_Value5[entry])) line = t->m_txt;
    ShopCommon::SetText(m_TalkText.get(), line);
    // Each new line restarts the full time, so a bubble that is already open stays longer.
    m_TalkTimer = SHOW_TALK_TIME;
}

void GiftUI::Update() {
    // A timer at or below zero means no countdown is running, so the bubble is hidden once and
    // later frames do nothing. With 0.01 s left, a frame of 0.016 s brings it to -0.006 and hides
    // it.
    if (m_TalkTimer <= 0) return;
    m_TalkTimer -= engine::Time::deltaTime();
    if (m_TalkTimer < 0) UIElement::Show(m_Talk, false);
}

void GiftUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("GiftUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_FavorGiftRecord:
            if (ScrollView* list = m_List.get()) list->SetData();
            break;
        case ERefresh::eER_FavorGift: {
            auto* result = dynamic_cast<GiftDataResult*>(data);
            // The cast gives null for missing data as well as for another type, and both are
            // ignored.
            if (!result) break;
            // The player may have moved to another actor before the answer came. ShowTalk picks
            // its line by the actor on screen, so it runs only if that is still the one who got
            // the gift; the stock is reread either way.
            if (result->SelectChar == m_NowSelectChar) ShowTalk(result->ItemID);
            ReadItems();
            SetData();
            break;
        }
        default: break;
    }
}
