#pragma once
// What the team-setting screens share (tour concert, new voice, star arena and
// show teams): the list key and direction controls, the opponent row's two main
// attribute icons, the attribute totals of a working team and the team card cell
// that every list row and slot draws.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/ui/tour/TeamPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
class ScrollView;
class ZyCardQueryRow;
class ZyMainMapQueryRow;
namespace engine {
class Button;
class Image;
class Toggle;
class UIText;
}  // namespace engine

namespace TeamSetting {

using ZyType::EFilterTeamType;
using ZyType::ESortSequenceType;

// The list key: the position (0 to 4, EFT_All to EFT_Attr4) of the last key toggle that is on; 0 when none is.
EFilterTeamType KeyFromToggles(const std::vector<engine::Ref<engine::Toggle>>& toggles);
// The direction toggle acts only when it disagrees with the direction (on while
// eSST_Down, off while eSST_Up); true when it changed the direction.
bool ChangeDirection(bool on, ESortSequenceType& direction);

// The two main-attribute icons of a row weighed by GetMax2Attr ("txt_charm" ...).
void SetMainAttrIcons(ILoadAdapter* loader, const ZyMainMapQueryRow* row, engine::Image* first, engine::Image* second);
// attribute 1 to 4: the sum of BaseAttr over the members the card store finds.
std::array<int32_t, 4> AttrTotals(const std::vector<int32_t>& team);

bool IsMember(const std::vector<int32_t>& team, int32_t cardID);
// The character name of the card row ("" without a character row).
std::string CharName(const ZyCardQueryRow* row);
// "{0}<suffix>" of m_Lv2Icon when the card is evolved (and, with showEvolve, shown evolved), else m_Lv1Icon.
std::string CardPicture(const CardData& card, const char* suffix, bool checkShowEvolve = true);

// A player's avatar: the icon card row's m_Lv2Icon when evolved, else m_Lv1Icon, with "_3"; "" without a row.
std::string AvatarPicture(int32_t iconCardID, bool evolved);
// The avatar frame's picture: the frame row, or row 999 when missing.
std::string AvatarFrame(int32_t frameID);

// A working total against the stored team's: green when greater, red when smaller, white when equal.
engine::Color TotalColour(int32_t working, int32_t stored);
// The confirm request's rule of the new voice and star arena screens: some slot differs.
bool TeamChanged(const std::vector<int32_t>& working, const std::vector<int32_t>& stored);

// The cards a team list shows, by their position in `cards`: a card without its
// table row draws nothing and takes no place, as a hidden cell of a laid-out list.
std::vector<size_t> ShownCards(const CardDB::CardList& cards);
// A team list (a recycling list) at `rows` rows, its place kept while the count
// stays, its cells redrawn.
void ShowRows(ScrollView* list, size_t rows);

// The hidden panel with a long-pressed card's four BaseAttr values.
class TeamCardValuePanel {
public:
    void Bind(engine::GameObject* panel, const std::array<engine::UIText*, 4>& texts);
    // While the panel shows, the long-press component's repeated calls do nothing.
    void ShowTeamCardValue(const CardData* card);
    void CloseTeamCardValue();
    bool IsShown() const;
    // Set by a shown pop-up; the tap that ends the press only clears it.
    bool m_IsLongPress = false;

private:
    engine::Ref<engine::GameObject> m_Panel;
    std::array<engine::Ref<engine::UIText>, 4> m_Texts;
};

// A row of stars cloned from a hidden template under its parent; the pool only grows.
class StarRow {
public:
    void Bind(engine::GameObject* starTemplate);
    void Show(int32_t count);

private:
    engine::Ref<engine::GameObject> m_Template;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
};

// Seven fixed star objects: star n (1 to 7) shows when n <= count.
void ShowFixedStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int32_t count);

// A team slot's card (the tour concert's team and guard slots): level, picture "_4", small
// background, seven stars, card and character names; "card" shows only while a card is set.
class TeamSlotCard {
public:
    virtual ~TeamSlotCard() = default;
    void BindSlot(engine::GameObject* item);
    // No card (or one without its row) hides "card"; true when it shows.
    bool DrawSlot(ILoadAdapter* loader, CardData* card, bool checkShowEvolve);

    engine::Ref<engine::GameObject> m_Item, m_Card;
    engine::Ref<engine::UIText> m_TxtLv, m_CharName, m_CardName;
    engine::Ref<engine::Image> m_ImgCard, m_ImgBG;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Ref<engine::Button> m_BtnSelect;
    CardData* m_CardData = nullptr;
};

// A team card cell of a list: picture "_1", rarity frame, attribute icon, small
// background, level text 232, stars, name, the "using" and "select" markers,
// the effect "e0007", the "cantuse" cover and an extra text.
class TeamCardCell {
public:
    virtual ~TeamCardCell() = default;
    void Bind(engine::GameObject* item);
    struct Look {
        bool m_Using = false;
        bool m_Select = false;
        bool m_Effect = false;
        bool m_CantUse = false;
        std::string m_Extra;  // hidden when empty
        // What a team list row shows: the picker's row with its "using" text.
        static Look OfRow(const TeamPicker::RowLook& row);
    };
    // No card hides the cell.
    void Draw(ILoadAdapter* loader, CardData* card, const Look& look);

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Button> m_Btn;
    engine::Ref<engine::Image> m_CardImg, m_FrameImg, m_AttrImg, m_BGImg;
    engine::Ref<engine::UIText> m_LvTxt, m_NameTxt, m_ExtraTxt;
    engine::Ref<engine::GameObject> m_Using, m_Select, m_Effect, m_CantUse, m_Extra;
    StarRow m_Stars;
    CardData* m_CardData = nullptr;
};

}  // namespace TeamSetting
