/*
 * Runs an event board of nine grid missions, six line rewards and one total reward. The event in
 * m_Data names a group of table rows; each row is paired with the player's activity record, whose
 * m_CanGet and m_Get flags decide what is shown and what may be claimed. Init binds the elements,
 * writes the event's texts and calls SetData, which hands the rows to the cells; Refresh calls
 * SetData again when the records change. The event must be set before Init, and the cells must
 * exist before SetData. Line and total rewards are both claimed through SquareupUI::Claim.
 */
#include "client/ui/shops/SquareupUI.h"

#include <array>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/WelfareGoTo.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
using EUI = UIName::EUI;

const ActivityData* RecordOf(const RecommendActivityQueryData* event, const SquareupActivityQueryRow* row) {
    // Null stands for every missing piece: event, row, store or record. Callers read it as "no
    // progress, not complete, not taken".
    if (!event || !row || !DB::IsValid() || !DB::Activity()) return nullptr;
    return DB::Activity()->GetActivityData(event->ID(), row->ID());
}

// The table's rows of a program (the first of each).
const SquareupActivityQueryRow* FirstOfProgram(const SquareupActivityQueryTable::RowList* rows, int32_t program) {
    if (!rows) return nullptr;
    // With several rows of one program the first in table order wins, and null rows are skipped.
    for (const SquareupActivityQueryRow* row : *rows)
        if (row && static_cast<int32_t>(row->m_Program) == program) return row;
    return nullptr;
}
}  // namespace

bool SquareupUI::IsSquareupTemplate(std::string_view name) {
    // Names must match exactly; another template for this screen has to be added here, and the
    // array size with it.
    static constexpr std::array<std::string_view, 1> kTemplates{"ui_squareup"};
    for (std::string_view t : kTemplates)
        if (t == name) return true;
    return false;
}

void SquareupUI::Claim(const RecommendActivityQueryData* event, const SquareupActivityQueryRow* row) {
    ZY_HOTFIX_S("SquareupUI.Claim");
    const ActivityData* record = RecordOf(event, row);
    // The single gate for claims: the reward must be reached and not yet taken. A non-null record
    // also proves that event and row are non-null, since RecordOf returns null otherwise, so both
    // can be dereferenced here.
    if (record && record->m_CanGet && !record->m_Get) SendData::GetSquareActivityReward(event->ID(), row->ID());
}

// --- grid cell ---

SquareupGrideMission::SquareupGrideMission(engine::GameObject* cell) : m_Cell(cell) {
    m_Out = UIElement::Find(cell, "out");
    m_ContentObj = UIElement::Find(cell, "content");
    m_Text = UIElement::Get<engine::UIText>(cell, "content/text");
    // The listeners keep a raw this, so the cell must stay at one address while its buttons can
    // fire. The screen therefore holds cells by unique_ptr and never by value.
    if (auto* b = UIElement::Get<engine::Button>(cell, "out")) b->onClick.AddListener([this] { ChangeState(); });
    if (auto* b = UIElement::Get<engine::Button>(cell, "content")) b->onClick.AddListener([this] { GoMission(); });
}

void SquareupGrideMission::SetData() {
    ZY_HOTFIX("SquareupGrideMission.SetData");
    m_Activitydata = RecordOf(m_OriData.get(), m_Data);
    // A finished mission hides its whole cell, as does a program without a row. A mission without
    // a record counts as unfinished and stays visible.
    if (!m_Data || (m_Activitydata && m_Activitydata->m_CanGet)) {
        UIElement::Show(m_Cell, false);
        return;
    }
    UIElement::Show(m_Cell, true);
    // The text id is 10600 plus the condition type, so type 3 reads text 10603. Its format
    // receives the progress, then the target, for example 2 and 5; progress is 0 without a record.
    ShopCommon::SetText(m_Text.get(), engine::Format(ShopCommon::Text(10600 + static_cast<int32_t>(m_Data->m_Type)),
                                                     m_Activitydata ? m_Activitydata->m_Num : 0, m_Data->m_Value1));
}

