/*
 * Opens one named screen or window over the home screen, with held or sample data filled in, so
 * that it can be looked at on its own. A late-update hook runs OnFrame, which waits until the home
 * screen has been on top long enough, closes the day's sign-in page if it comes up, and then calls
 * Open once and logs the outcome. Open finds the opener for the name before the first colon and
 * gives it the whole text; OpenHome is a chain of such names. Data reaches a screen either through
 * its load callback or through the shared DB stores, which must be filled before the load.
 */
#include "client/host/SampleOpen.h"

#include <algorithm>
#include <cstdlib>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/tables/CharStateQueryTable.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/PuzzleGachaDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/social/PVPDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/show/ShowShopUI.h"
#include "client/ui/show/ShowTeamUI.h"
#include "client/ui/show/ShowUI.h"
#include "client/ui/novice/NoviceTeachingUI.h"
#include "client/ui/novice/WindowNovice.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/profile/AchievementUI.h"
#include "client/ui/profile/CameraUI.h"
#include "client/ui/profile/CalendarUI.h"
#include "client/ui/profile/CompanyUI.h"
#include "client/ui/profile/PartUI.h"
#include "engine/ui/Toggle.h"
#include "client/ui/events/BookmarkUI.h"
#include "client/ui/events/StepUI.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatBuy.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "client/ui/pet/CatChangeUI.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/WindowCatInfo.h"
#include "client/ui/pet/WindowCatOut.h"
#include "client/ui/shops/FundUI.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/shops/RechargeShopUI.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/shops/WindowItemmallPackage.h"
#include "client/ui/shops/WindowRechargeReward.h"
#include "client/ui/shops/WindowRewardBuff.h"
#include "client/ui/shops/WindowDailyDraw.h"
#include "client/ui/shops/WindowLuckyTree.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/home/MainMenuActivityItem.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/ui/stage/MainStageUI.h"
#include "client/ui/cards/CardEventUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/ui/stage/MiniGameServices.h"
#include "client/ui/stage/CooperationUI.h"
#include "client/ui/stage/MapUI.h"
#include "client/ui/stage/StageServices.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/ui/stage/OpUI.h"
#include "client/ui/stage/WindowCollectionItem.h"
#include "client/ui/stage/WindowMapInfo.h"
#include "client/ui/widgets/windows/WindowGetItem.h"
#include "client/ui/widgets/windows/WindowItemInfo.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "client/tables/ItemQueryTable.h"
#include "client/store/player/StageDB.h"
#include "client/store/player/TeamDB.h"
#include "client/ui/stage/WindowStarAmountReward.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/cards/WindowCardDiscuss.h"
#include "client/tables/CardQueryTable.h"
#include "client/ui/wish/PuzzleGachaUI.h"
#include "client/ui/wish/WishShopUI.h"
#include "client/ui/wish/WishUI.h"
#include "client/store/social/MailDB.h"
#include "client/ui/social/MailWindows.h"
#include "client/ui/social/FansUI.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/NotebookUI.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharRecords.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/ui/widgets/windows/WindowChangeName.h"
#include "client/ui/social/StarTraining.h"
#include "client/ui/social/WindowFans.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "client/ui/widgets/windows/WindowHelper.h"
#include "client/ui/widgets/windows/WindowSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/core/Runtime.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

namespace {

// The home screen has been up this many frames: the after-login flows have arrived by then.
constexpr int kSettleFrames = 45;
// At most this many frames (10 s) for the day's sign-in to come and to show its stamp.
constexpr int kSignInFrames = 300;

// Returns the first non-null event of the type. Null covers three cases alike: the stores are not
// up, the type has no rows, or its rows are all empty. Callers only need to test the pointer.
std::shared_ptr<RecommendActivityQueryData> EventOf(ERecommendActivityType type) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    if (!welfare) return nullptr;
    auto* rows = welfare->GetRecommendDataByType(type);
    if (!rows) return nullptr;
    for (const auto& [value, row] : *rows)
        if (row) return row;
    return nullptr;
}

// The event of the type with that id, else the last of the type the world sent.
std::shared_ptr<RecommendActivityQueryData> EventOf(ERecommendActivityType type, int32_t id) {
    WelfareDB* welfare = DB::IsValid() ? DB::Welfare() : nullptr;
    auto* rows = welfare ? welfare->GetRecommendDataByType(type) : nullptr;
    std::shared_ptr<RecommendActivityQueryData> last;
    if (!rows) return last;
    for (const auto& [value, row] : *rows) {
        // An id match ends the search at once; otherwise the loop runs to the end so that last
        // holds the final non-null row.
        if (row && id > 0 && row->ID() == id) return row;
        if (row) last = row;
    }
    // An id that was asked for and not found gives null, not some other event. Parse returns -1
    // when no number was given, so a bare name takes the last row.
    return id > 0 ? nullptr : last;
}

// A mini-game opened on its own plays only a stage of its kind: another stage has none of
// the game's rows (its beat map, notes, answers, bubbles or comments) to show.
bool IsStageOfGame(const ZyMainMapQueryRow& stage, const std::string& game) {
    static const std::pair<const char*, EStageEventType> kGames[] = {
        {"ui_mainstage_selection", EStageEventType::eSET_Select},   {"ui_mainstage_option", EStageEventType::eSET_Option},
        {"ui_mainstage_random", EStageEventType::eSET_Random},      {"ui_mainstage_combo", EStageEventType::eSET_Combo},
        {"ui_mainstage_music", EStageEventType::eSET_Music},        {"ui_mainstage_bulletscreen", EStageEventType::eSET_MessageEliminate},
    };
    // Only a name that is in the table can be refused: one that is not listed matches no entry and
    // falls through to true. A new mini-game therefore needs a row here to have its stage checked.
    for (const auto& [name, event] : kGames)
        if (game == name && stage.m_Event != event) {
            engine::Debug::LogWarning(engine::Format("zy1: stage {0} has no game of {1} (its event is {2})", stage.ID(), game,
                                                     static_cast<int32_t>(stage.m_Event)));
            return false;
        }
    return true;
}

// The stage's cards as the team screen leaves them: the first saved team's (else the first
// three held cards).
std::vector<int32_t> FirstTeamCards() {
    // DB::Card() must not be null here; the openers check it before they call. Slots holding 0 and
    // cards that are no longer held are skipped, and at most three ids are returned.
    std::vector<int32_t> ids;
    if (const TeamData* team = DB::Team() ? DB::Team()->GetTeamData(0) : nullptr)
        for (int32_t id : team->GetTeamIDList())
            if (id != 0 && ids.size() < 3 && DB::Card()->GetCardByID(id)) ids.push_back(id);
    // The held cards are used only when the team gave nothing at all. A saved team with one usable
    // card stays a team of one and is not filled up to three.
    if (ids.empty())
        for (const auto& [id, card] : DB::Card()->Cards())
            if (ids.size() < 3) ids.push_back(id);
    return ids;
}

