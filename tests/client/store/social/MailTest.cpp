// The mailbox and flow 33 through the client's dispatcher and real Lua tables:
// the display order by pin and deadline, the item slots, removals and the
// take-all payload.
#include "client/store/items/ZyItemData.h"
#include "client/store/social/MailDB.h"
#include "client/tables/ItemQueryTable.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

// A probe home screen that also keeps the take-all payload's items.
class PayloadProbe : public storetest::RefreshProbe {
public:
    std::vector<std::pair<int32_t, int32_t>> items;  // (item id, amount) of the last 41
    int payloads = 0;
    void Refresh(ERefresh code, IRefreshData* data) override {
        RefreshProbe::Refresh(code, data);
        if (code != ERefresh::eER_MailGetAll) return;
        ++payloads;
        items.clear();
        if (auto* update = dynamic_cast<ItemUpdateData*>(data))
            for (const auto& item : update->Items()) items.emplace_back(item->ItemID(), item->Amount);
    }
};

class MailTest : public socialtest::SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        engine::DestroyImmediate(m_Home->gameObject());
        m_Probe = engine::GameObject::Create("ui_menu")->AddComponent<PayloadProbe>();
        m_Home = m_Probe;
        UIManager::HookPreemptTopUI(m_Home);
    }
    void F33(int32_t op, const std::string& table) { Run(33, op, "MailInfo = " + table); }
    std::vector<int32_t> Order() {
        std::vector<int32_t> uids;
        for (const MailDataPtr& m : DB::Mail()->MailData()) uids.push_back(m->MailUID());
        return uids;
    }
    PayloadProbe* m_Probe = nullptr;
};

TEST_F(MailTest, PinnedMailsComeFirstThenTheNearestDeadline) {
    // Table mail 1 is pinned by its row; 901 is not. A free mail uses its own flag,
    // a table mail never does, unless its row is missing.
    F33(0, "{"
           "{UID = 10, ID = 0, Deadline = 100},"
           "{UID = 11, ID = 1, Deadline = 900},"
           "{UID = 12, ID = 0, Deadline = 50},"
           "{UID = 13, ID = 901, IsTop = 1, Deadline = 10},"
           "{UID = 14, ID = 0, IsTop = 1, Deadline = 700},"
           "{UID = 15, ID = 4242, IsTop = 1, Deadline = 800},"
           "{UID = 16, ID = 0, Deadline = 50}"
           "}");
    EXPECT_EQ(Order(), (std::vector<int32_t>{14, 15, 11, 13, 12, 16, 10}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 40, 127}));
    EXPECT_EQ(DB::Mail()->GetMailNum(), 7);
    EXPECT_TRUE(DB::Mail()->FindMailData(901));
    EXPECT_FALSE(DB::Mail()->FindMailData(902));
    // A unique id already held: the new mail is dropped, the held one kept as it was.
    F33(0, "{{UID = 12, ID = 0, Title = 'again', IsTop = 9, Deadline = 1}}");
    EXPECT_EQ(Order(), (std::vector<int32_t>{14, 15, 11, 13, 12, 16, 10}));
    EXPECT_EQ(DB::Mail()->MailData()[4]->MailTitle(), "");
}

TEST_F(MailTest, TheReaderTakesTextsAndOnlyFilledItemSlots) {
    F33(0, "{{UID = 1, ID = 902, Title = 'T', Icon = 'mail_show', Name = '{0}%n%', Content = 'body',"
           " Deadline = 77, CannotGetAll = 65537, IsTop = 0,"
           " Item1ID = 301, Item1Amount = 2, Item2ID = 5, Item2Amount = 0, Item3ID = 1, Item3Amount = 500,"
           " Item4ID = 0, Item4Amount = 3}}");
    const MailData& mail = *DB::Mail()->MailData().front();
    EXPECT_EQ(mail.MailID(), 902);
    EXPECT_EQ(mail.MailTitle(), "T");
    EXPECT_EQ(mail.MailIcon(), "mail_show");
    EXPECT_EQ(mail.SenderName(), "{0}%n%");  // as sent
    EXPECT_EQ(mail.MailContent(), "body");
    EXPECT_EQ(mail.MailTime(), 77);
    EXPECT_EQ(mail.CannotGetAll(), 1);
    ASSERT_EQ(mail.ItemDatas().size(), 2u);  // slots 1 and 3
    EXPECT_EQ(mail.ItemDatas()[0]->UID, 301);
    EXPECT_EQ(mail.ItemDatas()[0]->Amount, 2);
    EXPECT_EQ(mail.ItemDatas()[1]->ItemID(), 1);
    EXPECT_EQ(mail.ItemDatas()[1]->Amount, 500);
    // An item the table lacks is attached without a row and left out of the dictionary.
    F33(0, "{{UID = 2, ID = 0, Item1ID = 88888, Item1Amount = 4, Item2ID = 301, Item2Amount = 1}}");
    const MailDataPtr odd = DB::Mail()->MailData()[0]->MailUID() == 2 ? DB::Mail()->MailData()[0]
                                                                       : DB::Mail()->MailData()[1];
    ASSERT_EQ(odd->ItemDatas().size(), 2u);
    EXPECT_EQ(odd->ItemDatas()[0]->ItemQueryRow(), nullptr);
    MailItemAmountDict dict;
    mail.GetItemDict(dict);
    odd->GetItemDict(dict);
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(*dict.Find(301), 3);
    EXPECT_EQ(*dict.Find(1), 500);
    EXPECT_EQ(dict.Find(88888), nullptr);
}

TEST_F(MailTest, RemovalsAndTheTakeAllPayload) {
    F33(0, "{{UID = 1, Deadline = 1}, {UID = 2, Deadline = 2}}");
    Codes();
    F33(1, "{{UID = 1}, {UID = 99}}");
    EXPECT_EQ(Order(), std::vector<int32_t>{2});
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 40}));
    F33(1, "{{UID = 99}}");  // not held: nothing changes, the codes still go
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 40}));

    F33(2, "{{ID = 301, Amount = 2}, {ID = 1, Amount = 500}, {ID = 301, Amount = 1}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{41});
    EXPECT_EQ(m_Probe->payloads, 1);
    EXPECT_EQ(m_Probe->items, (std::vector<std::pair<int32_t, int32_t>>{{301, 2}, {1, 500}, {301, 1}}));
    EXPECT_EQ(Order(), std::vector<int32_t>{2});  // the store is not touched

    F33(3, "{{UID = 2}}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 3"));
    EXPECT_EQ(Order(), std::vector<int32_t>{2});
}

TEST_F(MailTest, WithoutTheRootNothingIsWrittenAndTheCodesStillGo) {
    DestroyRoot();
    F33(0, "{{UID = 1}}");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 40, 127}));
    F33(2, "{{ID = 301, Amount = 2}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{41});
    EXPECT_TRUE(m_Probe->items.empty());
    EXPECT_EQ(m_Probe->payloads, 1);
}

}  // namespace
