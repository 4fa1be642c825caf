/*
 * Fills the star ranking screen, a leaderboard page and a reward page that two buttons swap. Init
 * finds the widgets, builds the reward bands from the query tables, then loads the board, and this
 * order matters because both later steps write to widgets found in the first. A board refresh
 * repeats only SetData, which copies the records into m_rankDataList and reloads the table view;
 * the view then asks back for one cell per record. Each row keeps its record, so its detail button
 * can open the opponent window. Reward cells are kept and reused, and surplus ones are hidden, not
 * destroyed.
 */
#include "client/ui/tour/StarRankUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/social/PVPDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MailQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RankingRewardQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/StarArenaRules.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/WindowStarRank.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Selectable.h"

namespace {

// Null stands both for a table that is not loaded and for an id without a row, so callers need one
// test.
const ZyCardQueryRow* CardRow(int32_t id) {
    const CardQueryTable* cards = QueryDB::Card();
    return cards ? cards->GetDataByID(id) : nullptr;
}

std::string LvText(int32_t lv) { return engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), lv); }

// The templates are hidden by their owners, so a copy has to be switched on here, and it takes its
// scale from the template again. Null means the clone failed; callers stop adding cells then. Both
// callers test tpl before the call.
engine::GameObject* CopyBeside(engine::GameObject* tpl) {
    engine::GameObject* go = ShopCommon::CloneCell(tpl);
    if (!go) return nullptr;
    go->transform()->SetLocalScale(tpl->transform()->localScale());
    go->SetActive(true);
    return go;
}

void ScrollToTop(engine::GameObject* page) {
    if (!page) return;
    std::vector<engine::ScrollRect*> scrolls;
    page->GetComponentsInChildren<engine::ScrollRect>(scrolls, true);
    for (engine::ScrollRect* s : scrolls) {
        // 1 is the top end of the range. Where a scroll view has a vertical scrollbar the bar is
        // moved, and the position is set directly only without one.
        if (engine::Scrollbar* bar = s->verticalScrollbar()) bar->SetValue(1.0f);
        else s->SetVerticalNormalizedPosition(1.0f);
    }
}

}  // namespace

// The number is written even when the badge hides it, so a reused row never holds the number of an
// earlier rank.
void DrawStarRankBadge(ILoadAdapter* loader, engine::Image* icon, engine::UIText* text, int32_t rank) {
    const StarArenaRules::RankBadge badge = StarArenaRules::GetRankBadge(rank);
    ShopCommon::LoadIcon(loader, icon, badge.m_Picture);
    if (text) {
        UIElement::Show(text->gameObject(), badge.m_ShowNumber);
        text->SetText(std::to_string(rank));
    }
}

bool DrawStarAvatar(ILoadAdapter* loader, engine::Image* avatar, engine::Image* bg, engine::Image* frame, int32_t icon,
                    bool evolved, int32_t frameID) {
    const ZyCardQueryRow* row = CardRow(icon);
    if (row) {
        ShopCommon::LoadIcon(loader, avatar, TeamSetting::AvatarPicture(icon, evolved));
        ShopCommon::LoadIcon(loader, bg, Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, row));
    }
    // The frame depends on frameID alone, so it is loaded even when the icon card is unknown; the
    // return value speaks only of the card.
    ShopCommon::LoadIcon(loader, frame, TeamSetting::AvatarFrame(frameID));
    return row != nullptr;
}

void OpenStarRankWindow(const ZyDB::PvPRankingDataPtr& data) {
    if (!data) return;
    // The callback holds its own copy of the pointer. The argument may be a row's m_Data, which
    // changes when the row is reused for another record.
    ZyDB::PvPRankingDataPtr shown = data;
    if (!UIManager::LoadWindowUI<WindowStarRank>(UIName::EUI::window_starrank, [shown](WindowStarRank* w) {
            // The record is set before Init, so the window already has it while it initialises.
            w->m_Data = shown;
            w->Init();
        }))
        engine::Debug::LogWarning("star: the opponent window window_starrank could not be opened");
}

// --- leaderboard row ------------------------------------------------------------------