// The partner: the first friend (else recommended player) whose card is of a lead the team
// does not field, so no one stands on the stage twice; else the first with a card.
std::shared_ptr<FriendData> PartnerBeside(const std::vector<int32_t>& team) {
    // Friends are searched before recommended players. Entries without a main card are passed
    // over, so a non-null result has one. With an empty team nobody counts as fielded and the
    // first such entry is returned.
    FriendDB* friends = DB::Friend();
    if (!friends) return nullptr;
    // A missing card or missing card data gives -1. Two cards without data therefore compare as
    // the same lead.
    auto lead = [](const CardData* c) { return c && c->data ? c->data->m_CharTypeNum : -1; };
    std::shared_ptr<FriendData> first;
    for (const auto* list : {&friends->FriendList(), &friends->RecommendFriendList()})
        for (const auto& f : *list) {
            if (!f || !f->MainCard) continue;
            // Remembered for the case that each candidate's lead is already in the team: a doubled
            // lead is preferred to no partner.
            if (!first) first = f;
            const bool fielded = std::any_of(team.begin(), team.end(), [&](int32_t id) {
                return lead(DB::Card()->GetCardByID(id)) == lead(f->MainCard.get());
            });
            if (!fielded) return f;
        }
    return first;
}

// The lookup's own result is not read: goods starts out null, and callers test the pointer to
// learn whether the id was found.
std::shared_ptr<SShelvesInfoData> GoodsOf(uint32_t id) {
    std::shared_ptr<SShelvesInfoData> goods;
    if (DB::IsValid() && DB::Itemmall()) DB::Itemmall()->GetShelvesItemFromID(id, goods);
    return goods;
}

}  // namespace

// An empty text or a missing runtime adds no hook, so nothing is opened and nothing is logged.
SampleOpen::SampleOpen(std::string what) : m_What(std::move(what)) {
    if (!m_What.empty() && engine::Runtime::HasCurrent())
        m_Frame = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [this] { OnFrame(); });
}

SampleOpen::~SampleOpen() = default;

// Runs once a frame until m_Done is set. Each early return means "not yet", and those that reset
// m_HomeFrames make the wait start over, so the frames counted are consecutive ones with the home
// screen on top.
void SampleOpen::OnFrame() {
    if (m_Done) return;
    UIManager* manager = UIManager::main.get();
    if (!manager || manager->IsLoading) {
        m_HomeFrames = 0;
        return;
    }
    // A game day's first run brings the day's sign-in page over the home screen. It is put
    // away as a player would: by its back button, once the day's stamp has shown.
    if (UIManager::IsTopUI(UIName::EUI::ui_calendar)) {
        m_HomeFrames = 0;
        auto* calendar = dynamic_cast<CalendarUI*>(UIManager::GetTopUI());
        // Three things must hold: the top screen really is a CalendarUI, its sign-in is no longer
        // running, and the home menu reports no sign-in due.
        const bool stamped = calendar && !calendar->m_SignInRunning && !MainMenu::IsSignInDue();
        // The order of the tests matters: m_SignInFrames grows only while the page is open, not
        // yet closed by this code and not stamped. After 300 such frames the next one closes the
        // page anyway, so a missing answer cannot hold up the run for good.
        if (calendar && !m_SignInClosed && (stamped || ++m_SignInFrames > kSignInFrames)) {
            m_SignInClosed = true;  // once: the page closes over the next frames
            engine::Debug::Log("zy1: the day's sign-in closed");
            calendar->BackBtnClick();
        }
        return;
    }
    if (!UIManager::IsTopUI(UIName::EUI::ui_menu)) {
        m_HomeFrames = 0;
        return;
    }
    // The count goes up before the test, so 44 still waits and the 45th frame in a row passes. At
    // the 30 frames a second implied by kSignInFrames that is about 1.5 s.
    if (++m_HomeFrames < kSettleFrames) return;
    // The sign-in's answer comes a round trip after the home screen: it is waited for.
    if (MainMenu::IsSignInDue() && m_HomeFrames < kSignInFrames) return;
    // Set before the attempt, so a name that cannot be opened is reported once and not tried again
    // each frame. This point is also reached with the sign-in still due, once the home screen has
    // been up for 300 frames.
    m_Done = true;
    m_Opened = Open(m_What);
    if (m_Opened) engine::Debug::Log("zy1: open " + m_What);
    else engine::Debug::LogWarning("zy1: cannot open " + m_What);
}

// Runs a callback once, on the first late update in which the given screen is on top and nothing
// is loading. There is no time limit: if the screen does not come up, the hook goes on checking.
void SampleOpen::WhenTopUI(UIName::EUI screen, std::function<void()> then) {
    static engine::Connection hook;
    // The connection is static because the lambda has to disconnect itself after WhenTopUI has
    // returned. There is one such slot, shared by all callers, so only one wait should be under
    // way at a time.
    hook = engine::Runtime::Current().AddFrameHook(engine::FramePhase::LateUpdate, [screen, then = std::move(then)] {
        UIManager* manager = UIManager::main.get();
        if (!manager || manager->IsLoading || !UIManager::IsTopUI(screen)) return;
        // The callback runs before the disconnect, so it must not call WhenTopUI itself: the
        // Disconnect below acts on whatever the static slot holds by then.
        then();
        hook.Disconnect();
    });
}

// Splits at the first colon. "ui_map:2" gives "ui_map" and 2, "ui_map" gives -1, and "ui_map:x"
// gives 0 because atoi finds no digits. With a second colon, as in "a:5:3", atoi stops there and
// the number is 5.
SampleOpen::Parsed SampleOpen::Parse(const std::string& what) {
    const size_t colon = what.find(':');
    return {what.substr(0, colon), colon == std::string::npos ? -1 : std::atoi(what.c_str() + colon + 1)};
}

// The opener gets the whole text and not just the name, so it can read further numbers for itself.
bool SampleOpen::Open(const std::string& what) {
    const std::string name = Parse(what).name;
    for (const Name& n : Names())
        if (name == n.name) return n.open(what);
    return false;
}

