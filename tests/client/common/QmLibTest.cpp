/*
 * Exercises the QmLib helpers against real engine objects, files and settings. The first test
 * builds a small object tree and takes it through component replacement, path lookup, clearing and
 * event triggers; its order matters, since clearing the root removes the children the lookups
 * need. The second covers value conversion, random ranges and type lookup. The third fixes the
 * clock and the reported network state so that exact results can be expected.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "client/common/QmLib.h"
#include "engine/core/DateTime.h"
#include "engine/core/Files.h"
#include "engine/template/TypeRegistry.h"
#include "engine/web/Network.h"
#include "tests/support/TestSupport.h"

namespace {

using Q = QmLib::Util;
using engine::GameObject;

// The number tells instances apart: only the marker on Deep gets 1, so a lookup that stopped at A
// would read 0.
struct Marker : engine::Behaviour {
    int generation = 0;
};

class QmLibTest : public zytest::EngineTest {};

TEST_F(QmLibTest, ComponentsAndChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root);
    GameObject* b = GameObject::Create("B", root);
    GameObject* deep = GameObject::Create("Deep", a);
    deep->AddComponent<Marker>()->generation = 1;

    a->AddComponent<Marker>();
    a->AddComponent<Marker>();
    // The helper replaces instead of adding: the two markers already on A are gone at once,
    // without a frame in between.
    Marker* fresh = Q::AddComponent<Marker>(a->transform());
    std::vector<Marker*> now;
    a->GetComponents<Marker>(now);
    EXPECT_EQ(now, std::vector<Marker*>{fresh});
    EXPECT_EQ(Q::AddComponent<Marker>(static_cast<GameObject*>(nullptr)), nullptr);

    EXPECT_EQ(Q::GetChild(root, "A/Deep"), deep);
    EXPECT_EQ(Q::GetChild(root->transform(), "A/None"), nullptr);
    EXPECT_EQ(Q::GetComponent<Marker>(root, "A/Deep")->generation, 1);
    EXPECT_EQ(Q::GetComponent<Marker>(root->transform(), "B"), nullptr);
    EXPECT_EQ(Q::GetComponent<Marker>(static_cast<engine::Component*>(nullptr), "B"), nullptr);
    EXPECT_EQ(Q::GetPeer(a, "B"), b);
    EXPECT_EQ(Q::GetPeer(root, "A"), nullptr);  // a root has no siblings to search

    Q::ClearChild(b->transform());  // no children: nothing
    Q::ClearChild(root->transform());
    EXPECT_EQ(root->childCount(), 0u);

    // The returned address must still hold after a second entry is added; the list holds its
    // entries by pointer, so its growth does not move the first callback.
    auto* callbacks = Q::AddTriggerEvent(root, engine::EventTriggerType::PointerClick);
    ASSERT_NE(callbacks, nullptr);
    Q::AddTriggerEvent(root, engine::EventTriggerType::PointerDown);
    auto* trigger = root->GetComponent<engine::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(&trigger->triggers[0]->callback, callbacks);
}

TEST_F(QmLibTest, GeneralConversions) {
    struct Case {
        Q::Value value;
        int32_t i;
        int64_t l;
        float f;
    };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Floats keep two decimals:
    // 0.125 becomes 0.12. 5e9 does not fit 32 bits, so ToInt gives 0 while ToLong keeps it.
    const Case cases[] = {
        {std::monostate{}, 0, 0, 0.0f},  {true, 1, 1, 1.0f},           {int64_t{42}, 42, 42, 42.0f},
        {2.5, 2, 2, 2.5f},               {3.5, 4, 4, 3.5f},            {-2.5, -2, -2, -2.5f},
        {0.125, 0, 0, 0.12f},            {1.2345, 1, 1, 1.23f},        {std::string("17"), 17, 17, 17.0f},
        {std::string("x"), 0, 0, 0.0f},  {5e9, 0, 5000000000, 5e9f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Q::ToInt(c.value), c.i) << c.value.index();
        EXPECT_EQ(Q::ToLong(c.value), c.l) << c.value.index();
        EXPECT_FLOAT_EQ(Q::ToFloat(c.value), c.f) << c.value.index();
    }
    EXPECT_EQ(Q::ToInt(std::string("1.5")), 0);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "QmLib.Util.ToInt: \"1.5\" is no whole number"));

    // The whole-number range leaves out its upper end, so only 3, 4 or 5 may come; the float range
    // may reach it.
    for (int k = 0; k < 200; ++k) {
        const int r = Q::GetRandom(3, 6);
        EXPECT_TRUE(r >= 3 && r < 6);
        const float f = Q::GetRandomf(1.0f, 2.0f);
        EXPECT_TRUE(f >= 1.0f && f <= 2.0f);
    }
    engine::TypeRegistry::Register<Marker>("QmLibTestMarker");
    ASSERT_NE(Q::GetType("QmLibTestMarker"), nullptr);
    EXPECT_EQ(Q::GetType("QmLibTestMarker")->name(), "QmLibTestMarker");
    EXPECT_EQ(Q::GetType("NoSuchClass"), nullptr);
}

TEST_F(QmLibTest, ClockDigestsFilesAndNetwork) {
    // The fraction .75 tells cutting from rounding: the stamp stays 1700000000, where rounding
    // would give 1700000001.
    engine::LocalTime::SetFixedNow(1700000000.75);
    EXPECT_EQ(Q::GetTimeTotalMilliseconds(), 1700000000750);
    EXPECT_DOUBLE_EQ(Q::GetTimeTotalSeconds(), 1700000000.75);
    EXPECT_EQ(Q::UnixTimeStamp(), 1700000000u);

    EXPECT_EQ(Q::GetMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Q::GetMD5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    const std::string md5 = Q::GetMD5("偶像");
    ASSERT_EQ(md5.size(), 32u);
    for (char c : md5) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)));

    const std::string path = m_Dir / "f.txt";
    ASSERT_TRUE(engine::Files::WriteAllText(path, "The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(Q::GetMD5File(path), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Q::GetFileText(path), "The quick brown fox jumps over the lazy dog");
    // Emptied so that the one error counted below can only come from the failed digest.
    m_Log->Clear();
    EXPECT_EQ(Q::GetMD5File(m_Dir / "missing"), "");
    ASSERT_EQ(m_Log->errors().size(), 1u);
    EXPECT_EQ(m_Log->errors()[0], "md5file() fail, error:No such file or directory");
    EXPECT_EQ(Q::GetFileText(m_Dir / "missing"), "");

    using R = engine::NetworkReachability;
    // Each inner pair holds the expected IsNetAvailable, then IsWifi; a carrier connection counts
    // as available but not as wifi.
    const std::pair<R, std::pair<bool, bool>> nets[] = {{R::NotReachable, {false, false}},
                                                        {R::ReachableViaCarrierDataNetwork, {true, false}},
                                                        {R::ReachableViaLocalAreaNetwork, {true, true}}};
    for (const auto& [reach, expect] : nets) {
        engine::Network::SetInternetReachability(reach);
        EXPECT_EQ(Q::IsNetAvailable(), expect.first);
        EXPECT_EQ(Q::IsWifi(), expect.second);
    }
}

}  // namespace
