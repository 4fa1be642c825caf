#pragma once
// The partner choice "ui_cooperation": ten cells from the stage's own characters,
// friends, recommended players and random characters; a tap stores the partner in
// the running stage record and opens the team screen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"

class FriendData;
class ILoadAdapter;
class ZyMainMapQueryRow;
namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class CooperationFriend {
public:
    explicit CooperationFriend(engine::GameObject* cell);
    void SetData(ILoadAdapter* loader, int32_t index);
    void Select();
    void SetActive(bool on);
    bool IsValid() const;

    engine::Ref<engine::GameObject> m_Item, m_IsFriend;
    engine::Ref<engine::UIText> m_TxtName, m_TxtLv, m_CardLv, m_TxtBuff;
    engine::Ref<engine::Image> m_ImgAvatar, m_ImgAvatarBg, m_AvatarFrameImage, m_ImgCard, m_ImgCardBg, m_ImgCardFrame,
        m_ImgCardMainAttr;
    std::array<engine::Ref<engine::GameObject>, 7> m_Stars;
    std::array<engine::Ref<engine::UIText>, 4> m_TxtAttrs;
    std::shared_ptr<FriendData> m_FrienData;
    bool IsFriend = false;
};

class CooperationUI : public MainMenu {
public:
    static constexpr size_t kCells = 10;
    CooperationUI();
    ~CooperationUI() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetBaseData();
    void SetFriendData();
    void OnCoolDownRefresh();
    void RefreshList();
    void Back();
    static void NextStage();
    // "mm:ss" of a cool-down with the hours dropped; empty at 0 or less.
    static std::string CoolDownText(double seconds);

    const ZyMainMapQueryRow* m_StageData = nullptr;
    std::vector<std::unique_ptr<CooperationFriend>> m_CooperationFriendList;
    engine::Ref<engine::GameObject> m_TipMusic, m_TipBullet, m_CoolDown, m_RefreshIcon;
    engine::Ref<engine::Image> m_Type1, m_Type2, m_Bg;
    engine::Ref<engine::UIText> m_CoolDownText;

private:
    void Make();
    bool m_Made = false;
};