// Compares the name with one branch after another; the first match returns. False means unknown
// name, missing data or a refused window. In branches that load a screen, true only says the load
// was asked for. Those passing false to LoadUI call SetUI in their callback, so they can set
// fields before it; those passing true leave that call out. A missing number arrives as -1, so
// "arg > 0" treats 0 as missing too, while "arg >= 0" accepts it as a value.
bool SampleOpen::OpenHome(const std::string& what) {
    const Parsed parsed = Parse(what);
    const std::string& name = parsed.name;
    const int32_t arg = parsed.arg;
    using EUI = UIName::EUI;
    if (name == "ui_show" || name == "ui_show_game") {
        // The game by the show screen's own path: the world's enter answer opens it.
        const int32_t stage = name == "ui_show_game" ? (arg > 0 ? arg : 4002) : 0;
        // For plain "ui_show" the stage is 0 and the callback sends nothing. "ui_show_game"
        // without a number asks for stage 4002, and only after the show screen has loaded.
        UIManager::LoadUI<ShowUI>(EUI::ui_show, true, [stage](ShowUI*) {
            if (stage > 0) SendData::EnterShowGame(stage);
        });
        return true;
    }
    if (name == "ui_show_team") {
        UIManager::LoadUI<ShowTeamUI>(EUI::ui_show_team, true);
        return true;
    }
    if (name == "ui_show_shop") {
        UIManager::LoadUI<ShowShopUI>(EUI::ui_show_shop, true);
        return true;
    }
    if (name == "ui_achievement") {
        // 1 to 4 open that category's list, 10 the memory tab, 11 to 15 a memory type's list,
        // 20 the illustration tab and 21 to 26 a group's cards.
        UIManager::LoadUI<AchievementUI>(EUI::ui_achievement, false, [arg](AchievementUI* ui) {
            UIManager::SetUI(ui);
            // The tab is switched before its list is chosen. 23 turns toggle 0 on and asks for
            // illustration list 23 - 21 = 2; 13 turns toggle 2 on and asks for memory type 13 - 10
            // = 3. 20 and 10 switch the tab alone, and numbers outside the ranges leave the screen
            // as SetUI shows it.
            if (arg >= 20 && arg <= 26 && ui->m_Toggles[0]) ui->m_Toggles[0]->SetIsOn(true);
            if (arg >= 21 && arg <= 26) ui->SetIllustrationList(arg - 21);
            if (arg >= 1 && arg <= 4) ui->SetPageAchievementList(static_cast<EAchievementFlag>(arg));
            if (arg >= 10 && arg <= 15 && ui->m_Toggles[2]) ui->m_Toggles[2]->SetIsOn(true);
            if (arg >= 11 && arg <= 15) ui->SetPageMemoryList(static_cast<EMemoryType>(arg - 10));
        });
        return true;
    }
    if (name == "ui_company") {
        // 1 opens the avatar picker.
        UIManager::LoadUI<CompanyUI>(EUI::ui_company, false, [arg](CompanyUI* ui) {
            UIManager::SetUI(ui);
            if (arg == 1) ui->OpenAvatarWindow();
        });
        return true;
    }
    if (name == "ui_ar") {
        // 1 goes on to the camera page with the first owned picture.
        UIManager::LoadUI<CameraUI>(EUI::ui_ar, false, [arg](CameraUI* ui) {
            UIManager::SetUI(ui);
            if (arg != 1) return;
            // Takes the first cell that can be used and stops. If none can, the page simply stays
            // open with nothing selected.
            for (auto& cell : ui->m_PageImgs[0])
                if (cell->m_CanUse) {
                    cell->Select();
                    break;
                }
        });
        return true;
    }
    if (name == "ui_part") {
        // 1 opens the lesson chooser.
        UIManager::LoadUI<PartUI>(EUI::ui_part, false, [arg](PartUI* ui) {
            UIManager::SetUI(ui);
            if (arg == 1) ui->OpenPartArea();
        });
        return true;
    }
    if (name == "window_achievement") {
        // Announces the sample achievements 1, 3 and 5 through the notice's opener.
        static std::deque<const AchievementQueryRow*> queue;
        const AchievementQueryTable* table = QueryDB::Achievement();
        // Both are checked before anything is queued, so a refusal leaves the static queue as it
        // was.
        if (!table || !NoticeServices::WindowAchievement_Open.Filled()) return false;
        for (int32_t id : {1, 3, 5})
            if (const AchievementQueryRow* row = table->GetDataByID(id)) queue.push_back(row);
        // The opener is given the queue's address, not a copy, which is why the queue is static:
        // it has to outlive this call. A further call adds its rows behind any that are still
        // waiting.
        NoticeServices::WindowAchievement_Open.Call(&queue);
        return true;
    }
    if (name == "ui_star_performance") {
        // The challenge goes to the world; its answer opens the arena screen on that opponent.
        ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
        // The list is tested for being empty because front() below needs an element. This also
        // refuses a number given by hand while no opponents are loaded.
        if (!arena || arena->PvPRankingMatchData().empty()) return false;
        // A given number is sent as the opponent's id without looking it up in the list; without
        // one the first entry is challenged.
        SendData::PVPSelect(arg > 0 ? arg : arena->PvPRankingMatchData().front()->m_ID);
        return true;
    }
    if (name == "newvoice_room") return NativeBridge::CallLuaScript("UITestNewVoiceRoom");
    if (name == "walkscene") {
        ILoadAdapter* loader = ResourceLoader::Adapter();
        if (!loader) return false;
        // The result of this branch does not depend on the template: true is returned once the
        // request is made, and a failed load shows up only as the warning in the callback.
        loader->RequestUI("walkscene", [](std::shared_ptr<engine::Template> tpl) {
            // Tested before the screens are switched off, so a failed load leaves the home screen
            // visible.
            if (!tpl) {
                engine::Debug::LogWarning("zy1: the walking scene did not load");
                return;
            }
            // The walk takes the whole screen: the screens step aside.
            if (UIManager* m = UIManager::main.get()) m->gameObject()->SetActive(false);
            // Created without a parent, so it does not hang below the UIManager object that was
            // just switched off.
            tpl->Instantiate(nullptr, "walkscene");
        });
        return true;
    }
    if (name == "ui_itemmall") {
        UIManager::LoadUI<ItemmallUI>(EUI::ui_itemmall, false, [arg](ItemmallUI* ui) {
            // The page is chosen before SetUI. A number outside 0 to 3, including the -1 of a bare
            // name, keeps the screen's own starting page.
            if (arg >= 0 && arg <= 3) ui->SetPage(static_cast<ItemmallUI::EItemmallUIPageType>(arg));
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "window_itemmallcurrency") {
        Util::GuideBuyGem();
        return true;
    }
    if (name == "window_itemmall") {
        // Goods 1101 stand in when no number is given. The lookup is done here and not in the
        // callback, so an unknown id can still be answered with false.
        auto goods = GoodsOf(arg > 0 ? static_cast<uint32_t>(arg) : 1101);
        if (!goods) return false;
        return UIManager::LoadWindowUI<WindowItemmall>(EUI::window_itemmall, [goods](WindowItemmall* w) {
            // The callback holds its own shared pointer to the goods, so they stay alive until the
            // window is there. The data goes in before Init, the order the window openers here
            // keep.
            w->m_Data = goods;
            w->Init();
        });
    }
    if (name == "novice") {
        // A tutorial row's script over the home screen, whatever the row's lock says.
        NoviceTeachingUI* overlay = NoviceTeachingUI::dialogSys.get();
        const SystemUnlockQueryTable* t = QueryDB::SystemUnlcok();
        const SystemUnlockQueryRow* row = t ? t->GetDataByID(arg > 0 ? arg : 30) : nullptr;
        // A row without a script name has nothing to play and is refused together with an unknown
        // row. Without a number, row 30 is looked up.
        if (!overlay || !row || row->m_NoviceID.empty()) return false;
        overlay->LoadNoviceTeachingDataByName(row->m_NoviceID, row);
        // Reports whether the overlay is playing after the load, so a script that did not start
        // counts as not opened.
        return overlay->IsPlaying();
    }
    if (name == "window_novice") {
        return UIManager::LoadWindowUI<WindowNovice>(EUI::window_novice, [](WindowNovice* w) {
            w->m_titleID = 10201;
            w->m_contentID = 42531;
            w->Init();
        });
    }
    if (name == "window_cat_buy") {
        ItemmallDB::ShopPtr goods;
        // Both the lookup's answer and the pointer must be good. The stores are tested first, as
        // the calls in this condition go through them from left to right.
        if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShopItem(arg > 0 ? static_cast<uint32_t>(arg) : 7401, goods) ||
            !goods)
            return false;
        return UIManager::LoadWindowUI<WindowCatBuy>(EUI::window_cat_buy, [goods](WindowCatBuy* w) {
            w->m_MainItemData = goods;
            w->Init();
        });
    }
    if (name == "window_cat") {
        // ARG 1 shows the shop page.
        return UIManager::LoadWindowUI<WindowCat>(EUI::window_cat, [arg](WindowCat* w) {
            w->Init();
            // The page is switched after Init. Other numbers, and none, keep the page that Init
            // shows.
            if (arg == 1) w->SetToggleOn(false);
        });
    }
    if (name == "window_cat_record")
        return UIManager::LoadWindowUI<WindowCatRecord>(EUI::window_cat_record, [](WindowCatRecord* w) { w->Init(); });
    if (name == "ui_cat") {
        UIManager::LoadUI(EUI::ui_cat, true);
        return true;
    }
    if (name == "ui_cat_change") {
        UIManager::LoadUI(EUI::ui_cat_change, true);
        return true;
    }
    if (name == "window_cat_out")
        return UIManager::LoadWindowUI<WindowCatOut>(EUI::window_cat_out, [](WindowCatOut* w) { w->Init(); });
    if (name == "window_cat_outinfo")
        return UIManager::LoadWindowUI<WindowCatOutInfo>(EUI::window_cat_outinfo, [](WindowCatOutInfo* w) { w->Init(); });
    if (name == "window_cat_innerinfo")
        return UIManager::LoadWindowUI<WindowCatInnerInfo>(EUI::window_cat_innerinfo, [](WindowCatInnerInfo* w) { w->Init(); });
    if (name == "window_getway_petexterior") {
        // ARG an exterior (501, sold in the item mall, by default).
        return UIManager::LoadWindowUI<WindowGetWayPetExterior>(EUI::window_getway_petexterior, [arg](WindowGetWayPetExterior* w) {
            w->m_GetItemID = arg > 0 ? arg : 501;
            w->Init();
        });
    }
    if (name == "window_itemmallpackage") {
        auto goods = GoodsOf(arg > 0 ? static_cast<uint32_t>(arg) : 4001);
        if (!goods) return false;
        return UIManager::LoadWindowUI<WindowItemmallPackage>(EUI::window_itemmallpackage,
                                                              [goods](WindowItemmallPackage* w) {
                                                                  w->m_Data = goods;
                                                                  w->Init();
                                                              });
    }
    if (name == "ui_recharge_shop") {
        // The shop id, 7101 by default, is handed over before SetUI. It is not checked against the
        // shop data here, so this branch answers true for any number.
        const uint32_t shop = arg > 0 ? static_cast<uint32_t>(arg) : 7101;
        UIManager::LoadUI<RechargeShopUI>(EUI::ui_recharge_shop, false, [shop](RechargeShopUI* ui) {
            ui->SetShopID(shop);
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "window_recharge_reward") {
        auto event = EventOf(ERecommendActivityType::eRAT_RechargeReward);
        return UIManager::LoadWindowUI<WindowRechargeReward>(EUI::window_recharge_reward, [event, arg](WindowRechargeReward* w) {
            w->m_Data = event;
            w->Init();
            // The number is a count of page turns after Init: 2 calls NextPage twice, while 0 and
            // the -1 of a bare name do not enter the loop.
            for (int32_t i = 0; i < arg; ++i) w->NextPage();
        });
    }
    if (name == "ui_fund") {
        auto event = EventOf(ERecommendActivityType::eRAT_Fund);
        // Without a fund event the screen would have nothing to show, so the load is not started.
        // The callback keeps the event alive through its shared pointer.
        if (!event) return false;
        UIManager::LoadUI<FundUI>(EUI::ui_fund, false, [event](FundUI* ui) {
            ui->m_Data = event;
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_bookmark" || name == "ui_step") {
        const bool step = name == "ui_step";
        auto event = EventOf(step ? ERecommendActivityType::eRAT_Step : ERecommendActivityType::eRAT_Bookmark);
        if (!event) return false;
        // One callback serves both screens, so it is loaded as the common base class. The casts
        // below find out which one came; the cast that does not fit gives null and is skipped.
        UIManager::LoadUI<ZyUI::UI>(step ? EUI::ui_step : EUI::ui_bookmark, false, [event](ZyUI::UI* ui) {
            if (auto* b = dynamic_cast<BookmarkUI*>(ui)) b->m_Data = event;
            if (auto* s = dynamic_cast<StepUI*>(ui)) s->m_Data = event;
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_calendar") {
        // Any number outside 0 to 3 becomes page 0, so SetPage is always called with a page in
        // range.
        const int32_t page = arg >= 0 && arg <= 3 ? arg : 0;
        UIManager::LoadUI<ZyUI::UI>(EUI::ui_calendar, false, [page](ZyUI::UI* ui) {
            // The page is set through the service hook on the base class and before SetUI, so this
            // code needs no cast to the calendar's own type.
            HomeScreenService::CalendarUI_SetPage.Call(ui, page);
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_map") {
        // Clamping turns the -1 of a bare name into mode 0 and, for example, 7 into mode 2, so the
        // cast gets one of 0, 1 or 2.
        const auto mode = static_cast<EMenuUIMapMode>(std::clamp(arg, 0, 2));
        UIManager::LoadUI<MapUI>(EUI::ui_map, false, [mode](MapUI* ui) {
            ui->SetMapMode(mode);
            ui->m_Newest = true;
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_puzzle_gacha") {
        // The page to show: 0 main, 1 reward list, 3 shop; 2 draws ten pieces and plays the show.
        UIManager::LoadUI<PuzzleGachaUI>(EUI::ui_puzzle_gacha, false, [arg](PuzzleGachaUI* ui) {
            // Pages 1 and 3 are set before SetUI. 0 and a missing number leave m_NowPage at its
            // starting value.
            if (arg == 1 || arg == 3) ui->m_NowPage = arg;
            UIManager::SetUI(ui);
            // The draw has to come after SetUI, and it runs only when the screen has both its data
            // and its shelf entry. The pieces kept from an earlier draw are cleared first, so they
            // do not mix with the new ten.
            if (arg == 2 && ui->m_Data && ui->m_ShelveData) {
                if (DB::IsValid() && DB::PuzzleGacha()) DB::PuzzleGacha()->ClearTempPuzzleGacha();
                ui->ServerBuyTen(0, false);
            }
        });
        return true;
    }
    if (name == "ui_card") {
        // The page to open on: 0 team, 1 card list, 2 compose, 3 decompose; 4 the team
        // page with the pick window open on the first slot.
        UIManager::LoadUI<CardUI>(EUI::ui_card, false, [arg](CardUI* ui) {
            // The page is a starting value and is set before SetUI, while the pick window of
            // number 4 is opened on the screen after it. 4 is not a page, so it does not touch
            // m_Page.
            if (arg >= 0 && arg <= 3) ui->m_Page = arg;
            UIManager::SetUI(ui);
            if (arg == 4) ui->StartSelectMode(0);
        });
        return true;
    }
    if (name == "ui_card_detail") {
        // The held card of that id, else the first held card.
        CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
        ::CardData* card = cards ? cards->GetCardByID(arg) : nullptr;
        // An id that is not held falls back to the first card in the store. The pointer is a plain
        // one into the store's own entry, so that card must still be held when the callback uses
        // it.
        if (!card && cards && cards->Cards().size() > 0) card = cards->Cards().begin()->second.get();
        if (!card) return false;
        // A second number is the tab to show: 2 star up, 3 evolve.
        const size_t second = what.find(':', what.find(':') + 1);
        const int32_t tab = second == std::string::npos ? 1 : std::atoi(what.c_str() + second + 1);
        UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [card, tab](CardDetailUI* ui) {
            ui->cardData = card;
            UIManager::SetUI(ui);
            // Tab 1 needs no call, as it stands for no choice having been made. Numbers other than
            // 2 and 3 are ignored, which keeps the cast within the two tabs named above.
            if (tab >= 2 && tab <= 3) ui->SetDetailTab(static_cast<EZyDetailType>(tab));
        });
        return true;
    }
    if (name == "ui_card_event") {
        // The events of the held card of that id, else of the first held card.
        CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
        ::CardData* card = cards ? cards->GetCardByID(arg) : nullptr;
        if (!card && cards && cards->Cards().size() > 0) card = cards->Cards().begin()->second.get();
        // Reached with null only if the card store is missing or empty, because an unknown id has
        // already been replaced by the first held card.
        if (!card) return false;
        UIManager::LoadUI<CardEventUI>(EUI::ui_card_event, false, [card](CardEventUI* ui) {
            ui->SetCardData(card);
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_wish_shop") {
        UIManager::LoadUI<WishShopUI>(EUI::ui_wish_shop, true);
        return true;
    }
    if (name == "ui_wish") {
        // On the banner of that goods id when given, as the bookmark's go-to does.
        UIManager::LoadUI<WishUI>(EUI::ui_wish, false, [arg](WishUI* ui) {
            UIManager::SetUI(ui);
            // The banner is chosen after SetUI. The number is a goods id and not a page index, so
            // 0 and below mean that none was given.
            if (arg > 0) ui->SetPage(static_cast<uint32_t>(arg));
        });
        return true;
    }
    if (name == "window_card_discuss") {
        const CardQueryTable* cards = QueryDB::Card();
        // An unknown id or a missing table reaches Open as null, and whatever Open answers is the
        // result of this branch.
        return WindowCardDiscuss::Open(cards ? cards->GetDataByID(arg > 0 ? arg : 1002) : nullptr);
    }
    if (name == "window_card_report") {
        // The report of the first message of the card's board (the login brings card 1001's).
        CardMessageDB* boards = DB::IsValid() ? DB::CardMessage() : nullptr;
        const std::vector<CardMessagePtr> shown = boards ? boards->GetRandomCardMessages(arg > 0 ? arg : 1001) : std::vector<CardMessagePtr>{};
        // Must come before front(), which needs at least one message. It covers both a missing
        // store and a card whose board is empty.
        if (shown.empty()) return false;
        CardMessagePtr message = shown.front();
        return UIManager::LoadWindowUI<WindowCardReport>(EUI::window_card_report, [message](WindowCardReport* w) {
            w->Data = message;
            w->Init();
        });
    }
    if (name == "ui_op") {
        UIManager::LoadUI<OpUI>(EUI::ui_op, false, [](OpUI* ui) { UIManager::SetUI(ui); });
        return true;
    }
    if (name == "window_staramount_reward") {
        // Page 0 with the threshold row of that id; without one, the date page of the first chapter's rows.
        const StarAmountQueryTable* t = QueryDB::StarAmount();
        // There is no default row here: the -1 of a bare name has to match a row like any other
        // id, or the branch answers false.
        if (!t || t->GetDataByID(arg) == nullptr) return false;
        const StarAmountQueryRow* row = t->GetDataByID(arg);
        const auto* rows = t->GetStarAmountListRow(row->m_Class, row->m_Type, row->m_Chapter);
        std::vector<const StarAmountQueryRow*> date = rows ? *rows : std::vector<const StarAmountQueryRow*>{};
        // The rows share the class, type and chapter of the chosen one. If the group has two or
        // more, the window opens on its date page; a single row opens the map page.
        const bool datePage = date.size() > 1;
        return UIManager::LoadWindowUI<WindowStarAmountReward>(EUI::window_staramount_reward, [row, date, datePage](WindowStarAmountReward* w) {
            w->m_PageType = datePage ? EWindowStarAmountPageType::eWSP_Date : EWindowStarAmountPageType::eWSP_Map;
            w->m_MapData = row;
            // The list was copied out of the table beforehand, so the window gets its own set of
            // row pointers.
            w->m_DateDatas = date;
            w->Init();
        });
    }
    if (name == "window_collection_item") {
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        // The bare name is looked up as -1, so in practice this window needs the number of an
        // existing stage.
        if (!stage) return false;
        return UIManager::LoadWindowUI<WindowCollectionItem>(EUI::window_collection_item, [stage](WindowCollectionItem* w) {
            w->m_MainMapQueryRow = stage;
            w->Init();
        });
    }
    if (name == "DialogScene") {
        // A story stage as a tap on its cell of the story map enters it: the map screen
        // answers the world's acceptance by loading the dialogue scene with the stage's story.
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg > 0 ? arg : 1001) : nullptr;
        // Stage 1001 is the default. A stage of another kind is refused before anything is loaded,
        // so the home screen stays as it is.
        if (!stage || !stage->IsDialogStage()) return false;
        UIManager::LoadUI<MapUI>(EUI::ui_map, false, [](MapUI* ui) { UIManager::SetUI(ui); });
        // LoadUI has only asked for the map at this point, so selecting and entering wait until it
        // is on top.
        WhenTopUI(EUI::ui_map, [stage] {
            // The selection comes before the message, so the map screen already knows the stage
            // when the world's answer arrives.
            if (MapUI* screen = UIManager::GetUI<MapUI>(EUI::ui_map)) screen->SetSelfSelect(stage);
            SendData::EnterDialogStage(stage->ID());
        });
        return true;
    }
    if (name == "window_map" || name == "window_getitem") {
        const MainMapQueryTable* map = QueryDB::MainMap();
        // This lookup serves both names. Neither has a default stage, so a bare name normally ends
        // in false.
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        if (!stage) return false;
        if (name == "window_map") {
            // Only a performance stage has a stage window (and a team): a story stage's cell enters it at once.
            if (!stage->IsPerformanceStage()) return false;
            // Over the story map on the stage's chapter, as a tap on its cell opens it: the map
            // screen below is what answers the world's acceptance of the start with the team choice.
            const EMenuUIMapMode mode = stage->m_Class == EStageClassType::eSC_Hard    ? EMenuUIMapMode::eMM_Hard
                                        : stage->m_Class == EStageClassType::eSC_Daily ? EMenuUIMapMode::eMM_Daily
                                                                                       : EMenuUIMapMode::eMM_Normal;
            // The chapter is stored in the field that belongs to the chosen mode. A hard stage of
            // chapter 3 sets the mode to eMM_Hard and m_HardChapter to 3, and leaves the other two
            // chapter fields alone. All of it precedes SetUI.
            UIManager::LoadUI<MapUI>(EUI::ui_map, false, [stage, mode](MapUI* ui) {
                ui->m_NowMode = mode;
                if (mode == EMenuUIMapMode::eMM_Hard) ui->m_HardChapter = stage->m_Chapter;
                else if (mode == EMenuUIMapMode::eMM_Daily) ui->m_DailyChapter = stage->m_Chapter;
                else ui->m_MainChapter = stage->m_Chapter;
                UIManager::SetUI(ui);
            });
            // The window has to wait for the map, or it would open over whatever screen is still
            // on top. As in the dialogue branch the stage is selected first.
            WhenTopUI(EUI::ui_map, [stage] {
                if (MapUI* map = UIManager::GetUI<MapUI>(EUI::ui_map)) map->SetSelfSelect(stage);
                StageWindowService::OpenWindowMap.Call(stage);
            });
            return true;
        }
        // The summary of three runs: the swap item, then what the stage's drop row gave.
        if (DB::IsValid() && DB::Stage()) DB::Stage()->m_AutoTimes = 3;
        if (DB::IsValid() && DB::Item()) {
            // The drop list belongs to the item store and may still hold entries from before, so
            // it is emptied ahead of the two samples: one of item 903 and two of item 302.
            DB::Item()->ClearMultiDropItem();
            for (auto [item, amount] : {std::pair{903, 1}, std::pair{302, 2}}) {
                auto entry = std::make_shared<ZyItemData>(0, item);
                entry->Amount = amount;
                DB::Item()->AddItemToMultiDropItemListHead(std::move(entry));
            }
        }
        return UIManager::LoadWindowUI<WindowGetItem>(EUI::window_getitem, [stage](WindowGetItem* w) {
            w->SceneData(stage);
            w->Init();
        });
    }
    if (name == "ui_mainstage") {
        // The stage prepared as the partner choice leaves it: the stage selected and a partner.
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
        FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
        // Checks everything the helpers below go through: FirstTeamCards and PartnerBeside use
        // DB::Card() without testing it themselves.
        if (!stage || !stage->IsPerformanceStage() || !stages || !friends || !DB::Card()) return false;
        // This screen gets no callback. The stage and partner reach it through the shared StageDB,
        // so both have to be written before LoadUI.
        stages->m_NowSelecetMainMapStage = stage;
        // The partner as for the stage's show: of a lead the first team does not field.
        stages->m_StageData.m_FriendData = PartnerBeside(FirstTeamCards());
        // Null means that no friend and no recommended player has a main card. The screen is then
        // not loaded.
        if (!stages->m_StageData.m_FriendData) return false;
        UIManager::LoadUI<MainStageUI>(EUI::ui_mainstage, true);
        return true;
    }
    if (name == "ui_cooperation") {
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        // Only a performance stage is accepted. Unlike the stage screen above, this one is given
        // just the selected stage, so no partner or cards are looked up.
        if (!stage || !stage->IsPerformanceStage() || !DB::IsValid() || !DB::Stage()) return false;
        DB::Stage()->m_NowSelecetMainMapStage = stage;
        UIManager::LoadUI<CooperationUI>(EUI::ui_cooperation, true);
        return true;
    }
    if (name == "ui_mainstage_performance") {
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
        if (!stage || !stages || !DB::Friend() || !DB::Card()) return false;
        stages->m_NowSelecetMainMapStage = stage;
        // Cleared before it is filled, so nothing from an earlier stage remains in the fields that
        // are not set below.
        stages->m_StageData.Clear();
        stages->m_StageData.m_MainMapID = stage->ID();
        stages->m_StageData.m_CardIDs = FirstTeamCards();
        // The partner is picked against m_CardIDs, so the cards must be set first; with an empty
        // list each lead would count as free. The result is null when nobody has a main card.
        stages->m_StageData.m_FriendData = PartnerBeside(stages->m_StageData.m_CardIDs);
        UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
        return true;
    }
    if (name == "ui_mainstage_end") {
        // The result of the stage at two stars (the shortcuts show) with the team and partner
        // the team screen leaves, and five drops.
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
        if (!stage || !stages || !DB::Card() || !DB::Item()) return false;
        stages->m_NowSelecetMainMapStage = stage;
        stages->m_StageData.Clear();
        stages->m_StageData.m_MainMapID = stage->ID();
        stages->m_StageData.m_CardIDs = FirstTeamCards();
        stages->m_StageData.m_FriendData = PartnerBeside(stages->m_StageData.m_CardIDs);
        // The score is the stage row's own two-star mark, so the result fits any stage and not
        // just one with certain numbers.
        stages->m_StageScoreData.m_TotalScore = stage->m_ScoreStar2;
        // As with the item summary, the shared list is emptied first, so the result shows exactly
        // these five drops, one of each.
        DB::Item()->ClearMultiDropItem();
        for (int32_t item : {301, 302, 101, 903, 405}) {
            auto entry = std::make_shared<ZyItemData>(0, item);
            entry->Amount = 1;
            DB::Item()->AddItemToMultiDropItemListHead(std::move(entry));
        }
        UIManager::LoadUI<MainStageEndUI>(EUI::ui_mainstage_end, true);
        return true;
    }
    if (name == "ui_mainstage_music" || name == "ui_mainstage_combo") {
        // A timed tap game on its own, over the first saved team.
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        StageDB* stages = DB::IsValid() ? DB::Stage() : nullptr;
        // The null test must stand before IsStageOfGame, which takes the row by reference. That
        // check also logs a warning, so a stage of the wrong kind can be told from an unknown one.
        if (!stage || !stages || !DB::Card() || !IsStageOfGame(*stage, name)) return false;
        stages->m_NowSelecetMainMapStage = stage;
        stages->m_StageData.Clear();
        stages->m_StageData.m_MainMapID = stage->ID();
        stages->m_StageData.m_CardIDs = FirstTeamCards();
        // Loaded by its name instead of an enum value, so the one branch serves both games.
        UIManager::LoadUI<ZyUI::UI>(name, true);
        return true;
    }
    if (name == "ui_mainstage_selection" || name == "ui_mainstage_option" || name == "ui_mainstage_random" ||
        name == "ui_mainstage_bulletscreen") {
        // A mini-game on its own, without the performance under it: it plays, and its end stays on screen.
        const MainMapQueryTable* map = QueryDB::MainMap();
        const ZyMainMapQueryRow* stage = map ? map->GetDataByID(arg) : nullptr;
        // No cards are prepared here, so the card store is not required, unlike in the music and
        // combo branch.
        if (!stage || !DB::IsValid() || !DB::Stage() || !IsStageOfGame(*stage, name)) return false;
        DB::Stage()->m_NowSelecetMainMapStage = stage;
        // Three of the four games need only the selected stage and load directly. The bullet
        // screen is also given its inputs, so it takes the callback path below.
        if (name != "ui_mainstage_bulletscreen") {
            UIManager::LoadUI<ZyUI::UI>(name, true);
            return true;
        }
        UIManager::LoadUI<ZyUI::UI>(name, false, [stage](ZyUI::UI* ui) {
            // The inputs go in before SetUI, with the last three left empty.
            MiniGameService::SetBulletScreenInputs.Call(ui, stage, 10000, {}, {}, {});
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "window_iteminfo") {
        const ItemQueryTable* items = QueryDB::Item();
        const ZyItemQueryRow* bag = items ? items->GetDataByID(arg) : nullptr;
        // There is no sample item: an id that the item table does not have, or a bare name, is
        // refused.
        if (!bag) return false;
        return UIManager::LoadWindowUI<WindowItemInfo>(EUI::window_iteminfo, [bag](WindowItemInfo* w) {
            w->m_Data = bag;
            w->Init();
        });
    }
    if (name == "window_novice_teaching") {
        // A sample hint: a dimmed screen, the mascot bubble typed out and the home
        // screen's wish button lifted over the dimming and marked.
        return UIManager::LoadWindowUI<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [arg](ZyUI::WindowNoviceTeaching* w) {
            w->SetHighLight({0, 0, 0, 150});
            w->SetTextHint("左邊的<color=#DC3E69FF>許願</color>可以用許願券招募新偶像，\n快去試試你的手氣吧！", 1, 1, arg == 1 ? 0 : 1, {0, -415});
            // The home screen and its button are both looked up and tested. If either is missing
            // the bubble still shows, only without the marked button.
            if (ZyUI::UI* home = UIManager::GetUI(UIName::GetUIName(EUI::ui_menu)))
                if (engine::GameObject* wish = UIElement::Find(home->gameObject(), "Homepage_main/Left/btn_Ring"))
                    w->SetEffectHint(wish, {6, -6}, true, ENoviceEffect::eNE_E0008);  // its frame inside the screen
            w->CloseHint();  // the whole text at once
        });
    }
    if (name == "window_reward_buff" || name == "window_reward_buff_item") {
        auto event = EventOf(ERecommendActivityType::eRAT_RewardBuff);
        if (!event) return false;
        if (name == "window_reward_buff")
            return UIManager::LoadWindowUI<WindowRewardBuff>(EUI::window_reward_buff, [event](WindowRewardBuff* w) {
                w->m_Data = event;
                w->Init();
            });
        // The item window needs only the group number, so it is copied out of the event and the
        // callback does not have to hold the event itself.
        const int32_t group = event->m_TypeValue;
        return UIManager::LoadWindowUI<WindowRewardBuffItem>(EUI::window_reward_buff_item, [group](WindowRewardBuffItem* w) {
            w->m_Group = group;
            w->Init();
        });
    }
    if (name == "ui_notebook") {
        UIManager::LoadUI<NotebookUI>(EUI::ui_notebook, false, [arg](NotebookUI* ui) {
            // Pages 0 to 2 are taken as given, anything else becomes 0, and the choice is made
            // before SetUI.
            ui->SetPage(arg >= 0 && arg <= 2 ? arg : 0);
            UIManager::SetUI(ui);
        });
        return true;
    }
    if (name == "ui_fans") {
        UIManager::LoadUI<FansUI>(EUI::ui_fans, true, [arg](FansUI* ui) {
            // The tab is switched only for 1. The pointer is tested because the toggle may not be
            // set on the loaded screen.
            if (arg == 1 && ui->m_MainTab) ui->m_MainTab->SetIsOn(true);
        });
        return true;
    }
    if (name == "ui_gift") {
        // The first gift picked, as a player about to send it sees the screen.
        UIManager::LoadUI<GiftUI>(EUI::ui_gift, false, [arg](GiftUI* ui) {
            // The character must be set before SetUI and the gift selected after it. Numbers
            // outside 1 to 4 become character 1.
            ui->m_NowSelectChar = arg >= 1 && arg <= 4 ? arg : 1;
            UIManager::SetUI(ui);
            ui->SelectItem(0);
        });
        return true;
    }
    if (name == "window_fans") {
        // A state row (ARG) opens the main-actor page, else the first owned fan's page.
        const CharStateQueryTable* states = QueryDB::CharState();
        // The row stays null for a missing number, a missing table and an unknown id alike; all
        // three go on to the fan page.
        const CharStateQueryRow* row = arg > 0 && states ? states->GetDataByID(arg) : nullptr;
        CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
        // Owned fans are needed only when there is no state row, so a valid row opens the window
        // even with an empty store.
        if (!row && (!cards || cards->Experts().size() == 0)) return false;
        std::optional<ExpertData> fan;
        // The fan is copied, so the callback does not depend on the store's entry. With a state
        // row the optional stays empty.
        if (!row) fan = *cards->Experts().begin()->second;
        return UIManager::LoadWindowUI<WindowFans>(EUI::window_fans, [row, fan](WindowFans* w) {
            // The page type follows from which of the two is present: 1 goes with a state row, 0
            // with a fan.
            w->m_PageType = row ? 1 : 0;
            w->m_StateData = row;
            w->m_ExpertData = fan;
            w->Init();
        });
    }
    if (name == "window_select_trainingtime") {
        StarTrainingDB* st = DB::IsValid() ? DB::StarTraining() : nullptr;
        if (!st || st->m_StarTrainingData.empty()) return false;
        // Takes the last entry of the training list, which back() allows only because an empty
        // list was refused above.
        auto data = st->m_StarTrainingData.back();
        return UIManager::LoadWindowUI<WindowSelectTrainingTime>(EUI::window_select_trainingtime,
                                                                 [data](WindowSelectTrainingTime* w) {
                                                                     w->m_Data = data;
                                                                     w->Init();
                                                                 });
    }
    if (name == "window_getsalary")
        return UIManager::LoadWindowUI<WindowGetSalary>(EUI::window_getsalary, [](WindowGetSalary* w) { w->Init(); });
    if (name == "window_mail") {
        MailDB* mail = DB::IsValid() ? DB::Mail() : nullptr;
        if (!mail || mail->MailData().empty()) return false;
        // The number is an index and is limited to the list: with 5 mails, -1 becomes 0 and 9
        // becomes 4. The size minus one would wrap around for an empty list, which is why that
        // case has already returned.
        auto data = mail->MailData()[std::min<size_t>(static_cast<size_t>(std::max(arg, 0)), mail->MailData().size() - 1)];
        return UIManager::LoadWindowUI<WindowMail>(EUI::window_mail, [data](WindowMail* w) {
            w->m_Data = data;
            w->Init();
        });
    }
    if (name == "window_filter") {
        return UIManager::LoadWindowUI<WindowFilter>(EUI::window_filter, [arg](WindowFilter* w) {
            // 0 counts as a given type here, so only a missing or negative number falls back to
            // the card filter.
            w->m_Type = arg >= 0 ? arg : ZyType::EFT_Card;
            w->Init();
        });
    }
    // These three need nothing but Init, so they are loaded by name through the common window
    // class.
    if (name == "window_system" || name == "window_option" || name == "window_notice")
        return UIManager::LoadWindowUI<WindowUI>(name, [](WindowUI* w) { w->Init(); });
    if (name == "window_changename") {
        return UIManager::LoadWindowUI<WindowChangeName>(EUI::window_changename, [arg](WindowChangeName* w) {
            // As in the filter window 0 is a type of its own, and only a negative number selects
            // the character name.
            w->m_Type = arg >= 0 ? arg : WindowChangeName::eCNT_Character;
            w->Init();
        });
    }
    if (name == "window_setselfinfo")
        return UIManager::LoadWindowUI<WindowSetSelfInfo>(EUI::window_setselfinfo, [](WindowSetSelfInfo* w) { w->Init(); });
    if (name == "window_getway_item") {
        return UIManager::LoadWindowUI<WindowGetWayItem>(EUI::window_getway_item, [arg](WindowGetWayItem* w) {
            w->m_GetItemID = arg > 0 ? arg : 304;
            w->Init();
        });
    }
    if (name == "window_getway") {
        const int32_t id = arg > 0 ? arg : 1001;
        const CardQueryTable* cards = QueryDB::Card();
        const ZyCardQueryRow* card = cards ? cards->GetDataByID(id) : nullptr;
        if (!card) return false;
        // The number of clips held is read now and copied into the callback. Without a card store
        // it counts as 0, and the window still opens.
        const int32_t held = DB::IsValid() && DB::Card() ? DB::Card()->GetClipNumByID(id) : 0;
        return UIManager::LoadWindowUI<WindowGetWay>(EUI::window_getway, [id, held, card](WindowGetWay* w) {
            w->m_ClipData = std::make_shared<ClipData>(id, held);
            // The constructor is given only the id and the count, so the table row is attached
            // separately, before Init.
            w->m_ClipData->data = card;
            w->Init();
        });
    }
    if (name == "window_getway_memory") {
        const MemoryQueryTable* t = QueryDB::Memory();
        // A number above 0 must match a row. Without one the table's first row is shown, and an
        // empty table gives null, which the next line refuses.
        const MemoryQueryRow* row = t ? (arg > 0 ? t->GetDataByID(arg) : (t->GetData().empty() ? nullptr : &t->GetData().front())) : nullptr;
        if (!row) return false;
        return UIManager::LoadWindowUI<WindowGetWayMemory>(EUI::window_getway_memory, [row](WindowGetWayMemory* w) {
            w->m_Data = row;
            w->Init();
        });
    }
    if (name == "window_getway_avatar") {
        const AvatarFrameQueryTable* t = QueryDB::AvatarFrame();
        // The same choice as for the memory window: the row with the given id, else the first row,
        // else null.
        const AvatarFrameQueryRow* row = t ? (arg > 0 ? t->GetDataByID(arg) : (t->GetData().empty() ? nullptr : &t->GetData().front())) : nullptr;
        if (!row) return false;
        return UIManager::LoadWindowUI<WindowGetWayAvatar>(EUI::window_getway_avatar, [row](WindowGetWayAvatar* w) {
            w->m_Data = row;
            w->Init();
        });
    }
    // The welfare events open through the home screen's event launcher, as a tap on their slot would.
    static const std::pair<const char*, ERecommendActivityType> kWelfare[] = {
        {"window_pass", ERecommendActivityType::eRAT_Pass},
        {"window_luckytree", ERecommendActivityType::eRAT_LuckyTree},
        {"ui_squareup", ERecommendActivityType::eRAT_SquareupActivity},
        {"ui_exchange_activity", ERecommendActivityType::eRAT_ExchangeActivity},
        {"ui_online_reward", ERecommendActivityType::eRAT_OnlineReward},
        {"window_daily_draw", ERecommendActivityType::eRAT_DailyDraw},
    };
    // At most one entry matches, and its branch returns from inside the loop. Names that are not
    // in the table go on to the branches below.
    for (const auto& [template_, type] : kWelfare) {
        if (name != template_) continue;
        auto event = EventOf(type, arg);
        // The event is tested first, so Launch is not reached without one. A launch that was
        // refused counts as not opened, and OnFrame then logs the warning.
        return event && !ZyUI::MainMenuActivityItem::Launch(event, ZyUI::ELauncher::Slot).refused;
    }
    if (name == "window_luckytree_rule") {
        auto event = EventOf(ERecommendActivityType::eRAT_LuckyTree, arg);
        // The event's type value is the group under which the trees are stored. The rule window
        // gets the first tree of that group, so an empty group is refused before front().
        auto* trees = event && DB::Welfare() ? DB::Welfare()->GetLuckyTreeDataByGroup(event->m_TypeValue) : nullptr;
        if (!trees || trees->empty()) return false;
        auto tree = trees->front();
        return UIManager::LoadWindowUI<WindowLuckyTreeRule>(EUI::window_luckytree_rule, [tree](WindowLuckyTreeRule* w) {
            w->m_Data = tree;
            w->Init();
        });
    }
    if (name == "window_dailyenergy") {
        auto* home = UIManager::GetUI<MainMenu>(EUI::ui_menu);
        if (!home || !DB::IsValid() || !DB::System()) return false;
        // The window opens from the home button, which shows only within a claim window:
        // while it is hidden, the sample clock moves a minute into the first, so the window's lit
        // button and its hint say what a player sees.
        home->UpdateDailyEnergy();
        // The clock is moved only if the refresh above left the button hidden, so within a real
        // claim window the time stays as it is.
        if (home->m_BtnDailyEnergyObj && !home->m_BtnDailyEnergyObj->activeSelf()) {
            // This is the shared system clock: other code that reads it sees the moved time as
            // well, and nothing in this branch sets it back.
            DB::System()->SetSyncServerTime(home->m_Time1StartTimeStamp + 60);
            // The button's state was worked out with the old time, so it is refreshed before the
            // click is made.
            home->UpdateDailyEnergy();
        }
        home->FreeEnergyBtnClick();
        return true;
    }
    if (name == "window_exchange") return UIManager::LoadWindowUI<WindowExchange>(EUI::window_exchange, [](WindowExchange* w) { w->Init(); });
    if (name == "window_helper") {
        return UIManager::LoadWindowUI<WindowHelper>(EUI::window_helper, [arg](WindowHelper* w) {
            // 0 stands for no particular entry; negative numbers, such as the -1 of a bare name,
            // are turned into it.
            w->m_OnID = arg > 0 ? arg : 0;
            w->Init();
        });
    }
    // Reached by a name that no branch knows. A typing error on the command line therefore ends as
    // a warning in the log.
    return false;
}
