/*
 * Fills board rows and reward tiers from ranking records and table rows. Each constructor looks up
 * child elements by path, and SetData then draws into them and can be called again with other
 * data. Null data hides the row, except where PlotActivityRankItem and
 * WindowComplexActivityRankItem draw the player's own row, which falls back to character data and
 * a text for no rank. The RankRewardTier subclasses work out the ranks and leave the drawing to
 * Draw, while a score tier fills one cell per table row. Lucky bag buttons lead to
 * OpenRewardItemInfo.
 */
#include "client/ui/events/EventRankRows.h"

#include "client/common/EventScreenServices.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Null when the store is not valid or holds no character data, so callers must test the result
// before drawing the player's own row.
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

// An id of 0 means no item and skips the table lookup. The result is also null when the item table
// is not there.
const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items && id != 0 ? items->GetDataByID(id) : nullptr;
}

// An empty icon name skips the load and leaves the image's sprite as it was. Shows::Person is
// called either way, with the key of the person the image stands for.
void LoadAvatar(ILoadAdapter* loader, engine::Image* image, int32_t cardID, bool evolved, const std::string& who) {
    const std::string name = EventCommon::AvatarIcon(cardID, evolved);
    if (!name.empty()) EventCommon::LoadIcon(loader, image, name);
    Shows::Person(image, who);
}

std::string Number(int32_t n) { return engine::Format("{0}", n); }

// The to value of a tier: a decimal number held as text.
bool ReadNumber(const std::string& text, int32_t& value) {
    // Cleared first, so the caller gets 0 and not an old number whenever the text is rejected.
    value = 0;
    if (text.empty()) return false;
    int64_t v = 0;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    // A sign with no digit after it is not a number.
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // Tested after every digit, so v is at most INT32_MAX before the next multiplication and
        // cannot overflow 64 bits. "2147483647" passes and "2147483648" is rejected. The sign is
        // applied only at the end, so "-12" runs through 1 and 12 and becomes -12.
        if (v > INT32_MAX) return false;
    }
    value = static_cast<int32_t>(negative ? -v : v);
    return true;
}

}  // namespace

void OpenRewardItemInfo(const ZyItemQueryRow* item) {
    // The null test matters because the reward buttons pass a member that stays null until a
    // SetData call has found an item.
    if (item && item->m_Type == EZyItemType::eIT_LuckyBag) EventWindowService::OpenWindowItemInfo.Call(item);
}

// --- preview rows ---

PlotActivityRankItem::PlotActivityRankItem(engine::GameObject* row, ILoadAdapter* loader) : m_Row(row), m_IALoader(loader) {
    m_AvatarImage = UIElement::Get<engine::Image>(row, "avatar");
    m_NameText = UIElement::Get<engine::UIText>(row, "name");
    m_ScoreText = UIElement::Get<engine::UIText>(row, "score");
    m_RankingText = UIElement::Get<engine::UIText>(row, "rank");
}

// There are three outcomes. A record is drawn as it is, a missing record hides another player's
// row, and a missing record on the player's own row draws the player with score 0 and the text for
// no rank.
void PlotActivityRankItem::SetData(const ActivityRankingData* data, bool isSelf) {
    if (data) {
        LoadAvatar(m_IALoader, m_AvatarImage.get(), data->m_PlayerIcon, data->m_IsIconEvolve, Shows::Player(data->m_Name));
        EventCommon::SetPlainText(m_NameText.get(), data->m_Name);
        Shows::Name(m_NameText.get(), Shows::Player(data->m_Name));
        EventCommon::SetText(m_ScoreText.get(), Number(data->m_Score));
        EventCommon::SetText(m_RankingText.get(), Number(data->m_Ranking));
        UIElement::Show(m_Row, true);
        return;
    }
    if (!isSelf) {
        UIElement::Show(m_Row, false);
        return;
    }
    if (const CharData* player = Player()) {
        LoadAvatar(m_IALoader, m_AvatarImage.get(), player->Icon(), player->IsIconEvolve, Shows::Self());
        EventCommon::SetPlainText(m_NameText.get(), player->Name());
        Shows::Name(m_NameText.get(), Shows::Self());
    }
    // Written even when there is no character data, in which case only the avatar and name are
    // left as they were.
    EventCommon::SetText(m_ScoreText.get(), "0");
    EventCommon::SetText(m_RankingText.get(), Util::GetTextIndex(ETextIndex::eTI_11121_NotRank));
}

