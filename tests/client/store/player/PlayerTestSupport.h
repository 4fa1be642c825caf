#pragma once
// The player stores' fixture: the screen framework over the packed sample world
// (screen manager, notice queue), the sample tables in a registry (a test may
// add rows or replace a sheet), the store root on its "QueryDB" object as the
// boot makes it, a Lua state the bridge takes as its own, the SDK stand-in, and
// a home screen that records every refresh and the new-card payloads.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/net/NativeBridge.h"
#include "client/net/ReceiveData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/player/TeamDB.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/client/ui/framework/FrameworkTest.h"
#include "tests/support/TableTestSupport.h"

namespace playertest {

// A sheet of content/tables as the packer reads it.
inline std::string SampleSheet(const std::string& assetName) {
    std::string text;
    engine::Files::ReadAllText(zytest::SourceDir() + "/content/tables/" + assetName + ".tsv", text);
    return text;
}

// What the home screen was told, in order.
struct RefreshRecord {
    std::vector<int32_t> codes;
    std::vector<std::pair<int32_t, bool>> newCards;  // (ID, IsNew) of each refresh 5

    int Count(ERefresh code) const {
        int n = 0;
        for (int32_t c : codes) n += c == static_cast<int32_t>(code);
        return n;
    }
};

class RecordingHome : public MainMenu {
public:
    static inline RefreshRecord* ms_Record = nullptr;
    bool Init(IAsyncRequestLoad*) override { return true; }
    void Refresh(ERefresh code, IRefreshData* data) override {
        if (!ms_Record) return;
        ms_Record->codes.push_back(static_cast<int32_t>(code));
        if (code == ERefresh::eER_UpdateNewCard)
            if (auto* update = dynamic_cast<CardUpdateData*>(data)) ms_Record->newCards.emplace_back(update->ID, update->IsNew);
    }
    void SetMenuState() override {}
    void UpdateData() override {}
    void InitLock() override {}
    void UpdateLock() override {}
};

class PlayerTest : public fwtest::FrameworkTest {
protected:
    PlayerTest() { fillTables = false; }

    void SetUp() override {
        FrameworkTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        CountdownManager::ClearAll();
        engine::Random::InitState(7);
        RecordingHome::ms_Record = &m_Refresh;
    }
    void TearDown() override {
        RecordingHome::ms_Record = nullptr;
        ReceiveData::ms_MigrationEnd = false;
        ReceiveData::ms_NeedCreateNewCharacter = false;
        TourConcertService::UpdateSelfCard.Clear();
        RedPointService::ResetDailyHint.Clear();
        LineSystemService::IsRunning.Clear();
        LineSystemService::SetFavor.Clear();
        LineSystemService::SetFavorLevelUp.Clear();
        FavorWindowService::OpenFavorValue.Clear();
        FavorWindowService::OpenFavorLevel.Clear();
        if (m_L) {
            if (NativeBridge::luaState == m_L) NativeBridge::luaState = nullptr;
            lua_close(m_L);
            m_L = nullptr;
        }
        if (DB::IsValid()) engine::DestroyImmediate(DB::instance());
        DB::RestoreStoreSlots();
        CountdownManager::ClearAll();
        FrameworkTest::TearDown();
        m_Tables.reset();
        qmsdk::StandIn::Reset();
    }

