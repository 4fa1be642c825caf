#pragma once
// One stage of a tour concert before it is played: title, description, the two
// attributes it weighs most, up to four rewards and the rival with three cards
// and their remaining HP. Start opens the tour team screen.
#include <array>
#include <memory>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/tour/TourConcertCards.h"

class WindowMapItem;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class WindowTourConcert : public WindowUI {
public:
    WindowTourConcert();
    ~WindowTourConcert() override;
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void FindChilds();
    void SetEnemyData();
    void GoStage();

    ConcertKey m_ConcertKey;
    const ZyMainMapQueryRow* m_sceneData = nullptr;
    bool m_IsFinish = false;

    engine::Ref<engine::Button> m_WindowStart;
    engine::Ref<engine::GameObject> m_WindowClearGo;
    engine::Ref<engine::UIText> m_WindowMapTitle, m_WindowMapContent, m_EnemyName, m_EnemyRank;
    std::array<std::unique_ptr<WindowMapItem>, 4> m_items;
    engine::Ref<engine::Image> m_MainAttr01, m_MainAttr02, m_EnemyAvatar, m_EnemyAvatarFrameImage;
    std::array<std::unique_ptr<TourConcertEnemyCard>, 3> m_EnemyCard;

private:
    bool m_Found = false;
};
