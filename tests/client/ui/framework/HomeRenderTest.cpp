// The home screen as drawn: the filled home page with every panel at once, and the
// persistent frame over another screen, each against its reference picture.
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharData.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/client/ui/framework/HomeScreenTest.h"
#include "tests/support/ImageCompare.h"

namespace {

using EUI = UIName::EUI;
using hometest::HomeScreenTest;

class HomeRenderTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::Screen::SetResolution(720, 1280);
        engine::FrameRenderer::Reset();
        // Two events with slot icons and banner pictures, a discount package, the gift,
        // the player's record and the first energy window.
        Event(1, 1, 0, "menu_online", "banner_online");
        Event(2, 2, 1, "menu_bookmark", "banner_bookmark");
        auto g = std::make_shared<SShelvesInfoData>();
        g->m_nGoods_id = 4201;
        g->m_nGoods_Class = EShelvesGoodsClass::eSHC_OnSale;
        g->m_kGoodsName = "特惠體力包";
        g->m_kImage[0] = "menu_package";
        g->m_nSell = 1;
        DB::Itemmall()->AddShelveData(g);
        HomeDailyDialogGiftService::GetDailyDialogGiftData.Fill([](int32_t, DailyDialogGiftState& s) {
            s = DailyDialogGiftState{1, 1, false};
            return true;
        });
        CharData& c = *DB::Char()->GetCharData();
        c.SetSurName("星野");
        c.SetGivenName("光");
        c.SetRoomIcon(1001);
        c.SetIcon(1003);
        SetLocalNow(12, 30, 0);
    }
    void TearDown() override {
        engine::FrameRenderer::Reset();
        HomeScreenTest::TearDown();
    }
    static void Event(int32_t id, int32_t sort, int32_t shelves, std::string menu, std::string banner) {
        auto r = std::make_shared<RecommendActivityQueryData>();
        r->m_ID = id;
        r->m_Sort = sort;
        r->m_MainMenuShelves = shelves;
        r->m_IconMenu = std::move(menu);
        r->m_IconM = std::move(banner);
        DB::Welfare()->AddRecommendActivityQueryData(r);
        DB::Activity()->AddCurrentActivity(id, false);
    }
    void Check(const char* reference) {
        Frames(30);  // the slots' icons are requested, not loaded at once
        const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
        const auto m = zytest::MatchReference(frame, zytest::SourceDir() + "/tests/client/ui/framework/reference/" + reference);
        EXPECT_TRUE(m.ok) << m.message;
    }
};

TEST_F(HomeRenderTest, TheHomePageLooksLikeItsReferencePicture) {
    MainMenu* home = Home();
    ASSERT_TRUE(Active(home, "Homepage_main/Top/btn_DailyEnergy"));
    ASSERT_TRUE(Active(home, "Homepage_main/DailyDialogGift"));
    ASSERT_TRUE(Active(home, "Homepage_main/DiscountPackages"));
    Check("ui_menu.png");
}

TEST_F(HomeRenderTest, TheFrameOverAnotherScreenLooksLikeItsReferencePicture) {
    MainMenu* home = Home();
    Push(EUI::ui_company);
    home->SetMenuState(false, true, true, false);  // a full screen's usual flags
    Check("ui_menu_frame.png");
}

}  // namespace