    // The sample tables, each sheet with the rows of `extra` appended (or
    // replaced whole by `replace`), then the store root and the home screen.
    void World(const std::map<std::string, std::string>& extra = {}, const std::map<std::string, std::string>& replace = {},
               bool home = true) {
        std::map<std::string, std::string> sheets = {
            {"CardQueryTable", SampleSheet("C_Card")},
            {"AbilityQueryTable", SampleSheet("C_ZyAbility")},
            {"CardSublimationQueryTable", SampleSheet("C_CardSublimation")},
            {"LevelQueryTable", SampleSheet("C_ZyLevel")},
            {"FavorQueryTable", SampleSheet("C_Favor")},
            {"ExpertQueryTable", SampleSheet("C_Expert")},
            {"ParameterQueryTable", SampleSheet("C_Parameter")},
            {"TextQueryTable", SampleSheet("C_ZyText")},
            {"AllAttrQueryTable", SampleSheet("C_ZyAllAttr")},
            {"CharStateQueryTable", SampleSheet("C_CharState")},
            {"SystemUnlockQueryTable", SampleSheet("C_SystemUnlock")},
            {"PushQueryTable", SampleSheet("C_Push")},
            {"ItemQueryTable", SampleSheet("C_ZyItem")},
        };
        // Fragments of cards 1004, 1006, 2002 and a second kind of card 1001's (item rows 201 to 203 are the sample's).
        sheets["ItemQueryTable"] += "\n204\tc\tclip\t5\t1\t1004\n206\tc\tclip\t5\t1\t1006\n212\tc\tclip\t5\t1\t2002\n211\tc\tclip\t5\t1\t1001\n";
        // Card 8006: an SR of the second lead on a formula of its own (rows 31 to 50, star rows 111
        // and 112, evolve row 121) with round values the card maths tests work through.
        sheets["CardQueryTable"] += "\n8006\t4\t2\t2\t1\t舞台上的約定\tcard_1006_1\tcard_1006_2\t31\t111\t121\t舞台是我們的。\t0\t0\t0\t304\t5\t0\t0\t0\t0\t0\t10\t0\t0\t304\t10\t0\t0\t0\t0\t0\t10\t0\t0\t304\t15\t0\t0\t0\t0\t0\t10\t0\t0\t304\t20\t0\t0\t0\t0\t0\t10\t0\t0\t304\t25\t0\t0\t0\t0\t0\t10\t0\t0\t304\t30\t0\t0\t0\t0\t0\t10\t0\t0\t3\t305\t20\t0\t0\t0\t0\t0\t1\t0\t5\t30\t1\t3\n";
        sheets["AbilityQueryTable"] += "\n31\t30\t20\t10\t5\n32\t100\t80\t60\t40\n33\t120\t60\t30\t10\n34\t300\t150\t90\t40\n35\t305\t153\t92\t42\n36\t380\t190\t115\t52\n37\t385\t193\t117\t54\n38\t460\t230\t140\t64\n39\t465\t233\t142\t66\n40\t540\t270\t165\t76\n41\t545\t273\t167\t78\n42\t620\t310\t190\t88\n43\t625\t313\t192\t90\n44\t700\t350\t215\t100\n45\t705\t353\t217\t102\n46\t780\t390\t240\t112\n47\t785\t393\t242\t114\n48\t860\t430\t265\t124\n49\t865\t433\t267\t126\n50\t940\t470\t290\t136\n111\t10\t10\t10\t10\n112\t20\t20\t20\t20\n121\t5\t5\t5\t5\n";
        for (const auto& [name, rows] : extra) sheets[name] += "\n" + rows + "\n";
        for (const auto& [name, rows] : replace) sheets[name] = rows;
        // One registry and one root at a time.
        if (DB::IsValid()) engine::DestroyImmediate(DB::instance());
        m_Tables.reset();
        m_Tables = std::make_unique<zytest::SheetRegistry>(sheets);
        ASSERT_TRUE(m_Tables->ok());
        engine::GameObject* go = m_Tables->db()->gameObject();
        go->SetActive(true);
        go->AddComponent<DB>();
        DB::instance()->ReInitInstance();
        go->SetActive(false);
        if (home && !UIManager::IsTopUI(UIName::EUI::ui_menu)) {
            UIManager::LoadUI<RecordingHome>(UIName::EUI::ui_menu, true);
            ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        }
        m_Refresh = {};
    }

    CharDB& Chars() { return *DB::Char(); }
    CharData& Player() { return *DB::Char()->GetCharData(); }
    CardDB& Cards() { return *DB::Card(); }
    // Held fragment entries, each (item id, amount) under a UID of its own, in this order.
    static void HoldClips(const std::vector<std::pair<int32_t, int32_t>>& clips) {
        int32_t uid = 500000;
        for (const auto& [itemID, amount] : clips) {
            auto item = std::make_shared<ZyItemData>(++uid, itemID);
            item->Amount = amount;
            DB::Item()->UpdateItem(EZyItemType::eIT_CardClip, item);
        }
    }

    // A Lua state that the bridge takes as its own, with a chunk run in it.
    lua_State* Lua(const std::string& chunk) {
        if (!m_L) {
            m_L = luaL_newstate();
            luaL_openlibs(m_L);
            NativeBridge::luaState = m_L;
        }
        EXPECT_EQ(luaL_dostring(m_L, chunk.c_str()), 0) << lua_tostring(m_L, -1);
        lua_settop(m_L, 0);
        return m_L;
    }
    // One flow through the client's dispatcher with the operation at stack position 2.
    void Flow(int32_t flow, int32_t op, const std::string& chunk = "") {
        lua_State* L = Lua(chunk);
        lua_pushinteger(L, flow);
        lua_pushinteger(L, op);
        ReceiveData::UpdateData(flow, L);
        EXPECT_EQ(lua_gettop(L), 0) << "flow " << flow;
    }
    // The SDK calls of one entry point, each as "arg|arg|...".
    static std::vector<std::string> SdkCalls(const char* entry) {
        std::vector<std::string> out;
        for (const auto& c : qmsdk::StandIn::CallsOf(entry)) {
            std::string line;
            for (size_t i = 0; i < c.args.size(); ++i) line += (i ? "|" : "") + c.args[i];
            out.push_back(line);
        }
        return out;
    }

    RefreshRecord m_Refresh;
    std::unique_ptr<zytest::SheetRegistry> m_Tables;
    lua_State* m_L = nullptr;
};

}  // namespace playertest

namespace playertest {

// The toasts queued and not yet taken by the hint window (read before any frame runs).
inline std::vector<std::string> QueuedToasts() {
    std::vector<std::string> out;
    if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
        for (const auto& p : h->m_SystemMessageQueue) out.push_back(p.Content);
    return out;
}
// The pending level-up notice, or nothing.
inline const LevelUpMessagePacket* PendingLevelUp() {
    auto* h = MessageCenter::Handler<LevelUpMessageHandler>(EMessageType::eMT_LevelUp);
    return h ? h->m_LevelUpMessagePacket.get() : nullptr;
}

}  // namespace playertest