WindowRankElement::WindowRankElement(engine::GameObject* row) : m_Row(row) {
    m_BG = UIElement::Get<engine::Image>(row, "avatar/bg");
    m_Icon = UIElement::Get<engine::Image>(row, "avatar");
    m_AvatarFrameImage = UIElement::Get<engine::Image>(row, "avatar/frame");
    m_ScoreTxt = UIElement::Get<engine::UIText>(row, "score");
    m_Name = UIElement::Get<engine::UIText>(row, "name");
}

// Takes no arguments: the owner must set m_Data and IALoader first, since the constructor only
// finds the elements. Call it again after changing m_Data to redraw the row.
void WindowRankElement::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Row, false);
        return;
    }
    UIElement::Show(m_Row, true);
    LoadAvatar(IALoader, m_Icon.get(), m_Data->m_PlayerIcon, m_Data->m_IsIconEvolve, Shows::Player(m_Data->m_Name));
    const CardQueryTable* cards = QueryDB::Card();
    // The background picture comes from the card whose icon the player wears. With an icon id of
    // 0, or a card that is not in the table, the background is left unchanged.
    const ZyCardQueryRow* card = cards && m_Data->m_PlayerIcon ? cards->GetDataByID(m_Data->m_PlayerIcon) : nullptr;
    if (card) EventCommon::LoadIcon(IALoader, m_BG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, card));
    EventCommon::LoadIcon(IALoader, m_AvatarFrameImage.get(), EventCommon::FrameIcon(m_Data->m_AvatarFrame));
    EventCommon::SetText(m_ScoreTxt.get(), Number(m_Data->m_Score));
    EventCommon::SetPlainText(m_Name.get(), m_Data->m_Name);
    Shows::Name(m_Name.get(), Shows::Player(m_Data->m_Name));
}

// --- story window ---

PlotActivityRankRankItem::PlotActivityRankRankItem(engine::GameObject* row, ILoadAdapter* loader)
    : m_Row(row), m_IALoader(loader) {
    m_RankImage = UIElement::Get<engine::Image>(row, "rank/image");
    m_RankText = UIElement::Get<engine::UIText>(row, "rank/text");
    m_AvatarImage = UIElement::Get<engine::Image>(row, "avatar");
    m_NameText = UIElement::Get<engine::UIText>(row, "name");
    m_LevelText = UIElement::Get<engine::UIText>(row, "level");
    m_ScoreText = UIElement::Get<engine::UIText>(row, "score");
}

// The rank gets both a medal and its number for every rank here, unlike the complex and score
// rows, which hide the number for ranks 1 to 3.
void PlotActivityRankRankItem::SetData(const ActivityRankingData* data) {
    if (!data) {
        UIElement::Show(m_Row, false);
        return;
    }
    EventCommon::LoadIcon(m_IALoader, m_RankImage.get(), EventCommon::MedalName(data->m_Ranking));
    EventCommon::SetText(m_RankText.get(), Number(data->m_Ranking));
    LoadAvatar(m_IALoader, m_AvatarImage.get(), data->m_PlayerIcon, data->m_IsIconEvolve, Shows::Player(data->m_Name));
    EventCommon::SetPlainText(m_NameText.get(), data->m_Name);
    Shows::Name(m_NameText.get(), Shows::Player(data->m_Name));
    // The text row is a pattern with a place for the level, so the wording around the number comes
    // from the table.
    EventCommon::SetText(m_LevelText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), data->m_PlayerLevel));
    EventCommon::SetText(m_ScoreText.get(), Number(data->m_Score));
    UIElement::Show(m_Row, true);
}

