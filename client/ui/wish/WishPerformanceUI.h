/*
 * Plays the results of a wish draw as a staged screen, with a small cell class for the cards
 * listed at its end. The phase steps, the pause and skip calls and the routines are members of one
 * object, so the phase number, the flags and the card lists are state they share. The timed parts
 * are routines that can suspend, so that state may have changed when one of them goes on. Which
 * cards get revealed is not stored: RevealList picks the list from m_IsSkip at each call.
 */
#pragma once
// The show after a wish draw, in five phases: opening effects (with the exchange
// currency the draw gave), a further effect, the star field, the reveal of each
// card, and the list of everything drawn with close and draw-again buttons. It
// may ask for a store review and offers a share picture for SR and SSR cards.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/store/items/GachaRecords.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/Routine.h"

class ZyCardQueryRow;
namespace engine {
class Animator;
class Button;
class Image;
class ParticleSystem;
class UIText;
}  // namespace engine

class WishPerformanceItem {
public:
    WishPerformanceItem(engine::GameObject* cellObject, ILoadAdapter* loader);
    void SetData(const GachaResultData* result, bool isNew);

    engine::Ref<engine::GameObject> m_Item, m_Clip, m_New;
    engine::Ref<engine::Image> m_CardBackgroundImage, m_CardImage, m_FrameImage, m_AttrImage;
    engine::Ref<engine::UIText> m_CardNameText, m_CardLevelText;
    // Borrowed: a plain pointer keeps nothing alive, so the loader has to outlast each use of it
    // through the cell.
    ILoadAdapter* m_IALoader = nullptr;
    GachaResultData m_GachaResultData;
    // m_GachaResultData is a value and exists even before a result is set, so it cannot be tested
    // for null; this flag carries that answer.
    bool m_HasResult = false;
    bool m_IsNew = false;
};

class WishPerformanceUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void OnBackKey() override;

    void Exit();
    void BuyOne();
    void BuyTen();
    void SetData();
    void SetP1();
    void SetP2();
    void SetP3();
    void SetP4();
    void SetP5();
    void NextState();
    void SetP3Data();
    void SkipPerformance();
    void CheckFinish();
    void Pause();
    void Resume();
    void CheckComment(const ZyCardQueryRow* card);
    void GoComment();
    void CancelComment();
    void CheckShow();
    void OpenShare();
    void CloseShare();
    void ShareFB();
    void SharePicture();
    void EndShareFB();
    void EndSharePicture();
    // The share picture's path under the persistent data folder.
    static std::string SharePath();

    std::vector<GachaResultData> m_GachaResultDatas;
    std::vector<GachaResultData> m_Cards;
    bool m_HasCurrency = false;
    GachaResultData m_Currency;
    std::vector<GachaResultData> m_AllGachas;
    std::vector<GachaResultData> m_SkipCards;
    std::vector<int32_t> m_PerformanceID;
    int32_t m_NowCard = 0;
    // Points at a card row this class does not own; null until a card is chosen.
    const ZyCardQueryRow* NowCardData = nullptr;
    int32_t m_PerformanceState = 0;
    bool m_IsP1Completed = false;
    bool m_IsPause = false;
    bool m_IsSkip = false;
    std::vector<engine::Ref<engine::Animator>> m_PausedAnimators;
    std::vector<engine::Ref<engine::ParticleSystem>> m_PausedUIParticleSystems;
    ShopCommon::ClonedCells<WishPerformanceItem> m_WishPerformanceItems;

    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::GameObject> m_Layer[5];
    engine::Ref<engine::GameObject> m_Effect1, m_Effect2, m_Effect3, m_StarTemplate[3], m_Black, m_Anchors[10];
    engine::Ref<engine::Image> m_CurrencyIcon, m_CardBg, m_Card, m_Rarity, m_ShareCardBg, m_ShareCard;
    engine::Ref<engine::UIText> m_CurrencyText, m_CardName, m_CharName, m_Line;
    engine::Ref<engine::GameObject> m_New, m_BtnShare, m_SharePanel, m_BtnSocial, m_BtnSave, m_Skip1, m_Skip4, m_BtnOne,
        m_BtnTen;
    engine::Ref<engine::Animator> m_Cameras[4];

private:
    void GetChilds();
    bool IsNewCard(int32_t itemID) const;
    // Returns a reference to a member, so nothing is copied and the caller sees later changes to
    // the list. Flipping m_IsSkip swaps the list under a running reveal: with ten entries in
    // m_Cards and three in m_SkipCards, index 5 fits only the first, so an index must be checked
    // against the list returned now.
    const std::vector<GachaResultData>& RevealList() const { return m_IsSkip ? m_SkipCards : m_Cards; }
    void PauseLayer(int layer);
    engine::Routine Wait(float seconds);
    engine::Routine OpeningRoutine();
    engine::Routine Phase2Routine();
    engine::Routine Phase3Routine();
    engine::Routine RevealRoutine(float delay, float total);
    engine::Routine CaptureTexture(bool share);
    engine::RoutineHandle m_Reveal;
    bool m_RevealRunning = false;
    std::vector<int32_t> m_NewIDs;
    bool m_Found = false;
};
