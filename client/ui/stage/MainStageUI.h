#pragma once
// The team choice screen ui_mainstage, between the partner choice and the staged
// performance: the stage (title, leading attributes, event kind, expert tags), three
// team pages (previous, current, next of teams 1 to 5, the partner's card in the
// fourth slot), the partner's cooperation buff, three expert slots and, for rhythm
// and message games, the score helper. The card list edits the current team
// (sent on ok), the expert list picks up to three experts (kept in the stage
// record); the go button writes the team into the stage record and loads the
// performance screen.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/widgets/components/TagItem.h"
#include "client/ui/widgets/lists/ScrollView.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CardData;
class ExpertData;
class MainStageUI;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
class Tween;
class UIText;
}  // namespace engine

// One card slot of a team page: slots 0 to 2, -1 for the partner's card.
class TeamElement {
public:
    TeamElement(engine::GameObject* go, MainStageUI* screen, int32_t loc);
    void SetData();

    static constexpr int32_t kStars = 7;

    engine::Ref<engine::GameObject> m_Item;
    MainStageUI* m_Screen = nullptr;
    const CardData* m_CardData = nullptr;
    ILoadAdapter* IALoader = nullptr;
    int32_t m_Loc = -1;
    engine::Ref<engine::UIText> m_TxtLv, m_CharName, m_CardName;
    engine::Ref<engine::Image> m_ImgCard, m_ImgBG, m_ImgAttr, m_RareFrame, m_Img;
    std::array<engine::Ref<engine::GameObject>, kStars> m_Stars;
    engine::Ref<engine::GameObject> m_Support, m_Empty;
};

// One expert slot of the screen; it shows only an expert the player owns.
class SubTeamElement {
public:
    SubTeamElement(engine::GameObject* go, MainStageUI* screen);
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    MainStageUI* m_Screen = nullptr;
    int32_t m_ID = 0;
    bool m_IsNoNeed = false;
    ILoadAdapter* IALoader = nullptr;
    int32_t m_Loc = -1;
    const ExpertData* m_ExpertData = nullptr;
    engine::Ref<engine::GameObject> m_Card, m_Plus, m_BaseAttr, m_NoNeed;
    engine::Ref<engine::Image> m_CardImg;
    engine::Ref<engine::UIText> m_TxtName;
    std::vector<std::unique_ptr<TagItem>> m_TagItems;
};

// One owned expert of the expert list; cells past the owned experts hide.
class SubTeamSelectElement {
public:
    explicit SubTeamSelectElement(engine::GameObject* go);
    void SetData(int32_t position);

    engine::Ref<engine::GameObject> m_Item;
    int32_t m_ID = 0;
    bool m_IsSelect = false;
    ILoadAdapter* IALoader = nullptr;
    std::function<void(int32_t)> OnSelect;
    const ExpertData* m_ExpertData = nullptr;
    engine::Ref<engine::Image> m_CardImg;
    engine::Ref<engine::UIText> m_TxtName;
    engine::Ref<engine::GameObject> m_BaseAttr, m_Select;
    std::vector<std::unique_ptr<TagItem>> m_TagItems;
};

// One team page: 0 previous, 1 current, 2 next.
class MainStageTeamPage {
public:
    MainStageTeamPage(engine::GameObject* page, MainStageUI* screen, ILoadAdapter* loader, int32_t index);
    void SetData(int32_t teamID, bool edited, const std::vector<int32_t>& editedIDs);
    void ResetTweener();
    void MiddleToRight();
    void RightToMiddle();
    void MiddleToLeft();
    void LeftToMiddle();
    void Switch(bool on);

    engine::Ref<engine::GameObject> m_Page;
    int32_t m_Index = 0;
    int32_t m_TeamID = 0;
    ILoadAdapter* m_Loader = nullptr;
    engine::Ref<engine::Tween> m_MiddleToRight, m_RightToMiddle, m_MiddleToLeft, m_LeftToMiddle;
    engine::Ref<engine::UIText> m_TeamName;
    engine::Ref<engine::GameObject> m_Cards;
    std::vector<std::unique_ptr<TeamElement>> m_Elements;
    std::array<engine::Ref<engine::UIText>, 4> m_Attrs;

private:
    static void Reset(engine::Tween* t);
    static void PlayFromStart(engine::Tween* t);
};

// A cell of the card list.
class MainStageWindowTeamItem : public ScrollViewCell {
public:
    void Init(engine::GameObject* go) override;
    void SetView() override;
    void Select();

    const ::CardData* CardData = nullptr;
    int32_t Index = 0;
    ILoadAdapter* IALoader = nullptr;
    MainStageUI* m_Screen = nullptr;
    bool m_IsSelect = false, m_IsUsing = false, m_IsRecommend = false, m_CanUse = true;
    int32_t m_UsingLoc = -1;
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg, m_Attr;
    engine::Ref<engine::GameObject> m_Using, m_StarTemplate, m_Select, m_Recommend, m_CantUse;
    engine::Ref<engine::UIText> m_UsingText, m_Lv, m_Name;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;

private:
    engine::Connection m_Click, m_Press, m_PressEnd;
};

class MainStageUI : public MainMenu {
public:
    using Attrs = std::array<int32_t, 4>;

    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void GetChilds();
    void InitWindowTeam();
    void SetData();
    void SetPageTeamData();
    void SetSubTeamData();
    bool ShowHelper() const;

