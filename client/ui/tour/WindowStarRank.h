#pragma once
// One arena entry in a pop-up: rank, avatar, name, level and its three cards, with
// a friend request for a player who is not a friend yet.
#include <array>
#include <memory>

#include "client/store/social/PVPDB.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/tour/TeamSetting.h"

class CardData;
namespace engine {
class Button;
class GameObject;
class Image;
class UIText;
}  // namespace engine

class WindowStarRankCard {
public:
    void Bind(engine::GameObject* go);
    void SetData(ILoadAdapter* loader);

    std::shared_ptr<CardData> m_CardData;
    engine::Ref<engine::GameObject> m_Go;
    engine::Ref<engine::Image> m_Pic, m_BG, m_Frame, m_Attr;
    engine::Ref<engine::UIText> m_Lv, m_Name;
    TeamSetting::StarRow m_Stars;
};

class WindowStarRank : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void SetTeamPage();
    void ApplyFriend();

    ZyDB::PvPRankingDataPtr m_Data;
    std::array<WindowStarRankCard, 3> m_Cards;
    engine::Ref<engine::Image> m_RankIcon, m_Avatar, m_AvatarBG, m_AvatarFrame;
    engine::Ref<engine::UIText> m_RankText, m_Name, m_Lv;
    engine::Ref<engine::Button> m_FriendBtn;
};