RankRewardTier::RankRewardTier(engine::GameObject* row, ILoadAdapter* loader) : m_Row(row), m_IALoader(loader) {
    m_RankFromImage = UIElement::Get<engine::Image>(row, "from/image");
    m_RankFromText = UIElement::Get<engine::UIText>(row, "from/text");
    m_RankTo = UIElement::Find(row, "to");
    m_RankToImage = UIElement::Get<engine::Image>(row, "to/image");
    m_RankToText = UIElement::Get<engine::UIText>(row, "to/text");
    m_RewardImage = UIElement::Get<engine::Image>(row, "reward/image");
    m_RewardText = UIElement::Get<engine::UIText>(row, "reward/text");
    m_ItemInfo = UIElement::Get<engine::Button>(row, "reward/info");
    // The listener keeps this pointer, so the tier must stay at the same address for as long as
    // the button can be clicked.
    if (engine::Button* b = m_ItemInfo.get()) b->onClick.AddListener([this] { OpenItemInfo(); });
}

// With numbersFrom at 4, a tier from 1 to 3 shows two medals and no numbers, while a tier from 4
// to 10 shows both numbers beside the medals. The number texts are filled even when hidden.
void RankRewardTier::Draw(int32_t from, bool showTo, int32_t to, int32_t itemID, int32_t count, int32_t numbersFrom) {
    EventCommon::LoadIcon(m_IALoader, m_RankFromImage.get(), EventCommon::MedalName(from));
    EventCommon::SetText(m_RankFromText.get(), Number(from));
    UIElement::Show(m_RankFromText, from >= numbersFrom);
    UIElement::Show(m_RankTo, showTo);
    // The to elements are filled only when their parent is visible. When it is hidden they keep
    // what an earlier tier left there, which no one sees.
    if (showTo) {
        EventCommon::LoadIcon(m_IALoader, m_RankToImage.get(), EventCommon::MedalName(to));
        EventCommon::SetText(m_RankToText.get(), Number(to));
        UIElement::Show(m_RankToText, to >= numbersFrom);
    }
    if (const ZyItemQueryRow* item = ItemRow(itemID)) {
        // Kept for the info button, whose listener reads this member at the time of the click and
        // not when it was registered.
        m_ItemQueryRow = item;
        EventCommon::LoadIcon(m_IALoader, m_RewardImage.get(), item->m_Icon);
        Shows::Item(m_RewardImage.get(), Shows::ItemKey(item->m_Id));
        EventCommon::SetText(m_RewardText.get(), Number(count));
        // The same test as in OpenRewardItemInfo, so the button is visible just for the items it
        // can open. Change both together.
        UIElement::Show(m_ItemInfo, item->m_Type == EZyItemType::eIT_LuckyBag);
    }
    UIElement::Show(m_Row, true);
}

void RankRewardTier::OpenItemInfo() { OpenRewardItemInfo(m_ItemQueryRow); }

void PlotActivityRankRewardItem::SetData(const PlotActivityQueryRow* row) {
    if (!row) {
        UIElement::Show(m_Row, false);
        return;
    }
    int32_t to = 0;
    // An empty text means the tier has no to rank. The text decides this on its own here, whereas
    // the complex tier below also looks at the number.
    const bool showTo = !row->m_ConditionVar2.empty();
    if (showTo) ReadNumber(row->m_ConditionVar2, to);
    // The story tiers show every rank number.
    Draw(row->m_ConditionVar1, showTo, to, row->m_RewardVar1, row->m_RewardVar2, INT32_MIN);
}

void WindowComplexActivityRewardItem::SetData(const ComplexActivityQueryRow* row) {
    m_Data = row;
    if (!row) {
        UIElement::Show(m_Row, false);
        return;
    }
    int32_t to = 0;
    // The to rank shows only if the text is a number other than 0. "10" shows it, while an empty
    // text and "0" both hide it. ReadNumber has to run first, because the second half of the test
    // uses the value it writes.
    const bool showTo = ReadNumber(row->m_Value2, to) && to != 0;
    // The 4 hides the numbers of the top three ranks, the same limit that
    // WindowComplexActivityRankItem uses for its rank text.
    Draw(row->m_Value1, showTo, to, row->m_RewardValue1, row->m_RewardValue2, 4);
}

