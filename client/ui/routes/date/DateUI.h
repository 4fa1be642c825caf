#pragma once
// The dating screen ui_date: one lead's date route as a vertical list of chapters,
// each a row of seven stage slots (prologue, five stages, ending) with stars,
// lock, newest marker, reward card and the chapter's star-reward button; the
// date keys with their purchase. Story slots ask the server to enter the story,
// stage slots open the stage window; the screen redraws on the answers.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/MainMenu.h"

class ILoadAdapter;
class SShelvesInfoData;
class StarAmountQueryRow;
namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Scrollbar;
class UIText;
struct Vector2;
}  // namespace engine

// One stage slot of a chapter row.
class DateStageItem {
public:
    DateStageItem(engine::GameObject* item, EDateClass cls, ILoadAdapter* loader);
    void SetData();
    void ClickStage();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_Number;
    engine::Ref<engine::Image> m_ImgCard;
    engine::Ref<engine::GameObject> m_Lock;
    engine::Ref<engine::Button> m_Button;
    engine::Ref<engine::GameObject> m_Newest;
    std::array<engine::Ref<engine::GameObject>, 3> m_Stars;
    const ZyMainMapQueryRow* m_Data = nullptr;
    EDateClass m_Class = EDateClass::eDC_None;
    ILoadAdapter* IALoader = nullptr;
};

// One chapter cell.
class DateChapterItem {
public:
    using Rows = MainMapQueryTable::Rows;
    static constexpr const char* StageName[7] = {"btn_Preface", "stage01", "stage02", "stage03",
                                                 "stage04", "stage05", "btn_end"};

    DateChapterItem(engine::GameObject* item, EDateClass cls, ILoadAdapter* loader, Rows data);
    void SetData();
    void OpenRewardWindow();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::UIText> m_ChapName;
    std::vector<std::unique_ptr<DateStageItem>> m_Items;
    engine::Ref<engine::Button> m_StarRewardBtn;
    engine::Ref<engine::UIText> m_StarRewardTxt;
    engine::Ref<engine::GameObject> m_StarRewardHint;
    engine::Ref<engine::Scrollbar> m_Scroll;
    EDateClass m_Class = EDateClass::eDC_None;
    ILoadAdapter* IALoader = nullptr;
    Rows m_Data;
    std::vector<const StarAmountQueryRow*> m_RowData;
};

class DateUI : public MainMenu {
public:
    void OnPreLoad(IAsyncRequestLoad*) override {}
    bool Init(IAsyncRequestLoad* request) override;
    void SetMenuState() override;
    void Refresh(ERefresh code, IRefreshData* data) override;

    void SetData();
    void InitChapterData();
    void SetChapterData();
    void UpdateKey();
    // Asks: the goods of this purchase, the capacity check and the price box.
    void BuyKey();
    // Buys the goods, or leads to the gem pay guide when gems are short.
    void BuyKey(const std::shared_ptr<SShelvesInfoData>& goods);
    void SetScrollBtn(engine::Vector2 position);

    EDateClass m_DateClass = EDateClass::eDC_Char1;
    std::array<engine::Ref<engine::GameObject>, 4> m_CharPage;
    engine::Ref<engine::UIText> m_KeyNum;
    engine::Ref<engine::GameObject> m_Chap00;
    std::vector<std::unique_ptr<DateChapterItem>> m_ChpaterItem;
    engine::Ref<engine::Scrollbar> m_Scrobar;
    engine::Ref<engine::GameObject> m_ScrollContent;
    engine::Ref<engine::ScrollRect> m_Scroll;
    engine::Ref<engine::Button> m_BuyKey;
    engine::Ref<engine::GameObject> m_BtnTop, m_BtnBot;
    const MainMapQueryTable::ChapterRows* m_Datas = nullptr;

private:
    void GetChilds();
    bool m_Found = false;
};
