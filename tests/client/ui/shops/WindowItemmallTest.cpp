// The buy window on real goods of the item-mall store: the quantity buttons and
// the order of the checks in Buy, against the box, toast or request each case gives.
#include <limits>

#include "client/store/items/ZyItemData.h"
#include "client/ui/shops/WindowItemmall.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using namespace shoptest;
using GT = EShelvesGoodsType;
using CT = ECurrencyType;
using LT = EShelvesLimitedType;
// The limit kinds as the goods carry them: 1 all time, 2 week, 3 day, 4 month.
constexpr LT kAllTime = LT{1}, kWeek = LT{2}, kDay = LT{3}, kMonth = LT{4};

// Checks the item mall's buy window by what the player would see or send. A test builds a goods,
// adds it to the store, sets the purchase record and the held currencies, and then shows the
// window through Open. It drives the quantity methods, Buy or a queued click, and reads back Num,
// the label texts, the message box, the toasts and the requests. The rows of a table share one
// store and one player, so each row takes a new goods id, sets the state it depends on, and gets
// rid of its window before the next row opens the same one.
class WindowItemmallTest : public ShopTest {
protected:
    // Hands the goods to the window before Init, since Init fills the window from m_Data. The
    // lambda holds its own shared pointer to the goods. The returned raw pointer may be null,
    // which callers assert on, and it must not be used once the window is destroyed.
    WindowItemmall* Open(const std::shared_ptr<SShelvesInfoData>& g) {
        return OpenWindow<WindowItemmall>(EUI::window_itemmall, [g](WindowItemmall* w) {
            w->m_Data = g;
            w->Init();
        });
    }
    // Puts one VIP item into the item store under the unique id 900001. The item stays there until
    // a test removes it by that id, so rows that need a player without VIP items have to take it
    // out first.
    void HoldVipItem() {
        auto vip = std::make_shared<ZyItemData>(900001, 902);
        vip->Amount = 1;
        DB::Item()->AddItem(vip);
    }
};

// One row of the quantity table: the goods and the player's state, then the Num expected after
// each button. For example, 100 gems at a price of 30 pay for three, so both expected counts are
// 3, while a limit of 5 with 3 bought leaves 2 however many gems are held.
struct QuantityCase {
    const char* name;
    GT type;
    LT limitKind;
    uint16_t limit;
    int32_t bought;  // -1: no purchase record
    uint32_t price;
    int32_t gems;    // paid gems held (free gems 0)
    int32_t afterAdds;  // Num after three AddNum from 1
    int32_t afterMax;   // Num after MaxNum
    bool quantityShown;
};

// Gift-package and event goods priced in gems stop at what the gems pay for, but never go below 1,
// even with no gems. The gacha and type 0 rows hold no gems and still count up: without a limit,
// three adds give 4 and MaxNum goes from 1 to 11; with a weekly limit of 5 and 1 bought, both stop
// at 4. The last four types hide the quantity row and stay at 1, although 1000 gems would pay for
// more.
TEST_F(WindowItemmallTest, QuantityFollowsTheTypeTheLimitAndWhatThePlayerCanPay) {
    const QuantityCase cases[] = {
        {"3 of 5 bought", GT::eEGT_NormalGiftPackage, kAllTime, 5, 3, 10, 1000, 2, 2, true},
        {"payable three", GT::eEGT_NormalGiftPackage, LT::eELT_None, 0, -1, 30, 100, 3, 3, true},
        {"pays nothing", GT::eEGT_NormalEvent, LT::eELT_None, 0, -1, 30, 0, 1, 1, true},
        {"gacha type, no limit", GT::eEGT_Gacha, LT::eELT_None, 0, -1, 30, 0, 4, 11, true},
        {"type 0, weekly 5, 1 bought", GT::eEGT_None, kWeek, 5, 1, 30, 0, 4, 4, true},
        {"cash goods", GT::eEGT_Recharge, LT::eELT_None, 0, -1, 30, 1000, 1, 1, false},
        {"gift package", GT::eEGT_GiftPackage, kDay, 5, 0, 30, 1000, 1, 1, false},
        {"privilege", GT::eEGT_Privilege, LT::eELT_None, 0, -1, 30, 1000, 1, 1, false},
        {"event cash goods", GT::eEGT_RechargeEvent, LT::eELT_None, 0, -1, 30, 1000, 1, 1, false},
    };
    uint32_t id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Goods(++id, c.type, CT::eCI_PayGem, c.price);
        g->m_nLimitedType = c.limitKind;
        g->m_nLimitedVariable = c.limit;
        Add(g);
        // A value of -1 leaves the goods without any purchase record, which is a different state
        // from a record of 0. The new id per row keeps an earlier row's record from counting here.
        if (c.bought >= 0) Sold(id, static_cast<uint32_t>(c.bought));
        Player().Currency[2] = c.gems;
        Player().Currency[3] = 0;
        WindowItemmall* w = Open(g);
        ASSERT_TRUE(w);
        EXPECT_EQ(Shown(w->gameObject(), "window/num"), c.quantityShown);
        for (int i = 0; i < 3; ++i) w->AddNum();
        EXPECT_EQ(w->Num, c.afterAdds);
        // Back to 1 first, so that the MaxNum result doesn't depend on the adds before it.
        w->MinNum();
        EXPECT_EQ(w->Num, 1);
        w->MaxNum();
        EXPECT_EQ(w->Num, c.afterMax);
        EXPECT_EQ(TextAt(w->gameObject(), "window/num/txt_num"), std::to_string(c.afterMax));
        w->SubNum();
        // SubNum stops at 1: a maximum of 4 gives 3, but a maximum of 1 stays 1.
        EXPECT_EQ(w->Num, c.afterMax > 1 ? c.afterMax - 1 : 1);
        w->DestroyWindow();
        Frames(1);
    }
}