// --- complex window ---

WindowComplexActivityRankItem::WindowComplexActivityRankItem(engine::GameObject* row, ILoadAdapter* loader, int32_t type)
    : m_Type(type), m_Row(row), m_IALoader(loader) {
    m_Icon = UIElement::Get<engine::Image>(row, "avatar");
    m_AvatarFrameImage = UIElement::Get<engine::Image>(row, "avatar/frame");
    m_Name = UIElement::Get<engine::UIText>(row, "name");
    m_Lv = UIElement::Get<engine::UIText>(row, "level");
    m_RankImg = UIElement::Get<engine::Image>(row, "rank/image");
    m_RankTxt = UIElement::Get<engine::UIText>(row, "rank/text");
    m_Score = UIElement::Get<engine::UIText>(row, "score");
    // The paths count from 1 and the array from 0, so rank/medal1 lands at index 0. LoadMedal
    // relies on this when it reads index rank - 1.
    for (int i = 0; i < 3; ++i) m_NumberedMedals[i] = UIElement::Get<engine::Image>(row, engine::Format("rank/medal{0}", i + 1));
}

// The range test must stay ahead of the array access: rank 0 would read index -1, and rank 4 would
// read past the three medals.
void WindowComplexActivityRankItem::LoadMedal(int32_t rank) {
    // The top three print no number: where the row holds their medals with the rank on them, those show.
    if (rank >= 1 && rank <= 3 && m_NumberedMedals[rank - 1]) {
        EventCommon::CopySprite(m_RankImg.get(), m_NumberedMedals[rank - 1].get());
        return;
    }
    // Reached for rank 4 and beyond, for no rank, and for a top three rank whose row has no
    // numbered medal.
    EventCommon::LoadIcon(m_IALoader, m_RankImg.get(), EventCommon::MedalName(rank));
}

// A row of any type but 0 stands for a listed player and takes everything from the record. The own
// row, type 0, takes avatar, name and level from the character data, and only frame, rank and
// score from the record, so it stays useful without one.
void WindowComplexActivityRankItem::SetData(const ActivityRankingData* data) {
    m_Data = data;
    const std::string lv = Util::GetTextIndex(ETextIndex::eTI_232_LvValue);
    if (m_Type != 0) {
        if (!data) {
            UIElement::Show(m_Row, false);
            return;
        }
        UIElement::Show(m_Row, true);
        LoadAvatar(m_IALoader, m_Icon.get(), data->m_PlayerIcon, data->m_IsIconEvolve, Shows::Player(data->m_Name));
        EventCommon::LoadIcon(m_IALoader, m_AvatarFrameImage.get(), EventCommon::FrameIcon(data->m_AvatarFrame));
        EventCommon::SetPlainText(m_Name.get(), data->m_Name);
        Shows::Name(m_Name.get(), Shows::Player(data->m_Name));
        EventCommon::SetText(m_Lv.get(), engine::Format(lv, data->m_PlayerLevel));
        LoadMedal(data->m_Ranking);
        EventCommon::SetText(m_RankTxt.get(), Number(data->m_Ranking));
        UIElement::Show(m_RankTxt, data->m_Ranking >= 4);
        EventCommon::SetText(m_Score.get(), Number(data->m_Score));
        return;
    }
    if (const CharData* player = Player()) {
        LoadAvatar(m_IALoader, m_Icon.get(), player->Icon(), player->IsIconEvolve, Shows::Self());
        EventCommon::SetPlainText(m_Name.get(), player->Name());
        Shows::Name(m_Name.get(), Shows::Self());
        EventCommon::SetText(m_Lv.get(), engine::Format(lv, player->LV()));
    }
    // The frame comes from the record even on the own row, and without a record frame id 0 is
    // used.
    EventCommon::LoadIcon(m_IALoader, m_AvatarFrameImage.get(), EventCommon::FrameIcon(data ? data->m_AvatarFrame : 0));
    // A rank of 0 counts as unranked, just like a missing record, but the score is still taken
    // from a record that exists. Rank 0 with score 350 shows the unranked text and 350.
    if (!data || data->m_Ranking == 0) {
        EventCommon::LoadIcon(m_IALoader, m_RankImg.get(), EventCommon::MedalName(0));
        EventCommon::SetText(m_RankTxt.get(), Util::GetTextIndex(ETextIndex::eTI_10701_UnRank));
        // The text has to be shown again here, since an earlier draw with a rank from 1 to 3 would
        // have hidden it.
        UIElement::Show(m_RankTxt, true);
        EventCommon::SetText(m_Score.get(), Number(data ? data->m_Score : 0));
        return;
    }
    LoadMedal(data->m_Ranking);
    EventCommon::SetText(m_RankTxt.get(), Number(data->m_Ranking));
    UIElement::Show(m_RankTxt, data->m_Ranking >= 4);
    EventCommon::SetText(m_Score.get(), Number(data->m_Score));
}