void SquareupGrideMission::ChangeState() {
    ZY_HOTFIX("SquareupGrideMission.ChangeState");
    // Turns the cell from its cover to the mission text. SetData does not touch these two objects,
    // so an opened cell stays open through refreshes.
    UIElement::Show(m_Out, false);
    UIElement::Show(m_ContentObj, true);
}

void SquareupGrideMission::GoMission() {
    ZY_HOTFIX("SquareupGrideMission.GoMission");
    if (!m_Data) return;
    using T = ESquareupConditionType;
    using L = ESystemLockType;
    // Sends the player to the screen where the condition can be met. Where a system can be locked,
    // the check comes first and a failed check opens nothing; the normal map and the card level-up
    // open without one. Types not listed do nothing, so a new condition type needs its own case.
    switch (m_Data->m_Type) {
        case T::eSCT_StarWin:
        case T::eSCT_StarComplete:
            if (WelfareGoTo::CheckSystemUnlock(L::eSUT_Star, 0)) WelfareGoTo::OpenPlain(EUI::ui_star);
            break;
        case T::eSCT_NormalComplete:
        case T::eSCT_Normal3Star: WelfareGoTo::OpenMap(EMenuUIMapMode::eMM_Normal); break;
        case T::eSCT_HardComplete:
        case T::eSCT_Hard3Star:
            if (WelfareGoTo::CheckSystemUnlock(L::eSUT_DifficultStage, 0)) WelfareGoTo::OpenMap(EMenuUIMapMode::eMM_Hard);
            break;
        case T::eSCT_FanLvUp:
            if (WelfareGoTo::CheckSystemUnlock(L::eSUT_CharSystem, 2)) WelfareGoTo::OpenPlain(EUI::ui_fans);
            break;
        case T::eSCT_CardDecompose:
            if (WelfareGoTo::CheckSystemUnlock(L::eSUT_CardSystem, 4)) WelfareGoTo::OpenCard(3);
            break;
        case T::eSCT_CardLvUp: WelfareGoTo::OpenCard(1); break;
        default: break;
    }
}

// --- line cell ---

SquareupLineMission::SquareupLineMission(engine::GameObject* cell) : m_Cell(cell) {
    m_Image = UIElement::Get<engine::Image>(cell, "item/icon");
    m_Frame = UIElement::Get<engine::Image>(cell, "item/frame");
    m_Amount = UIElement::Get<engine::UIText>(cell, "item/txt_amount");
    m_NotComplete = UIElement::Find(cell, "item/not_complete");
    m_Taken = UIElement::Find(cell, "item/taken");
    // The button works in every state; a press before completion or after taking is stopped in
    // Claim.
    if (auto* b = UIElement::Get<engine::Button>(cell, "item")) b->onClick.AddListener([this] { GetReward(); });
}

