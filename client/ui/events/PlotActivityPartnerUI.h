#pragma once
// The story event's partners: five other players chosen once per event and
// group, whose scores add a tenth each to the partner score. The selection page
// lists friends and the recommended players with a toggle each, a count, a
// confirm button and a refresh of the recommendations behind its cool-down; the
// partner page shows the five chosen. The page follows the server's record only.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/lists/ScrollView.h"

class CardData;
class FriendData;
class ILoadAdapter;
class PlotActivityPartnerData;
class RecommendActivityQueryData;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

// A player's row, fed a friend or a recommended player (or a partner, with its score) by the screen.
class PlotActivityPartnerPartnerItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* row) override;
    // Draws what the data setter stored, its toggle on while the player is chosen.
    void SetView() override;
    void SetData(const FriendData* data);
    void SetData(const PlotActivityPartnerData* data, bool showScore);
    void UpdatePartner(bool on);
    void ResetPartner();

    engine::Ref<engine::GameObject> m_Row;
    engine::Ref<engine::Image> m_CardBackgroundImage, m_CardImage, m_CardAttrImage, m_CardFrameImage, m_AvatarImage;
    engine::Ref<engine::UIText> m_CardLevelText, m_LevelText, m_NameText, m_ScoreText, m_GreetingText, m_LastLoginText;
    engine::Ref<engine::GameObject> m_Star;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Ref<engine::Toggle> m_Toggle;
    ILoadAdapter* m_IALoader = nullptr;
    int32_t m_ID = 0;
    std::shared_ptr<FriendData> m_Friend;
    std::shared_ptr<PlotActivityPartnerData> m_Player;
    bool m_ShowScore = false;

private:
    void DrawCard(const CardData& card, bool friendAttr);
    void DrawPlayer(int32_t icon, bool evolved, int32_t level, const std::string& name, const std::string& greeting,
                    int32_t lastLogin);
};

class PlotActivityPartnerUI : public MainMenu {
public:
    static constexpr size_t kPartnerCount = 5;

    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetPageSelectData();
    void SetPagePartnerData();
    void UpdateRefreshTime();
    void SetPartners();
    void RefreshRecommend();
    void ResetSelectPartners();
    bool UpdatePartner(int32_t id);

    std::shared_ptr<RecommendActivityQueryData> m_Data;
    int32_t m_PlotTargetType = 0;
    engine::Ref<engine::Image> m_BackgroundImage;
    engine::Ref<engine::GameObject> m_PageSelect, m_PagePartner, m_RefreshButtonIcon, m_RefreshButtonWait;
    engine::Ref<engine::UIText> m_SelectsText, m_RefreshButtonText;
    engine::Ref<engine::Button> m_ConfirmButton, m_RefreshButton, m_BackButton;
    // The lists' rows: the friends, the recommended players and the chosen partners, as many as the server sends.
    std::vector<std::shared_ptr<FriendData>> m_Friends;
    std::vector<std::shared_ptr<PlotActivityPartnerData>> m_Strangers, m_Partners;
    engine::Ref<ScrollView> m_FriendPartnerItems, m_StrangerPartnerItems, m_PartnerItems;
    std::vector<int32_t> m_SelectPartners;  // a set, in the order chosen

private:
    void GetChilds();
    void UpdateCount();
    bool m_Found = false;
};
