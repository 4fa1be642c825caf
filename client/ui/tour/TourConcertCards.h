#pragma once
// The card cells of the tour contest: a rival card of the stage window (with its
// HP badge) and a card of either side of the playback (which takes the hits).
#include <cstdint>
#include <memory>

#include "client/ui/tour/TeamSetting.h"

class CardData;
class ILoadAdapter;
class TourConcertHPData;
namespace engine {
class Image;
class UIText;
}  // namespace engine

class TourConcertEnemyCard {
public:
    explicit TourConcertEnemyCard(engine::GameObject* item);
    void SetData();

    CardData* m_CardData = nullptr;
    TourConcertHPData* m_HPData = nullptr;
    ILoadAdapter* IALoader = nullptr;

    engine::Ref<engine::GameObject> m_Item, m_Card, m_Hp;
    engine::Ref<engine::Image> m_CardImg, m_FrameImg, m_BGImg, m_AttrImg;
    engine::Ref<engine::UIText> m_LvTxt, m_HpTxt;
    TeamSetting::StarRow m_Stars;
};

class TourConcertPerformanceCard : public TourConcertEnemyCard {
public:
    explicit TourConcertPerformanceCard(engine::GameObject* item);
    // m_Type 0 the player's card, 1 the rival's.
    void SetData();
    void SetHp();
    // Attribute k (1 to 4) takes the damage; returns what passes on to the next slot.
    int32_t Hurt(int32_t k, int32_t damage);
    int32_t GetCardID() const;

    int32_t m_Type = 0;
    TourConcertHPData* m_HpDatas = nullptr;
    engine::Ref<engine::UIText> m_NameTxt;
};