void SquareupLineMission::SetData(std::shared_ptr<RecommendActivityQueryData> event, const SquareupActivityQueryRow* row) {
    ZY_HOTFIX("SquareupLineMission.SetData");
    // The parameter is empty after this move, so the code below must read m_OriData.
    m_OriData = std::move(event);
    m_Data = row;
    // The screen passes a null event when the line has no row, which hides the cell.
    if (!m_OriData || !m_Data) {
        UIElement::Show(m_Cell, false);
        return;
    }
    const ActivityData* record = RecordOf(m_OriData.get(), m_Data);
    // The two marks give three states: without m_CanGet "not_complete" shows, with m_CanGet alone
    // neither shows and the reward can be claimed, and with m_Get "taken" shows.
    UIElement::Show(m_NotComplete, !(record && record->m_CanGet));
    UIElement::Show(m_Taken, record && record->m_Get);
    std::string image;
    if (m_Data->m_RewardType == ESquareRewardType::eSRT_Item) {
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* item = items ? items->GetDataByID(m_Data->m_RewardValue1) : nullptr;
        if (!item) {
            UIElement::Show(m_Cell, false);
            return;
        }
        // Ordinary items take the frame of their own quality, while clips and cards take that of
        // the card they point to through m_Value1. If that card row is missing only the frame is
        // hidden; the icon and the amount still show.
        if (item->m_Type != EZyItemType::eIT_CardClip && item->m_Type != EZyItemType::eIT_Card) {
            UIElement::Show(m_Frame, true);
            ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(item->m_Quality));
        } else {
            const CardQueryTable* cards = QueryDB::Card();
            const ZyCardQueryRow* card = cards ? cards->GetDataByID(item->m_Value1) : nullptr;
            UIElement::Show(m_Frame, card != nullptr);
            if (card) ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
        }
        image = item->m_Icon;
    } else if (m_Data->m_RewardType == ESquareRewardType::eSRT_Mail) {
        const MailQueryTable* mails = QueryDB::Mail();
        // The mail row is only checked for existence; its content is not read, and every mail
        // reward shares one fixed picture.
        if (!mails || !mails->GetDataByID(m_Data->m_RewardValue1)) {
            UIElement::Show(m_Cell, false);
            return;
        }
        image = "img_TypeMail";
    } else {
        UIElement::Show(m_Cell, true);
        return;
    }
    // Reached by item and mail rewards alike. The cell is shown last, after its picture and amount
    // have been set.
    ShopCommon::LoadIcon(IALoader, m_Image.get(), image);
    ShopCommon::SetText(m_Amount.get(), std::to_string(m_Data->m_RewardValue2));
    UIElement::Show(m_Cell, true);
}

void SquareupLineMission::GetReward() {
    ZY_HOTFIX("SquareupLineMission.GetReward");
    SquareupUI::Claim(m_OriData.get(), m_Data);
}

// --- screen ---