void StarRankItem::Init(int identifier, engine::GameObject* go) {
    IViewCell::Init(identifier, go);
    m_RankIcon = UIElement::Get<engine::Image>(go, "rank_icon");
    m_RankText = UIElement::Get<engine::UIText>(go, "rank");
    m_Avatar = UIElement::Get<engine::Image>(go, "avatar_avatar");
    m_AvatarFrame = UIElement::Get<engine::Image>(go, "avatar_frame");
    m_AvatarBG = UIElement::Get<engine::Image>(go, "avatar_bg");
    m_Name = UIElement::Get<engine::UIText>(go, "name");
    m_Lv = UIElement::Get<engine::UIText>(go, "lv");
    m_DetailBtn = UIElement::Get<engine::Button>(go, "detail_btn");
    // The listener uses the cell through a plain this and checks only that the game object still
    // exists, so the cell has to live at least as long as its game object.
    engine::Ref<engine::GameObject> alive(go);
    if (engine::Button* b = m_DetailBtn.get()) b->onClick.AddListener([alive, this] { if (alive) OnLookDetail_Click(); });
}

void StarRankItem::SetData(ILoadAdapter* loader, const ZyDB::PvPRankingDataPtr& data) {
    ZY_HOTFIX("StarRankItem.SetData");
    if (!data) return;
    // Stored ahead of the drawing, so the detail button opens this record even when the drawing
    // below stops early for an unknown icon card.
    m_Data = data;
    DrawStarRankBadge(loader, m_RankIcon.get(), m_RankText.get(), data->m_Ranking);
    // An icon card without a row keeps the avatar, name and level as they were.
    const bool known = DrawStarAvatar(loader, m_Avatar.get(), m_AvatarBG.get(), m_AvatarFrame.get(), data->m_PlayerIcon,
                                      data->m_IsIconEvolve, data->m_AvatarFrame);
    if (!known) return;
    ShopCommon::SetText(m_Name.get(), data->m_Name);
    Shows::Person(m_Avatar.get(), Shows::Player(data->m_Name));
    Shows::Name(m_Name.get(), Shows::Player(data->m_Name));
    ShopCommon::SetText(m_Lv.get(), LvText(data->m_PlayerLevel));
}

void StarRankItem::OnLookDetail_Click() {
    ZY_HOTFIX("StarRankItem.OnLookDetail_Click");
    OpenStarRankWindow(m_Data);
}

// --- reward item ----------------------------------------------------------------------

void StarRankRewardItem::Init(engine::GameObject* go, ILoadAdapter* loader) {
    m_Go = go;
    IALoader = loader;
    m_Icon = UIElement::Get<engine::Image>(go, "icon");
    m_Clip = UIElement::Find(go, "clip");
    m_Rarity = UIElement::Get<engine::Image>(go, "rarity");
    m_Frame = UIElement::Get<engine::Image>(go, "frame");
    m_Num = UIElement::Get<engine::UIText>(go, "num");
    m_ItemName = UIElement::Get<engine::UIText>(go, "name");
    // The order follows m_RareType counted from 1: SetData reads entry r - 1, so moving a name
    // here changes which sprite a rarity gets.
    static constexpr std::array<const char*, 5> kSamples{"rare_n", "rare_nh", "rare_r", "rare_sr", "rare_ssr"};
    for (size_t i = 0; i < kSamples.size(); ++i) m_RaritySamples[i] = UIElement::Get<engine::Image>(go, kSamples[i]);
}

