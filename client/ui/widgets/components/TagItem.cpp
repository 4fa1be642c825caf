/*
 * Fills a tag element from the all-attributes table. The constructor looks up the picture and text
 * once; after that each SetData call turns the current ids into visibility, colour and label.
 */
#include "client/ui/widgets/components/TagItem.h"

#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/Graphic.h"

TagItem::TagItem(engine::GameObject* item) : m_Item(item) { GetChild(); }

void TagItem::GetChild() {
    ZY_HOTFIX("TagItem.GetChild");
    m_img = UIElement::Get<engine::Image>(m_Item.get(), "img");
    m_txt = UIElement::Get<engine::UIText>(m_Item.get(), "txt");
}

void TagItem::SetData() {
    ZY_HOTFIX("TagItem.SetData");
    engine::GameObject* item = m_Item.get();
    if (!item) return;
    // Visibility is settled before the table is fetched, so a missing table still shows or hides
    // the element.
    item->SetActive(abilityType != 0 || personalityType != 0);
    if (abilityType != 0 && personalityType != 0) return;
    const AllAttrQueryTable* table = QueryDB::AllAttr();
    if (!table) return;
    // At most one id is nonzero here. With both zero, the personality lookup runs with id 0 on an
    // element already hidden.
    const EAllAttrType kind = abilityType != 0 ? EAllAttrType::eAA_AbilityType : EAllAttrType::eAA_PersonalityType;
    const int32_t id = abilityType != 0 ? abilityType : personalityType;
    if (engine::Image* img = m_img.get()) img->SetColor(table->GetAttrColorByTypeID(kind, id));
    if (engine::UIText* txt = m_txt.get()) txt->SetText(table->GetAttrTxtByTypeID(kind, id));
}