// --- score window ---

WindowScoreActivityRankItem::WindowScoreActivityRankItem(engine::GameObject* row, ILoadAdapter* loader)
    : m_Row(row), m_IALoader(loader) {
    m_RankImage = UIElement::Get<engine::Image>(row, "rank/image");
    for (int i = 0; i < 4; ++i) m_RankImages[i] = UIElement::Get<engine::Image>(row, engine::Format("rank/medal{0}", i + 1));
    m_RankText = UIElement::Get<engine::UIText>(row, "rank/text");
    m_AvatarImage = UIElement::Get<engine::Image>(row, "avatar");
    m_AvatarFrameImage = UIElement::Get<engine::Image>(row, "avatar/frame");
    m_NameText = UIElement::Get<engine::UIText>(row, "name");
    m_LevelText = UIElement::Get<engine::UIText>(row, "level");
    m_ScoreText = UIElement::Get<engine::UIText>(row, "score");
}

void WindowScoreActivityRankItem::SetData(const ActivityRankingData* data) {
    m_ActivityRankingData = data;
    if (!data) {
        UIElement::Show(m_Row, false);
        return;
    }
    UIElement::Show(m_Row, true);
    // The medals are images inside the row, and the visible one gets a copy of the matching
    // sprite. MedalIndex is used directly as the index, so its result must stay within 0 to 3.
    EventCommon::CopySprite(m_RankImage.get(), m_RankImages[EventCommon::MedalIndex(data->m_Ranking)].get());
    if (data->m_Ranking != 0) {
        EventCommon::SetText(m_RankText.get(), Number(data->m_Ranking));
        // Rank 3 shows its medal alone, and rank 4 is the first to show a number.
        UIElement::Show(m_RankText, data->m_Ranking > 3);
    } else {
        EventCommon::SetText(m_RankText.get(), Util::GetTextIndex(ETextIndex::eTI_10701_UnRank));
        // Undoes the hiding that a top three rank may have left on a reused row.
        UIElement::Show(m_RankText, true);
    }
    LoadAvatar(m_IALoader, m_AvatarImage.get(), data->m_PlayerIcon, data->m_IsIconEvolve, Shows::Player(data->m_Name));
    EventCommon::LoadIcon(m_IALoader, m_AvatarFrameImage.get(), EventCommon::FrameIcon(data->m_AvatarFrame));
    EventCommon::SetPlainText(m_NameText.get(), data->m_Name);
    Shows::Name(m_NameText.get(), Shows::Player(data->m_Name));
    EventCommon::SetText(m_LevelText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_232_LvValue), data->m_PlayerLevel));
    EventCommon::SetText(m_ScoreText.get(), Number(data->m_Score));
}

WindowScoreActivityRankRewardItem::WindowScoreActivityRankRewardItem(engine::GameObject* cell, ILoadAdapter* loader)
    : m_Cell(cell), m_IALoader(loader) {
    m_Image = UIElement::Get<engine::Image>(cell, "image");
    m_Picture.Find(cell, "image", "mask", "rarity", "frame");
    m_Text = UIElement::Get<engine::UIText>(cell, "text");
    m_ItemInfo = UIElement::Get<engine::Button>(cell, "info");
    // The listener holds this pointer. Cells are built with make_unique further down, so a cell
    // keeps its address even if the pointer that owns it is moved.
    if (engine::Button* b = m_ItemInfo.get()) b->onClick.AddListener([this] { OpenRewardItemInfo(m_ItemQueryRow); });
}

