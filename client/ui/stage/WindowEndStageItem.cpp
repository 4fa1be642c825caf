/*
 * Fills one reward cell from an item entry and its table row. The constructor looks up the child
 * widgets once; the caller then sets m_ID or m_Data and the loader, and calls SetData to draw.
 */
#include "client/ui/stage/WindowEndStageItem.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/widgets/components/ItemRarity.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

WindowEndStageItem::WindowEndStageItem(engine::GameObject* item) : m_Item(item) { GetChilds(); }

void WindowEndStageItem::GetChilds() {
    engine::GameObject* root = m_Item.get();
    m_Img = UIElement::Get<engine::Image>(root, "img/mask/img");
    m_TxtNum = UIElement::Get<engine::UIText>(root, "img/item_number");
    m_TxtName = UIElement::Get<engine::UIText>(root, "img/item_name");
    m_Mask = UIElement::Get<engine::Image>(root, "img/mask");
    m_Clip = UIElement::Find(root, "img/mask/clip");
    m_RarityImage = UIElement::Get<engine::Image>(root, "img/rarity");
    ItemRarity::FindBadges(root, "img/rarity", m_RarityImages);
    m_FrameRarityImage = UIElement::Get<engine::Image>(root, "rarity_frame");
}

void WindowEndStageItem::SetData() {
    ZY_HOTFIX("WindowEndStageItem.SetData");
    // An entry given by the caller wins over the inventory. One found here is kept as well, so to
    // show another item in the same cell m_Data has to be replaced along with m_ID.
    if (!m_Data && DB::IsValid() && DB::Item()) m_Data = DB::Item()->GetItem(m_ID);
    const ItemQueryTable* items = QueryDB::Item();
    // The entry brings its own row; the table is asked by m_ID only when there is no entry.
    m_ItemQueryData = m_Data ? m_Data->ItemQueryRow() : (items ? items->GetDataByID(m_ID) : nullptr);
    const ZyItemQueryRow* row = m_ItemQueryData;
    if (row) {
        ShopCommon::LoadIcon(IALoader, m_Img.get(), row->m_Icon);
        ShopCommon::SetText(m_TxtName.get(), row->m_Name);
    }
    // Written before the row check, so the amount is updated even for an item without a table row.
    // No entry counts as 0.
    ShopCommon::SetText(m_TxtNum.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), m_Data ? m_Data->Amount : 0));
    if (!row) return;
    const EZyItemType type = row->m_Type;
    UIElement::Show(m_Clip, type == EZyItemType::eIT_CardClip);
    // Switches the image component and not its object, so the icon and the clip mark below it stay
    // active for the other item types.
    if (engine::Image* mask = m_Mask.get())
        mask->SetEnabled(type == EZyItemType::eIT_CardClip || type == EZyItemType::eIT_Card ||
                         type == EZyItemType::eIT_Expert);
    if (!ItemRarity::Show(IALoader, *row, m_FrameRarityImage.get(), m_RarityImage.get(), m_RarityImages)) return;
}