void SquareupUI::GetChilds() {
    // Running this twice would add the button listeners again, so that one press would claim
    // twice, and would replace cells whose listeners still point at them.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // Element names count from 1, so index 0 is "grid01" and index 8 is "grid09". The zero is part
    // of the format text, so the pattern holds only up to nine.
    for (int i = 0; i < 9; ++i)
        m_GridMissions[i] = std::make_unique<SquareupGrideMission>(UIElement::Find(root, engine::Format("window/square/grid/grid0{0}", i + 1)));
    for (int j = 0; j < 6; ++j)
        m_LineMissions[j] = std::make_unique<SquareupLineMission>(UIElement::Find(root, engine::Format("window/line0{0}", j + 1)));
    m_TotalButton = UIElement::Get<engine::Button>(root, "window/total");
    m_TotalLock = UIElement::Find(root, "window/total/lock");
    m_CardPanel = UIElement::Find(root, "window/card");
    m_CardImage = UIElement::Get<engine::Image>(root, "window/card/img_card");
    m_CardBg = UIElement::Get<engine::Image>(root, "window/card/img_bg");
    m_CardAttr = UIElement::Get<engine::Image>(root, "window/card/img_attr");
    m_CardFrame = UIElement::Get<engine::Image>(root, "window/card/img_frame");
    m_CardName = UIElement::Get<engine::UIText>(root, "window/card/txt_name");
    m_MainPicture = UIElement::Get<engine::Image>(root, "window/square/picture");
    m_Background = UIElement::Get<engine::Image>(root, "window/bg");
    m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_Content = UIElement::Get<engine::UIText>(root, "window/txt_content");
    // The screen's own listeners hold a Ref and test it before each call, unlike the cells, which
    // use a raw this.
    engine::Ref<SquareupUI> self(this);
    if (engine::Button* b = m_TotalButton.get()) b->onClick.AddListener([self] { if (self) self->GetTotalReward(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/space"))
        b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}

bool SquareupUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("SquareupUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    // Title, content and background are written only here; a later refresh does not update them.
    // Without an event Init still succeeds and SetData returns at once.
    if (m_Data) {
        if (!m_Data->m_BackgroundImg.empty()) ShopCommon::LoadIcon(IALoader, m_Background.get(), m_Data->m_BackgroundImg);
        ShopCommon::SetText(m_Title.get(), m_Data->m_Title);
        ShopCommon::SetText(m_Content.get(), m_Data->m_Content);
    }
    SetData();
    return true;
}

void SquareupUI::SetMenuState() {
    ZY_HOTFIX("SquareupUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void SquareupUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("SquareupUI.Refresh", code);
    // Claims change nothing on screen by themselves; the new state appears when one of these two
    // codes arrives.
    if (code == ERefresh::eER_Squareup || code == ERefresh::eER_BackRefresh) SetData();
}

void SquareupUI::SetData() {
    ZY_HOTFIX("SquareupUI.SetData");
    const SquareupActivityQueryTable* table = QueryDB::SquareupActivity();
    // The cells are used below without a null test, so GetChilds must have run first, as it does
    // in Init.
    if (!m_Data || !table) return;
    const auto* rows = table->GetActivitysByGroup(m_Data->m_TypeValue);
    for (int i = 0; i < 9; ++i) {
        // Programs 1 to 9 are the grid cells and 10 to 15 the lines: i = 0 asks for program 1, j =
        // 0 for program 10 and j = 5 for program 15.
        m_GridMissions[i]->m_Data = FirstOfProgram(rows, i + 1);
        m_GridMissions[i]->m_OriData = m_Data;
        m_GridMissions[i]->SetData();
    }
    for (int j = 0; j < 6; ++j) {
        const SquareupActivityQueryRow* row = FirstOfProgram(rows, j + 10);
        // The loader must be handed over before SetData, which loads the icon and frame with it.
        // Grid cells show only text and need none.
        m_LineMissions[j]->IALoader = IALoader;
        m_LineMissions[j]->SetData(row ? m_Data : nullptr, row);
    }
    m_TotalRewardData = table->GetDataByGroupProgramType(m_Data->m_TypeValue,
                                                         static_cast<int32_t>(ESquareupConditionProgram::eSCP_AllComplete),
                                                         static_cast<int32_t>(ESquareupConditionType::eSCT_None));
    // Without a row for the total reward, the lock, the button and the card panel keep their
    // present state.
    if (!m_TotalRewardData) return;
    const ActivityData* record = RecordOf(m_Data.get(), m_TotalRewardData);
    UIElement::Show(m_TotalLock, !(record && record->m_CanGet));
    // The button stays active until the reward is taken, even while the lock shows; a press that
    // comes too early is stopped in Claim.
    ShopCommon::SetInteractable(m_TotalButton.get(), !(record && record->m_Get));
    // Hidden first, so that each early return below leaves no card of an earlier state on screen.
    UIElement::Show(m_CardPanel, false);
    if (m_TotalRewardData->m_RewardType != ESquareRewardType::eSRT_Item) return;
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(m_TotalRewardData->m_RewardValue1) : nullptr;
    const CardQueryTable* cards = QueryDB::Card();
    // Only a direct card reward fills the panel; a card clip does not. The item is tested before
    // its type is read, so a missing item row simply gives no card.
    const ZyCardQueryRow* card = item && item->m_Type == EZyItemType::eIT_Card && cards ? cards->GetDataByID(item->m_Value1) : nullptr;
    if (!card) return;
    UIElement::Show(m_CardPanel, true);
    // One base name serves two pictures: "c12" loads "c12_1" for the card here and "c12_3" for the
    // large picture of the square below.
    ShopCommon::LoadIcon(IALoader, m_CardImage.get(), engine::Format("{0}_1", card->m_Lv1Icon));
    Shows::CardArt(m_CardImage.get(), card);
    ShopCommon::LoadIcon(IALoader, m_CardFrame.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_CardAttr.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
    ShopCommon::LoadIcon(IALoader, m_CardBg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_CardName.get(), ShopCommon::CardTitle(*card));
    ShopCommon::LoadIcon(IALoader, m_MainPicture.get(), engine::Format("{0}_3", card->m_Lv1Icon));
    Shows::CardArt(m_MainPicture.get(), card);
}

void SquareupUI::GetTotalReward() {
    ZY_HOTFIX("SquareupUI.GetTotalReward");
    // The row is null until SetData has found it, and Claim then does nothing.
    Claim(m_Data.get(), m_TotalRewardData);
}
