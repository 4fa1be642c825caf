#pragma once
// The stage window window_map: one stage row with its drops, best stars, cost and
// plays left, and the four things a player does with it (start, clear once, clear
// several times, buy extra plays today). It only sends requests: an accepted start
// is handled by the home screen, a finished auto-clear (code 13) replaces this
// window by the reward window.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ZyMainMapQueryRow;
class ZyItemQueryRow;
class ZyItemData;
class SShelvesInfoData;
struct StageDropInfo;
namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class UIText;
}  // namespace engine

// One drop cell of the stage window, bound to its element.
class WindowMapItem {
public:
    explicit WindowMapItem(engine::GameObject* item);
    void Reset();
    void SetDropInfo(const StageDropInfo& info);
    void SetData();
    void OpenItemInfo();

    engine::Ref<engine::GameObject> m_Item;
    int32_t m_ID = 0;
    bool m_HavaItem = false;
    bool m_IsFirstPass = false;
    bool m_IsFirsrPassGet = false;
    bool m_IsExtra = false;
    bool m_Is3Star = false;
    int32_t m_FirstPassAmount = 0;
    int32_t m_3StarAmount = 0;
    std::shared_ptr<ZyItemData> m_Data;
    const ZyItemQueryRow* m_ItemQueryData = nullptr;
    ILoadAdapter* IALoader = nullptr;

    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::UIText> m_TxtNum, m_TxtName;
    engine::Ref<engine::GameObject> m_FirstPass;
    engine::Ref<engine::UIText> m_FirstPassText;
    engine::Ref<engine::GameObject> m_Get, m_Extra;
    engine::Ref<engine::Image> m_Mask;
    engine::Ref<engine::GameObject> m_Clip;
    engine::Ref<engine::Image> m_RarityImage;
    std::array<engine::Ref<engine::Image>, 5> m_RarityImages;
    engine::Ref<engine::Image> m_FrameRarityImage;
    engine::Ref<engine::GameObject> m_3Star;
    engine::Ref<engine::UIText> m_3StarText;
    engine::Ref<engine::Button> m_InfoButton;

private:
    bool m_Looked = false;  // the item record is looked up once
};

class WindowMapInfo : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    const ZyMainMapQueryRow* SceneData() const { return m_SceneData; }
    void SceneData(const ZyMainMapQueryRow* row);

    void SetData();
    void SetItemScrollHint(engine::Vector2 position);
    static std::string GetAutoTimeTxt(int32_t count);
    bool CheckTimes(int32_t n);
    bool CheckKey(int32_t n);
    // The count the several-times button sends, by the stage's class.
    int32_t GetAutoMultipleTimes() const;
    void GoStage();
    void AutoOnce();
    void AutoMultipleTimes();
    void OnAutoStageCompleted();
    void GetAdditionalTimes();
    void BuyAdditionalTimes(const std::shared_ptr<SShelvesInfoData>& goods);

    const ZyMainMapQueryRow* m_SceneData = nullptr;
    std::vector<std::unique_ptr<WindowMapItem>> m_items;
    engine::Ref<engine::GameObject> m_ItemTemplate;

    engine::Ref<engine::GameObject> m_Star;
    std::array<engine::Ref<engine::GameObject>, 3> m_Stars;
    engine::Ref<engine::GameObject> m_Auto, m_CantAuto;
    std::array<engine::Ref<engine::GameObject>, 2> m_Tip;
    engine::Ref<engine::UIText> m_WindowMapTitle, m_WindowMapContent, m_Cost, m_LimitTime, m_GetKizu,
        m_BtnAutoMultipleText;
    engine::Ref<engine::GameObject> m_Kizu;
    engine::Ref<engine::Image> m_CharImg, m_MainAttr01, m_MainAttr02;
    engine::Ref<engine::Button> m_WindowMapStart, m_BtnAutoOnce, m_BtnAutoMultipleTimes, m_BtnAddTimes;
    engine::Ref<engine::ScrollRect> m_ItemScrollRect;
    engine::Ref<engine::GameObject> m_LeftHintGo, m_RightHintGo;

private:
    // Sends the auto-clear request of n runs after the multi-drop list is cleared.
    void SendAuto(int32_t n);
    // With nothing on the bond row the window closes its band: the buttons move up under the
    // cost and the panel ends that much higher.
    void FoldBondRow(bool rowShown);

    struct Placed {
        engine::Ref<engine::GameObject> go;
        engine::Vector2 pos;
        bool below = false;  // under the bond row
    };
    engine::Ref<engine::GameObject> m_Window;
    engine::Vector2 m_WindowPos, m_WindowSize;
    float m_AutoOnceX = 0;
    std::vector<Placed> m_Placed;
};
