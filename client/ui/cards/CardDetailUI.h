#pragma once
// The card detail screen ui_card_detail: one owned card with its picture, name,
// rarity and stars, paging through the card screen's list, and the level-up tab
// (exp items, preview, one-tap level up and the exp bar animation).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "client/common/ComponentSingleton.h"
#include "client/store/player/CardDB.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CardData;
class CardSublimationQueryRow;
enum class EZyItemType : int32_t;
#include "client/ui/cards/CardCells.h"
#include "client/ui/cards/CardGrowth.h"
namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;
class UIText;
}  // namespace engine

enum class EZyDetailType : int32_t { eDT_None = 0, eDT_LevelUp = 1, eDT_StarUp = 2, eDT_Evolve = 3, eDT_Sublimation = 4 };

class CardDetailUI : public MainMenu {
public:
    static constexpr int32_t TOTAL_STAR_AMOUNT = 7;
    static constexpr int32_t TOTAL_LEVEL_UP_ITEM_AMOUNT = 3;
    using ItemCountMap = engine::OrderedMap<int32_t, int32_t>;

    ~CardDetailUI() override;
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    void SetData();
    void SetBaseInfo();
    void SetPage(int32_t addNum);
    const CardDB::CardFilter* GetCardFilter() const;
    void Reset();
    void SetDetailTab(EZyDetailType type);
    void SetDetailTab(bool isOn, EZyDetailType type);
    void LookCard();
    void OpenEventDetail();
    void OpenDiscuss();

    void SetLevelUp(bool aniAddExp);
    void SetAttrInfo(const std::array<int32_t, 4>& values);
    void LevelMax();
    void LevelUp();
    bool TryCardLevelUp(ItemCountMap& items) const;
    bool CheckExpCanUse() const;
    void UpdateExpPreview();

    // One exp item kind as TryCardLevelUp weighs it.
    struct ExpItemOffer {
        int32_t id = 0;
        int32_t held = 0;   // 0: not held
        int32_t value1 = 0; // exp per item before the buff
    };
    // The items that reach `gap` more exp: each kind in order sized against the
    // whole gap (per = buff x value / 100, n = ceil(gap / per) in single
    // precision, at most the held amount); a kind worth 0 is skipped. True when
    // the sum reaches the gap.
    static bool PlanLevelUp(int32_t gap, int32_t buff, const std::vector<ExpItemOffer>& offers, ItemCountMap& items);

    // The preview's values for a card and a pending exp.
    struct Preview {
        int32_t level = 0;
        bool max = false;
        int32_t shown = 0, need = 0;  // exp past the level's threshold / to the next
        float bar = 0, uvX = 0.5f;
    };
    static Preview ComputePreview(const CardData& card, int64_t pending);

    // --- star up, evolve and sublimation (CardGrowth.cpp) ---
    void SetStarUp();
    void SetEvolve();
    bool TryCardStarUp() const;
    bool TryCardEvolve() const;
    void StarUp();
    void Evolve();
    void ChangeShowEvolve(bool isOn);
    void CheckWindowLvUp();
    // The sublimation tab: complete, but nothing binds or opens it.
    void GetSublimationChilds();
    void SetSublimation();
    void SublimationClickSetting(const CardSublimationQueryRow* row);
    void OnSublimate();
    void UpdateSublimationAttr(const std::array<int32_t, 4>* values);
    void SetItemElement(ItemElement& cell, int32_t itemID, int32_t amount);
    void ToggleAbilityText(bool flag);
    static void SetAddAttr(int32_t value, engine::UIText* text);
    void ResetSublimationScrollBarPos();
    void SetSublimationDetailTab(EZyDetailType type, bool flag);

    std::array<std::unique_ptr<ItemElement>, 3> m_StarItems, m_EvolveItems, m_SublimationItems;
    const CardSublimationQueryRow* CurrentSublimationData = nullptr;

    ::CardData* cardData = nullptr;
    int32_t StarUpCost = 0;
    int32_t LastLv = 0;
    int32_t m_OriLv = 0, m_OriExp = 0, m_TotalDiffExp = 0;
    float m_AniSpeed = 1.0f;
    std::vector<std::unique_ptr<LevelUpExpItem>> m_ExpItems;

private:
    void GetChilds();
    void GetGrowthChilds();
    void FillCell(ItemElement& cell, int32_t itemID, int32_t need, EZyItemType container);
    void SetLevelTexts(int32_t lv, const std::string& exp, float bar);
    static void Replay(engine::GameObject* effect);
    engine::Routine AniAddExp();
    // The item ids of parameters 305 to 307 (0 for a missing row).
    static std::array<int32_t, 3> ExpItemIDs();
    int64_t PendingExp() const;

    engine::Ref<engine::Image> m_Bg, m_Card, m_Frame;
    engine::Ref<engine::RectTransform> m_CardRect;
    engine::Ref<engine::GameObject> m_CardGroup;
    engine::Ref<engine::UIText> m_Name, m_LvText, m_ExpText, m_Coop;
    std::array<engine::Ref<engine::Toggle>, TOTAL_STAR_AMOUNT> m_Stars;
    std::array<engine::Ref<engine::UIText>, 4> m_Attrs;
    std::array<engine::Ref<engine::Toggle>, 3> m_Tabs;
    std::array<engine::Ref<engine::GameObject>, 3> m_Areas;
    engine::Ref<engine::Slider> m_ExpBar;
    engine::Ref<engine::RawImage> m_ExpFill;
    engine::Ref<engine::GameObject> m_ConfirmGlow, m_E0013, m_E0015, m_E0016;
    engine::RoutineHandle m_AniRoutine;

    engine::Ref<engine::GameObject> m_StarUse, m_StarEnd, m_StarGlow, m_EvolveUse, m_EvolveEnd, m_EvolveGlow;
    std::array<engine::Ref<engine::UIText>, 4> m_StarCur, m_StarAdd, m_EvolvePct;
    engine::Ref<engine::UIText> m_StarNeedLv, m_StarGold, m_EvolveCapNow, m_EvolveCapAfter, m_EvolveGold, m_EvolveLabel;
    engine::Ref<engine::Toggle> m_ShowEvolve;

    engine::Ref<engine::Toggle> m_SublimationToggle;
    engine::Ref<engine::GameObject> m_SublimationArea, m_SublimationTree, m_SublimationBonusGroup, m_SublimationUnlocked,
        m_SublimationConfirm;
    engine::Ref<engine::ScrollRect> m_SublimationScroll;
    std::map<int32_t, std::unique_ptr<SublimationLayerItem>> m_LayerItems;
    std::map<int32_t, engine::Ref<engine::GameObject>> m_LayerLines;
    std::array<engine::Ref<engine::UIText>, 4> m_SublimationAttrs, m_SublimationBonus;
    engine::Ref<engine::UIText> m_SublimationAbility, m_SublimationNeed;
};
