#pragma once
// The album screen ui_achievement: three tabs (card illustrations, achievements,
// memories), each a page of tiles with a list page behind it. The achievement tab
// has four category tiles with completion rates and dots, and a category's list
// that shows one step per chain (the first not yet taken, or the last once all
// are) with progress, reward and claim. The illustration tab is
// AchievementIllustration.h, the memory tab AchievementMemory.h. The back key on a
// list returns to its tiles, on a tab page it leaves. Redraws on 0, 3 (room marks),
// 61 and 62.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/tables/AchievementQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/ui/profile/AchievementIllustration.h"
#include "client/ui/profile/AchievementMemory.h"
#include "engine/core/Routine.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"

class ILoadAdapter;
class SlideActionDetect;
namespace engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class Toggle;
class UIText;
}  // namespace engine

enum class EAchievementUIPageState : int32_t {
    EAS_Illustraion = 0,
    EAS_Achievement = 1,
    EAS_Memory = 2,
    EAS_AchievementList = 3,
    EAS_IllustrationList = 4,
    EAS_MemoryList = 5,
};

class AchievementElement {
public:
    AchievementElement(engine::GameObject* item, EAchievementFlag type);
    void SetData();
    void ClickAchievement();
    // completed × 100 / count, truncated; 0 without rows (logged).
    static int32_t GetAchievementFinishRate(EAchievementFlag type);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_CompleteNum;
    engine::Ref<engine::Button> m_Btn, m_Btn2;
    EAchievementFlag m_Type = EAchievementFlag::eAF_None;
};

class AchievementListElement {
public:
    AchievementListElement(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const AchievementQueryRow* row);
    void GetReward();
    // 1 for the one-shot kinds 10 and 11, else the target with 0 read as 1.
    static int32_t NeedOf(const AchievementQueryRow& row);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Title, m_Content, m_ItemNum, m_ProcessTxt;
    engine::Ref<engine::Image> m_Icon, m_FrameRarityImage;
    engine::Ref<engine::Slider> m_ProcessSlider;
    engine::Ref<engine::GameObject> m_Finish, m_FullFinish;
    engine::Ref<engine::GameObject> m_NotCompleteButton, m_CanGetButton, m_HaveGetButton;
    bool m_IsFinish = false, m_IsReward = false;
    const AchievementQueryRow* m_Data = nullptr;
    ILoadAdapter* IALoader = nullptr;
};

class AchievementUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void AchievementBack();
    void SetPageState();
    void SetAchievementRate();
    void SetPageAchievementList(EAchievementFlag type);
    void SetAchievementListData();
    // Claimable (0), open (1), done (2); then by chain.
    static int32_t SortKey(const AchievementQueryRow& row);
    void SetHint();
    void SetAchievementHint();
    // The category's name text id: parameter e551 + category - 1.
    static int32_t CategoryTextID(EAchievementFlag type);

    // The illustration tab (AchievementIllustration.cpp).
    void SetIllustrationList(int32_t position);
    // The group's pages over these rows (the group's listed rows, or only the owned ones).
    void ShowIllustrationRows(int32_t position, Illustration::RowList rows);
    void SetIllustrationListIsGet();
    void NextPage();
    void PrePage();
    void StopChangePage();
    void UpdateIllustrationPages();
    void SetIllustrationRate();
    void OpenShow(int32_t cardID, bool normal);
    void CloseShow();

    // The memory tab (AchievementMemory.cpp).
    void SetPageMemoryList(EMemoryType type);
    void SetMemoryDetailType(EMemoryDetailType detail);
    // A detail toggle changed: its type when on; the list rebuilt either way.
    void SetMemoryDetailTypeToggle(int32_t position);
    void SetMemoryListData();
    void SetMemoryHint();
    void SetMemoryPageHint();
    void SetMemoryDetailTypeToggleHint();

    std::array<engine::Ref<engine::Toggle>, 3> m_Toggles;
    EAchievementUIPageState m_PageState = EAchievementUIPageState::EAS_Achievement;
    engine::Ref<engine::GameObject> m_PageIllustration, m_PageIllustrationList, m_PageMemory, m_PageMemoryList;
    engine::Ref<engine::GameObject> m_PageAchievement, m_PageAchievementList;
    std::array<std::unique_ptr<AchievementElement>, 4> m_Achievements;
    std::array<engine::Ref<engine::UIText>, 4> m_AchievementFinishRate;  // m_AchievementT1FinishRate .. T4
    engine::Ref<engine::UIText> m_TypeTxt;
    engine::Ref<engine::ScrollRect> m_AchievementListBar;
    ShopCommon::ClonedCells<AchievementListElement> m_listElements;
    const AchievementQueryTable::IdMap* AchievementData = nullptr;
    bool m_AchievementOpened = false;
    std::map<int32_t, const AchievementQueryRow*> m_ShowDict;
    std::vector<const AchievementQueryRow*> m_ShowList;
    engine::Ref<engine::GameObject> m_AchievementHint, m_MemoryHint;
    std::array<engine::Ref<engine::GameObject>, 4> m_AchievementTHint;  // m_AchievementT1Hint .. T4

    std::array<std::unique_ptr<IllustrationElement>, 6> m_Illustrations;
    std::array<std::unique_ptr<IllustrationPage>, 3> m_IllustrationPageList;  // previous, current, next
    int32_t m_IllustrationListType = 0;
    bool m_bShowGet = false;
    Illustration::RowList m_List;
    int32_t m_PageNum = 1, m_MaxPage = 1;
    engine::RoutineHandle m_ChangePage;
    engine::Ref<engine::Button> m_BtnPre, m_BtnNext;
    engine::Ref<SlideActionDetect> m_IllustrationScroll;
    engine::Ref<engine::GameObject> m_Play;
    engine::Ref<engine::Button> m_PlayImgBG;
    engine::Ref<engine::Image> m_PlayImg, m_PlayBg;

    std::array<std::unique_ptr<MemoryElement>, 5> m_Memorys;
    EMemoryType m_MemoryType = EMemoryType::eMT_Char1;
    EMemoryDetailType m_DetailType = EMemoryDetailType::eMDT_Main;
    std::array<engine::Ref<engine::Toggle>, 4> m_MemoryToggles;
    std::map<EMemoryDetailType, engine::Ref<engine::GameObject>> m_MemoryToggleHints;
    engine::Ref<engine::UIText> m_MemoryName;
    std::array<engine::Ref<engine::GameObject>, 5> m_MemoryImgs;
    engine::Ref<engine::GameObject> m_MemoryListNoData;
    std::vector<const MemoryQueryRow*> m_MemoryShowDict;
    ShopCommon::ClonedCells<MemoryListElement> m_MemoryListElement;
    std::vector<engine::Ref<AnimMemoryHint>> m_AnimMemoryHints;

private:
    void GetChilds();
    void GetMemoryChilds();
    void GetIllustrationChilds();
    engine::Routine ChangePage();
    bool m_Found = false;
};
