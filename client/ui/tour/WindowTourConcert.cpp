/*
 * Shows one tour stage before it is played and leads on to the team screen. The opener sets the
 * key, the map row and the finished flag, then calls Init, which looks up the widgets if needed
 * and fills the texts, rewards and attributes before SetEnemyData draws the rival from the store.
 * GoStage passes the key and the row's ID to the team screen and dismisses the window. A concert
 * reset destroys the window, whatever it is showing.
 */
#include "client/ui/tour/WindowTourConcert.h"

#include "client/common/Shows.h"
#include "client/store/core/DB.h"
#include "client/tables/DropQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/tour/TeamSetting.h"
#include "client/ui/tour/TourConcertRules.h"
#include "client/ui/tour/TourScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// Defined here and not in the header, which only forward-declares WindowMapItem: the unique_ptr
// array needs the complete type to destroy its elements.
WindowTourConcert::WindowTourConcert() = default;
WindowTourConcert::~WindowTourConcert() = default;

void WindowTourConcert::GetChilds() { FindChilds(); }

void WindowTourConcert::FindChilds() {
    // Both GetChilds and Init come through here. Without the flag the second pass would add every
    // listener again, and one click on start would call GoStage twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_WindowStart = UIElement::Get<engine::Button>(root, "window/start_btn");
    m_WindowClearGo = UIElement::Find(root, "window/clear");
    m_WindowMapTitle = UIElement::Get<engine::UIText>(root, "window/title");
    m_WindowMapContent = UIElement::Get<engine::UIText>(root, "window/content");
    // Looks for item01 to item04. A slot missing from the template stays null, and Init skips it.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (engine::GameObject* go = UIElement::Find(root, engine::Format("window/items/item0{0}", i + 1)))
            m_items[i] = std::make_unique<WindowMapItem>(go);
    m_MainAttr01 = UIElement::Get<engine::Image>(root, "window/main/type1");
    m_MainAttr02 = UIElement::Get<engine::Image>(root, "window/main/type2");
    m_EnemyName = UIElement::Get<engine::UIText>(root, "window/enemy/name");
    m_EnemyRank = UIElement::Get<engine::UIText>(root, "window/enemy/rank");
    m_EnemyAvatar = UIElement::Get<engine::Image>(root, "window/enemy/avatar");
    m_EnemyAvatarFrameImage = UIElement::Get<engine::Image>(root, "window/enemy/frame");
    for (size_t i = 0; i < m_EnemyCard.size(); ++i)
        m_EnemyCard[i] =
            std::make_unique<TourConcertEnemyCard>(UIElement::Find(root, engine::Format("window/enemy/card0{0}", i + 1)));
    engine::Ref<WindowTourConcert> self(this);
    if (engine::Button* b = m_WindowStart.get()) b->onClick.AddListener([self] { if (self) self->GoStage(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "space"))
        b->onClick.AddListener([self] { if (self) self->ClickWindowOutSide(); });
}

void WindowTourConcert::Init() {
    ZY_HOTFIX("WindowTourConcert.Init");
    FindChilds();
    const ZyMainMapQueryRow* row = m_sceneData;
    if (!row) return;
    const StageTextQueryTable* texts = QueryDB::StageText();
    // An ID of 0 means no text and hides the label. A nonzero ID shows the label, and its text
    // changes only if the table has that row.
    auto stageText = [&](engine::UIText* t, int32_t id) {
        const ZyStageTextQueryRow* r = id != 0 && texts ? texts->GetDataByID(id) : nullptr;
        UIElement::Show(t, id != 0);
        if (r) ShopCommon::SetText(t, r->m_Content);
    };
    stageText(m_WindowMapTitle.get(), row->m_StageNameID);
    stageText(m_WindowMapContent.get(), row->m_StageInfoID);
    const DropQueryTable* drops = QueryDB::Drop();
    // m_GetItem is the ID of a drop row. If the table or the row is absent, GetRewardCells is
    // given null.
    const DropQueryRow* drop = drops ? drops->GetDataByID(row->m_GetItem) : nullptr;
    const std::vector<TourConcertRules::RewardCell> cells = TourConcertRules::GetRewardCells(drop);
    for (size_t i = 0; i < m_items.size(); ++i) {
        WindowMapItem* item = m_items[i].get();
        if (!item) continue;
        // Each slot is reset before it is filled, so nothing remains from an earlier stage. With
        // two rewards, slots 0 and 1 get an ID and slots 2 and 3 are drawn in their reset state;
        // rewards past the fourth are not shown.
        item->Reset();
        if (i < cells.size()) {
            item->m_ID = cells[i].m_ID;
            item->m_HavaItem = true;
            item->m_IsExtra = cells[i].m_IsExtra;
        }
        // Assigned before SetData, so the cell has its loader when it draws.
        item->IALoader = IALoader;
        item->SetData();
    }
    TeamSetting::SetMainAttrIcons(IALoader, row, m_MainAttr01.get(), m_MainAttr02.get());
    // The clear mark and the start button exclude each other, so a finished stage cannot be
    // started from this window.
    UIElement::Show(m_WindowClearGo.get(), m_IsFinish);
    UIElement::Show(m_WindowStart.get(), !m_IsFinish);
    SetEnemyData();
}

void WindowTourConcert::SetEnemyData() {
    ZY_HOTFIX("WindowTourConcert.SetEnemyData");
    TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
    // The store is asked with one less than the row's stage number: stage 1 looks up 0 and stage 4
    // looks up 3.
    const TourConcertEnemyData* rival =
        tours && m_sceneData ? tours->GetTourConcertEnemyData(m_ConcertKey, m_sceneData->m_Stage - 1) : nullptr;
    // Without a rival the enemy widgets are left exactly as they are.
    if (!rival) return;
    const FriendData& who = rival->m_EnemyData;
    ShopCommon::SetText(m_EnemyName.get(), who.Name);
    Shows::Name(m_EnemyName.get(), Shows::Player(who.Name));
    Shows::Person(m_EnemyAvatar.get(), Shows::Player(who.Name));
    // The number after "Rank" is the rival's LV field, so an LV of 35 reads "Rank 35".
    ShopCommon::SetText(m_EnemyRank.get(), engine::Format("Rank {0}", who.LV));
    ShopCommon::LoadIcon(IALoader, m_EnemyAvatar.get(), TeamSetting::AvatarPicture(who.Icon, who.IsIconEvolve));
    ShopCommon::LoadIcon(IALoader, m_EnemyAvatarFrameImage.get(), TeamSetting::AvatarFrame(who.AvatarFrame));
    // A missing card list counts as empty, so the loop below never indexes into it.
    const size_t count = rival->m_CardDatas ? rival->m_CardDatas->size() : 0;
    for (size_t k = 0; k < m_EnemyCard.size(); ++k) {
        TourConcertEnemyCard* cell = m_EnemyCard[k].get();
        if (!cell) continue;
        cell->IALoader = IALoader;
        // The cell gets a bare pointer while the rival's list keeps ownership. Slots past the list
        // get null for both card and HP, since HP is looked up by the card's ID.
        cell->m_CardData = k < count ? (*rival->m_CardDatas)[k].get() : nullptr;
        cell->m_HPData = cell->m_CardData ? rival->GetCardHpData(cell->m_CardData->ID) : nullptr;
        cell->SetData();
    }
}

void WindowTourConcert::GoStage() {
    ZY_HOTFIX("WindowTourConcert.GoStage");
    if (!m_sceneData) return;
    TourScreens::OpenTeam(m_ConcertKey, m_sceneData->ID());
    // Runs after OpenTeam, whose callback holds copies of the key and scene ID, so dismissing this
    // window takes nothing away from the load. The backdrop button uses the same call.
    ClickWindowOutSide();
}

void WindowTourConcert::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_TourConcertReset) DestroyWindow();
}