// A null item hides the whole cell; the band uses this for the cells it does not need. A non-null
// item is only read during the call and is not kept.
void StarRankRewardItem::SetData(const ZyItemData* item) {
    UIElement::Show(m_Go.get(), item != nullptr);
    if (!item) return;
    // Both marks are cleared before the row lookup, so a reused cell whose item has no row does
    // not keep those of its previous item.
    UIElement::Show(m_Clip.get(), false);
    UIElement::Show(m_Rarity, false);
    const ZyItemQueryRow* row = item->ItemQueryRow();
    if (!row) return;
    UIElement::Show(m_Clip.get(), row->m_Type == EZyItemType::eIT_CardClip);
    if (row->m_Type == EZyItemType::eIT_CardClip || row->m_Type == EZyItemType::eIT_Card) {
        // For cards and card clips alike, m_Value1 is the id of the card, and rarity and frame
        // come from that card instead of from the item's own quality.
        const ZyCardQueryRow* card = CardRow(row->m_Value1);
        if (!card) {
            UIElement::Show(m_Rarity, false);
            UIElement::Show(m_Frame, false);
            return;
        }
        UIElement::Show(m_Rarity, true);
        UIElement::Show(m_Frame, true);
        const int32_t r = static_cast<int32_t>(card->m_RareType);
        // Only 1 to 5 have a sample. Rarity 3 takes index 2, "rare_r"; 0 or 6 gives null and
        // leaves the sprite alone. Without the range test, 0 would become a huge index after the
        // cast.
        engine::Image* sample = r >= 1 && r <= 5 ? m_RaritySamples[static_cast<size_t>(r - 1)].get() : nullptr;
        if (engine::Image* rarity = m_Rarity.get(); rarity && sample) rarity->SetSprite(sample->sprite());
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(card->m_RareType));
    } else {
        // Other items have no rarity mark, but they do get a frame, chosen by the item's quality.
        UIElement::Show(m_Rarity, false);
        UIElement::Show(m_Frame, true);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), Util::GetRarityFrameImg(row->m_Quality));
    }
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), row->m_Icon);
    // the currencies look alike as pictures: each says what it is
    ShopCommon::SetText(m_ItemName.get(), row->m_Name);
    ShopCommon::SetText(m_Num.get(), std::to_string(item->Amount));
}

// --- reward band ----------------------------------------------------------------------

void StarRankReward::Init(engine::GameObject* go, ILoadAdapter* loader) {
    m_Go = go;
    IALoader = loader;
    m_StartImg = UIElement::Get<engine::Image>(go, "start_img");
    m_StartTxt = UIElement::Get<engine::UIText>(go, "start_txt");
    m_Line = UIElement::Find(go, "line");
    m_EndImg = UIElement::Get<engine::Image>(go, "end_img");
    m_EndTxt = UIElement::Get<engine::UIText>(go, "end_txt");
    m_ItemTemplate = UIElement::Find(go, "items/item");
    // The template stays hidden and serves only as the source of copies; SetData makes them when a
    // mail needs more cells.
    UIElement::Show(m_ItemTemplate.get(), false);
}

void StarRankReward::SetData(size_t i, const std::vector<const RankingRewardQueryRow*>* rows) {
    ZY_HOTFIX("StarRankReward.SetData", i);
    // A band needs its own row and the one after it. With 4 rows, i = 3 fails since 3 + 1 >= 4, so
    // four rows show three bands. InitItem passes null rows to hide a surplus cell through the
    // same branch.
    if (!rows || i + 1 >= rows->size() || !(*rows)[i] || !(*rows)[i + 1]) {
        UIElement::Show(m_Go.get(), false);
        return;
    }
    UIElement::Show(m_Go.get(), true);
    const RankingRewardQueryRow* row = (*rows)[i];
    const RankingRewardQueryRow* next = (*rows)[i + 1];
    // Only this row's bound and the next one are passed, so the first band returned is the one to
    // draw: bounds 4 and 11 stand for ranks 4 to 10. front() relies on two bounds yielding at
    // least one band.
    const std::vector<StarArenaRules::RewardBand> bands = StarArenaRules::GetRewardBands({row->m_Bound, next->m_Bound});
    const StarArenaRules::RewardBand& band = bands.front();
    // Draws one end of the band. Picture and number are decided separately, so an end may show
    // either, both or neither. An empty picture name hides the image and is never passed to the
    // loader.
    auto drawPart = [this](const StarArenaRules::BandEnd& part, engine::Image* image, engine::UIText* text) {
        if (image) {
            UIElement::Show(image->gameObject(), part.m_Shown && !part.m_Picture.empty());
            if (part.m_Shown && !part.m_Picture.empty()) ShopCommon::LoadIcon(IALoader, image, part.m_Picture);
        }
        if (text) {
            UIElement::Show(text->gameObject(), part.m_Shown && part.m_ShowText);
            if (part.m_ShowText) text->SetText(std::to_string(part.m_Text));
        }
    };
    drawPart(band.m_Start, m_StartImg.get(), m_StartTxt.get());
    UIElement::Show(m_Line.get(), band.m_Separator);
    drawPart(band.m_End, m_EndImg.get(), m_EndTxt.get());
    if (row->m_Type != ERankingRewardType::eRRT_Mail) return;
    ItemData.clear();
    const MailQueryTable* mails = QueryDB::Mail();
    // For a mail row m_Var1 is the mail's id. If the table or the mail is absent, ItemData stays
    // empty and the last loop hides every item cell.
    if (const MailQueryRow* mail = mails ? mails->GetDataByID(row->m_Var1) : nullptr) {
        for (auto [id, num] : {std::pair{mail->m_Item1ID, mail->m_Item1Num}, std::pair{mail->m_Item2ID, mail->m_Item2Num},
                               std::pair{mail->m_Item3ID, mail->m_Item3Num}, std::pair{mail->m_Item4ID, mail->m_Item4Num}}) {
            // An id of 0 is an unused slot. The items kept close up: with only slots 1 and 3
            // filled, they land in cells 0 and 1 with no gap.
            if (id == 0) continue;
            auto item = std::make_shared<ZyItemData>(0, id);
            item->Amount = num;
            ItemData.push_back(std::move(item));
        }
    }
    engine::GameObject* tpl = m_ItemTemplate.get();
    // Cells are only added, never removed, so a band drawn again reuses what it has. If a copy
    // fails the loop ends, and the items beyond the last cell are not shown.
    while (m_RankRewardItemList.size() < ItemData.size() && tpl) {
        engine::GameObject* go = CopyBeside(tpl);
        if (!go) break;
        auto cell = std::make_unique<StarRankRewardItem>();
        cell->Init(go, IALoader);
        m_RankRewardItemList.push_back(std::move(cell));
    }
    // The loop runs over the cells, not the items, so it stays in range when cells are short, and
    // spare cells are hidden: with 3 cells and 2 items the third gets null.
    for (size_t j = 0; j < m_RankRewardItemList.size(); ++j)
        m_RankRewardItemList[j]->SetData(j < ItemData.size() ? ItemData[j].get() : nullptr);
}

