/*
 * Gives a test a complete client environment and records what the setup code does in it. The test
 * puts pages in with Serve, starts a routine through Run or on m_Host directly, and m_Rt then
 * drives the frames until a condition holds. Meanwhile the server's handler answers from m_Pages
 * on its own threads, so pages and requests are shared under m_Mutex. Afterwards the test compares
 * requests, dialogs, updates and log with what it expects.
 */
#pragma once
// The setup tests' fixture: a SetupText with a built-in setup, a real HTTP server on
// 127.0.0.1 whose pages the test writes, the SDK and Android stand-ins reset, the
// two handlers recorded, and every static put back afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client/net/SetupText.h"
#include "client/tables/VarDefine.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/GameObject.h"
#include "native/sdk/QmSdkStandIn.h"
#include "tests/engine/web/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

class SetupTest : public zytest::EngineTest {
protected:
    struct Page {
        int status = 200;
        std::string body;
    };

    void SetUp() override {
        zytest::EngineTest::SetUp();
        qmsdk::StandIn::Install();
        qmsdk::StandIn::Reset();
        engine::android::AndroidRuntime::Reset();
        // Set before Start, so the first request already meets it. It returns Handled, which keeps
        // httplib's own routing out. A path is recorded before its page is looked up, so requests
        // answered with 404 count too.
        m_Http.http().set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            m_Requests.push_back(req.path);
            auto it = m_Pages.find(req.path);
            if (it == m_Pages.end()) {
                res.status = 404;
            } else {
                res.status = it->second.status;
                res.set_content(it->second.body, "text/plain");
            }
            return httplib::Server::HandlerResponse::Handled;
        });
        m_Http.Start();

        m_SavedDefault = SetupText::REDIRECT_DEF_ADDRESS;
        m_SavedPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
        SetupText::REDIRECT_DEF_ADDRESS = m_Http.Url("/patch/zy1_tw.txt");
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_Http.Url("/builtin/");
        auto setup = std::make_shared<ConnectSetup>();
        setup->m_Build = "100";
        setup->m_RedirectTag = "zy1_tw_android";
        setup->m_Data.ConnectIP = "127.0.0.9";
        setup->m_Data.Port = 7000;
        setup->m_Data.DownloadPath = VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH;
        SetupText::ConnectSetup = setup;
        m_Setup = std::make_unique<SetupText>();
        // The lambda only passes its arguments on to a static coroutine. The coroutine keeps its
        // by-value parameters in its own frame, so the text outlives the suspensions.
        m_Setup->OnErrorDelegate = [this](std::string text) { return ShowError(this, std::move(text)); };
        m_Setup->OnForceUpdateVersion = [this](std::string url, std::string message) {
            return ForceUpdate(this, std::move(url), std::move(message));
        };
        m_Host = engine::GameObject::Create("Zy1Start")->AddComponent<engine::Behaviour>();
    }

    void TearDown() override {
        m_Setup.reset();
        SetupText::ConnectSetup.reset();
        SetupText::review = 0;
        SetupText::link_review_page = 0;
        SetupText::REDIRECT_DEF_ADDRESS = m_SavedDefault;
        VarDefine::ASSETBOUNDLE_DOWNLOADING_PATH = m_SavedPath;
        // m_Http is declared first and therefore destroyed last, after the mutex, pages and
        // requests its handler uses. Stopping it here comes before they are gone.
        m_Http.Stop();
        qmsdk::StandIn::Reset();
        zytest::EngineTest::TearDown();
    }

    // Serving a path again replaces its page but leaves m_Requests as it is, so request counts add
    // up within a test.
    void Serve(const std::string& path, std::string body, int status = 200) {
        std::lock_guard lock(m_Mutex);
        m_Pages[path] = Page{status, std::move(body)};
    }
    std::vector<std::string> Requests() {
        std::lock_guard lock(m_Mutex);
        return m_Requests;
    }
    size_t RequestsOf(const std::string& path) {
        size_t n = 0;
        for (auto& r : Requests()) n += r == path;
        return n;
    }

    // Runs a routine of the setup to its end (bounded); false when it did not end.
    bool Run(engine::Routine routine, double timeout = 20) {
        // A routine held by ForceUpdate does not end, so Run would wait out the timeout and give
        // false. Tests that expect an update start and stop the routine themselves.
        auto handle = m_Host->StartRoutine(std::move(routine));
        return m_Rt->Until([&] { return !handle.IsRunning(); }, timeout);
    }

    // The boot's error dialog: recorded, closed by the player a few frames later.
    static engine::Routine ShowError(SetupTest* t, std::string text) {
        t->m_Dialogs.push_back(text);
        t->m_DialogOpen = true;
        // The three frames leave a test time to see m_DialogOpen true while the calling routine
        // still waits.
        for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
        t->m_DialogOpen = false;
    }
    // The boot's forced update: recorded; it never lets the start-up go on.
    static engine::Routine ForceUpdate(SetupTest* t, std::string url, std::string message) {
        // An address that is empty is recorded as "|" followed by the message, which still differs
        // from no call at all.
        t->m_Updates.push_back(url + "|" + message);
        while (true) co_await engine::NextFrame{};
    }

    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> out;
        // An event with an empty json shows as two slashes in a row, as in "1050//0".
        for (auto& e : qmsdk::StandIn::AnalyticsEvents()) out.push_back(e.name + "/" + e.json + "/" + e.logPlatform);
        return out;
    }

    zytest::LocalHttpServer m_Http;
    std::mutex m_Mutex;
    std::map<std::string, Page> m_Pages;
    std::vector<std::string> m_Requests;
    std::unique_ptr<SetupText> m_Setup;
    engine::Behaviour* m_Host = nullptr;
    std::vector<std::string> m_Dialogs;
    bool m_DialogOpen = false;
    std::vector<std::string> m_Updates;
    std::string m_SavedDefault, m_SavedPath;
};
