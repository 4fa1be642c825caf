#pragma once
// The rows of the event boards: the preview rows the event screens place on
// themselves (the story screen's own row and ranks 1 to 3, the complex and score
// screens' top three), and the rows and reward tiers of the three board windows.
// Rows are plain objects over one element; other players' names are drawn as
// typed (no markup). Ranks 1 to 3 have their own medal, every other rank the fourth.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/ui/shops/ShopCommon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ActivityRankingData;
class ILoadAdapter;
class PlotActivityQueryRow;
class ComplexActivityQueryRow;
class ScoreActivityQueryRow;
class ZyItemQueryRow;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

// Opens the item information window for a lucky bag; nothing for other items.
void OpenRewardItemInfo(const ZyItemQueryRow* item);

// A story screen preview row: element paths "avatar", "name", "score", "rank".
class PlotActivityRankItem {
public:
    PlotActivityRankItem(engine::GameObject* row, ILoadAdapter* loader);
    void SetData(const ActivityRankingData* data, bool isSelf);

    engine::Ref<engine::GameObject> m_Row;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_AvatarImage;
    engine::Ref<engine::UIText> m_NameText, m_ScoreText, m_RankingText;
};

// A complex or score screen preview row: "avatar/bg", "avatar", "avatar/frame", "score", "name".
class WindowRankElement {
public:
    explicit WindowRankElement(engine::GameObject* row);
    void SetData();

    ILoadAdapter* IALoader = nullptr;
    const ActivityRankingData* m_Data = nullptr;
    engine::Ref<engine::GameObject> m_Row;
    engine::Ref<engine::Image> m_Icon, m_BG, m_AvatarFrameImage;
    engine::Ref<engine::UIText> m_ScoreTxt, m_Name;
};
using WindowComplexRankElement = WindowRankElement;
using WindowScoreRankElement = WindowRankElement;

// Story window row: "rank/image", "rank/text", "avatar", "name", "level", "score".
class PlotActivityRankRankItem {
public:
    PlotActivityRankRankItem(engine::GameObject* row, ILoadAdapter* loader);
    void SetData(const ActivityRankingData* data);

    engine::Ref<engine::GameObject> m_Row;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_RankImage, m_AvatarImage;
    engine::Ref<engine::UIText> m_RankText, m_NameText, m_LevelText, m_ScoreText;
};

// A reward tier of the story and complex windows: "from/image", "from/text", "to",
// "to/image", "to/text", "reward/image", "reward/text", "reward/info".
class RankRewardTier {
public:
    RankRewardTier(engine::GameObject* row, ILoadAdapter* loader);
    // From and to ranks (to shown when `showTo`), the reward item and count; the
    // rank numbers shown only from `numbersFrom` on.
    void Draw(int32_t from, bool showTo, int32_t to, int32_t itemID, int32_t count, int32_t numbersFrom);
    void OpenItemInfo();

    engine::Ref<engine::GameObject> m_Row, m_RankTo;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_RankFromImage, m_RankToImage, m_RewardImage;
    engine::Ref<engine::UIText> m_RankFromText, m_RankToText, m_RewardText;
    engine::Ref<engine::Button> m_ItemInfo;
    const ZyItemQueryRow* m_ItemQueryRow = nullptr;
};

class PlotActivityRankRewardItem : public RankRewardTier {
public:
    using RankRewardTier::RankRewardTier;
    void SetData(const PlotActivityQueryRow* row);
};

class WindowComplexActivityRewardItem : public RankRewardTier {
public:
    using RankRewardTier::RankRewardTier;
    void SetData(const ComplexActivityQueryRow* row);
    const ComplexActivityQueryRow* m_Data = nullptr;
};

// Complex window row (m_Type 1) and own row (m_Type 0): "avatar", "avatar/frame",
// "name", "level", "rank/image", "rank/text", "score".
class WindowComplexActivityRankItem {
public:
    WindowComplexActivityRankItem(engine::GameObject* row, ILoadAdapter* loader, int32_t type);
    void SetData(const ActivityRankingData* data);
    void LoadMedal(int32_t rank);

    const ActivityRankingData* m_Data = nullptr;
    int32_t m_Type = 1;
    engine::Ref<engine::GameObject> m_Row;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_Icon, m_AvatarFrameImage, m_RankImg, m_NumberedMedals[3];
    engine::Ref<engine::UIText> m_Name, m_Lv, m_RankTxt, m_Score;
};

// Score window row and own row: "rank/image" with the four medal images
// "rank/medal1" to "rank/medal4", "rank/text", "avatar", "avatar/frame", "name",
// "level", "score".
class WindowScoreActivityRankItem {
public:
    WindowScoreActivityRankItem(engine::GameObject* row, ILoadAdapter* loader);
    void SetData(const ActivityRankingData* data);

    const ActivityRankingData* m_ActivityRankingData = nullptr;
    engine::Ref<engine::GameObject> m_Row;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_RankImage, m_AvatarImage, m_AvatarFrameImage;
    engine::Ref<engine::Image> m_RankImages[4];
    engine::Ref<engine::UIText> m_RankText, m_NameText, m_LevelText, m_ScoreText;
};

// One reward cell of a score tier: "image", "text", "info".
class WindowScoreActivityRankRewardItem {
public:
    WindowScoreActivityRankRewardItem(engine::GameObject* cell, ILoadAdapter* loader);
    void SetData(const ScoreActivityQueryRow* row);

    const ScoreActivityQueryRow* m_ScoreActivityQueryRow = nullptr;
    const ZyItemQueryRow* m_ItemQueryRow = nullptr;
    engine::Ref<engine::GameObject> m_Cell;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_Image;
    ShopCommon::ItemPicture m_Picture;
    engine::Ref<engine::UIText> m_Text;
    engine::Ref<engine::Button> m_ItemInfo;
};

// A score tier: "from/image", "from/text", "to", "to/image", "to/text", the four
// medal images "medal1" to "medal4" and the reward cell template "rewards/reward00".
class WindowScoreActivityRankRewardsItem {
public:
    WindowScoreActivityRankRewardsItem(engine::GameObject* row, ILoadAdapter* loader);
    void SetData(const std::vector<const ScoreActivityQueryRow*>* rows);

    const std::vector<const ScoreActivityQueryRow*>* m_ScoreActivityQueryRows = nullptr;
    engine::Ref<engine::GameObject> m_Row, m_RankTo;
    ILoadAdapter* m_IALoader = nullptr;
    engine::Ref<engine::Image> m_RankFromImage, m_RankToImage;
    engine::Ref<engine::Image> m_RankImages[4];
    engine::Ref<engine::UIText> m_RankFromText, m_RankToText;
    ShopCommon::ClonedCells<WindowScoreActivityRankRewardItem> m_WindowScoreActivityRankRewardItems;
};
