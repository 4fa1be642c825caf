// The redirect list: tag lines, the build's tag, "default", and its failures.
#include "engine/text/Text.h"
#include "tests/client/net/SetupTestSupport.h"

namespace {

using S = std::vector<std::string>;

class SetupRedirectListTest : public SetupTest {
protected:
    // Reads the list served at /list.txt with the bundle path starting at /builtin/.
    void Read(const std::string& address) {
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_Http.Url("/builtin/");
        m_Dialogs.clear();
        m_Log->Clear();
        qmsdk::StandIn::Reset();
        ASSERT_TRUE(Run(m_Setup->RedirectAssetBundleAddress(address)));
    }
};

TEST_F(SetupRedirectListTest, TheBuildsLineWinsUntilTheDefaultLineEndsTheScan) {
    struct Case {
        const char* name;
        std::string list;
        std::string path;  // the bundle path afterwards
        std::string tag;   // redirect_tag afterwards
    } cases[] = {
        {"build then default", "zy1_tw_android=http://a/p/\ndefault=http://d/p/\n", "http://a/p/", "default"},
        {"default first: the build's line is never reached", "default=http://d/p/\nzy1_tw_android=http://a/p/\n",
         "http://d/p/", "default"},
        {"the later line of the build's tag wins", "zy1_tw_android=http://a/1/\nzy1_tw_android=http://a/2/\n",
         "http://a/2/", "zy1_tw_android"},
        {"no final slash: one is appended", "other=x\nzy1_tw_android=http://a/p\n", "http://a/p/", "zy1_tw_android"},
        {"only other tags: the path stays", "zy1_tw_ios=http://i/\nother=http://o/\n", "/builtin/", "other"},
        {"tags are trimmed, paths are not", "  zy1_tw_android \t= http://a/p/\n", " http://a/p/", "zy1_tw_android"},
        {"a tag is exact", "ZY1_TW_ANDROID=http://a/\nDefault=http://d/\n", "/builtin/", "Default"},
        {"lines without \"=\" are skipped, only the text up to the second \"=\" counts",
         "just text\n\n\nzy1_tw_android=http://a/p/=extra\nnothing\n", "http://a/p/", "zy1_tw_android"},
        // A list written with CR LF: the CR is no part of the path.
        {"CR LF lines", "# list\r\nzy1_tw_android=http://a/p/\r\ndefault=http://d/p/\r\n", "http://a/p/", "default"},
        {"CR LF, no final slash", "default=http://d/p\r\n", "http://d/p/", "default"},
        {"no final line feed", "default=http://d/p/", "http://d/p/", "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve("/list.txt", c.list);
        Read(m_Http.Url("/list.txt"));
        std::string expected = c.path[0] == '/' ? m_Http.Url(c.path) : c.path;
        EXPECT_EQ(VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, expected);
        EXPECT_EQ(m_Setup->redirect_tag, c.tag);
        EXPECT_TRUE(m_Dialogs.empty());
        EXPECT_TRUE(m_Log->Contains("Redirect AssetBundleAddress: " + c.tag + "=" + expected));
        EXPECT_EQ(AnalyticsNames(), S{"1050//0"});  // sent once for a list that was read
    }
}

TEST_F(SetupRedirectListTest, AnUnreadableListIsShownAndTheBuiltInPathStays) {
    Serve("/empty.txt", "");
    Serve("/missing.txt", "gone", 404);
    Serve("/huge.txt", "default=http://d/p/\n" + std::string(5u << 20, '#'));  // more than a list ever holds
    const std::string closed = "http://127.0.0.1:" + std::to_string(zytest::ClosedPort()) + "/list.txt";
    struct Case {
        std::string address;
        std::string error;
        size_t requests;  // to /empty.txt, /missing.txt or /huge.txt
    } cases[] = {
        {m_Http.Url("/empty.txt"), "", 1},  // an empty file is read once and counts as nothing
        {m_Http.Url("/missing.txt"), "HTTP/1.1 404 Not Found", 3},
        {closed, "Cannot connect to destination host", 0},
        {m_Http.Url("/huge.txt"), "The answer is larger than the limit of 4194304 bytes", 3},
        // The address is trimmed for the request, the message shows it as given.
        {"  " + m_Http.Url("/missing.txt") + "\r\n", "HTTP/1.1 404 Not Found", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        {
            std::lock_guard lock(m_Mutex);
            m_Requests.clear();
        }
        m_Setup->redirect_tag = "before";
        m_Log->Clear();
        Read(c.address);
        EXPECT_EQ(m_Dialogs, S{"RedirectDefTextPath:" + c.address + " Error\n" + c.error});
        // One line that outlives the dialog: the address asked and why nothing came.
        EXPECT_EQ(m_Log->errors(), S{"RedirectAssetBundleAddress: no redirect list from " + engine::Text::Trim(c.address) +
                                     ": " + (c.error.empty() ? "the answer is empty" : c.error)});
        EXPECT_EQ(VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH, m_Http.Url("/builtin/"));
        EXPECT_EQ(m_Setup->redirect_tag, "before");  // no line examined: it stays as it was
        EXPECT_EQ(Requests().size(), c.requests);
        EXPECT_TRUE(AnalyticsNames().empty());
    }

    // Without an error handler nothing is shown and the start-up goes on.
    m_Setup->OnErrorDelegate = nullptr;
    m_Log->Clear();
    Read(m_Http.Url("/missing.txt"));
    EXPECT_TRUE(m_Dialogs.empty());
    EXPECT_EQ(m_Log->errors(), S{"RedirectAssetBundleAddress: no redirect list from " + m_Http.Url("/missing.txt") +
                                 ": HTTP/1.1 404 Not Found"});
    EXPECT_TRUE(m_Log->Contains("Redirect AssetBundleAddress: before=" + m_Http.Url("/builtin/")));
}

TEST_F(SetupRedirectListTest, TheErrorDialogHoldsTheListUntilItIsClosed) {
    auto handle = m_Host->StartRoutine(m_Setup->RedirectAssetBundleAddress(m_Http.Url("/none.txt")));
    ASSERT_TRUE(m_Rt->Until([&] { return m_DialogOpen; }));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(m_Log->Contains("Redirect AssetBundleAddress"));
    ASSERT_TRUE(m_Rt->Until([&] { return !handle.IsRunning(); }));
    EXPECT_FALSE(m_DialogOpen);
    EXPECT_TRUE(m_Log->Contains("Redirect AssetBundleAddress"));
}

}  // namespace