    void StartSelectMode(int32_t slot);
    void SelectWindowItem(int32_t cardID, int32_t index);
    void ShowTeamCardValue(const ::CardData* card);
    void CloseTeamCardValue();
    void ChangeMember();
    void CloseWindowTeamTweener(bool redrawPages);
    void CloseWindowTeam();
    void SetWindowTeamFilter(bool on);
    void ChangeWindowTeamSort(bool on);
    void SetWindowTeamData();
    void SetMainStageWindowTeamItem(int index, ScrollViewCell* cell);

    void StartSubSelectMode();
    void SetWindowSubTeamData();
    void SelectSubMember(int32_t id);
    void ChangeSubMember();
    void CloseWindowSubTeamTweener();

    void NextTeam() { ChangeTeamSelect(1); }
    void PreTeam() { ChangeTeamSelect(-1); }
    void ChangeTeamSelect(int32_t step);
    void SetHelperData();
    void GoNext();
    void EnterStagePerformance();
    void AutoTeam();
    void AutoSetTeam();
    void AutoSetExperts();
    void SetImageAttr(engine::Image* image, int32_t index) const;
    void SetImageRareFrame(engine::Image* image, int32_t index) const;
    // The partner slot's click: back to the partner choice.
    void BackToPartner();

    // --- the rules, on plain values ---
    // One card of the estimate: its base attributes and its card buff.
    struct ScoreCard {
        Attrs base{};
        Attrs buff{};
    };
    // Character part + each card's part (weights raised to 0) + half the partner's
    // part; every term an integer division truncating toward zero.
    static int32_t EstimateScore(const Attrs& stage, const Attrs& character, const std::vector<ScoreCard>& cards,
                                 const Attrs& partner, const Attrs& cooperation);
    struct Judgement {
        ETextIndex text;
        const char* colour;
    };
    static Judgement Judge(int32_t current, int32_t minimum, double line1, double line2);
    // The three best cards by Σ base x stage weight (no division), strictly
    // greater entering third place and moving up; ids of places never filled are 0.
    static std::array<int32_t, 3> BestTeam(const std::vector<std::pair<int32_t, Attrs>>& cards, const Attrs& stage);
    struct ExpertTraits {
        int32_t id = 0;
        std::vector<int32_t> abilities;
        std::vector<int32_t> personalities;
    };
    // The pool's best match for the lists (0 when none matches); the winner's
    // traits leave the lists and the winner the pool.
    static int32_t AutoGetExpert(std::vector<int32_t>& abilities, std::vector<int32_t>& personalities,
                                 std::vector<ExpertTraits>& pool);
    static std::vector<int32_t> AutoExperts(std::vector<int32_t> abilities, std::vector<int32_t> personalities,
                                            std::vector<ExpertTraits> pool);

    const ZyMainMapQueryRow* m_Data = nullptr;
    int32_t m_NowTeamID = 0;
    bool m_IsSelectMode = false, m_IsSelectSubMode = false;
    std::vector<int32_t> m_TempTeamCards;
    int32_t m_SelectLoc = -1, m_SelectID = 0;
    std::vector<int32_t> m_TeamCards;
    std::vector<const ::CardData*> m_WindowTeamData;
    int32_t m_WindowTeamSortType1 = 0;
    ZyType::ESortSequenceType m_WindorTeamSortType2 = ZyType::ESortSequenceType::eSST_Down;
    int32_t m_RecommendCardID = 0;
    bool m_IsLongPress = false;
    std::vector<int32_t> m_SubTempIDs;
    int32_t m_MinScore = 0, m_CurrentScore = 0;
    engine::RoutineHandle m_PageSwitch;

    engine::Ref<engine::Button> m_BackBtn, m_BtnAuto, m_BtnGo, m_BtnPre, m_BtnNext;
    std::array<engine::Ref<engine::GameObject>, 2> m_Tip;
    engine::Ref<engine::UIText> m_Title, m_Buff;
    engine::Ref<engine::Image> m_Attr1, m_Attr2;
    engine::Ref<engine::GameObject> m_TagTemplate, m_NoExpert, m_MaskLock, m_SubHint, m_SubTeam, m_FanTeam, m_Helper;
    std::vector<std::unique_ptr<TagItem>> m_Tags;
    std::vector<std::unique_ptr<SubTeamElement>> m_SubTeamElements;
    engine::Ref<engine::Image> m_Mascot, m_Safe, m_Danger, m_Bg;
    engine::Ref<engine::UIText> m_HelperTitle, m_MinScoreText, m_CurrentScoreText, m_Message;
    engine::Ref<engine::GameObject> m_StageSelect, m_StagePlay;
    std::vector<std::unique_ptr<MainStageTeamPage>> m_Pages;
    std::array<engine::Ref<engine::Image>, 4> m_AttrFrames;
    std::array<engine::Ref<engine::Image>, 5> m_RareFrames;
    engine::Ref<engine::GameObject> m_WindowTeam, m_CardValue;
    engine::Ref<ScrollView> m_TeamList;
    engine::Ref<engine::Tween> m_WindowTeamTween;
    std::array<engine::Ref<engine::Toggle>, 5> m_SortToggles;
    engine::Ref<engine::Toggle> m_SortDirection;
    std::array<engine::Ref<engine::UIText>, 4> m_CardValues;
    engine::Ref<engine::GameObject> m_WindowSubTeam, m_SubCellTemplate;
    engine::Ref<engine::Tween> m_WindowSubTeamTween;
    std::vector<std::unique_ptr<SubTeamSelectElement>> m_SubCells;

private:
    engine::Routine PageSwitch();
    void StopPageSwitch();
    std::vector<int32_t> SavedTeam(int32_t index) const;
    engine::Connection m_TeamTweenEnd, m_SubTweenEnd;
    bool m_ListMade = false;
};
