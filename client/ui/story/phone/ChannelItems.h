#pragma once
// The live tab's cells: ChannelCharItem (one channel character's newest started
// channel, on the all-characters page) and ChannelFilmItem (one channel of the
// one-character page). A cell shows the picture, "#" and the title, the live or
// film badge, the on-air marker and, while the channel is locked, its gem price.
// A tap enters a channel on air or unlocked, else asks to unlock it for gems:
// both cells check the gems first (toast 2707); the server stays the authority.
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ChannelQueryRow;
class ILoadAdapter;
class LiveData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class ChannelItemBase {
public:
    explicit ChannelItemBase(engine::GameObject* item);
    virtual ~ChannelItemBase() = default;
    ChannelItemBase(const ChannelItemBase&) = delete;
    ChannelItemBase& operator=(const ChannelItemBase&) = delete;

    void EnterChannel();

    engine::Ref<engine::GameObject> m_Item;
    std::shared_ptr<LiveData> m_Data;  // the channel store's record
    const ChannelQueryRow* m_ChannelData = nullptr;
    engine::Ref<engine::GameObject> m_Film, m_FilmPay, m_Live, m_LivePay, m_LiveOnline;
    engine::Ref<engine::UIText> m_FilmPayMoney, m_LivePayMoney, m_Tag;
    engine::Ref<engine::Image> m_Img;
    engine::Ref<engine::Button> m_Btn;

protected:
    // Badges, picture, tag, price badges and marker of m_Data's row; shows the cell.
    void Fill(ILoadAdapter* loader);
    void Hide();
};

class ChannelCharItem : public ChannelItemBase {
public:
    ChannelCharItem(engine::GameObject* item, int32_t type);
    void SetData(ILoadAdapter* loader);

    int32_t m_Type = 0;  // channel character 1 to 4
    engine::Ref<engine::UIText> m_CharName;
};

class ChannelFilmItem : public ChannelItemBase {
public:
    explicit ChannelFilmItem(engine::GameObject* item);
    void SetData(ILoadAdapter* loader);

    engine::Ref<engine::UIText> m_Day;
};