// Null is the normal way to retire a cell: the tier below passes it for each cell it has no reward
// for.
void WindowScoreActivityRankRewardItem::SetData(const ScoreActivityQueryRow* row) {
    m_ScoreActivityQueryRow = row;
    if (!row) {
        UIElement::Show(m_Cell, false);
        return;
    }
    UIElement::Show(m_Cell, true);
    const ZyItemQueryRow* item = ItemRow(row->m_RewardValue1);
    if (!item) return;
    m_ItemQueryRow = item;
    m_Picture.Fill(m_IALoader, *item);
    Shows::Item(m_Image.get(), Shows::ItemKey(item->m_Id));
    EventCommon::SetText(m_Text.get(), Number(row->m_RewardValue2));
    UIElement::Show(m_ItemInfo, item->m_Type == EZyItemType::eIT_LuckyBag);
}

WindowScoreActivityRankRewardsItem::WindowScoreActivityRankRewardsItem(engine::GameObject* row, ILoadAdapter* loader)
    : m_Row(row), m_IALoader(loader) {
    m_RankFromImage = UIElement::Get<engine::Image>(row, "from/image");
    m_RankFromText = UIElement::Get<engine::UIText>(row, "from/text");
    m_RankTo = UIElement::Find(row, "to");
    m_RankToImage = UIElement::Get<engine::Image>(row, "to/image");
    m_RankToText = UIElement::Get<engine::UIText>(row, "to/text");
    for (int i = 0; i < 4; ++i) m_RankImages[i] = UIElement::Get<engine::Image>(row, engine::Format("medal{0}", i + 1));
    m_WindowScoreActivityRankRewardItems.SetTemplate(UIElement::Find(row, "rewards/reward00"));
}

// All rows passed in belong to one tier. The first gives the from and to ranks, and every row, the
// first included, gives one reward cell. The vector is kept by address and not copied, so it must
// outlive any later use of the member.
void WindowScoreActivityRankRewardsItem::SetData(const std::vector<const ScoreActivityQueryRow*>* rows) {
    m_ScoreActivityQueryRows = rows;
    if (!rows || rows->empty()) {
        UIElement::Show(m_Row, false);
        return;
    }
    UIElement::Show(m_Row, true);
    const ScoreActivityQueryRow* first = rows->front();
    EventCommon::CopySprite(m_RankFromImage.get(), m_RankImages[EventCommon::MedalIndex(first->m_Value1)].get());
    EventCommon::SetText(m_RankFromText.get(), Number(first->m_Value1));
    const bool showTo = !first->m_Value2.empty();
    UIElement::Show(m_RankTo, showTo);
    if (showTo) {
        int32_t to = 0;
        ReadNumber(first->m_Value2, to);
        EventCommon::CopySprite(m_RankToImage.get(), m_RankImages[EventCommon::MedalIndex(to)].get());
        EventCommon::SetText(m_RankToText.get(), Number(to));
    }
    // Copied to a local so that the cell factory captures the loader alone and not the whole tier.
    ILoadAdapter* loader = m_IALoader;
    // The factory wraps the element it is given in a new cell object. An index for which At
    // returns null is skipped.
    for (size_t i = 0; i < rows->size(); ++i)
        if (auto* cell = m_WindowScoreActivityRankRewardItems.At(
                i, [loader](engine::GameObject* go) { return std::make_unique<WindowScoreActivityRankRewardItem>(go, loader); }))
            cell->SetData((*rows)[i]);
    // Hides cells left over from a longer tier. If five cells exist and three rows come in, cells
    // 0 to 2 are filled and cells 3 and 4 get null.
    for (size_t i = rows->size(); i < m_WindowScoreActivityRankRewardItems.size(); ++i)
        m_WindowScoreActivityRankRewardItems[i]->SetData(nullptr);
}
