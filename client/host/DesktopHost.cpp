/*
 * Runs the client as a desktop program: it turns the command line into options, prepares the
 * engine and drives a frame loop until something ends the run. ParseArguments gathers values and
 * errors without acting on them, and Main refuses to start while there are errors. The order in
 * Main matters: device settings are stored before the screen size and the sample opener read them,
 * and the server addresses are overridden before the first scene loads. Each pass of the loop then
 * pumps input, ticks the runtime, presents, and checks whether a screenshot is due. The loop is
 * left through break, so the last screenshot and the teardown run however it ended.
 */
#include "client/host/DesktopHost.h"

#include "client/boot/BootTypes.h"
#include "client/boot/InternetChecker.h"
#include "client/common/CustomEngineLog.h"
#include "client/boot/StartScene.h"
#include "client/net/SetupText.h"
#include "client/host/Monkey.h"
#include "client/host/SampleOpen.h"
#include "client/ui/framework/WindowUI.h"
#include "client/ui/login/MainRoad.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Window.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenAudit.h"
#include "native/sdk/QmSdkStandIn.h"

namespace {
// Raised by the signal handler and read at the top of each pass of the main loop. The handler does
// nothing else, so the screenshot and the teardown happen in Main's normal flow and not inside a
// signal.
std::atomic<bool> g_Signalled{false};
void OnSignal(int) { g_Signalled = true; }

// Printed as it stands by --help. ParseArguments does not read this text, so an option or a
// default changed there has to be changed here by hand as well.
const char* kUsage =
    "usage: zy1 [--frames N] [--seconds S] [--data DIR] [--url URL] [--device KEY=VALUE]...\n"
    "           [--login-server HOST:PORT] [--patch-server URL] [--news-server URL] [--ping-address HOST:PORT] [--autologin]\n"
    "           [--screenshot PATH [--screenshot-at S | --screenshot-after-open S] [--ui-texts PATH]\n"
    "            [--ui-audit PATH]]\n"
    "           [--window] [--stats] [--audio-out PATH.wav] [--monkey SEED] [--open-list]\n"
    "  --frames N    stop after N frames\n"
    "  --seconds S   stop after S seconds\n"
    "  --data DIR    persistent data folder (default: ./zy1-data)\n"
    "  --login-server HOST:PORT   the built-in login server (default 127.0.0.1:7001)\n"
    "  --patch-server URL         the patch server of the built-in setup and of the\n"
    "                             default redirect list (default http://127.0.0.1:8090)\n"
    "  --news-server URL          the host of the news page (default: the patch server\n"
    "                             when one is given, else http://127.0.0.1:8090)\n"
    "  --ping-address HOST:PORT   what the connectivity watchdog connects to when the\n"
    "                             world asks for its check (default: the build's ZY_PING_ADDRESS)\n"
    "  --url URL     the launch URL, as the launching intent gives it, such as\n"
    "                tessorazy1tw://?LoginIP=127.0.0.1&LoginPort=7001&Show=1\n"
    "                (the same as --device android.intent.data=URL)\n"
    "  --device K=V  a device setting: what the platform stand-ins answer, such as\n"
    "                qmsdk.login=cancel, qmsdk.permission.startup=0, qmsdk.account=NAME\n"
    "                (the keys are listed in native/sdk/QmSdkStandIn.h)\n"
    "                camera.source=files:DIR plays the PNG pictures of DIR as a camera,\n"
    "                camera.source=v4l2 opens the V4L2 cameras; pictures.folder=DIR is\n"
    "                where photos are saved (default: the XDG pictures folder)\n"
    "                web.ca_file=PEM trusts the certificates of that file besides the\n"
    "                system's (an https patch server with a certificate of your own)\n"
    "                open=NAME opens a shop or social screen or window once the home screen is up\n"
    "                (on a game day's first run, after the day's sign-in page is closed;\n"
    "                open=home: the home screen itself):\n"
    "                ui_itemmall[:TAB], window_itemmall[:GOODS], window_itemmallpackage[:GOODS], window_itemmallcurrency,\n"
    "                ui_recharge_shop[:GOODS], window_recharge_reward[:PAGE], ui_fund,\n"
    "                window_reward_buff, window_reward_buff_item, window_cat_buy[:GOODS],\n"
    "                window_cat[:1] (1 the shop page), window_cat_record, novice[:ROW], window_novice,\n"
    "                ui_cat, ui_cat_change, window_cat_out, window_cat_outinfo, window_cat_innerinfo,\n"
    "                window_getway_petexterior[:EXTERIOR],\n"
    "                ui_show, ui_show_game[:STAGE] (enters the offered show stage, 4002 by default;\n"
    "                its result follows some 36 s later when nothing is tapped),\n"
    "                ui_notebook[:TAB], ui_date[:LEAD], window_date, ui_outdoor[:PLACE],\n"
    "                window_select_trainingtime, window_getsalary, ui_fans[:TAB], window_fans[:STATE], ui_gift[:ACTOR],\n"
    "                ui_storyroad[:LEAD], window_selectchar[:1] (1 the change of lead), window_selectend[:1]\n"
    "                (1 the display of a gain), window_mindtest[:EVENT] (the quiz as the story map opens it,\n"
    "                or of a quiz event),\n"    "                window_mail[:ROW], ui_bookmark, ui_step, ui_calendar[:PAGE] (0 daily, 1 weekly,\n"
    "                2 events, 3 sign-in), ui_achievement[:PAGE] (1 to 4: a category's list,\n"
    "                10 the memories, 11 to 15 a memory type's list, 20 the card illustrations, 21 to 26 a group's cards),\n"
    "                ui_company[:1] (the profile; 1 the avatar picker), ui_part[:1] (the lessons; 1 the lesson chooser),\n"
    "                ui_ar[:1] (the AR camera; 1 its camera page, with camera.source=files:DIR),\n"
    "                window_achievement (announces three achievements in turn), window_pass[:EVENT], window_luckytree[:EVENT],\n"
    "                window_luckytree_rule[:EVENT], ui_squareup[:EVENT], ui_exchange_activity[:EVENT],\n"
    "                ui_online_reward[:EVENT], window_daily_draw[:EVENT], window_dailyenergy,\n"
    "                window_exchange; ui_star_rank[:1] (1 the rewards), ui_star_history, window_starrank[:ID],\n"
    "                ui_star_performance[:ID]\n"
    "                challenges an arena opponent, newvoice_room enters a new voice room,\n"
    "                ui_newvoice[:DIFFICULTY] the new voice entry, ui_newvoice_room, ui_newvoice_cooperation,\n"
    "                ui_newvoice_team and ui_newvoice_performance[:DIFFICULTY] a room entered at that difficulty,\n"
    "                walkscene plays the sample walking scene (tap the floor to walk);\n"
    "                LineSystem[:CHAT] and PhoneSystem[:RECORD] play a chat or a call,\n"
    "                LiveScene[:CHANNEL] enters a live channel through the world,\n"
    "                window_line[:CHAT], window_phone[:RECORD] and window_out_door[:OUTING] show their banners;\n"
    "                the phone hub ui_phone[:TAB] (0 chats, 1 feed, 2 calls, 3 news, 4 channels,\n"
    "                5..8 a character's channels, 10 a news item, 11 the feed's post choice),\n"
    "                window_live_change, window_live[:CHANNEL];\n"
    "                the story map\n"
    "                ui_map[:MODE] (0 normal, 1 hard, 2 daily), ui_op, DialogScene[:STAGE] (a story stage\n"
    "                entered from the story map, 1001 by default), window_staramount_reward:ROW\n"
    "                (a star threshold; a chapter of several shows the date page),\n"
    "                window_collection_item:STAGE; the common windows window_filter[:KIND],\n"
    "                window_system, window_option, window_helper[:TIP], window_notice,\n"
    "                window_changename[:FORM], window_setselfinfo, window_getway[:CARD],\n"
    "                window_getway_item[:ITEM], window_getway_memory[:ROW], window_getway_avatar[:ROW];\n"
    "                window_map:STAGE (over the story map, as its cell opens it), window_getitem:STAGE,\n"
    "                window_iteminfo:ITEM (a lucky bag),\n"
    "                ui_mainstage:STAGE (the team choice), ui_mainstage_performance:STAGE (its show), ui_cooperation:STAGE (the partner choice),\n"
    "                ui_mainstage_end:STAGE (its result at two stars),\n"
    "                a stage's mini-game on its own, on a stage of that game: ui_mainstage_music:STAGE (the rhythm\n"
    "                game, 1004), ui_mainstage_combo:STAGE (the note track, 1003), ui_mainstage_selection:STAGE\n"
    "                (the answers, 1002), ui_mainstage_option:STAGE (the pictures, 2002), ui_mainstage_random:STAGE\n"
    "                (the bubbles, 5801), ui_mainstage_bulletscreen:STAGE (the comments, 1102),\n"
    "                window_novice_teaching[:1] (1: no mascot);\n"
    "                ui_puzzle_gacha[:PAGE] (1 reward list, 3 shop, 2 a ten-draw), ui_wish[:GOODS], ui_wish_shop, ui_card[:PAGE] (1 card list, 4 team pick), ui_card_detail[:CARD[:TAB]] (2 star, 3 evolve), ui_card_event[:CARD],\n"
    "                window_card_discuss[:CARD] (the board of a card, 1002 by default),\n"
    "                window_card_report[:CARD] (its first message, card 1001 by default);\n"
    "                --open-list prints every name with the forms a look at every screen opens\n"
    "  --autologin   answer the download-size prompt and tap the login screen once its\n"
    "                server list is shown, as a player would, so the run goes on to the\n"
    "                main scene without a player\n"
    "  --screenshot PATH   write the frame as PNG at the end of the run, or with\n"
    "                --screenshot-at S at the first frame S seconds after the start\n"
    "                (the run then stops)\n"
    "  --screenshot-after-open S   the screenshot S seconds after the screen of\n"
    "                --device open= opened (at once when it cannot open); the run then stops\n"
    "  --ui-texts PATH   with the screenshot, the texts on screen, one a line\n"
    "                (\"object path<TAB>text\")\n"
    "  --ui-audit PATH   with the screenshot, what the screen shows wrong, one a line\n"
    "                (\"check<TAB>object path<TAB>reason\"; checks glyph, text, offscreen,\n"
    "                covered: a missing-glyph box, a text its box cuts without an ellipsis,\n"
    "                an element partly off the screen, a button whose centre takes no tap)\n"
    "  --window      show every frame in a window; the mouse and touches tap, Escape\n"
    "                is the back key, typing goes to the focused input field\n"
    "                (drawn with OpenGL where the machine offers it; --device render=software\n"
    "                draws as screenshots do)\n"
    "  --stats       print once a second the frames a second, the frame time's median\n"
    "                and worst (without the wait for the next frame) and the draw's time\n"
    "  --audio-out PATH.wav   write the sound mix to a WAV file (else, with --window,\n"
    "                it plays on the audio device when there is one)\n"
    "  --monkey SEED random play: taps at random points and on the widgets of the top\n"
    "                screen or window, the back key, double taps, long presses and drags\n"
    "                at a player's pace, the same for the same seed, each logged in one\n"
    "                line (\"monkey N at S s: ...\"); logs in as --autologin does\n"
    "  The screen is 720x1280 unless --device screen=WxH says otherwise.\n";
}  // namespace

