#pragma once
// The phone hub ui_phone: five tabs (chats, feed, call records, news, live
// channels), each a list over a phone store, with a dot per tab. Chat and call
// cells start "LineSystem" and "PhoneSystem"; the live tab's cells ask the server
// to enter a channel and the enter answer (refresh 98) loads "LiveScene". The
// feed tab's four pages and choice window are in PhoneFeed.cpp.
//
// Lists are rebuilt only by the refresh code that names them (whether or not
// their tab shows); cells are made from hidden templates once and reused by
// position. The hub always opens on the chat tab.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/tables/FBQueryTable.h"
#include "client/ui/framework/MainMenu.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ChannelCharItem;
class DisplayFBData;
class ChannelFilmItem;
class FBTalkSelect;
class NewsData;
class PhoneFBHistoryItem;
class PhoneFBItem;
class PhoneLineItem;
class PhoneNewsHistoryItem;
class PhoneNewsItem;
class PhoneRecordItem;
class RecordData;
class ScrollView;
class ZyNewsQueryRow;
namespace engine {
class Button;
class Image;
class Scrollbar;
class ScrollRect;
class Toggle;
class UIText;
}  // namespace engine

// The choice window's mode.
enum class EPhoneUIReplyType : int32_t { EPR_Self = 0, EPR_Other = 1 };

class PhoneUI : public MainMenu {
public:
    enum class EPhonePageType : int32_t { ePPT_Line = 0, ePPT_FB = 1, ePPT_Record = 2, ePPT_News = 3, ePPT_Live = 4 };
    enum class EPhoneNewsPageType : int32_t { ePNPT_List = 0, ePNPT_Content = 1, ePNPT_History = 2 };
    enum class EPhoneLivePageType : int32_t { ePLPT_All = 0, ePLPT_Character = 1 };
    enum class EPhoneFBPageType : int32_t { ePFBPT_All = 0, ePFBPT_Character = 1, ePFBPT_History = 2, ePFBPT_Post = 3 };

    static constexpr int32_t kTabs = 5;
    static constexpr int32_t kPlayerPoster = 36;  // the feed's poster id of the player
    static constexpr int32_t kFBPage = 20;        // posts shown at first and added per lazy load
    static constexpr float kLazyLoadValue = 0.01f;
    static constexpr int32_t kComments = 4;

    PhoneUI();
    ~PhoneUI() override;

    // --- slot operations ---
    void OnPreLoad(IAsyncRequestLoad* request) override;
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;

    // --- the hub ---
    void SwitchPage(bool on, EPhonePageType page);
    void Back();
    void OpenHistory();
    void SetData();
    void SetTop();
    void SetBottom();
    void SetHint();
    void SetLineData();
    void SetLineHint();
    void SetRecordData();
    void SetRecordHint();
    void SetNewsData();
    void SetNewsHint();
    void SetNewsPageListData();
    void SetNewsPageHistoryData();
    void SetNewsPageContentData(const ZyNewsQueryRow* row);
    void SetNewsPageContentData();
    void LikeNews();
    void SetLiveData();
    void SetChannelListData();
    void SetChannelHint();
    void GoChaennelList(int32_t charType);
    void EnterChannel();

    // --- the feed tab (PhoneFeed.cpp) ---
    void EnterFBPage();
    void SetFBData();
    void SetFBHint();
    void SetFBPageCharacterData(int32_t posterID);
    void SetFBPagePostData(const ZyFBQueryRow* row);
    void SetFBHistoryPage(bool on, EFBSourceType source);
    void LazyLoadFB(float value);
    void OpenPostFB(EPhoneUIReplyType type);
    void ClosePostFB();
    void BackFB();
    void OpenFBHistory();
    // The poster name of the feed's title, or false (the title keeps its text).
    bool FBPosterName(std::string& name) const;

    // --- state ---
    EPhonePageType m_PageType = EPhonePageType::ePPT_Line;
    EPhoneNewsPageType m_NewsPageType = EPhoneNewsPageType::ePNPT_List;
    EPhoneLivePageType m_LivePageType = EPhoneLivePageType::ePLPT_All;
    int32_t m_NowCharType = 0;
    const ZyNewsQueryRow* m_ContentNewsQueryRow = nullptr;
    std::shared_ptr<NewsData> m_NewsData;
    engine::RoutineHandle m_NewsLike;

    EPhoneFBPageType m_FBPageType = EPhoneFBPageType::ePFBPT_All;
    int32_t m_FBShowItems = kFBPage;
    int32_t m_FBCharacterID = 0;
    EFBSourceType m_FBSourceType = EFBSourceType::eFBST_None;
    const ZyFBQueryRow* m_PostFBQueryRow = nullptr;
    bool m_IsFBPageVisited = false;

