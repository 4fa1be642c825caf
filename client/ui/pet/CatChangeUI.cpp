/*
 * Lets the player pick one of their cats, preview an exterior on it and ask the server to apply
 * it, with a second window for exteriors not yet owned. Taps on list cells go to the screen, which
 * changes its selected pet or preview and calls SetData; that one method rebuilds both lists, the
 * picture and the buttons from the current state. The preview stays local until Confirm sends it,
 * and the pet's stored skin remains the reference it is compared with. The where-to-get window
 * shows either a hint text or a mall price with a buy button.
 */
#include "client/ui/pet/CatChangeUI.h"

#include <algorithm>
#include <limits>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "client/tables/PetQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/pet/CatGraphic.h"
#include "client/ui/pet/PetHubCells.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

namespace {
constexpr const char* kS = "screen/";
// Null while the store is not valid, so callers test the result each time instead of keeping it.
ZyDB::CatDB* Cat() { return DB::IsValid() ? DB::Cat() : nullptr; }
// Without cat data nothing counts as owned, so every exterior shows its lock.
bool Owned(int32_t id) { return Cat() && Cat()->CheckPetExterior(id); }
// Cells hold no pointer to their screen; they look it up when tapped, and a tap with the screen
// off the stack finds null and does nothing.
CatChangeUI* OnStack() {
    return UIManager::IsExistUI(EUI::ui_cat_change) ? dynamic_cast<CatChangeUI*>(UIManager::GetUI(UIName::GetUIName(EUI::ui_cat_change)))
                                                      : nullptr;
}
// A cell shows, named by its place, only while it has a row.
bool ShowRowCell(engine::GameObject* go, bool hasRow, int32_t index) {
    // False for a missing object as well as for an empty cell, so SetView can stop on either
    // before it reads Row.
    if (!go) return false;
    go->SetActive(hasRow);
    if (hasRow) go->SetName(std::to_string(index));
    return hasRow;
}
void Toast(ETextIndex id) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(id)); }
}  // namespace

// --- cells ---

void CatChangeClassItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Toggle = engine::Ref<engine::Toggle>(go->GetComponent<engine::Toggle>());
    m_Image = UIElement::Get<engine::Image>(go, "cat");
    if (m_Image) m_Images.push_back(m_Image);
    if (m_Toggle)
        m_Changed = m_Toggle->onValueChanged.Add([this](bool on) {
            // The toggle reports switching off as well as on; only switching on selects a cat. Row
            // is read at the time of the event because the data setter gives cells new rows.
            if (!on || !Row) return;
            if (CatChangeUI* ui = OnStack()) ui->SetClass(Row);
        });
}

void CatChangeClassItem::SetView() {
    ScrollViewCell::SetView();
    if (!ShowRowCell(gameObject(), Row != nullptr, Index)) return;
    // Set silently: a notifying write would run the listener from Init and call SetClass in the
    // middle of a repaint.
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(IsOn);
    if (m_Image && !m_Images.empty() && m_Images.front()) m_Image->SetSprite(m_Images.front()->sprite());
}

void CatChangeExteriorItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Icon = UIElement::Get<engine::Image>(go, "icon");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Lock = engine::Ref<engine::GameObject>(UIElement::Find(go, "lock"));
    m_Select = engine::Ref<engine::GameObject>(UIElement::Find(go, "select"));
    m_Using = engine::Ref<engine::GameObject>(UIElement::Find(go, "using"));
    if (auto* b = go->GetComponent<engine::Button>())
        m_Tap = b->onClick.Add([this] {
            if (!Row) return;
            if (CatChangeUI* ui = OnStack()) ui->SetExterior(Row);
        });
}

void CatChangeExteriorItem::SetView() {
    ScrollViewCell::SetView();
    if (!ShowRowCell(gameObject(), Row != nullptr, Index)) return;
    if (m_Icon && IALoader) IALoader->LoadIcon(Row->m_Icon, m_Icon.get(), false);
    if (m_Name) m_Name->SetText(Row->m_Name);
    // The three marks are independent. A previewed exterior that is not owned shows both lock and
    // select, while using stays on the one the pet wears.
    UIElement::Show(m_Lock, !Owned(Row->m_Id));
    UIElement::Show(m_Select, IsSelected);
    UIElement::Show(m_Using, IsUsing);
}

