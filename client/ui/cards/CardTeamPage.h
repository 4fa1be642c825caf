#pragma once
// The card screen's team page: the five general teams in a carousel of three
// panels (previous, current, next), their member slots, and the cells of the
// pick window that edits a working copy of the current team.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Ref.h"
#include "engine/core/Event.h"

class CardData;
class CardUI;
class ILoadAdapter;
namespace engine {
class GameObject;
class Image;
class Tween;
class UIText;
}  // namespace engine

// One member slot of a team panel.
class CardUITeamItem {
public:
    explicit CardUITeamItem(engine::GameObject* go);
    void SetData();
    void ChangeMember();
    void OpenDetail();

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    const ::CardData* m_CardData = nullptr;
    int32_t m_Loc = -1;

private:
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg;
    engine::Ref<engine::UIText> m_Lv, m_CardName, m_CharName;
    std::array<engine::Ref<engine::UIText>, 4> m_Values;
    engine::Ref<engine::GameObject> m_StarTemplate;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Connection m_Press;
};

// The three members of a panel.
class CardUITeam {
public:
    explicit CardUITeam(engine::GameObject* go);
    void SetData(const std::vector<int32_t>& ids, ILoadAdapter* loader);

    std::vector<std::unique_ptr<CardUITeamItem>> m_Items;
    std::vector<int32_t> m_TeamCards;
};

class CardTeamPage {
public:
    CardTeamPage(engine::GameObject* go, ILoadAdapter* loader, int32_t pageIndex);
    // The working copy is drawn when `isTemp`, else the stored team.
    void SetData(int32_t teamID, bool isTemp, const std::vector<int32_t>& ids);
    void ResetTweener();
    void MiddleToRight();
    void RightToMiddle();
    void MiddleToLeft();
    void LeftToMiddle();
    void ShowControls(bool on);
    int32_t TalkIndex() const { return m_TalkIndex; }
    void SetTalkIndex(int32_t v) { m_TalkIndex = v; }

    std::unique_ptr<CardUITeam> m_CardUITeam;
    ILoadAdapter* m_Loader = nullptr;
    int32_t m_PageIndex = 0;
    int32_t m_TalkIndex = -1;
    int32_t m_TeamID = 0;
    std::array<engine::Ref<engine::UIText>, 4> m_AttrTexts;

private:
    static void Reset(engine::Tween* t);
    static void Play(engine::Tween* t);
    engine::Ref<engine::GameObject> m_Go;
    engine::Ref<engine::Tween> m_MiddleToRight, m_RightToMiddle, m_MiddleToLeft, m_LeftToMiddle;
    engine::Ref<engine::UIText> m_TeamName, m_Talk;
    engine::Ref<engine::Image> m_TalkBg;
    std::array<engine::Ref<engine::Image>, 3> m_TalkShapes;
    std::array<engine::Ref<engine::GameObject>, 4> m_Controls;
};

// One cell of the pick window's list.
class CardWindowTeamItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void Select();

    bool m_IsSelect = false, m_IsUsing = false, m_IsRecommend = false, m_CanUse = true;
    int32_t m_UsingLoc = -1;
    ILoadAdapter* IALoader = nullptr;
    const ::CardData* CardData = nullptr;
    int32_t Index = 0;

private:
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg, m_Attr;
    engine::Ref<engine::UIText> m_Lv, m_Name, m_UsingText;
    engine::Ref<engine::GameObject> m_StarTemplate, m_Using, m_Recommend, m_Select, m_CantUse;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Connection m_Click, m_Press, m_PressEnd;
};
