/*
 * Declares the tour concert hub screen and the three kinds of cell it is made of. The screen owns
 * its cells through unique_ptr, while each cell holds engine objects by Ref and reaches table rows
 * and store records through raw pointers that it does not own. Every cell carries its own
 * ConcertKey beside the screen's, so changing the key on the screen alone does not change it in
 * cells that already exist.
 */
#pragma once
// The hub of one tour concert: the stage map (one parallax button per stage of
// the group), the two guard cards with the guard percentage, up to five dispatch
// buttons, the shop, collect-all and fast-pass buttons.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/tour/TeamSetting.h"

class DispatchQueryRow;
class ParallaxScrollButton;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class RectTransform;
class UIText;
}  // namespace engine

namespace ZyUI {

class TourConcertStage {
public:
    explicit TourConcertStage(engine::GameObject* item);
    void SetData();
    void SetStartPosition(float x, float y);
    void SetParallax(float factor);
    void ClickTourConcertStage();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::UIText> m_Name, m_Num;
    engine::Ref<engine::GameObject> m_Hint;
    engine::Ref<engine::Image> m_LockImg, m_BtnImg;
    engine::Ref<ParallaxScrollButton> m_ParallaxBtn;
    // Row of the map table and, below it, the store's record. Both start as null and are plain
    // pointers, so whatever they point to has to outlive the cell.
    const ZyMainMapQueryRow* m_Data = nullptr;
    TourConcertData* m_ConcertData = nullptr;
    ConcertKey m_ConcertKey;
};

// The hub's guard card cell (the store's guard record has the same name in ZyDB's sense).
class TourConcertProtectCard {
public:
    explicit TourConcertProtectCard(engine::GameObject* item);
    void SetData();
    void ClickProtectCard();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::GameObject> m_Card;
    engine::Ref<engine::Image> m_CardImg, m_FrameImg, m_BGImg, m_AttrImg;
    engine::Ref<engine::UIText> m_LvTxt;
    TeamSetting::StarRow m_Stars;
    int32_t m_ID = 0;
    ILoadAdapter* IALoader = nullptr;
    CardData* m_CardData = nullptr;
    ConcertKey m_ConcertKey;
};

}  // namespace ZyUI

// A dispatch button of the hub.
class DisPatchButton {
public:
    explicit DisPatchButton(engine::GameObject* item);
    void SetData();
    void OpenDisPatchWindow();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Name, m_TimeTxt;
    engine::Ref<engine::GameObject> m_Time, m_Finish, m_Lock, m_Reward;
    engine::Ref<engine::Button> m_Btn;
    ConcertKey m_ConcertKey;
    const DispatchQueryRow* m_Data = nullptr;
    DisPatchData* m_ExecuteData = nullptr;
};

class TourConcertUI : public MainMenu {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;

    void GetChilds();
    void SetData();
    void SetProtectCard();
    void SetStageData();
    void SetDisPatchData();
    void UpdateCDTime();
    void ShowReward(IRefreshData* data);
    // Static, so it has no screen instance to work on and the rows to measure must be passed in.
    static float GetMapButtonMaxY(const std::vector<const ZyMainMapQueryRow*>& rows);
    void OpenShop();
    void GetReward();
    void FastPass();

    // Filled in from outside: OpenHub sets it before pushing the screen, and the services filled
    // in RegisterTourTypes can set it too.
    ConcertKey m_ConcertKey;
    std::unique_ptr<ZyUI::TourConcertProtectCard> m_Card01, m_Card02;
    engine::Ref<engine::UIText> m_ProtectPercent;
    engine::Ref<engine::GameObject> m_ProtectHint;
    engine::Ref<engine::GameObject> m_TourConcertStage00;
    // Held by pointer, so a stage cell keeps its address when the vector grows.
    std::vector<std::unique_ptr<ZyUI::TourConcertStage>> m_StageList;
    engine::Ref<engine::RectTransform> m_BgRectTs;
    engine::Ref<engine::Button> m_ShopBtn, m_GetRewardBtn, m_FastPassBtn;
    engine::Ref<engine::GameObject> m_ShopHint;
    // Always five slots, and a slot stays null until a button is created for it.
    std::array<std::unique_ptr<DisPatchButton>, 5> m_DisPatchBtns;

private:
    bool m_Found = false;
};