// --- screen ---

const PetExteriorQueryRow* CatChangeUI::ExteriorOrFallback(int32_t id) {
    const auto* table = QueryDB::PetExterior();
    if (!table) return nullptr;
    const PetExteriorQueryRow* row = table->GetDataByID(id);
    return row ? row : table->GetDataByID(CatGraphic::kFallbackExterior);
}

// Owned exteriors come first, then the others, each part by ascending m_Sort; rows whose m_Show is
// not 1 are dropped. For example, A (sort 2, owned), B (sort 1, not owned) and C (sort 1, owned)
// come out as C, A, B. Without an `owned` function all rows fall in the second part and only
// m_Sort counts.
std::vector<const PetExteriorQueryRow*> CatChangeUI::ExteriorOrder(const std::vector<const PetExteriorQueryRow*>& rows,
                                                                   const std::function<bool(int32_t)>& owned) {
    std::vector<const PetExteriorQueryRow*> have, lack;
    for (const auto* r : rows) {
        if (!r || r->m_Show != 1) continue;
        (owned && owned(r->m_Id) ? have : lack).push_back(r);
    }
    // With a stable sort, rows of equal m_Sort keep their table order, so the list does not
    // shuffle between refreshes.
    auto bySort = [](const PetExteriorQueryRow* a, const PetExteriorQueryRow* b) { return a->m_Sort < b->m_Sort; };
    std::stable_sort(have.begin(), have.end(), bySort);
    std::stable_sort(lack.begin(), lack.end(), bySort);
    have.insert(have.end(), lack.begin(), lack.end());
    return have;
}

// Ownership is tested before the pet's outing, so an exterior that fails both tests gives only the
// not-owned message. A missing pet or preview returns Busy with no message at all.
CatChangeUI::EConfirm CatChangeUI::ConfirmExterior(const ZyDB::PetData* pet, const PetExteriorQueryRow* preview) {
    if (!pet || !preview) return EConfirm::Busy;
    if (!Owned(preview->m_Id)) {
        Toast(ETextIndex::eTI_3651_DoesNotHaveExterior);
        return EConfirm::NotOwned;
    }
    if (pet->m_IsOut || CatPetEntity::HasOutdoorReward(pet->m_ID)) {
        Toast(ETextIndex::eTI_3657_PetCanNotChangeExterior);
        return EConfirm::Busy;
    }
    // Sent means only that the request went out; m_Skin is not changed here, and the screen goes
    // on treating the old skin as the current one until the record changes.
    SendData::SetPetExterior(pet->m_ID, preview->m_Id);
    return EConfirm::Sent;
}

void CatChangeUI::GetChilds() {
    // Guards against a second run, which would add the button listeners again and make one click
    // act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    const std::string s = kS;
    m_ClassList = UIElement::Get<ScrollView>(root, s + "classes");
    m_ExteriorList = UIElement::Get<ScrollView>(root, s + "exteriors");
    m_CatGraphic = UIElement::Get<CatGraphic>(root, s + "pet/cat");
    m_ConfirmButton = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "btn_confirm"));
    m_CancelButton = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "btn_cancel"));
    m_GetButton = engine::Ref<engine::GameObject>(UIElement::Find(root, s + "pet/btn_get"));
    engine::Ref<CatChangeUI> self(this);
    auto bind = [root, self](const std::string& path, void (CatChangeUI::*fn)()) {
        if (auto* b = UIElement::Get<engine::Button>(root, path)) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(s + "btn_confirm", &CatChangeUI::Confirm);
    bind(s + "btn_cancel", &CatChangeUI::Cancel);
    bind(s + "pet/btn_get", &CatChangeUI::Get);
    Util::SetScreenSize("screen", transform());
}

