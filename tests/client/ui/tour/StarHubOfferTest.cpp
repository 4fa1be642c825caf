// The star arena hub's purchase of challenges on the packed sample world, the
// arena record and the pay shelf of challenge goods (class 3, value 3) written into
// the real stores: the offer box names the good's price and its challenges, its
// Yes buys or offers gems, a good priced in another currency does nothing, and the
// shop button opens the star shop and asks for its check.
#include <gtest/gtest.h>

#include "client/common/Util.h"
#include "client/store/social/PVPDB.h"
#include "client/ui/tour/ExchangeShopUI.h"
#include "client/store/player/TeamDB.h"
#include "client/ui/tour/StarTeamUI.h"
#include "client/ui/tour/StarUI.h"
#include "client/ui/tour/TourTypes.h"
#include "engine/text/Format.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using CT = ECurrencyType;

class StarHubOfferTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterTourTypes();
        ASSERT_EQ(luaL_dostring(m_L, R"(
            setmetatable(_G, { __index = function(_, name)
                if type(name) ~= "string" or name:sub(1, 2) ~= "UI" then return nil end
                return function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end }))"),
                  0);
        Player().SetIcon(1001);
    }
    // A challenge good of the pay shelf whose pool gives `amount` challenges.
    static std::shared_ptr<SShelvesInfoData> Challenges(uint32_t id, uint32_t index, uint32_t price, uint32_t amount,
                                                        CT currency = CT::eCI_PayGem) {
        auto g = Goods(id, EShelvesGoodsType::eEGT_Gacha, currency, price, EShelvesGoodsClass::eSHC_Pay, 3);
        g->m_nGoods_index = index;
        g->m_kGoods_Type_Value = {id, id, id, id};
        Add(g);
        GachaInfoData e;
        e.m_GachaID = id;
        e.m_Index = 1;
        e.m_GroupID = 1;
        e.m_GoodsID = 1;
        e.m_DropAmount = amount;
        Mall().AddGachaData(id, 1, e);
        return g;
    }
    StarUI* OpenHub() {
        UIManager::LoadUI<StarUI>(EUI::ui_star, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star); }));
        Frames(50);
        return UIManager::GetUI<StarUI>(EUI::ui_star);
    }
};

TEST_F(StarHubOfferTest, TheOfferNamesThePriceAndChallengesAndItsYesBuysOrOffersGems) {
    Challenges(1032, 2, 40, 1);
    Challenges(1031, 1, 20, 1);  // the first by display order
    DB::PVP()->m_ChallengeTimes = 3;  // of parameter 141's 5
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    struct Case {
        int32_t gems;
        std::vector<std::string> sent;
        bool gemOffer;
    };
    for (const Case& c : {Case{20, {"UIBuyItemmall,1031,1,0"}, false}, Case{19, {}, true}}) {
        SCOPED_TRACE(c.gems);
        Player().Currency[static_cast<size_t>(CT::eCI_PayGem)] = c.gems;
        Player().Currency[static_cast<size_t>(CT::eCI_FreeGem)] = 0;
        Requests();
        hub->GetStarTimes();
        EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4612_BuyStarTimes), 20, 1));
        Box()->OnYesButton();
        Frames(3);
        EXPECT_EQ(Requests(), c.sent);
        if (c.gemOffer) {
            EXPECT_EQ(BoxText(), Util::GetTextIndex(ETextIndex::eTI_283_DiamondNotEnough));
        }
        CloseBox();
        Frames(50);
    }
    // No challenge left: a tap on an opponent makes the same offer, without the full test.
    DB::PVP()->m_ChallengeTimes = 0;
    auto opponent = DB::PVP()->NewMatchData(40001);
    opponent->m_Name = "夜風";
    UIManager::OnRefresh(ERefresh::eER_StarChallenge, nullptr);
    ASSERT_TRUE(hub->m_EnemySlots[0].m_Data);
    hub->m_EnemySlots[0].GoPVP();
    EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4612_BuyStarTimes), 20, 1));
    EXPECT_TRUE(Requests().empty());
    CloseBox();
}

TEST_F(StarHubOfferTest, AGoodPricedInAnotherCurrencyIsNotBoughtAndTheShopAsksForItsCheck) {
    Challenges(1031, 1, 20, 2, CT::eCI_Star);
    DB::PVP()->m_ChallengeTimes = 0;
    StarUI* hub = OpenHub();
    ASSERT_TRUE(hub);
    Requests();
    hub->GetStarTimes();
    EXPECT_EQ(BoxText(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4612_BuyStarTimes), 20, 2));
    Box()->OnYesButton();
    Frames(5);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check));
    Frames(50);
    hub->OpenStore();
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_shop); }));
    EXPECT_EQ(Requests(), std::vector<std::string>{"UICheckStoreRefresh,1"});
}

TEST_F(StarHubOfferTest, AnArenaUpdateWhileTheTeamIsEditedRestoresTheStoredTeamAndKeepsTheSelection) {
    for (int32_t id : {1001, 1003, 1004, 1006}) DB::Card()->AddCardByID(id)->Lv = 20;
    DB::Team()->GetTeamData(5)->m_IDs = {1001, 1003, 1006};
    UIManager::LoadUI<StarTeamUI>(EUI::ui_star_team, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_star_team); }));
    auto* team = UIManager::GetUI<StarTeamUI>(EUI::ui_star_team);
    ASSERT_TRUE(team);
    team->m_Picker.m_Team = {1004, 1003, 1006};
    team->m_Picker.m_SelectLoc = 2;
    UIManager::OnRefresh(ERefresh::eER_StarRank, nullptr);
    EXPECT_EQ(team->m_Picker.m_Team, (std::vector<int32_t>{1001, 1003, 1006}));
    EXPECT_EQ(team->m_Picker.m_SelectLoc, 2);
    // Other codes leave the edits.
    team->m_Picker.m_Team = {1004, 1003, 1006};
    UIManager::OnRefresh(ERefresh::eER_Star, nullptr);
    EXPECT_EQ(team->m_Picker.m_Team, (std::vector<int32_t>{1004, 1003, 1006}));
}

}  // namespace
