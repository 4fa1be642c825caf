#pragma once
// The album's card illustration tab: six group tiles with their collection rates,
// and a group's list page of four cards a page on three sliding page objects
// (previous, current, next) that wrap around, with the normal/evolved switch, the
// full-size view, the where-to-get window for cards not owned, the owned-only
// filter and the choice of the room card.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/tables/AlbumQueryTable.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
class ZyCardQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class Tween;
class UIText;
}  // namespace engine

namespace Illustration {
using RowList = AlbumQueryTable::RowList;
// Σ card value (0 not owned, 1 owned, 2 owned evolved) and Σ weight (1, or 2 when
// the card can evolve) over the rows.
void Count(const RowList& rows, int32_t& sum, int32_t& total);
// The shown rows of album group position + 1 (empty without rows), owned ones only
// when asked.
RowList Rows(int32_t position, bool ownedOnly);
// ceiling(rows / 4); 0 for none.
int32_t PageCount(size_t rows);
}  // namespace Illustration

class IllustrationElement {
public:
    IllustrationElement(engine::GameObject* item, int32_t count);
    void SetData();
    void ClickIllustration();
    // sum × 100 / total truncated, 0 when total is 0.
    static int32_t Rate(int32_t position);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_CompleteNum;
    engine::Ref<engine::Button> m_Btn;
    int32_t m_Count = 0;
};

class IllustrationListElement {
public:
    IllustrationListElement(engine::GameObject* item, ILoadAdapter* loader);
    void SetData(const AlbumQueryRow* row);
    void SwitchIcon();
    void ClickIllustration();
    void ChangeRoom();
    // The switch works only on an owned, evolved card above NH.
    bool SwitchUsable() const;
    bool NormalOn() const;

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_Img, m_Bg;
    engine::Ref<engine::GameObject> m_Mask;
    engine::Ref<engine::UIText> m_CardName;
    engine::Ref<engine::Button> m_Btn, m_Switch, m_BtnRoom;
    engine::Ref<engine::GameObject> m_Normal, m_Evolve, m_RoomIsOn;
    CardData* m_Data = nullptr;
    const AlbumQueryRow* m_AlbumData = nullptr;
    const ZyCardQueryRow* m_CardData = nullptr;
    ILoadAdapter* IALoader = nullptr;

private:
    void LoadPicture(bool evolved);
};

class IllustrationPage {
public:
    static constexpr int32_t PAGE_ELEMENT_AMOUNT = 4;

    IllustrationPage(engine::GameObject* page, int32_t pageIndex, ILoadAdapter* loader);
    void SetData(int32_t position, bool showGet);
    void SetPage(int32_t pageNum);
    void ResetTweener();
    void ChangeShowGet();
    // Tweens in template order: left-in, left-out, right-in, right-out.
    static void Reset(engine::Tween* tween);
    static void Start(engine::Tween* tween);

    engine::Ref<engine::GameObject> m_Go;
    ILoadAdapter* IALoader = nullptr;
    int32_t m_PageIndex = 0;
    engine::Ref<engine::Tween> m_TweenerLeftIn, m_TweenerLeftOut, m_TweenerRightIn, m_TweenerRightOut;
    engine::Ref<engine::UIText> m_TotalNumTxt, m_NameTypeTxt;
    engine::Ref<engine::Button> m_ShowGet;
    engine::Ref<engine::GameObject> m_IsShow;
    std::array<std::unique_ptr<IllustrationListElement>, PAGE_ELEMENT_AMOUNT> m_IllustrationElementList;
    std::array<engine::Ref<engine::GameObject>, 6> m_IllustrationStars;
    Illustration::RowList m_AlbumDataList;
    int32_t m_NowPage = 0;
    int32_t m_MaxPage = 0;
};