// Walks the arguments once and collects problems in o.errors instead of stopping, so one run can
// report several mistakes. A repeated option with a single value keeps the last good one, while
// --device and --url append to deviceSettings in the order given. Rules that involve two options
// wait until the loop is over.
DesktopHostOptions DesktopHost::ParseArguments(int argc, char** argv) {
    DesktopHostOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it: "--frames --stats"
        // reads "--stats" as the frame count and reports it as no number. At the end of the line
        // it records the error itself and returns an empty text, which is why callers complain
        // about a bad value only when the text is not empty.
        auto value = [&](const char* what) -> std::string {
            if (i + 1 >= argc) {
                o.errors.push_back(std::string("missing value for ") + what);
                return {};
            }
            return argv[++i];
        };
        if (a == "--frames") {
            int64_t n = 0;
            std::string v = value("--frames");
            // The sign is checked before the cast, as -1 would turn into a huge unsigned count.
            // Zero is accepted and ends the loop before its first frame.
            if (engine::Text::TryParseLong(v, n) && n >= 0)
                o.frames = static_cast<uint64_t>(n);
            else if (!v.empty())
                o.errors.push_back("--frames takes a whole number: " + v);
        } else if (a == "--seconds") {
            double s = 0;
            std::string v = value("--seconds");
            // Written as s >= 0 so that a NaN, for which every such comparison is false, would be
            // refused along with negative numbers.
            if (engine::Text::TryParseDouble(v, s) && s >= 0)
                o.seconds = s;
            else if (!v.empty())
                o.errors.push_back("--seconds takes a number: " + v);
        } else if (a == "--data") {
            o.persistentDataPath = value("--data");
        } else if (a == "--url") {
            // An empty text from value() can mean a missing argument or one given as empty.
            // Comparing the error count tells them apart: an empty URL is still stored as a
            // setting, a missing one is not.
            const size_t errorsBefore = o.errors.size();
            std::string v = value("--url");
            if (o.errors.size() == errorsBefore) o.deviceSettings.push_back("android.intent.data=" + v);
        } else if (a == "--device") {
            const size_t errorsBefore = o.errors.size();
            std::string v = value("--device");
            if (o.errors.size() > errorsBefore) continue;  // no value at all
            // The search for '=' comes first, so front() is not reached for an empty text. The key
            // must not be empty but the value may be: "open=" passes, "=home" does not.
            if (v.find('=') == std::string::npos || v.front() == '=')
                o.errors.push_back("--device takes KEY=VALUE: " + v);
            else
                o.deviceSettings.push_back(std::move(v));
        } else if (a == "--login-server") {
            std::string v = value("--login-server");
            // The last colon splits host from port, so a host that contains colons stays whole:
            // "::1:7001" gives "::1" and 7001. A colon at position 0 means there is no host and is
            // refused.
            const size_t colon = v.rfind(':');
            std::optional<int32_t> port;
            if (colon != std::string::npos && colon > 0) port = SetupText::ParsePort(std::string_view(v).substr(colon + 1));
            // Host and port are stored together or not at all, so ApplyConnectOptions can take a
            // non-empty host as proof that the port was read too.
            if (port) {
                o.loginServer = v.substr(0, colon);
                o.loginPort = *port;
            } else if (!v.empty()) {
                o.errors.push_back("--login-server takes HOST:PORT with a port in 1..65535: " + v);
            }
        } else if (a == "--ping-address") {
            std::string v = value("--ping-address");
            const size_t colon = v.rfind(':');
            // Host and port are checked as for --login-server, but the text is kept in one piece,
            // since InternetChecker::pingAddress is given it whole.
            if (colon != std::string::npos && colon > 0 && SetupText::ParsePort(std::string_view(v).substr(colon + 1)))
                o.pingAddress = v;
            else if (!v.empty())
                o.errors.push_back("--ping-address takes HOST:PORT with a port in 1..65535: " + v);
        } else if (a == "--patch-server" || a == "--news-server") {
            // The option's own spelling is passed on, so a missing value is reported under the
            // name the user typed, though two options share this branch.
            std::string v = value(a.c_str());
            while (!v.empty() && v.back() == '/') v.pop_back();
            // rfind with position 0 can match at the start only, which makes it a starts-with
            // test.
            if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0)
                (a == "--patch-server" ? o.patchServer : o.newsServer) = v;
            else if (!v.empty())
                o.errors.push_back(a + " takes an http or https address: " + v);
        } else if (a == "--autologin") {
            o.autoLogin = true;
        } else if (a == "--screenshot") {
            o.screenshot = value("--screenshot");
        } else if (a == "--screenshot-at") {
            double s = 0;
            std::string v = value("--screenshot-at");
            // Kept as an optional, so 0 is a real request, a shot after the first frame, and
            // differs from the option not being given.
            if (engine::Text::TryParseDouble(v, s) && s >= 0)
                o.screenshotAt = s;
            else if (!v.empty())
                o.errors.push_back("--screenshot-at takes a number of seconds: " + v);
        } else if (a == "--screenshot-after-open") {
            double s = 0;
            std::string v = value("--screenshot-after-open");
            if (engine::Text::TryParseDouble(v, s) && s >= 0)
                o.screenshotAfterOpen = s;
            else if (!v.empty())
                o.errors.push_back("--screenshot-after-open takes a number of seconds: " + v);
        } else if (a == "--ui-texts") {
            o.uiTexts = value("--ui-texts");
        } else if (a == "--ui-audit") {
            o.uiAudit = value("--ui-audit");
        } else if (a == "--open-list") {
            o.openList = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--audio-out") {
            o.audioOut = value("--audio-out");
        } else if (a == "--monkey") {
            int64_t n = 0;
            std::string v = value("--monkey");
            // Seed 0 is valid: Main asks whether the optional holds a value, not whether the seed
            // is non-zero.
            if (engine::Text::TryParseLong(v, n) && n >= 0)
                o.monkey = static_cast<uint64_t>(n);
            else if (!v.empty())
                o.errors.push_back("--monkey takes a whole number (the seed): " + v);
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this. Main looks at help before it looks at errors, so --help
            // works beside a mistyped option.
            o.help = true;
        } else {
            o.errors.push_back("unknown option: " + a);
        }
    }
    // These checks stand after the loop because the options may come in any order, with
    // --screenshot-at ahead of --screenshot for instance.
    if (o.screenshotAt && o.screenshot.empty()) o.errors.push_back("--screenshot-at needs --screenshot PATH");
    if (o.screenshotAfterOpen && o.screenshot.empty()) o.errors.push_back("--screenshot-after-open needs --screenshot PATH");
    // Without an open= setting there would be no opening to count the seconds from. The prefix
    // includes the '=', so another key that merely begins with "open" does not satisfy it.
    if (o.screenshotAfterOpen &&
        std::none_of(o.deviceSettings.begin(), o.deviceSettings.end(), [](const std::string& d) { return d.rfind("open=", 0) == 0; }))
        o.errors.push_back("--screenshot-after-open needs --device open=NAME");
    if (o.screenshotAt && o.screenshotAfterOpen) o.errors.push_back("--screenshot-at and --screenshot-after-open exclude each other");
    if (!o.uiTexts.empty() && o.screenshot.empty()) o.errors.push_back("--ui-texts needs --screenshot PATH");
    if (!o.uiAudit.empty() && o.screenshot.empty()) o.errors.push_back("--ui-audit needs --screenshot PATH");
    return o;
}

