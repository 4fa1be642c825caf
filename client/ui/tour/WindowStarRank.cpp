/*
 * Fills the pop-up for one ranking entry from m_Data, which must be set before Init runs.
 * GetChilds looks up the widgets and binds the buttons, Init draws the player's details, and
 * SetTeamPage hands one card to each of the three cells. A cell without a card hides itself, so a
 * team of fewer than three needs no special case.
 */
#include "client/ui/tour/WindowStarRank.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/StarRankUI.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// With a null object only m_Go is set and the other references keep their state; SetData then
// still works on the empty m_Go.
void WindowStarRankCard::Bind(engine::GameObject* go) {
    m_Go = go;
    if (!go) return;
    m_Pic = UIElement::Get<engine::Image>(go, "pic");
    m_BG = UIElement::Get<engine::Image>(go, "bg");
    m_Frame = UIElement::Get<engine::Image>(go, "frame");
    m_Attr = UIElement::Get<engine::Image>(go, "attr");
    m_Lv = UIElement::Get<engine::UIText>(go, "lv");
    m_Name = UIElement::Get<engine::UIText>(go, "name");
    m_Stars.Bind(UIElement::Find(go, "stars/star"));
}

void WindowStarRankCard::SetData(ILoadAdapter* loader) {
    const CardData* card = m_CardData.get();
    const ZyCardQueryRow* row = card ? card->data : nullptr;
    // The cell is visible only if there is both a card and its table row. When it is hidden the
    // method returns early and leaves the old pictures and texts in place, out of sight.
    UIElement::Show(m_Go.get(), row != nullptr);
    if (!row) return;
    ShopCommon::LoadIcon(loader, m_Pic.get(), TeamSetting::CardPicture(*card, "_1", false));
    ShopCommon::LoadIcon(loader, m_BG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::LoadIcon(loader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(loader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(static_cast<EBaseAttrDataType>(card->MaxType)));
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), card->Lv));
    m_Stars.Show(card->Star);
    ShopCommon::SetText(m_Name.get(), ShopCommon::CardTitle(TeamSetting::CharName(row), row->m_Name));
}

void WindowStarRank::GetChilds() {
    WindowUI::GetChilds();
    engine::GameObject* root = gameObject();
    m_RankIcon = UIElement::Get<engine::Image>(root, "panel/rank_icon");
    m_RankText = UIElement::Get<engine::UIText>(root, "panel/rank");
    m_Avatar = UIElement::Get<engine::Image>(root, "panel/avatar_avatar");
    m_AvatarBG = UIElement::Get<engine::Image>(root, "panel/avatar_bg");
    m_AvatarFrame = UIElement::Get<engine::Image>(root, "panel/avatar_frame");
    m_Name = UIElement::Get<engine::UIText>(root, "panel/name");
    m_Lv = UIElement::Get<engine::UIText>(root, "panel/lv");
    // Template names count from 1, so index 0 binds "panel/card01" and index 2 binds
    // "panel/card03".
    for (size_t i = 0; i < m_Cards.size(); ++i) m_Cards[i].Bind(UIElement::Find(root, engine::Format("panel/card0{0}", i + 1)));
    // The listeners capture this reference and test it on each click instead of capturing a bare
    // this.
    engine::Ref<WindowStarRank> self(this);
    m_FriendBtn = UIElement::Get<engine::Button>(root, "panel/friend_btn");
    if (engine::Button* b = m_FriendBtn.get()) b->onClick.AddListener([self] { if (self) self->ApplyFriend(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "panel/close_btn"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowStarRank::Init() {
    ZY_HOTFIX("WindowStarRank.Init");
    WindowUI::Init();
    // Without an entry the base window is initialised but nothing is drawn.
    if (!m_Data) return;
    DrawStarRankBadge(IALoader, m_RankIcon.get(), m_RankText.get(), m_Data->m_Ranking);
    DrawStarAvatar(IALoader, m_Avatar.get(), m_AvatarBG.get(), m_AvatarFrame.get(), m_Data->m_PlayerIcon,
                   m_Data->m_IsIconEvolve, m_Data->m_AvatarFrame);
    ShopCommon::SetText(m_Name.get(), m_Data->m_Name);
    Shows::Person(m_Avatar.get(), Shows::Player(m_Data->m_Name));
    Shows::Name(m_Name.get(), Shows::Player(m_Data->m_Name));
    ShopCommon::SetText(m_Lv.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), m_Data->m_PlayerLevel));
    FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
    // The friend button is hidden only when the friend store knows this player. If the store is
    // not available the button stays visible.
    UIElement::Show(m_FriendBtn, !(friends && friends->GetDataByID(m_Data->m_ID)));
    SetTeamPage();
}

void WindowStarRank::SetTeamPage() {
    for (size_t i = 0; i < m_Cards.size(); ++i) {
        // Slots past the end of the team get null, which also drops a card from an earlier fill.
        // With two cards, slots 0 and 1 are filled and slot 2 is hidden.
        m_Cards[i].m_CardData = m_Data && i < m_Data->m_Cards.size() ? m_Data->m_Cards[i] : nullptr;
        m_Cards[i].SetData(IALoader);
    }
}

void WindowStarRank::ApplyFriend() {
    ZY_HOTFIX("WindowStarRank.ApplyFriend");
    // UIBtnReaction is evaluated first, so it runs on every click, even when there is no entry to
    // send a request for.
    if (!UIBtnReaction() || !m_Data) return;
    SendData::ApplyFriend(m_Data->m_ID);
}