bool CatChangeUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CatChangeUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    ZyDB::CatDB* cat = Cat();
    if (cat && !cat->PetData().empty()) {
        // Starts with the first pet in the container. m_PetData is a borrowed pointer: the record
        // belongs to CatDB and must not be deleted here.
        m_PetData = cat->PetData().begin()->second.get();
        if (CatGraphic* g = m_CatGraphic.get()) {
            g->Init(m_PetData, true);
            g->DisableEquip();
        }
        const auto* pets = QueryDB::Pet();
        m_SelectedPet = pets ? pets->GetDataByID(m_PetData->m_ID) : nullptr;
        // A pet whose id has no table row falls back to row 1, so the exterior list still has a
        // class to show.
        if (!m_SelectedPet && pets) m_SelectedPet = pets->GetDataByID(1);
        // Preview and origin start out equal, so the confirm and cancel buttons are hidden when
        // the screen opens.
        m_OriginPetExterior = m_SelectedPetExterior = ExteriorOrFallback(m_PetData->m_Skin);
    }
    engine::Ref<CatChangeUI> self(this);
    if (ScrollView* list = m_ClassList.get()) {
        list->Init<CatChangeClassItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<CatChangeClassItem*>(c);
            if (!self) return;
            const auto& rows = self->m_PetQueryRows;
            // An index outside the rows clears Row, which makes the cell's SetView hide it instead
            // of showing old contents.
            if (i < 0 || i >= static_cast<int>(rows.size())) {
                cell->Row = nullptr;
                return;
            }
            cell->Row = rows[static_cast<size_t>(i)];
            cell->Index = i;
            // Compared by class rather than by id, unlike the exterior cells below.
            cell->IsOn = self->m_SelectedPet && cell->Row->m_PetClass == self->m_SelectedPet->m_PetClass;
        });
    }
    if (ScrollView* list = m_ExteriorList.get()) {
        list->Init<CatChangeExteriorItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<CatChangeExteriorItem*>(c);
            if (!self) return;
            const auto& rows = self->m_PetExteriorQueryRows;
            if (i < 0 || i >= static_cast<int>(rows.size())) {
                cell->Row = nullptr;
                return;
            }
            // Passed on before the cell is drawn, since the cell loads its icon only when it has a
            // loader.
            cell->IALoader = self->IALoader;
            cell->Row = rows[static_cast<size_t>(i)];
            cell->Index = i;
            cell->IsSelected = self->m_SelectedPetExterior && cell->Row->m_Id == self->m_SelectedPetExterior->m_Id;
            // IsUsing follows the stored skin and IsSelected the preview. With m_Skin 7 and a
            // preview of 9, cell 7 is marked using and cell 9 selected.
            cell->IsUsing = self->m_PetData && cell->Row->m_Id == self->m_PetData->m_Skin;
        });
    }
    // Comes last because it fills the lists through the data setters registered above.
    SetData();
    return true;
}

void CatChangeUI::SetMenuState() {
    ZY_HOTFIX("CatChangeUI.SetMenuState");
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// The preview is not reset here, so a choice not yet confirmed survives a refresh.
void CatChangeUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_Cat || code == ERefresh::eER_CatExterior) SetData();
}