// Main calls this before it asks the scene manager for the first scene.
void DesktopHost::RegisterScenes() { StartScene::Register(); }

// Writes one line for each text component that passes the filter below, in the order
// FindObjectsOfType returns them. The result is false when the file cannot be written, which Main
// turns into exit code 1.
bool DesktopHost::WriteShownTexts(const std::string& path) {
    std::string out;
    for (const engine::UIText* t : engine::FindObjectsOfType<engine::UIText>()) {
        // Leaves out what a viewer could not read: inactive or disabled components, empty texts
        // and fully transparent ones. The transparency test looks at the text's own colour alone.
        if (!t->isActiveAndEnabled() || t->text().empty() || t->color().a <= 0.0f) continue;
        std::string where;
        // Climbs from the text's object to the root and puts each name in front, so Label under
        // Panel under Canvas grows from "Label" to "Panel/Label" to "Canvas/Panel/Label".
        for (const engine::GameObject* go = t->gameObject(); go; go = go->parent())
            where = go->name() + (where.empty() ? "" : "/" + where);
        out += where;
        out += '\t';
        for (const char c : t->text()) {
            // A line break inside a text is written as a backslash and an n, and carriage returns
            // are dropped, so a text of several lines still takes up one line of the file.
            if (c == '\n') out += "\\n";
            else if (c != '\r') out += c;
        }
        out += '\n';
    }
    return engine::Files::WriteAllText(path, out);
}

