/*
 * Fills the list of past arena fights and draws its rows. Opening the screen binds the widgets,
 * takes a sorted copy of the store's fight records and sizes the list to it. The list asks for
 * rows by index: the data setter puts a record into a cell, and the cell's SetView draws it
 * through SetData. The widgets must be bound before the list is filled, since filling goes through
 * m_List and the setter registered on it.
 */
#include "client/ui/tour/StarHistoryUI.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/StarArenaRules.h"
#include "client/ui/tour/StarRankUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"

void StarHistory::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Go = go;
    m_Win = UIElement::Find(go, "win");
    m_Lose = UIElement::Find(go, "lose");
    m_RankChange = UIElement::Get<engine::UIText>(go, "rank");
    m_Avatar = UIElement::Get<engine::Image>(go, "avatar_avatar");
    m_AvatarFrame = UIElement::Get<engine::Image>(go, "avatar_frame");
    m_AvatarBG = UIElement::Get<engine::Image>(go, "avatar_bg");
    m_Name = UIElement::Get<engine::UIText>(go, "name");
    m_Lv = UIElement::Get<engine::UIText>(go, "lv");
    m_Time = UIElement::Get<engine::UIText>(go, "time");
}

// Cells are reused for other fights, so the win and lose marks are both set for a record, one
// shown and the other hidden. A null record hides the whole row and leaves its texts as they were.
void StarHistory::SetData(const ZyDB::PvPReviewDataPtr& data) {
    ZY_HOTFIX("StarHistory.SetData");
    m_Data = data;
    UIElement::Show(m_Go.get(), data != nullptr);
    if (!data) return;
    UIElement::Show(m_Win.get(), data->m_IsWin);
    UIElement::Show(m_Lose.get(), !data->m_IsWin);
    ShopCommon::SetText(m_RankChange.get(), StarArenaRules::RankChangeText(data->m_RankGap));
    if (const ZyDB::PvPRankingData* who = data->m_PlayerData.get()) {
        DrawStarAvatar(IALoader, m_Avatar.get(), m_AvatarBG.get(), m_AvatarFrame.get(), who->m_PlayerIcon, who->m_IsIconEvolve,
                       who->m_AvatarFrame);
        ShopCommon::SetText(m_Name.get(), who->m_Name);
        Shows::Person(m_Avatar.get(), Shows::Player(who->m_Name));
        Shows::Name(m_Name.get(), Shows::Player(who->m_Name));
        ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), who->m_PlayerLevel));
    }
    const SystemDB* system = DB::IsValid() ? DB::System() : nullptr;
    const int32_t now = system ? system->CurrentServerTime() : 0;
    // The difference is taken in 64 bits and narrowed only afterwards: server time 10000 and a
    // fight at 6400 give 3600.
    const int32_t elapsed = static_cast<int32_t>(static_cast<int64_t>(now) - data->m_FightTime);
    ShopCommon::SetText(m_Time.get(), Util::GetElapsedTimeString(elapsed, false));
}

bool StarHistoryUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StarHistoryUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    SetListData();
    return true;
}

void StarHistoryUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void StarHistoryUI::GetChilds() {
    // A second pass would register another data setter on the list, so the lookup runs once.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    m_NoData = UIElement::Find(root, "screen/empty");
    if (ScrollView* list = m_List.get()) {
        engine::Ref<StarHistoryUI> self(this);
        list->Init<StarHistory>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* row = static_cast<StarHistory*>(c);
            if (!self) return;
            // The setter only stores the record and leaves the drawing to SetView. An index
            // outside the list gives a null record, which hides the cell.
            const auto& rows = self->m_HistoryDatas;
            row->IALoader = self->IALoader;
            row->m_Data = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        });
    }
}

void StarHistoryUI::SetListData() {
    ZY_HOTFIX("StarHistoryUI.SetListData");
    // Without a store the list is empty and the empty notice shows. The rows are filled in before
    // the list is resized, because the data setter reads them.
    ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
    // A sorted copy: the store's list keeps the order the server gave.
    m_HistoryDatas = arena ? StarArenaRules::HistoryNewestFirst(arena->PvPReviewDataList()) : std::vector<ZyDB::PvPReviewDataPtr>{};
    if (ScrollView* list = m_List.get()) {
        list->ResizeContent(0);  // back to the first row
        list->ResizeContent(static_cast<int>(m_HistoryDatas.size()));
        list->SetData();
    }
    UIElement::Show(m_NoData.get(), m_HistoryDatas.empty());
}