// Safe to repeat, as it rebuilds everything from m_PetData, m_SelectedPet and
// m_SelectedPetExterior. Change those first and then call it. With no pet table it returns early
// and leaves the screen as it was.
void CatChangeUI::SetData() {
    const auto* pets = QueryDB::Pet();
    if (!pets || pets->GetData().empty()) return;
    m_PetQueryRows.clear();
    // Keeps table order and only the cats the player has. The stored pointers refer to rows inside
    // the table.
    for (const PetQueryRow& row : pets->GetData())
        if (Cat() && Cat()->GetPetData(row.m_Id)) m_PetQueryRows.push_back(&row);
    if (ScrollView* list = m_ClassList.get()) {
        list->ResizeContent(static_cast<int>(m_PetQueryRows.size()));
        list->SetData();
    }
    m_PetExteriorQueryRows.clear();
    // Cleared beforehand, so with no selected pet or no rows for its class the list ends up empty
    // and does not keep the last cat's exteriors.
    if (const auto* exteriors = QueryDB::PetExterior(); exteriors && m_SelectedPet)
        if (const auto* rows = exteriors->GetDataByClass(static_cast<EExteriorClass>(m_SelectedPet->m_PetClass)))
            m_PetExteriorQueryRows = ExteriorOrder(*rows, Owned);
    if (ScrollView* list = m_ExteriorList.get()) {
        list->ResizeContent(static_cast<int>(m_PetExteriorQueryRows.size()));
        list->SetData();
    }
    if (!m_PetData) {
        UIElement::Show(m_ConfirmButton, false);
        UIElement::Show(m_CancelButton, false);
        UIElement::Show(m_GetButton, false);
        return;
    }
    // Read again from the record each time, so once m_Skin has changed to the confirmed exterior
    // the next refresh hides both buttons.
    m_OriginPetExterior = ExteriorOrFallback(m_PetData->m_Skin);
    // With origin 3 and preview 5 both buttons show; Cancel puts the preview back to 3 and they
    // hide. If either row is missing they stay hidden.
    const bool differs = m_OriginPetExterior && m_SelectedPetExterior && m_OriginPetExterior->m_Id != m_SelectedPetExterior->m_Id;
    UIElement::Show(m_ConfirmButton, differs);
    UIElement::Show(m_CancelButton, differs);
    if (CatGraphic* g = m_CatGraphic.get(); g && m_SelectedPetExterior) g->SetExterior(m_SelectedPetExterior);
    // Decided by ownership alone, so for an unowned preview it can stand beside the confirm
    // button, and confirming then gives the not-owned message.
    UIElement::Show(m_GetButton, m_SelectedPetExterior && !Owned(m_SelectedPetExterior->m_Id));
}

void CatChangeUI::SetClass(const PetQueryRow* row) {
    if (!row || !Cat()) return;
    ZyDB::PetData* pet = Cat()->GetPetData(row->m_Id);
    // Picking the cat already shown changes nothing, which keeps its current preview.
    if (!pet || (m_PetData && pet->m_ID == m_PetData->m_ID)) return;
    m_PetData = pet;
    m_SelectedPet = row;
    // The old cat's preview is dropped, since it belongs to the previous selection; the new cat
    // starts from its own skin.
    m_OriginPetExterior = m_SelectedPetExterior = ExteriorOrFallback(pet->m_Skin);
    SetData();
}

// Unowned exteriors are accepted as well: they can be previewed, and ConfirmExterior is what
// refuses them.
void CatChangeUI::SetExterior(const PetExteriorQueryRow* row) {
    if (!row) return;
    m_SelectedPetExterior = row;
    SetData();
}

void CatChangeUI::Confirm() { ConfirmExterior(m_PetData, m_SelectedPetExterior); }

void CatChangeUI::Cancel() {
    m_SelectedPetExterior = m_OriginPetExterior;
    SetData();
}

void CatChangeUI::Get() {
    if (!m_SelectedPetExterior) return;
    // The id is copied for the callback, so a later change of preview cannot alter which exterior
    // the window shows.
    const int32_t id = m_SelectedPetExterior->m_Id;
    UIManager::LoadWindowUI<WindowGetWayPetExterior>(EUI::window_getway_petexterior, [id](WindowGetWayPetExterior* w) {
        // Must be set before Init, which looks up its row by this id.
        w->m_GetItemID = id;
        w->Init();
    });
}

// --- where-to-get window ---