// Runs the screen audit and writes its findings as tab-separated lines. The before argument is an
// earlier look at the same screen, or null when none was taken, as in a run that ended without a
// timed screenshot coming near.
bool DesktopHost::WriteAudit(const std::string& path, const engine::AuditLook* before) {
    // A window stands over the screens below it: what it covers waits for it.
    engine::AuditOptions options;
    options.before = before;
    // Answers whether the covering object belongs to a window that the button is not part of. The
    // audit can then tell a popup lying over a screen from a button hidden by its own
    // surroundings.
    options.popupOver = [](const engine::GameObject* over, const engine::GameObject* button) {
        const auto windowOf = [](const engine::GameObject* go) -> const WindowUI* {
            // The search starts at the object itself and goes up, so the nearest enclosing
            // WindowUI wins, and null means the object lies in no window.
            for (; go; go = go->parent())
                if (const auto* w = go->GetComponent<WindowUI>()) return w;
            return nullptr;
        };
        const WindowUI* w = windowOf(over);
        // A cover outside any window gives false. A button outside any window has null as its
        // window, which differs from w, so a window over a plain screen gives true; cover and
        // button in the same window give false.
        return w && w != windowOf(button);
    };
    std::string out;
    for (const engine::AuditFinding& f : engine::ScreenAudit::Run(options)) out += f.check + '\t' + f.path + '\t' + f.reason + '\n';
    return engine::Files::WriteAllText(path, out);
}