// With 3 of 5 bought the hint reads 2/5, and 500 gems cover both remaining units, so AddNum may go
// to 2. The button shows the total, not the unit price: 40 for one, 80 for two. Goods priced in
// gems show the currency icon and hide the currency text.
TEST_F(WindowItemmallTest, TheLimitHintAndTheTotalOnTheBuyButton) {
    auto g = Goods(201, GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 40);
    g->m_nLimitedType = kAllTime;
    g->m_nLimitedVariable = 5;
    Add(g);
    Sold(201, 3);
    Player().Currency[2] = 500;
    WindowItemmall* w = Open(g);
    ASSERT_TRUE(w);
    EXPECT_EQ(TextAt(w->gameObject(), "window/txt_hint"), "剩餘可購 2/5");
    EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), "40");
    w->AddNum();
    EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), "80");
    EXPECT_TRUE(Shown(w->gameObject(), "window/btn_buy/icon"));
    EXPECT_FALSE(Shown(w->gameObject(), "window/btn_buy/txt_currency"));
}

// The list price is 100 and the on-sale price 60, so the label tells which one was chosen. In the
// first row the on-sale window is already over and 60 still shows, because the current time lies
// inside the sell window. A sell end of 0 means no end. The end itself is exclusive: with the sell
// end equal to kNow the price is 100, even though the on-sale window is open in that row.
TEST_F(WindowItemmallTest, TheOnSalePriceFollowsTheSellWindowNotTheOnSaleWindow) {
    struct Case {
        const char* name;
        uint32_t sellBegin, sellEnd, onSaleBegin, onSaleEnd;
        const char* price;
    } cases[] = {
        {"inside the sell window, on-sale window over", kNow - 100, kNow + 100, kNow - 900, kNow - 800, "60"},
        {"no sell end", kNow - 100, 0, 0, 0, "60"},
        {"sell window ahead", kNow + 100, kNow + 200, kNow - 10, kNow + 10, "100"},
        {"sell end now", kNow - 100, kNow, kNow - 10, kNow + 10, "100"},
    };
    uint32_t id = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Goods(++id, GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 100);
        g->m_nOnSale_Price[0] = 60;
        g->m_nSellTimeBegin = c.sellBegin;
        g->m_nSellTimeEnd = c.sellEnd;
        g->m_nOnSaleTimeBegin = c.onSaleBegin;
        g->m_nOnSaleTimeEnd = c.onSaleEnd;
        Add(g);
        WindowItemmall* w = Open(g);
        ASSERT_TRUE(w);
        EXPECT_EQ(TextAt(w->gameObject(), "window/btn_buy/txt_price"), c.price);
        w->DestroyWindow();
        Frames(1);
    }
}

