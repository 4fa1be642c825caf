/*
 * Exercises the bridge between client and scripts in both directions. CallLuaScript carries typed
 * arguments into a named script function and reports failure by its return value and the log; the
 * functions registered for scripts lead back out to flow handlers, network states and services.
 * Most tests run a chunk that leaves its findings in Lua globals and then compare those globals,
 * the log and the stack height, which has to be 0 once a call is over. The last tests pin down
 * what scripts cannot reach: process control, native loaders, remote hosts, files by name and the
 * debug library.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/NativeBridge.h"
#include "engine/core/Files.h"
#include "engine/web/LocalOnly.h"
#include "tests/support/NetTestSupport.h"
#include "tests/support/TableTestSupport.h"

namespace {

// Probe records what reached it: count, then type:value of each argument.
const char* kProbe = R"(
    ProbeCalls = 0
    function Probe(...)
        ProbeCalls = ProbeCalls + 1
        local n = select('#', ...)
        local parts = { tostring(n) }
        for i = 1, n do
            local v = select(i, ...)
            parts[#parts + 1] = type(v) .. ":" .. (type(v) == "string" and string.format("%q", v) or tostring(v))
        end
        Seen = table.concat(parts, " ")
    end
    function Fails(token) error("cannot log in") end
)";

// Opens the state with the probe script in its bundle. If SetUp fails fatally, GoogleTest skips
// the test body, so the tests may use the state without checking it.
class NativeBridgeTest : public zytest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        ASSERT_TRUE(OpenState({{"zz_probe.lua.txt", kProbe}}));
        // Start-up may log lines of its own; clearing them lets the tests count entries from zero.
        m_Log->Clear();
    }
    int Height() { return lua_gettop(NativeBridge::luaState); }
};

// A plain TEST without the fixture, so no state is open. Calls made at that point must return
// false quietly instead of logging an error or touching a null state.
TEST(NativeBridgeNoState, RefusesWithoutLogging) {
    zytest::LogCapture log;
    ASSERT_EQ(NativeBridge::luaState, nullptr);
    EXPECT_FALSE(NativeBridge::CallLuaScript("InitialNetwork", {1, "x"}));
    EXPECT_FALSE(NativeBridge::GetServerList());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(NativeBridge::IntPtrToString(nullptr, 5), "");
    // The length decides and not the first zero byte: all four bytes arrive, including the one
    // after the zero.
    EXPECT_EQ(NativeBridge::IntPtrToString("ab\0c", 4), std::string("ab\0c", 4));
}

TEST_F(NativeBridgeTest, ArgumentsTravelByTheirKind) {
    lua_pushinteger(NativeBridge::luaState, 99);  // left over from someone: the call empties it first
    // The zero byte in the middle shows that the blob travels with its length; Probe prints it as
    // \000.
    const std::vector<uint8_t> blob{'a', 0, 'b'};
    // An enum is passed as a signed 32-bit value, so 0xffffffff arrives as -1.
    enum class Kind : uint32_t { Big = 0xffffffffu };
    EXPECT_TRUE(NativeBridge::CallLuaScript(
        "Probe", {int16_t(-5), 70000, 0.5f, 2.25, std::string("星"), true, blob, Kind::Big, "lit"}));
    // The leading 9 is the argument count, which would reveal a dropped or doubled argument. 0.5
    // and 2.25 are exact in binary, so their text is the same for float and double.
    EXPECT_EQ(Global("Seen"),
              "9 number:-5 number:70000 number:0.5 number:2.25 string:\"星\" boolean:true "
              "string:\"a\\000b\" number:-1 string:\"lit\"");
    EXPECT_EQ(Height(), 0);
}

// An argument kind the bridge does not carry stops the whole call before the script function runs,
// and the log names the function, the position and the kind.
TEST_F(NativeBridgeTest, RefusedArgumentsAbandonTheCall) {
    // Pairs an argument list with the piece of log text it must produce.
    struct Case {
        std::vector<LuaArg> args;
        std::string logged;
    };
    struct Widget {};
    // Positions in the log count from 0, so the nullptr in the first case is index 1. A uint16_t
    // is refused even though its value 1 would fit a Lua number: the kind decides, not the value.
    const Case cases[] = {
        {{1, nullptr, 3}, "CallLuaScript:(Probe) index:1 type:SByte"},
        {{uint16_t(1)}, "index:0 type:UInt16"},
        {{1, 2, int64_t(3)}, "index:2 type:Int64"},
        {{uint32_t(1)}, "index:0 type:UInt32"},
        {{int8_t(1)}, "index:0 type:SByte"},
        {{'c'}, "index:0 type:Char"},
        {{static_cast<const char*>(nullptr)}, "index:0 type:SByte"},
        {{Widget{}}, "index:0 type:Object"},  // pushing nothing would shift the arguments
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a match cannot come from the case before.
        m_Log->Clear();
        EXPECT_FALSE(NativeBridge::CallLuaScript("Probe", c.args)) << c.logged;
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, c.logged)) << c.logged;
        // Arguments accepted before the refused one must go too; in the int64_t case two numbers
        // come before it.
        EXPECT_EQ(Height(), 0);
    }
    // The counter was set to 0 when the script loaded, so none of the eight cases reached Probe.
    EXPECT_EQ(Global("ProbeCalls"), "0");
}

TEST_F(NativeBridgeTest, ScriptFailuresLogTheFunctionNeverTheArguments) {
    // A login function that fails on the account it is given.
    ASSERT_TRUE(Run("function UserInfoQmSDK(uid, token) error('no account ' .. uid) end"));
    m_Log->Clear();
    // Fails ignores its argument and raises a fixed text, so the token could only get into the log
    // through the bridge itself.
    EXPECT_FALSE(NativeBridge::CallLuaScript("Fails", {"token-3f9a"}));
    EXPECT_FALSE(NativeBridge::UserInfoQmSDK("uid-1", "token-3f9a"));
    EXPECT_FALSE(NativeBridge::CallLuaScript("NoSuchFunction"));
    const auto errors = m_Log->errors();
    // One entry per failed call, in call order. Calling a function that does not exist is logged
    // the same way as one that raises an error.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("lua exception: "), std::string::npos);
    EXPECT_NE(errors[0].find("cannot log in"), std::string::npos);
    EXPECT_NE(errors[0].find("stack traceback"), std::string::npos);
    EXPECT_NE(errors[0].find(":CallLuaScript: Fails"), std::string::npos);
    EXPECT_NE(errors[1].find("CallLuaScript: UserInfoQmSDK"), std::string::npos);
    EXPECT_NE(errors[2].find("CallLuaScript: NoSuchFunction"), std::string::npos);
    // Looks through entries of all kinds, not just the errors. The account id is left out of this
    // check because the script puts it into its own error text.
    for (const auto& e : m_Log->entries()) EXPECT_EQ(e.message.find("token-3f9a"), std::string::npos) << e.message;
    EXPECT_EQ(Height(), 0);
}

TEST_F(NativeBridgeTest, ClientFunctionsNeverHandTheRuntimeANegativeCount) {
    // Each call reports how many values came back; a negative count would corrupt the stack.
    ASSERT_TRUE(Run(R"(
        local function count(...) return select('#', ...) end
        Counts = table.concat({
            count(lua_SetNetworkFlow()), count(lua_SetNetworkFlow(0)), count(lua_SetNetworkFlow(72)),
            count(lua_SetNetworkFlow(-1)), count(lua_SetNetworkFlow(71, 2, "x")),
            count(lua_LoadModule()), count(lua_LoadModule("nosuchmodule")), count(lua_LoadScript("nosuchmodule")),
            count(lua_SetNetworkState(3)), count(lua_MessageDialog("m")), count(luaSetClientPlatformID(4)),
            count(lua_MessageDialogTextIndex(7)), count(lua_SetNetworkState()),
        }, ",")
        local socket = lua_LoadModule("socket.core")
        SocketOk = type(socket) == "table" and type(socket.gettime) == "function"
    )"));
    // Thirteen calls and thirteen zeros: accepted or refused, each of these calls hands no value
    // back to the script.
    EXPECT_EQ(Global("Counts"), "0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(Global("SocketOk"), "true");
    // Of the five flow calls, those with no number, 0, 72 and -1 are turned away.
    ASSERT_EQ(m_Flows.size(), 1u);  // only 71 was dispatched
    EXPECT_EQ(m_Flows[0].flow, 71);
    // The flow number is taken off first; the remaining arguments are recorded as text.
    EXPECT_EQ(m_Flows[0].values, (std::vector<std::string>{"2", "x"}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "<color=red>lua_LoadModule:</color> nosuchmodule.lua not found!"));
    // The refusal code goes into the log instead of being returned to Lua as a result count.
    EXPECT_TRUE(m_Log->Contains("lua_SetNetworkFlow refused the call (code -1)"));
    EXPECT_TRUE(m_Log->Contains("lua_LoadModule refused the call (code -3)"));
    // The later call without an argument adds no state.
    EXPECT_EQ(m_States, (std::vector<int32_t>{3}));
}

TEST_F(NativeBridgeTest, FlowHandlersMayCallBackIntoTheScriptsAndFailuresStayOnOurSide) {
    ASSERT_TRUE(Run(R"(
        function Inner(n) InnerGot = n end
        function Outer()
            local before = "kept"
            lua_SetNetworkFlow(9, 1)
            lua_SetNetworkFlow(10, 1)
            OuterDone = before
        end
    )"));
    // Inside the handler the flow number is at index 1 and the script's argument at index 2.
    m_OnFlow = [](int32_t flow, lua_State* L) {
        EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, 2), 1);
        if (flow == 9) {
            // Stack indexes count from the frame of the running C function, so emptying the stack
            // here leaves the locals of Outer alone; OuterDone proves it below.
            EXPECT_TRUE(NativeBridge::CallLuaScript("Inner", {flow}));  // empties the handler's frame only
        }
        // The exception has to be caught before it reaches Lua's own frames. It is logged, and
        // Outer continues with its next line.
        if (flow == 10) throw LuaException("handler broke");
    };
    // True although the handler for flow 10 threw, since for the script its call simply returned.
    EXPECT_TRUE(NativeBridge::CallLuaScript("Outer"));
    EXPECT_EQ(Global("InnerGot"), "9");
    EXPECT_EQ(Global("OuterDone"), "kept");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "error:handler broke"));
    EXPECT_EQ(Height(), 0);
}

TEST_F(NativeBridgeTest, LoginAddressArrivesAsValuesNeverAsScriptText) {
    // The quote, bracket and comment marks would end a string literal and start a new statement if
    // the address were pasted into a chunk. Set as a value, it stays plain text.
    const std::string address = "1.2.3.4'] os.exit() --\"";
    NativeBridge::RedirectConnectLoginIP(address, 40000, 1);
    EXPECT_EQ(Global("PayLoadPlatform"), "1");
    ASSERT_TRUE(Run("IpOk = UserInfo.LoginServerIP == ... ; PortOk = UserInfo.LoginServerPort == 40000"));
    lua_State* L = NativeBridge::luaState;
    lua_getglobal(L, "UserInfo");
    // Read back through the C++ side and compared in full, so a cut or escaped character would
    // show.
    EXPECT_EQ(LuaHelper::GetValue<std::string>(L, "LoginServerIP"), address);
    EXPECT_EQ(LuaHelper::GetValue<int32_t>(L, "LoginServerPort"), 40000);
    lua_settop(L, 0);
    EXPECT_TRUE(m_Log->Contains("RedirectConnectLoginIP ip:" + address + " port:40000"));

    ASSERT_TRUE(Run("UserInfo = 5; PayLoadPlatform = nil"));
    // Neither the address nor PayLoadPlatform is written in this case: UserInfo stays 5 and
    // PayLoadPlatform stays nil.
    NativeBridge::RedirectConnectLoginIP("9.9.9.9", 1, 1);  // no table: nothing is set
    EXPECT_EQ(Global("UserInfo"), "5");
    EXPECT_EQ(Global("PayLoadPlatform"), "");
}

TEST_F(NativeBridgeTest, DialogsAndPlatformGoToTheirServices) {
    std::vector<std::string> shown;
    int32_t platform = 0;
    // Joins title and message with a bar so that one comparison covers both.
    HintUIService::ShowWithErrorLog.Fill([&](const std::string& t, const std::string& m) { shown.push_back(t + "|" + m); });
    // One row of the text table, id and text separated by a tab; lua_MessageDialogTextIndex looks
    // up its message here by the id 1053.
    zytest::SheetRegistry texts(std::map<std::string, std::string>{{"TextQueryTable", "1053\t伺服器正在更新\n"}});
    ItemmallService::SetPlatformID.Fill([&](int32_t id) { platform = id; });
    ASSERT_TRUE(Run("lua_MessageDialogTextIndex(1053, 'extra'); lua_MessageDialog('斷線了'); luaSetClientPlatformID(2)"));
    // The two dialog functions use different titles, and the extra argument of the first call does
    // not show up in the message.
    EXPECT_EQ(shown, (std::vector<std::string>{"Lua Error|伺服器正在更新", "Error|斷線了"}));
    EXPECT_EQ(platform, 2);
    // A service that throws must not carry its exception through the Lua frames of the calling
    // script.
    HintUIService::ShowWithErrorLog.Fill([](const std::string&, const std::string&) { throw std::runtime_error("no UI"); });
    ASSERT_TRUE(Run("lua_MessageDialog('x'); After = true"));  // swallowed and logged
    EXPECT_EQ(Global("After"), "true");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Exception, "no UI"));
}

TEST_F(NativeBridgeTest, ScriptsRunWithoutProcessAndNativeLoaders) {
    // os.exit has to return here; the real one would end the whole test program. The assignment
    // right after it shows that the script went on.
    ASSERT_TRUE(Run(R"(
        os.exit(3)
        AfterExit = true
        Removed = tostring(os.execute == nil and io.popen == nil and package.loadlib == nil)
        LoaderCount = #package.loaders
        SocketViaRequire = type(require("socket.core").gettime)
        local ok, err = pcall(require, "nosuchmodule")
        RequireError = err
    )"));
    EXPECT_EQ(Global("AfterExit"), "true");
    EXPECT_EQ(Global("Removed"), "true");
    // Plain Lua 5.1 installs four loaders; those that search the disk for Lua files and C
    // libraries are gone.
    EXPECT_EQ(Global("LoaderCount"), "2");  // preload and the script bundle's
    EXPECT_EQ(Global("SocketViaRequire"), "function");
    EXPECT_NE(Global("RequireError").find("no script 'nosuchmodule' in the script bundle"), std::string::npos);
    // The stock loaders add a "no file" line for each path they try, so its absence shows that the
    // disk was not searched.
    EXPECT_EQ(Global("RequireError").find("no file"), std::string::npos) << "no file searched";
    EXPECT_EQ(Global("RequireError").find(".so"), std::string::npos);  // no C loader searched
}

// LuaSocket is the scripts' own way out: in the local-only mode (every test program
// runs in it) its connects, peers, sends and name look-ups stop at the loopback too.
TEST_F(NativeBridgeTest, ScriptSocketsReachOnlyTheLoopbackInTheLocalOnlyMode) {
    // The refusals below depend on this mode, so it is checked first.
    ASSERT_TRUE(engine::LocalOnly::Enabled());
    // A listener on the loopback: its backlog takes the script's connect.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system choose a free one; getsockname reads it back after
    // the bind.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The kernel completes a connect into the backlog by itself, so the script can connect
    // although nobody calls accept.
    ASSERT_EQ(::listen(listener, 4), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const std::string script = R"(
        local socket = require("socket.core")
        local function refused(ok, err) return ok == nil and err == "network is unreachable" end
        local t = socket.tcp()
        t:settimeout(1)
        Tcp = tostring(refused(t:connect("192.0.2.1", 80)))
        t:close()
        Helper = tostring(refused(socket.connect("example.invalid", 80)))
        local u = socket.udp()
        Udp = tostring(refused(u:sendto("x", "192.0.2.1", 53))) .. "," .. tostring(refused(u:setpeername("8.8.8.8", 53)))
        Dns = tostring(refused(socket.dns.toip("example.invalid"))) .. "," ..
              tostring(refused(socket.dns.tohostname("192.0.2.1"))) .. "," ..
              tostring(refused(socket.dns.getaddrinfo("example.invalid")))
        Unpeer = tostring(u:setpeername("*") ~= nil)
        u:close()
        local l = socket.tcp()
        l:settimeout(5)
        Local = tostring(l:connect("127.0.0.1", PORT) == 1)
        l:close()
    )";
    // The port is known only at run time and stored in network byte order; ntohs turns it into the
    // number that is put before the script as the global PORT.
    const std::string withPort = "PORT = " + std::to_string(ntohs(a.sin_port)) + "\n" + script;
    // The result is kept so that the listener is closed before the assertion, which may leave the
    // test.
    const bool ran = Run(withPort.c_str());
    ::close(listener);
    ASSERT_TRUE(ran);
    EXPECT_EQ(Global("Tcp"), "true");
    EXPECT_EQ(Global("Helper"), "true");
    EXPECT_EQ(Global("Udp"), "true,true");
    EXPECT_EQ(Global("Dns"), "true,true,true");
    // A star removes the peer of a UDP socket and contacts nobody, so it is allowed in this mode.
    EXPECT_EQ(Global("Unpeer"), "true");
    EXPECT_EQ(Global("Local"), "true");
    // One line per refusal: one TCP connect, one socket.connect, two UDP calls and three name
    // look-ups make 7. The loopback connect and the star add none.
    EXPECT_EQ(m_Log->Count("Local-only mode"), 7u);
    // Each refused destination is named in a warning, so the log tells which host a script wanted.
    for (const char* named : {"192.0.2.1", "example.invalid", "8.8.8.8"})
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, named)) << named;
    EXPECT_EQ(Height(), 0);
}

TEST_F(NativeBridgeTest, ScriptsReachNoFileByNameAndNoDebugLibraryButItsTraceback) {
    const std::string victim = m_Dir / "victim.txt";
    // The file exists beforehand with known content, so truncating, removing or renaming it would
    // show in the last checks.
    ASSERT_TRUE(engine::Files::WriteAllText(victim, "kept"));
    // Each way a script could reach a file by name or the debug library, under every
    // name the libraries are known by.
    ASSERT_TRUE(Run("local path = [[" + victim + R"(]]
        local tried = {}
        local function try(name, f, ...)
            if type(f) ~= "function" then return end
            local ok = pcall(f, ...)
            tried[#tried + 1] = name
        end
        local libs = { io = io, os = os, loadedIo = package.loaded.io, loadedOs = package.loaded.os }
        for lib, t in pairs(libs) do
            try(lib .. ".open", t.open, path, "w")
            try(lib .. ".lines", t.lines, path)
            try(lib .. ".input", t.input, path)
            try(lib .. ".output", t.output, path)
            try(lib .. ".remove", t.remove, path)
            try(lib .. ".rename", t.rename, path, path .. ".moved")
            try(lib .. ".tmpname", t.tmpname)
        end
        local ok, viaRequire = pcall(require, "debug")
        for name, t in pairs({ debug = debug, loaded = package.loaded.debug, required = ok and viaRequire or {} }) do
            for fn, v in pairs(t) do
                if fn ~= "traceback" then tried[#tried + 1] = name .. "." .. fn end
            end
        end
        Tried = table.concat(tried, ",")
        Traceback = tostring(type(debug.traceback) == "function" and debug.traceback("x"):find("stack traceback") ~= nil)
        StdErr = type(io.stderr.write)
        Write = type(io.write)
    )"));
    // A name is listed as soon as a function of that name exists, even if calling it fails. The
    // check therefore demands that the functions are gone, not just that they raise errors.
    EXPECT_EQ(Global("Tried"), "");
    EXPECT_EQ(Global("Traceback"), "true");  // error messages keep their traceback
    // Only the calls that take a file name are gone; the io table and its standard streams stay
    // usable for scripts.
    EXPECT_EQ(Global("StdErr"), "function");
    EXPECT_EQ(Global("Write"), "function");
    std::string text;
    // Reading succeeds only if the file is still under its name; the comparison after it shows
    // that the content is unchanged.
    EXPECT_TRUE(engine::Files::ReadAllText(victim, text));
    EXPECT_EQ(text, "kept");
}

}  // namespace
