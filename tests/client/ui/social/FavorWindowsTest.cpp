// The favor pop-ups opened through their registration points over the packed
// templates: the timed close from the opening animation, the wait while the
// outing window is open, and what a second gain or level-up does.
#include <gtest/gtest.h>

#include "client/store/player/CharDB.h"
#include "client/store/player/CharRecords.h"
#include "client/store/player/PlayerServices.h"
#include "client/ui/social/FavorWindows.h"
#include "client/ui/social/SocialTypes.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;

class FavorWindowsTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        RegisterSocialTypes();
    }
    void Seconds(double s) { m_Rt->Seconds(s); }
    template <class W>
    W* Arrived(EUI eui) {
        EXPECT_TRUE(Until([eui] { return UIManager::IsExistWindowUI(eui); }, 10));
        return dynamic_cast<W*>(UIManager::GetWindowUI(eui));
    }
    static bool IsOpen(EUI eui) { return UIManager::IsExistWindowUI(eui); }
};

TEST_F(FavorWindowsTest, AGainShowsAtOnceAndClosesOneAndAHalfSecondsAfterItsOpeningBegan) {
    FavorWindowService::OpenFavorValue.Call(3, 25);
    auto* w = Arrived<WindowFavorValue>(EUI::window_favor_value);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_FavorText->text(), "25");
    EXPECT_FALSE(w->m_Name->text().empty());
    // The shown picture is the third preset's.
    ASSERT_TRUE(w->m_Avatars[2]);
    EXPECT_EQ(w->m_Avatar->sprite(), w->m_Avatars[2]->sprite());
    // A second gain while it is open is not shown.
    FavorWindowService::OpenFavorValue.Call(1, 99);
    Seconds(1.3);
    ASSERT_TRUE(IsOpen(EUI::window_favor_value));
    EXPECT_EQ(w->m_FavorText->text(), "25");
    Seconds(0.6);  // 1.5 s, then the closing animation
    EXPECT_FALSE(IsOpen(EUI::window_favor_value));
}

TEST_F(FavorWindowsTest, WhileTheOutingWindowIsOpenTheLevelUpWaitsTwoAndAHalfSecondsFirst) {
    ASSERT_TRUE(Open<fwtest::ProbeWindow>(EUI::window_out_door));
    DB::Char()->FavorLevelUp().UpdateFavorLevelUpData(1, 2, 3);
    FavorWindowService::OpenFavorLevel.Call();
    auto* w = Arrived<WindowFavorLevel>(EUI::window_favor_lv);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_From->text(), "Lv.2");
    EXPECT_EQ(w->m_To->text(), "Lv.3");
    // The outing window closing in between changes nothing.
    UIManager::OnDestroyWindowUI(UIManager::GetWindowUI(EUI::window_out_door)->gameObject());
    Seconds(2.3);
    EXPECT_FALSE(w->IsOpened());  // its opening animation has not begun
    // A second level-up redraws it.
    DB::Char()->FavorLevelUp().UpdateFavorLevelUpData(1, 3, 4);
    UIManager::OnRefresh(ERefresh::eER_FavorLevelUp, nullptr);
    EXPECT_EQ(w->m_To->text(), "Lv.4");
    Seconds(1.6);  // 2.5 s wait, 1.4 s into the show
    EXPECT_TRUE(IsOpen(EUI::window_favor_lv));
    Seconds(0.6);
    EXPECT_FALSE(IsOpen(EUI::window_favor_lv));
}

TEST_F(FavorWindowsTest, ATapOutsideOnceTheOpeningEndedClosesEitherPopUpEarly) {
    DB::Char()->FavorLevelUp().UpdateFavorLevelUpData(4, 1, 2);
    FavorWindowService::OpenFavorValue.Call(4, 7);
    FavorWindowService::OpenFavorLevel.Call();
    auto* value = Arrived<WindowFavorValue>(EUI::window_favor_value);
    auto* level = Arrived<WindowFavorLevel>(EUI::window_favor_lv);
    ASSERT_TRUE(value && level);
    ASSERT_TRUE(Until([&] { return value->IsOpened() && level->IsOpened(); }));
    value->ClickWindowOutSide();
    level->ClickWindowOutSide();
    EXPECT_TRUE(Until([] { return !IsOpen(EUI::window_favor_value) && !IsOpen(EUI::window_favor_lv); }, 20))
        << "closed by the tap, well before the 1.5 s close";
}

}  // namespace