// One row of the Buy table: the goods, what the player holds, and the one outcome expected.
// Exactly one of box, toast and request is set in each row; the test also checks that the other
// two did not happen.
struct BuyCase {
    const char* name;
    GT type;
    CT currency;
    uint32_t price;
    int16_t vip;
    LT limitKind;
    uint16_t limit;
    int32_t bought;
    int32_t num;
    int32_t gold, paidGems, freeGems;
    bool vipItem, privilege;
    const char* box;      // the message box's text, or null
    const char* toast;    // the toast, or null
    const char* request;  // the purchase request, or null
};

// The first row proves that VIP comes before the limit: its 5 of 5 are bought, yet the VIP box
// appears and not the limit toast. Paid and free gems are summed for either gem currency: 30 + 40
// is short of 100, 50 + 60 is enough. Two units at 2147483648 cost 4294967296, which would wrap to
// 0 in 32 bits and look payable with 1000 gold. In the holding-limit row the gems suffice, but
// 99,999,990 gold plus 10,000 from the goods brings up the question.
TEST_F(WindowItemmallTest, BuyChecksVipLimitCurrencyAndHoldingLimitsInThisOrder) {
    const BuyCase cases[] = {
        {"VIP goods with VIP items but no privilege", GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10, 1, kAllTime, 5, 5, 1,
         1000, 0, 0, true, false, "需要VIP特權才能購買", nullptr, nullptr},
        {"VIP goods with the privilege", GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10, 1, LT::eELT_None, 0, -1, 1, 1000, 0, 0,
         false, true, nullptr, nullptr, "UIBuyItemmall,402,1,0"},
        {"limit reached", GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10, 0, kAllTime, 5, 5, 1, 1000, 0, 0, false, false,
         nullptr, "購買次數已達上限", nullptr},
        {"no record counts as none bought", GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10, 0, kDay, 1, -1, 1, 1000, 0,
         0, false, false, nullptr, nullptr, "UIBuyItemmall,404,1,0"},
        {"gems short: paid and free together", GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 100, 0, LT::eELT_None, 0, -1, 1, 0,
         30, 40, false, false, "鑽石不足，是否前往儲值？", nullptr, nullptr},
        {"gems enough: paid and free together", GT::eEGT_NormalGiftPackage, CT::eCI_FreeGem, 100, 0, LT::eELT_None, 0, -1, 1,
         0, 50, 60, false, false, nullptr, nullptr, "UIBuyItemmall,406,1,0"},
        {"gold short", GT::eEGT_NormalEvent, CT::eCI_Gold, 50, 0, LT::eELT_None, 0, -1, 2, 60, 0, 0, false, false, nullptr,
         "金幣不足，需要100", nullptr},
        {"a total past 32 bits is short, not wrapped", GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 2147483648u, 0,
         LT::eELT_None, 0, -1, 2, 1000, 0, 0, false, false, nullptr, "金幣不足，需要4294967296", nullptr},
        {"gold past its holding limit asks first", GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 10, 0, LT::eELT_None, 0, -1, 1,
         99999990, 100, 0, false, false, "領取後金幣將超過持有上限，超出的部分將會消失，確定要領取嗎？", nullptr, nullptr},
        {"a count of three", GT::eEGT_NormalGiftPackage, CT::eCI_PayGem, 10, 0, kMonth, 5, 1, 3, 0, 30, 0, false, false,
         nullptr, nullptr, "UIBuyItemmall,410,3,0"},
    };
    // Ids follow the row order, starting at 401, and the request texts contain them. A row
    // inserted in the middle therefore shifts the ids expected by the rows after it.
    uint32_t id = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Goods(++id, c.type, c.currency, c.price);
        g->m_nVIP = c.vip;
        g->m_nLimitedType = c.limitKind;
        g->m_nLimitedVariable = c.limit;
        g->m_kGoods_Type_Value = {9102, 0, 0, 0};  // the gold pool: 10,000 gold a unit
        Add(g);
        GachaInfoData gold;
        gold.m_GachaID = 9102;
        gold.m_GroupID = 1;
        gold.m_GoodsID = 1;
        gold.m_DropAmount = 10000;
        Mall().AddGachaData(9102, 1, gold);
        if (c.bought >= 0) Sold(id, static_cast<uint32_t>(c.bought));
        // Clears every currency before setting slot 1 (gold), slot 2 (paid gems) and slot 3 (free
        // gems), so nothing is left over from the row before.
        Player().Currency = {};
        Player().Currency[1] = c.gold;
        Player().Currency[2] = c.paidGems;
        Player().Currency[3] = c.freeGems;
        if (c.vipItem) HoldVipItem();
        // Drops the privilege given by an earlier row; otherwise it would carry over to the rows
        // that expect none.
        Mall().AllSubscriiption = {};
        if (c.privilege) {
            SubscribeData s;
            s.m_GoodsID = 999;
            s.m_GoodsType = GT::eEGT_Privilege;
            s.m_ExpireTime = kNow + 86400;
            Mall().SetSubscription(s);
        }
        WindowItemmall* w = Open(g);
        ASSERT_TRUE(w);
        // Written directly, past AddNum and MaxNum and their caps, so that Buy can be tried with a
        // count the player cannot pay for, such as two units at 50 with 60 gold.
        w->Num = c.num;
        // A successful purchase closes and destroys the window, which leaves w dangling. This
        // reference turns false at that point, so the code after Buy asks it before touching w
        // again.
        engine::Ref<WindowItemmall> alive(w);
        Until([&] { return w->IsOpened(); });
        w->Buy();
        Frames(1);
        EXPECT_EQ(Requests(), c.request ? std::vector<std::string>{c.request} : std::vector<std::string>{});
        if (c.box) {
            EXPECT_EQ(BoxText(), c.box);
        } else {
            EXPECT_EQ(UIManager::GetWindowUI(EUI::window_check), nullptr);
        }
        const auto toasts = Toasts();
        if (c.toast) {
            EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        if (c.request) {
            // The buy button is off before the request goes, and the window closes.
            EXPECT_TRUE(Until([&] { return !alive; }));
        }
        // Leaves nothing for the next row to find: the box, the window where no purchase closed
        // it, the hint window with its toasts, and the system messages still queued, which would
        // otherwise show up as a later row's toast.
        CloseBox();
        if (alive) w->DestroyWindow();
        if (auto* hints = UIManager::GetWindowUI(EUI::window_screenhint)) UIManager::OnDestroyWindowUI(hints->gameObject());
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) h->m_SystemMessageQueue.clear();
        Frames(1);
    }
}

