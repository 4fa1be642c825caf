/*
 * Words the rows of a buff group and lists them in two windows that share one line template and
 * fill routine. In each window GetChilds finds the template and hooks up the close button, then
 * Init calls SetData, which hands a group number to RewardBuffList::Fill. Fill reads the group
 * from the welfare store, and each line turns its row into a sentence through GetText and Amount.
 * The event record or group number therefore has to be set on the window before Init runs.
 */
#include "client/ui/shops/WindowRewardBuff.h"

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Number 0, a missing table and an unknown number all give an empty name, so the sentence is still
// built, with nothing in that place.
std::string MainActor(int32_t number) {
    if (number == 0) return std::string();
    const CharQueryTable* chars = QueryDB::Char();
    const ZyCharQueryRow* row = chars ? chars->GetDataByGroupID(ECharType::ECT_Man, number) : nullptr;
    return row ? row->m_Name : std::string();
}

// The chapter is an offset from eTI_2021_Chapter0, so chapter 3 picks the entry three after it.
// The chapter texts must stay consecutive in the enum.
std::string Chapter(int32_t chapter) {
    return Util::GetTextIndex(static_cast<ETextIndex>(static_cast<int32_t>(ETextIndex::eTI_2021_Chapter0) + chapter));
}

std::string CardLabel(int32_t cardID) {
    const CardQueryTable* cards = QueryDB::Card();
    const ZyCardQueryRow* card = cardID != 0 && cards ? cards->GetDataByID(cardID) : nullptr;
    return card ? ShopCommon::CardTitle(*card) : std::string();
}

// The listener keeps a Ref and tests it on each click, so a window that is already gone is not
// called.
void Bind(WindowUI* w, engine::GameObject* root) {
    engine::Ref<WindowUI> self(w);
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

}  // namespace

RewardBuffItem::RewardBuffItem(engine::GameObject* line) : m_Line(line) {
    m_Text = UIElement::Get<engine::UIText>(line, "text");
    // Templates without a "text" child may carry the text component on the line object itself.
    if (!m_Text && line) m_Text = line->GetComponent<engine::UIText>();
}

std::string RewardBuffItem::Amount(const RewardBuffQueryData& row) {
    const bool drop = row.m_BuffProject == EBuffProject::eBP_MainStageDrop || row.m_BuffProject == EBuffProject::eBP_HardStageDrop;
    // Drop buffs store the amount in whole units; the other projects store hundredths, so 250
    // reads "2.5" there but would read "250" for a drop.
    if (drop) return engine::FormatValue(row.m_Variable3, "#.##");
    return engine::FormatValue(static_cast<float>(row.m_Variable3) / 100.0f, "#.##");
}

// The meaning of m_Variable1 depends on the project: a character group number for the stage buffs,
// a card id for eBP_CardExp, and unused for the last four. The argument order must match the
// placeholders of each text.
std::string RewardBuffItem::GetText(const RewardBuffQueryData& row) {
    auto text = [](int32_t id) { return ShopCommon::Text(id); };
    const std::string amount = Amount(row);
    switch (row.m_BuffProject) {
        case EBuffProject::eBP_MainStageExp:
            return engine::Format(text(11601), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_HardStageExp:
            return engine::Format(text(11602), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_CardExp: return engine::Format(text(11603), CardLabel(row.m_Variable1), amount);
        // Text ids alternate between main and hard stage here: 11608 and 11610 are money, 11609
        // and 11611 are drops.
        case EBuffProject::eBP_MainStageMoney:
            return engine::Format(text(11608), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_HardStageMoney:
            return engine::Format(text(11610), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_MainStageDrop:
            return engine::Format(text(11609), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_HardStageDrop:
            return engine::Format(text(11611), MainActor(row.m_Variable1), Chapter(row.m_Variable2), amount);
        case EBuffProject::eBP_Entertainment: return engine::Format(text(11604), amount);
        case EBuffProject::eBP_ConcertTourDispatch: return engine::Format(text(11605), amount);
        case EBuffProject::eBP_NewVoice: return engine::Format(text(11606), amount);
        case EBuffProject::eBP_CatTravel: return engine::Format(text(11607), amount);
        default: return std::string();
    }
}

void RewardBuffItem::SetData(const RewardBuffQueryData* row) {
    ZY_HOTFIX("RewardBuffItem.SetData");
    if (!row) {
        UIElement::Show(m_Line, false);
        return;
    }
    // A line hidden by an earlier, shorter list is reused, so it has to be shown again.
    UIElement::Show(m_Line, true);
    ShopCommon::SetText(m_Text.get(), GetText(*row));
}

// Must run before Fill, which makes its lines from this template.
void RewardBuffList::Find(engine::GameObject* root, const char* templatePath) {
    m_RewardBuffList.SetTemplate(UIElement::Find(root, templatePath));
}

void RewardBuffList::Fill(int32_t group) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRewardBuffDataByGroup(group) : nullptr;
    // An unknown group leaves the lines as they are, while a group with no rows goes on and hides
    // them all.
    if (!rows) return;
    for (size_t i = 0; i < rows->size(); ++i) {
        RewardBuffItem* line =
            m_RewardBuffList.At(i, [](engine::GameObject* go) { return std::make_unique<RewardBuffItem>(go); });
        if (line) line->SetData((*rows)[i].get());
    }
    for (size_t i = rows->size(); i < m_RewardBuffList.size(); ++i) m_RewardBuffList[i]->SetData(nullptr);
}

void WindowRewardBuff::GetChilds() {
    ZY_HOTFIX("WindowRewardBuff.GetChilds");
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_Time = UIElement::Get<engine::UIText>(root, "window/txt_time");
    m_Content = UIElement::Get<engine::UIText>(root, "window/txt_content");
    m_Lines.Find(root, "window/list/viewport/content/item00");
    Bind(this, root);
}

void WindowRewardBuff::Init() {
    ZY_HOTFIX("WindowRewardBuff.Init");
    SetData();
}

void WindowRewardBuff::SetData() {
    ZY_HOTFIX("WindowRewardBuff.SetData");
    if (!m_Data) return;
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    // The group is checked before any text is written, so the title, time and content never change
    // without the matching lines.
    if (!welfare || !welfare->GetRewardBuffDataByGroup(m_Data->m_TypeValue)) return;
    ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
    ShopCommon::SetText(m_Time.get(), m_Data->m_Time);
    ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    m_Lines.Fill(m_Data->m_TypeValue);
}

void WindowRewardBuffItem::GetChilds() {
    ZY_HOTFIX("WindowRewardBuffItem.GetChilds");
    m_Lines.Find(gameObject(), "window/list/viewport/content/item00");
    Bind(this, gameObject());
}

void WindowRewardBuffItem::Init() {
    ZY_HOTFIX("WindowRewardBuffItem.Init");
    SetData();
}

void WindowRewardBuffItem::SetData() {
    ZY_HOTFIX("WindowRewardBuffItem.SetData");
    // Group 0 means that no group was set.
    if (m_Group == 0) return;
    m_Lines.Fill(m_Group);
}