// Overrides the built-in addresses with those from the command line. An option left empty changes
// nothing, so the built-in value stays in force.
void DesktopHost::ApplyConnectOptions(const DesktopHostOptions& options) {
    // Held by reference: the assignments below change StartScene's own setup, not a copy.
    ConnectSetup& setup = StartScene::BuiltInSetup();
    if (!options.loginServer.empty()) {
        setup.m_Data.ConnectIP = options.loginServer;
        setup.m_Data.Port = options.loginPort;
    }
    if (!options.patchServer.empty()) {
        // Both addresses come from the one option, so the patch files and the redirect list are
        // looked for on the same server. The added path starts with a slash, which relies on
        // ParseArguments having trimmed those at the end.
        setup.m_Data.DownloadPath = options.patchServer + "/patch/";
        SetupText::REDIRECT_DEF_ADDRESS = options.patchServer + "/patch/zy1_tw.txt";
    }
    // The news page lives beside the patches unless its own host is named.
    const std::string& news = options.newsServer.empty() ? options.patchServer : options.newsServer;
    // An empty text here means that neither server was named, and the announcement address is then
    // left as it was.
    if (!news.empty()) SetupText::ANNOUNCEMENT_URL = news + SetupText::AnnouncementPath;
    if (!options.pingAddress.empty()) InternetChecker::pingAddress = options.pingAddress;
}