// Clicks go through the input queue instead of calling Buy, so the button's own interactable state
// decides whether they count. The player holds 100 gold for goods costing 10, so lack of money
// cannot be what stops the second purchase.
TEST_F(WindowItemmallTest, TheBuyButtonOffStopsASecondTapWhileTheWindowCloses) {
    auto g = Goods(501, GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10);
    Add(g);
    Player().Currency[1] = 100;
    WindowItemmall* w = Open(g);
    ASSERT_TRUE(w);
    Until([&] { return w->IsOpened(); });
    engine::Ref<WindowItemmall> alive(w);
    // The point is taken once, while the window is fully open, and both clicks use it.
    const engine::Vector2 buy = engine::Input::ScreenPointOf(UIElement::Find(w->gameObject(), "window/btn_buy"));
    engine::Input::QueueClick(buy);
    Frames(1);
    ASSERT_TRUE(alive) << "the window is still closing";
    EXPECT_TRUE(alive->IsClosing());
    EXPECT_FALSE(alive->m_BtnBuy->interactable());
    engine::Input::QueueClick(buy);
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIBuyItemmall,501,1,0"});
    EXPECT_TRUE(Until([&] { return !alive; }));
}

}  // namespace

namespace {

// The three entries of pool 9601 become three cells in the order they were added. Only the clip
// has the mask; clip and card both have the rarity badge and an icon scaled to 1.4, while the book
// has neither and keeps scale 1.0.
TEST_F(WindowItemmallTest, ContentCellsDrawCardsAndClipsByTheCardsRarityAndOtherItemsByTheirQuality) {
    auto g = Goods(601, GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10);
    g->m_kGoods_Type_Value = {9601, 0, 0, 0};
    Add(g);
    // A clip and a card of card 1001 (rarity R), and an experience book (quality N).
    for (auto [item, amount] : {std::pair{201u, 3u}, {1101u, 1u}, {301u, 20u}}) {
        GachaInfoData e;
        e.m_GachaID = 9601;
        e.m_GroupID = 1;
        e.m_GoodsID = item;
        e.m_DropAmount = amount;
        Mall().AddGachaData(9601, 1, e);
    }
    WindowItemmall* w = Open(g);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Cells.size(), 3u);
    // The template the cells are made from stays hidden and is not counted among the three.
    EXPECT_FALSE(w->m_Cells.Template()->activeSelf());
    struct Case {
        bool mask, badge;
        float scale;
        const char* frame;
        const char* amount;
        const char* name;
    } cases[] = {{true, true, 1.4f, "rarity_common_2", "3", "林柏宇的碎片"},
                 {false, true, 1.4f, "rarity_common_2", "1", "練習室的夜晚"},
                 {false, false, 1.0f, "rarity_common_4", "20", "初級經驗書"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        WindowItemmallItem* cell = w->m_Cells[i];
        EXPECT_TRUE(cell->m_Item->activeSelf());
        EXPECT_EQ(cell->m_Picture.m_Mask->activeSelf(), c.mask);
        EXPECT_EQ(cell->m_Picture.m_Rarity->gameObject()->activeSelf(), c.badge);
        EXPECT_FLOAT_EQ(cell->m_Picture.m_Icon->transform()->localScale().x, c.scale);
        EXPECT_TRUE(cell->m_Picture.m_Frame->gameObject()->activeSelf());
        engine::Image* frame = cell->m_Picture.m_Frame.get();
        // The frame's sprite may arrive some frames after the cell is filled, so the test waits
        // for it. A timeout doesn't end the test, which is why the next line guards against a null
        // sprite.
        EXPECT_TRUE(Until([frame] { return frame->sprite() != nullptr; }));
        EXPECT_EQ(frame->sprite() ? frame->sprite()->name() : "", c.frame);
        EXPECT_EQ(cell->m_Amount->text(), c.amount);
        EXPECT_EQ(cell->m_Name->text(), c.name);
        if (c.badge) {
            // The badge object holds a child image named "R"; the badge must show that child's
            // sprite.
            auto* r = UIElement::Get<engine::Image>(cell->m_Picture.m_Rarity->gameObject(), "R");
            ASSERT_TRUE(r);
            EXPECT_EQ(cell->m_Picture.m_Rarity->sprite(), r->sprite()) << "the badge of rarity R";
        }
    }
}

// The VIP need gives way to the remaining count only when two things hold together: a VIP item or
// the privilege, and a purchase limit. The last row has the privilege but no limit, so the VIP
// text stays. Nothing has been bought of these new ids, hence 5/5.
TEST_F(WindowItemmallTest, AVipGoodsHintsTheVipNeedUnlessVipItemsOrThePrivilegeStandWithALimit) {
    struct Case {
        const char* name;
        LT limit;
        bool vipItem, privilege;
        const char* hint;  // null: hidden
    } cases[] = {
        {"no VIP item, no privilege, a limit", kAllTime, false, false, "需要VIP特權才能購買"},
        {"VIP items and a limit: the limit shows", kAllTime, true, false, "剩餘可購 5/5"},
        {"the privilege and a limit", kAllTime, false, true, "剩餘可購 5/5"},
        {"the privilege without a limit", LT::eELT_None, false, true, "需要VIP特權才能購買"},
    };
    uint32_t id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Goods(++id, GT::eEGT_NormalGiftPackage, CT::eCI_Gold, 10);
        g->m_nVIP = 1;
        g->m_nLimitedType = c.limit;
        g->m_nLimitedVariable = c.limit == LT::eELT_None ? 0 : 5;
        Add(g);
        // The item added in the second row would still be held in the third, which must show the
        // privilege working alone, so rows without VIP items remove it.
        if (c.vipItem) HoldVipItem();
        else DB::Item()->RemoveItem(EZyItemType::eIT_VIP, 900001);
        Mall().AllSubscriiption = {};
        if (c.privilege) {
            SubscribeData s;
            s.m_GoodsID = 999;
            s.m_GoodsType = GT::eEGT_Privilege;
            // Later than kNow, so the subscription still counts as running when the window is
            // filled.
            s.m_ExpireTime = kNow + 86400;
            Mall().SetSubscription(s);
        }
        WindowItemmall* w = Open(g);
        ASSERT_TRUE(w);
        EXPECT_EQ(Shown(w->gameObject(), "window/txt_hint"), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(TextAt(w->gameObject(), "window/txt_hint"), c.hint);
        }
        w->DestroyWindow();
        Frames(1);
    }
}

}  // namespace
