/*
 * Lists the possible contents of a bag item. The caller sets m_Data before Init, which reads the
 * gacha group from the bag's m_Value1 and makes one copy of the hidden template per pool entry.
 * Each copy is wrapped in a WindowItemInfoItem that binds its widgets, takes its own copy of the
 * pool record and fills itself from the item table.
 */
#include "client/ui/widgets/windows/WindowItemInfo.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/components/ItemRarity.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void WindowItemInfoItem::GetChilds() {
    engine::GameObject* item = m_Item.get();
    m_Img = UIElement::Get<engine::Image>(item, "item/img/img");
    m_ClipMask = UIElement::Find(item, "item/img/clipmask");
    m_Rarity = UIElement::Get<engine::Image>(item, "item/rarity");
    ItemRarity::FindBadges(item, "item/rarity", m_Rarities);
    m_Frame = UIElement::Get<engine::Image>(item, "item/rarity_frame");
    m_Num = UIElement::Get<engine::UIText>(item, "num");
    m_Txt = UIElement::Get<engine::UIText>(item, "txt");
    m_TxtContent = UIElement::Get<engine::UIText>(item, "txt_content");
}

void WindowItemInfoItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("WindowItemInfoItem.SetData");
    const ItemQueryTable* items = QueryDB::Item();
    // The bound check keeps a goods id too large for int32_t from turning into another, negative
    // id in the cast. An id without a table row leaves the entry as the template has it.
    const ZyItemQueryRow* row =
        items && m_Data.m_GoodsID <= INT32_MAX ? items->GetDataByID(static_cast<int32_t>(m_Data.m_GoodsID)) : nullptr;
    if (!row) return;
    ShopCommon::LoadIcon(loader, m_Img.get(), row->m_Icon);
    const EZyItemType type = row->m_Type;
    UIElement::Show(m_ClipMask, type == EZyItemType::eIT_CardClip);
    // When the rarity step reports false the entry stops here: icon and clip mask are set, while
    // scale, amount and texts keep the template's values.
    if (!ItemRarity::Show(loader, *row, m_Frame.get(), m_Rarity.get(), m_Rarities)) return;
    const bool card = type == EZyItemType::eIT_CardClip || type == EZyItemType::eIT_Card;
    // Cards and card fragments are drawn at 1.4 times the size of other icons. The scale is
    // written in both cases, so it does not depend on the template.
    if (engine::Image* img = m_Img.get()) img->transform()->SetLocalScale(card ? engine::Vector3{1.4f, 1.4f, 1} : engine::Vector3{1, 1, 1});
    ShopCommon::SetText(m_Num.get(), engine::Format("{0}", m_Data.m_DropAmount));
    ShopCommon::SetText(m_Txt.get(), row->m_Name);
    ShopCommon::SetText(m_TxtContent.get(), row->m_Info);
}

void WindowItemInfo::GetChilds() {
    ZY_HOTFIX("WindowItemInfo.GetChilds");
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    engine::Ref<WindowItemInfo> self(this);
    // The button at this path is wired to ClickWindowOutSide, not to any buying code in this
    // class.
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_buy"))
        b->onClick.AddListener([self] { if (self) self->ClickWindowOutSide(); });
    m_Template = UIElement::Find(root, "window/scrollview/viewport/content/item00");
    if (engine::GameObject* t = m_Template.get()) t->SetActive(false);
}

void WindowItemInfo::Init() {
    ZY_HOTFIX("WindowItemInfo.Init");
    const ZyItemQueryRow* bag = m_Data;
    if (!bag) return;
    ShopCommon::SetText(m_Title.get(), bag->m_Name);
    const ItemmallDB::GachaList* list = nullptr;
    // A negative value is refused before the cast, since -1 would become group 4294967295. The
    // title is already set at this point, so a failed lookup leaves a titled window with no
    // entries.
    if (!DB::IsValid() || !DB::Itemmall() || bag->m_Value1 < 0 ||
        !DB::Itemmall()->GetGachaGroupDataList(static_cast<uint32_t>(bag->m_Value1), 1, list) || !list)
        return;
    for (const GachaInfoData& entry : *list) {
        engine::GameObject* copy = Util::NewElement(m_Template.get());
        if (!copy) break;
        auto item = std::make_unique<WindowItemInfoItem>(copy);
        // The widgets must be bound and the record stored before SetData, which reads both.
        item->GetChilds();
        item->m_Data = entry;
        copy->SetActive(true);
        item->SetData(IALoader);
        m_Items.push_back(std::move(item));
    }
    if (engine::GameObject* t = m_Template.get()) t->SetActive(false);
}