    // --- cells ---
    std::vector<std::unique_ptr<PhoneLineItem>> m_LineItems;
    // The call records the list shows (those of the store with their table row), and the list.
    std::vector<std::shared_ptr<RecordData>> m_RecordDatas;
    engine::Ref<ScrollView> m_RecordList;
    std::vector<std::unique_ptr<PhoneNewsItem>> m_NewsListItems;
    std::vector<std::unique_ptr<PhoneNewsHistoryItem>> m_NewsHistoryItems;
    std::vector<std::unique_ptr<ChannelCharItem>> m_ChannelCharItems;
    std::vector<std::unique_ptr<ChannelFilmItem>> m_ChannelFilmItems;
    std::vector<std::unique_ptr<PhoneFBItem>> m_FBItems, m_FBCharacterItems;
    std::vector<std::unique_ptr<PhoneFBHistoryItem>> m_FBHistoryItems;
    std::unique_ptr<PhoneFBItem> m_FBPostItem;
    std::vector<std::unique_ptr<FBTalkSelect>> m_ReplyItems;

    // --- controls ---
    engine::Ref<engine::UIText> m_TitleText;
    engine::Ref<engine::Button> m_BackButton, m_HistoryButton;
    engine::Ref<engine::GameObject> m_Bottom;
    engine::Ref<engine::Toggle> m_BottomToggles[kTabs];
    engine::Ref<engine::GameObject> m_LineHint, m_FBHint, m_RecordHint, m_NewsHint, m_LiveHint, m_LivingHint;
    engine::Ref<engine::GameObject> m_PageLine, m_PageFB, m_PageRecord, m_PageNews, m_PageLive;
    engine::Ref<engine::GameObject> m_LineNoData, m_RecordNoData, m_ChannelCharNoData, m_ChannelListNoData;
    engine::Ref<engine::GameObject> m_LineTemplate, m_NewsListTemplate, m_NewsHistoryTemplate,
        m_ChannelFilmTemplate;
    engine::Ref<engine::GameObject> m_NewsPageList, m_NewsPageContent, m_NewsPageHistory;
    engine::Ref<engine::UIText> m_NewsTitle, m_NewsAuthor, m_NewsContent, m_NewsReadTxt, m_NewsGoodTxt;
    engine::Ref<engine::Image> m_NewsImg, m_NewsLikeIcon;
    engine::Ref<engine::Button> m_NewsLikeButton;
    engine::Ref<engine::Image> m_CommentAvatar[kComments];
    engine::Ref<engine::UIText> m_CommentName[kComments], m_CommentContent[kComments], m_CommentGood[kComments];
    engine::Ref<engine::GameObject> m_NewsTopBlock, m_NewsCommentBlock, m_NewsContentRoot;
    engine::Ref<engine::Scrollbar> m_NewsScrollbar;
    engine::Ref<engine::GameObject> m_ChannelPageChar, m_ChannelPageList;
    engine::Ref<engine::UIText> m_CharName;
    engine::Ref<engine::GameObject> m_CharStar[4];

    // feed controls
    engine::Ref<engine::GameObject> m_FBPageAll, m_FBPageCharacter, m_FBPageHistory, m_FBPagePost;
    engine::Ref<engine::Image> m_FBAvatar;
    engine::Ref<engine::Button> m_FBAvatarButton, m_FBPostButton;
    engine::Ref<engine::GameObject> m_FBPostButtonHint, m_FBNoData, m_FBHistoryNoData;
    engine::Ref<engine::Scrollbar> m_FBScrollbar, m_FBCharacterScrollbar;
    engine::Ref<engine::GameObject> m_FBTemplate, m_FBCharacterTemplate, m_FBHistoryTemplate;
    engine::Ref<engine::Toggle> m_FBHistoryToggles[4];
    engine::Ref<engine::UIText> m_FBPostText;
    engine::Ref<engine::GameObject> m_ReplyWindow, m_Post, m_Reply, m_SlideDown, m_ReplyTemplate;

protected:
    void OnDestroy() override;

private:
    void GetChilds();
    void GetFBChilds();
    void BuildFBAll();
    void BuildFBCharacter();
    void BuildFBHistory();
    void BuildFBPost();
    void FillFBCells(std::vector<std::unique_ptr<PhoneFBItem>>& cells, engine::GameObject* tpl, size_t from, size_t to,
                     const std::vector<std::shared_ptr<DisplayFBData>>& posts);
    FBTalkSelect* ReplyItem(size_t i);
    void StopNewsLike();
    engine::Routine SetNewsLike(std::shared_ptr<NewsData> news);
    void CloseHub();
    bool m_Found = false;
};