void DesktopHost::InstallNativeLibraries() { qmsdk::StandIn::Install(); }

// Reads the "screen" setting, so it has to come after the loop in Main that stores the device
// settings. A missing or unusable value leaves 720x1280.
void DesktopHost::ApplyScreenSize() {
    int w = 720, h = 1280;  // a phone's screen
    const std::string v = engine::DeviceSettings::Get("screen");
    const size_t x = v.find('x');
    int32_t pw = 0, ph = 0;
    // The position is tested first, because substr(x + 1) makes sense only when an 'x' was found.
    // "1080x1920" splits at 4 into 1080 and 1920. Both parts must be in 1..8192, and they are
    // parsed into pw and ph so that a half-good "1080xabc" does not leave a mixed size in w and h.
    if (x != std::string::npos && engine::Text::TryParseInt(std::string_view(v).substr(0, x), pw) &&
        engine::Text::TryParseInt(std::string_view(v).substr(x + 1), ph) && pw > 0 && ph > 0 && pw <= 8192 && ph <= 8192) {
        w = pw;
        h = ph;
    } else if (!v.empty()) {
        engine::Debug::LogWarning("zy1: screen=" + v + " is not WxH; using 720x1280");
    }
    engine::Screen::SetResolution(w, h);
}

// Returns 0 after a normal run, 1 when a requested screenshot, text, audit or sound file could not
// be produced, 2 for bad arguments, or the application's own code when it asked to quit.
int DesktopHost::Main(int argc, char** argv) {
    DesktopHostOptions opt = ParseArguments(argc, argv);
    int exitCode = 0;
    if (opt.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // Answered ahead of the errors and before the runtime exists, so the list prints without
    // starting the client.
    if (opt.openList) {
        for (const std::string& form : SampleOpen::Forms()) std::printf("%s\n", form.c_str());
        return 0;
    }
    if (!opt.errors.empty()) {
        // The errors alone, the last line naming one: --help has the rest.
        for (size_t i = 0; i < opt.errors.size(); ++i)
            std::fprintf(stderr, "zy1: %s%s\n", opt.errors[i].c_str(),
                         i + 1 == opt.errors.size() ? " (zy1 --help lists every option)" : "");
        // Nothing has been started at this point, so there is nothing to tear down.
        return 2;
    }
    // Installed before the start-up work: a signal that arrives meanwhile is remembered and ends
    // the run when the loop first checks the flag.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    engine::RuntimeOptions ro;
    ro.realClock = true;
    ro.persistentDataPath = opt.persistentDataPath.empty() ? "zy1-data" : opt.persistentDataPath;
    engine::Runtime runtime(ro);
    // Everything that reads a setting comes after this, such as ApplyScreenSize with "screen" and
    // SampleOpen with "open".
    for (const auto& setting : opt.deviceSettings) engine::DeviceSettings::SetFromAssignment(setting);
    ApplyScreenSize();
    InstallNativeLibraries();
    RegisterClientTypes();
    ApplyConnectOptions(opt);
    RegisterScenes();
    engine::Debug::Log("zy1: starting, persistent data in " + engine::Application::persistentDataPath());
    using clock = std::chrono::steady_clock;
    // The zero point for the scene times in the log, --seconds and --screenshot-at, so loading the
    // first scene counts towards them.
    const auto start = clock::now();
    // Added before the first LoadScene so that the first scene can be reported too. The start time
    // is captured by value.
    engine::Connection sceneLog = engine::SceneManager::sceneLoaded().Add([start](engine::Scene& scene, engine::LoadSceneMode) {
        const double s = std::chrono::duration<double>(clock::now() - start).count();
        engine::Debug::Log(engine::Format("zy1: scene {0} after {1:0.00} s", scene.name(), s));
    });
    // Logs the screens and windows reached; with --autologin, taps the login screen.
    MainRoad road(opt.autoLogin || opt.monkey.has_value());
    std::optional<Monkey> monkey;
    if (opt.monkey) monkey.emplace(*opt.monkey);
    SampleOpen open(engine::DeviceSettings::Get("open"));
    // Exists in runs without --window as well; it is then left unopened, and the loop calls
    // PumpEvents and Present on it all the same.
    engine::DesktopWindow window;
    if (opt.window) window.Open("zy1");
    // A WAV file takes the place of the audio device, even with a window. If it cannot be started
    // the run goes on, but ends with exit code 1.
    if (!opt.audioOut.empty()) {
        if (!engine::AudioOutput::StartWav(opt.audioOut)) exitCode = 1;
    } else if (window.isOpen()) {
        engine::AudioOutput::StartDevice();
    }
    bool shotTaken = false;
    // A look at the screen a quarter second before the shot: what moved since is on its way.
    std::optional<engine::AuditLook> look;
    constexpr double kLookAhead = 0.25;
    // Takes the picture, then the texts and the audit, between two frames, so the three describe
    // the same state of the screen. The flag is set before the attempt: a shot that failed is not
    // tried again by the call at the end of the run.
    auto takeShot = [&]() {
        if (shotTaken || opt.screenshot.empty()) return;
        shotTaken = true;
        if (engine::ScreenCapture::CaptureScreenshot(opt.screenshot))
            engine::Debug::Log("zy1: screenshot " + opt.screenshot);
        else
            exitCode = 1;
        if (!opt.uiTexts.empty() && !WriteShownTexts(opt.uiTexts)) {
            engine::Debug::LogError("zy1: cannot write " + opt.uiTexts);
            exitCode = 1;
        }
        if (!opt.uiAudit.empty() && !WriteAudit(opt.uiAudit, look ? &*look : nullptr)) {
            engine::Debug::LogError("zy1: cannot write " + opt.uiAudit);
            exitCode = 1;
        }
    };
    // When the sample opener finished, whether or not it succeeded; empty until then.
    // --screenshot-after-open counts from here.
    std::optional<clock::time_point> openedAt;
    engine::SceneManager::LoadScene("Zy1Start");

    // The first frame's interval therefore covers the loading above, limited by the cap on dt.
    auto last = start;
    uint64_t frames = 0;
    engine::FrameStats stats;
    while (true) {
        if (g_Signalled) {
            engine::Debug::Log("zy1: signal received, stopping");
            break;
        }
        if (engine::Application::isQuitRequested()) {
            // Replaces a failure noted earlier, though a screenshot that fails after the loop can
            // still set 1.
            exitCode = engine::Application::quitCode();
            break;
        }
        // Checked before the tick, so --frames 3 runs exactly three frames: the count is 3 when
        // the fourth pass begins.
        if (opt.frames && frames >= *opt.frames) break;
        const auto now = clock::now();
        if (opt.seconds && std::chrono::duration<double>(now - start).count() >= *opt.seconds) break;

        // A long stall (a debugger, a suspended process) counts as at most a third of a second.
        const double interval = std::chrono::duration<double>(now - last).count();
        float dt = static_cast<float>(interval);
        if (dt > 1.0f / 3.0f) dt = 1.0f / 3.0f;
        // Moved on even when dt was capped, so the rest of a stall is dropped. After five seconds
        // of standstill the game advances by a third of a second and does not catch up later.
        last = now;
        // Input is pumped before the tick so that this frame can react to it, and the window is
        // presented after the tick so that it shows the result.
        window.PumpEvents();
        runtime.Tick(dt);
        ++frames;
        window.Present();
        if (opt.stats) {
            // The first frame is left out because its interval measures the start-up. The first
            // value is the work without the wait for the next frame, while interval is the full,
            // uncapped time from frame to frame.
            if (frames > 1) stats.Add(std::chrono::duration<double>(clock::now() - now).count(), window.lastDrawSeconds(), interval);
            if (stats.seconds() >= 1.0) {
                engine::Debug::Log(stats.Line());
                stats.Clear();
            }
        }
        // Looks once, and only when an audit was asked for. With --screenshot-at 5 that is the
        // first frame at or after 4.75 s. Below 0.25 the first frame already qualifies, and the
        // look still comes before the shot because this block stands above it.
        if (!opt.uiAudit.empty() && !look) {
            const double since = std::chrono::duration<double>(clock::now() - start).count();
            const bool soon = (opt.screenshotAt && since >= *opt.screenshotAt - kLookAhead) ||
                              (opt.screenshotAfterOpen && openedAt && open.opened() &&
                               std::chrono::duration<double>(clock::now() - *openedAt).count() >= *opt.screenshotAfterOpen - kLookAhead);
            if (soon) look = engine::ScreenAudit::Look();
        }
        // Tested after the tick, so the picture includes the frame that has just run. The clock is
        // read anew, as the tick itself takes time.
        if (opt.screenshotAt && std::chrono::duration<double>(clock::now() - start).count() >= *opt.screenshotAt) {
            takeShot();
            break;
        }
        if (opt.screenshotAfterOpen) {
            if (!openedAt && open.done()) openedAt = clock::now();
            // A failed opening has nothing to wait for, so its shot is taken at once. With a delay
            // of 0 the shot falls in the very pass that sets openedAt, before any early look could
            // be made, and the audit then runs without one.
            if (openedAt && (!open.opened() || std::chrono::duration<double>(clock::now() - *openedAt).count() >= *opt.screenshotAfterOpen)) {
                takeShot();
                break;
            }
        }

        int fps = engine::Application::targetFrameRate();
        if (fps <= 0) fps = 30;  // a phone's default
        // Counted from the start of this frame, so its work is part of the period: at 30 frames a
        // second, 10 ms of work leaves about 23 ms of sleep. A frame that overran does not sleep,
        // and its delay is not made up, since the next pass counts from its own start.
        const auto next = now + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(next);
    }
    if (monkey) engine::Debug::Log(engine::Format("zy1: monkey {0} made {1} inputs", monkey->seed(), monkey->inputs()));
    // Has to come before runtime.Shutdown, because it reads the live scene. It serves runs ended
    // by a signal, a quit, --frames or --seconds.
    takeShot();  // at the end of the run unless taken already
    engine::AudioOutput::Stop();
    window.Close();
    runtime.Shutdown();
    engine::FrameRenderer::Reset();
    CustomEngineLog::Stop();
    engine::Debug::Log("zy1: stopped after " + std::to_string(frames) + " frames");
    return exitCode;
}