// --- the screen -----------------------------------------------------------------------

bool StarRankUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StarRankUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    InitItem();
    SetData();
    return true;
}

void StarRankUI::SetMenuState() {
    // These are the flags Init sets; keep the two calls alike. They are set before the base class
    // applies the menu state.
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void StarRankUI::Refresh(ERefresh code, IRefreshData*) {
    // Only the board and the own rank are read again. The bands come from the query tables and
    // stay as Init built them.
    if (code == ERefresh::eER_StarRank) SetData();
}

void StarRankUI::GetChilds() {
    // A second run would add every button listener again, so one tap would be handled twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title");
    m_MyRank = UIElement::Get<engine::UIText>(root, "screen/my_rank");
    m_RankPage = UIElement::Find(root, "screen/rank_page");
    m_RewardPage = UIElement::Find(root, "screen/reward_page");
    m_RewardTemplate = UIElement::Find(root, "screen/reward_page/list/viewport/content/item");
    UIElement::Show(m_RewardTemplate.get(), false);
    m_ToRankBtn = UIElement::Get<engine::Button>(root, "screen/to_rank_btn");
    m_ToRewardBtn = UIElement::Get<engine::Button>(root, "screen/to_reward_btn");
    // The listeners hold a Ref instead of a plain this, so a click that arrives after the screen
    // is destroyed does nothing.
    engine::Ref<StarRankUI> self(this);
    if (engine::Button* b = m_ToRankBtn.get()) b->onClick.AddListener([self] { if (self) self->OnChangeToRank(); });
    if (engine::Button* b = m_ToRewardBtn.get()) b->onClick.AddListener([self] { if (self) self->OnChangeToReward(); });
    if (engine::GameObject* list = UIElement::Find(root, "screen/rank_page/list")) {
        m_rankTableView.Init(list->transform());
        // The first child of the list's content becomes the cell template for RankCellID, the id
        // under which OnTableView_CellForRowAtIndex later dequeues and creates cells.
        m_rankTableView.ReigstCellWithIdentifier<StarRankItem>(RankCellID, m_rankTableView.GetContentChildObject(0));
        m_rankTableView.SetDataDelegate(this);
        m_rankTableView.SetViewCellCount(7);
    }
    // The page shown first is the template's; the buttons follow it.
    const bool rankShown = m_RankPage && m_RankPage->activeSelf();
    UIElement::Show(m_ToRankBtn, !rankShown);
    UIElement::Show(m_ToRewardBtn, rankShown);
}

void StarRankUI::InitItem() {
    ZY_HOTFIX("StarRankUI.InitItem");
    const RankingRewardQueryTable* table = QueryDB::RankingReward();
    const auto* rows = table ? table->GetRankingRewards(ERankingRewardGroup::eRRG_Star) : nullptr;
    // Only the pointers are copied; the rows still belong to the table and must outlive this list.
    // No table or no group gives an empty list, which hides every band cell.
    m_RankRewardDataList = rows ? *rows : std::vector<const RankingRewardQueryRow*>{};
    engine::GameObject* tpl = m_RewardTemplate.get();
    for (size_t i = 0; i < m_RankRewardDataList.size(); ++i) {
        // At most one cell is missing at each step, since the list grows along with i. When a copy
        // fails the loop must end, as m_RankRewardList[i] would otherwise be out of range.
        if (i >= m_RankRewardList.size()) {
            engine::GameObject* go = tpl ? CopyBeside(tpl) : nullptr;
            if (!go) break;
            auto cell = std::make_unique<StarRankReward>();
            cell->Init(go, IALoader);
            m_RankRewardList.push_back(std::move(cell));
        }
        m_RankRewardList[i]->SetData(i, &m_RankRewardDataList);
    }
    // Cells left from a longer list are hidden through the null rows; the index 0 is not used
    // then.
    for (size_t i = m_RankRewardDataList.size(); i < m_RankRewardList.size(); ++i) m_RankRewardList[i]->SetData(0, nullptr);
}

void StarRankUI::SetData() {
    ZY_HOTFIX("StarRankUI.SetData");
    ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
    // Without the store, the rank and rows already on screen stay as they are.
    if (!arena) return;
    ShopCommon::SetText(m_MyRank.get(), std::to_string(arena->OwnRankingData().m_Ranking));
    // The list is replaced before Reload, because the table view takes both the row count and the
    // records from m_rankDataList.
    m_rankDataList = arena->PvPLeaderBoardgData();
    m_rankTableView.Reload();
}

IViewCell* StarRankUI::OnTableView_CellForRowAtIndex(QmTableView* table, int row) {
    auto* cell = dynamic_cast<StarRankItem*>(table->DequeueReusableCellWithIdentifier(RankCellID));
    // The cast gives null when there is no cell to reuse, and a new one is made then.
    if (!cell) cell = table->CreateCell<StarRankItem>(RankCellID);
    // The sign is tested before the cast to size_t, which would turn a negative row into a huge
    // index. A row out of range still gets a cell, only without new data.
    if (cell && row >= 0 && static_cast<size_t>(row) < m_rankDataList.size())
        cell->SetData(IALoader, m_rankDataList[static_cast<size_t>(row)]);
    return cell;
}

// The button of the page on show is hidden, the same rule GetChilds applies at the start.
// GetChilds leaves the title alone, so it is first set by one of these two switches. The page is
// made active before it is scrolled.
void StarRankUI::OnChangeToRank() {
    ZY_HOTFIX("StarRankUI.OnChangeToRank");
    UIElement::Show(m_RankPage.get(), true);
    UIElement::Show(m_RewardPage.get(), false);
    UIElement::Show(m_ToRankBtn, false);
    UIElement::Show(m_ToRewardBtn, true);
    ShopCommon::SetText(m_Title.get(), Util::GetTextIndex(ETextIndex::eTI_4551_StarRank));
    ScrollToTop(m_RankPage.get());
}

// The mirror of OnChangeToRank: a widget toggled in one has to be toggled the other way in the
// other, or it stays wrong after a switch back.
void StarRankUI::OnChangeToReward() {
    ZY_HOTFIX("StarRankUI.OnChangeToReward");
    UIElement::Show(m_RankPage.get(), false);
    UIElement::Show(m_RewardPage.get(), true);
    UIElement::Show(m_ToRankBtn, true);
    UIElement::Show(m_ToRewardBtn, false);
    ShopCommon::SetText(m_Title.get(), Util::GetTextIndex(ETextIndex::eTI_4553_StarRankRewardTitle));
    ScrollToTop(m_RewardPage.get());
}
