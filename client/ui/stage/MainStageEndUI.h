#pragma once
// The result of a performance stage, "ui_mainstage_end": total score and stars,
// a character's appraisal (and at three stars a magazine page), the player's and
// the team cards' experience counting up, the kizuna gain and the drops; the way
// on: the map, the same stage again or, below three stars, the shortcuts to card
// growth, the card wish, the company and the item mall. The first tap offers a
// friend application to the stage's partner. Opened by the stage data flow's
// finished-stage answer; it only reads the stores.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/net/ServiceSlot.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/stage/StageEndCardItem.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

class StageRecordData;
class StageScoreData;
class ZyMainMapQueryRow;
namespace ZyUI {
class WindowNoviceTeaching;
}
namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Tween;
class UIText;
}  // namespace engine

// Set-ups of the screens the result's shortcuts open, filled by each screen's own
// work. Empty: the screen opens as it is, with a warning.
struct StageEndScreenService {
    // CardUI: m_Page = page and m_IsShowNovice on the loaded card screen.
    static inline ServiceSlot<void(ZyUI::UI* card, int32_t page)> CardUI_SetNovicePage{"CardUI.m_IsShowNovice"};
    // WishUI.m_IsShowNovice on the loaded wish screen.
    static inline ServiceSlot<void(ZyUI::UI* wish)> WishUI_SetShowNovice{"WishUI.m_IsShowNovice"};
    // PartUI.m_IsShowNovice on the loaded company screen.
    static inline ServiceSlot<void(ZyUI::UI* part)> PartUI_SetShowNovice{"PartUI.m_IsShowNovice"};
};

class MainStageEndUI : public MainMenu, public engine::IPointerClickHandler {
public:
    static constexpr size_t kCards = 3;
    // More drops than this scroll.
    static constexpr size_t kShownDrops = 4;

    ~MainStageEndUI() override;
    void OnPreLoad(IAsyncRequestLoad*) override {}
    void OnBackKey() override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    // A tap that no button takes.
    void OnPointerClick(engine::PointerEventData& e) override;

    void SetData();
    void OnClick();
    void End();
    void Again();
    void Strengh();
    void Gacha();
    void Company();
    void Diamond();
    static void UpdateSystemLock(int32_t id);

    // The star grade of a total on a stage row (3 at m_ScoreStar3 and above, ... 0 below m_ScoreStar1).
    static int32_t StarsOf(const ZyMainMapQueryRow& row, int32_t total);
    // The player's experience gain shown: 0 at 0 stars; else the class's reward buff
    // (project 1, 2, 12 for classes 1, 2, 3; 100 without one; 0 for other classes) × m_GetExp / 100.
    static int32_t PlayerGainOf(const ZyMainMapQueryRow& row, int32_t stars);

    const ZyMainMapQueryRow* m_Data = nullptr;
    StageScoreData* m_ScoreData = nullptr;
    StageRecordData* m_RecordData = nullptr;
    std::vector<std::unique_ptr<StageEndCardItem>> m_Cards;
    engine::Ref<ZyUI::WindowNoviceTeaching> m_WindowNoviceTeaching;
    bool m_ExecuteNovice = false;
    int32_t m_NoviceState = 0;
    bool m_FriendChcek = false;
    int32_t m_Stars = 0;
    int32_t m_PlayerGain = 0;

    engine::Ref<engine::UIText> m_TitleText, m_ScoreText, m_CharLine, m_MagTitle, m_MagContent;
    std::array<engine::Ref<engine::GameObject>, 3> m_StarMarks;
    engine::Ref<engine::GameObject> m_Fail, m_LoseBtns, m_LoseObj;
    engine::Ref<engine::Image> m_Char, m_MagChar, m_Bg;
    engine::Ref<engine::UIText> m_PlayerName, m_PlayerLv, m_PlayerExp, m_Kizuna;
    engine::Ref<engine::Slider> m_PlayerBar;
    engine::Ref<engine::Button> m_BtnAgain, m_BtnEnd;
    engine::Ref<engine::ScrollRect> m_DropScroll;
    engine::Ref<engine::GameObject> m_HintLeft, m_HintRight, m_DropTemplate;
    std::vector<engine::Ref<engine::GameObject>> m_DropCells;
    // magazine, score, character, dialog, get page
    engine::Ref<engine::Tween> m_MagTween, m_ScoreTween, m_CharTween, m_DialogTween, m_GetTween;

private:
    void FindChilds();
    void SetPlayerBar();
    void SetDrops();
    void StartNovice();
    void WindowApplyFriend();
    // The common start of every button: false while the day-change notice or the cool-down holds.
    bool LeaveStage();
    void PlayPlayerAddExp();
    void OnCharTweenEnd();
    void OnGetTweenEnd();
    void CheckNoviceHint(int32_t step);
    void NextNoviceState();
    void SetEndButton(bool toEnd);

    engine::RoutineHandle m_PlayerAnimation;
    bool m_PlayerPlayed = false;
    bool m_Found = false;
};