void WindowGetWayPetExterior::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Icon = UIElement::Get<engine::Image>(root, "window/icon");
    m_Name = UIElement::Get<engine::UIText>(root, "window/txt_name");
    m_GetWay = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_getway"));
    m_GetWayText = UIElement::Get<engine::UIText>(root, "window/btn_getway/text");
    m_BuyButton = engine::Ref<engine::GameObject>(UIElement::Find(root, "window/btn_buy"));
    m_PriceText = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_price");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/btn_buy/icon");
    // Both ways stay hidden until Init chooses one, and remain so if the id has no row.
    UIElement::Show(m_GetWay, false);
    UIElement::Show(m_BuyButton, false);
    UIElement::Show(m_CurrencyIcon, false);  // until a goods gives its currency
    engine::Ref<WindowGetWayPetExterior> self(this);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_buy")) b->onClick.AddListener([self] { if (self) self->Buy(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowGetWayPetExterior::Init() {
    const auto* table = QueryDB::PetExterior();
    m_ItemQueryRow = table ? table->GetDataByID(m_GetItemID) : nullptr;
    const PetExteriorQueryRow* row = m_ItemQueryRow;
    if (!row) return;
    if (m_Icon && IALoader) IALoader->LoadIcon(row->m_Icon, m_Icon.get(), false);
    if (m_Name) m_Name->SetText(row->m_Name);
    // An m_InfoID of 0 means no mall goods, so the row's own text is shown; any other value is
    // used as the goods id.
    if (row->m_InfoID == 0) {
        UIElement::Show(m_BuyButton, false);
        UIElement::Show(m_GetWay, true);
        if (m_GetWayText) m_GetWayText->SetText(row->m_GetWay);
        return;
    }
    UIElement::Show(m_BuyButton, true);
    UIElement::Show(m_GetWay, false);
    ItemmallDB::GoodsPtr goods;
    // If the goods is not on the shelves, the buy button stays visible but gets no price and no
    // currency icon; a tap then ends in EBuy::Nothing.
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShelvesItemFromID(static_cast<uint32_t>(row->m_InfoID), goods) || !goods)
        return;
    const auto* currencies = QueryDB::Currency();
    if (const CurrencyQueryRow* c = currencies ? currencies->GetDataByID(static_cast<int32_t>(goods->m_nGoods_PriceUnit[0])) : nullptr)
        if (m_CurrencyIcon && IALoader) {
            IALoader->LoadIcon(c->m_CurrencyIcon, m_CurrencyIcon.get(), false);
            UIElement::Show(m_CurrencyIcon, true);
        }
    if (m_PriceText) m_PriceText->SetText(std::to_string(goods->m_nPrice));
}

// Buys when the player can pay, offers gems when a gem price cannot be met, and otherwise does
// nothing. `shortfall` may be null and is written only on the gem offer, so callers should read it
// only for GemOffer.
WindowGetWayPetExterior::EBuy WindowGetWayPetExterior::BuyGoods(int32_t goodsID, int32_t* shortfall) {
    ItemmallDB::GoodsPtr goods;
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShelvesItemFromID(static_cast<uint32_t>(goodsID), goods) || !goods)
        return EBuy::Nothing;
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const ECurrencyType unit = goods->m_nGoods_PriceUnit[0];
    const int64_t price = goods->m_nPrice;
    // A price past the 32-bit range can never be covered.
    if (player && price <= std::numeric_limits<int32_t>::max() && player->CheckCurrency(unit, static_cast<int32_t>(price))) {
        SendData::ItemmallPurchase(static_cast<int32_t>(goods->m_nGoods_id), 1);
        return EBuy::Sent;
    }
    if (unit == ECurrencyType::eCI_PayGem || unit == ECurrencyType::eCI_FreeGem) {
        // Without player data the balance counts as 0. A price of 300 with 120 diamonds leaves 180
        // missing.
        const int64_t missing = price - (player ? player->Diamond() : 0);
        // Clamped before narrowing: a balance above the price gives 0 instead of a negative
        // amount, and a huge price stops at the 32-bit maximum.
        const auto amount = static_cast<int32_t>(std::clamp<int64_t>(missing, 0, std::numeric_limits<int32_t>::max()));
        if (shortfall) *shortfall = amount;
        Util::PayGuide(EPayGuide::ePG_Gem, amount);
        return EBuy::GemOffer;
    }
    return EBuy::Nothing;
}

void WindowGetWayPetExterior::Buy() {
    if (!m_ItemQueryRow) return;
    // Only a sent purchase closes the window; after a gem offer or no result it stays open so the
    // player can try again.
    if (BuyGoods(m_ItemQueryRow->m_InfoID) == EBuy::Sent) CloseBtnClick();
}
