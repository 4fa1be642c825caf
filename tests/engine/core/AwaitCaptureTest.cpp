// GCC 12 (the toolchain this project builds with) destroys a lambda that appears
// inside a co_await expression twice when the lambda captures by value: a captured
// handle is released once too often, a captured string's buffer freed twice. A
// routine therefore names such an awaitable first:
//
//   engine::WaitUntil shown([name] { return Find(name) != nullptr; });
//   co_await shown;
//
// Captures of `this` and by reference hold nothing to destroy and may stay inline.
// The first test holds every awaited expression of the sources to that rule; the
// second shows the named form keeps a captured handle's count exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

namespace {

// True when a capture list holds nothing but `this` and references.
bool CapturesNothingToDestroy(std::string_view list) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(start, end - start);
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front()))) item.remove_prefix(1);
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back()))) item.remove_suffix(1);
        if (!item.empty() && item != "this" && item.front() != '&') return false;
        start = end + 1;
    }
    return true;
}

// The lambdas of one statement whose captures hold something to destroy.
std::vector<std::string> ByValueLambdas(std::string_view stmt) {
    std::vector<std::string> found;
    for (size_t i = 0; i < stmt.size(); ++i) {
        if (stmt[i] != '[') continue;
        // A lambda opens after an operator or bracket, never after a name or a call.
        size_t b = i;
        while (b > 0 && std::isspace(static_cast<unsigned char>(stmt[b - 1]))) --b;
        const char before = b == 0 ? '(' : stmt[b - 1];
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' || before == ')' || before == ']') continue;
        const size_t close = stmt.find(']', i);
        if (close == std::string_view::npos) break;
        size_t a = close + 1;
        while (a < stmt.size() && std::isspace(static_cast<unsigned char>(stmt[a]))) ++a;
        if (a == stmt.size() || (stmt[a] != '(' && stmt[a] != '{' && stmt[a] != '<' && stmt.substr(a, 2) != "->" &&
                                 stmt.substr(a, 7) != "mutable"))
            continue;
        const std::string_view list = stmt.substr(i + 1, close - i - 1);
        if (!CapturesNothingToDestroy(list)) found.emplace_back(list);
    }
    return found;
}

// Every `co_await` statement of a source text with such a lambda, as "line: captures".
std::vector<std::string> Offenders(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while ((at = text.find("co_await", at)) != std::string::npos) {
        const size_t lineBreak = text.rfind('\n', at);
        const size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
        const std::string_view line(text.data() + lineStart, at - lineStart);
        const bool inComment = line.find("//") != std::string_view::npos;
        const bool isOperator = line.find("operator") != std::string_view::npos;
        size_t end = at;
        int depth = 0;
        for (; end < text.size(); ++end) {
            const char c = text[end];
            if (c == '(' || c == '[' || c == '{') ++depth;
            else if (c == ')' || c == ']' || c == '}') --depth;
            else if (c == ';' && depth <= 0) break;
        }
        if (!inComment && !isOperator) {
            for (const std::string& list : ByValueLambdas(std::string_view(text).substr(at, end - at))) {
                const auto lineNo = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
                out.push_back(std::to_string(lineNo) + ": [" + list + "]");
            }
        }
        at += 8;
    }
    return out;
}

TEST(AwaitCaptureTest, TheScannerFindsByValueCapturesOnlyInsideAwaitedExpressions) {
    const std::string text =
        "co_await engine::WaitUntil([name] { return ok(name); });\n"   // 1: flagged
        "co_await engine::WaitUntil([this] { return m_Done; });\n"      // 2: fine
        "co_await engine::WaitUntil([&f, this] { return f; });\n"       // 3: fine
        "co_await Start(url,\n  [o, &n](int) { ++n; });\n"              // 4: flagged, over two lines
        "auto w = engine::WaitUntil([name] { return ok(name); });\n"    // 6: not awaited here
        "co_await w;\n"
        "co_await Load(list[i], table[k](3));\n"                        // 8: subscripts, no lambda
        "// co_await WaitUntil([name] { return true; });\n"             // 9: a comment
        "co_await WaitUntil([=] { return x; });\n"                      // 10: flagged
        "co_await WaitUntil([p = std::move(p)]() mutable { return p; });\n";  // 11: flagged
    EXPECT_EQ(Offenders(text), (std::vector<std::string>{"1: [name]", "4: [o, &n]", "10: [=]", "11: [p = std::move(p)]"}));
}

TEST(AwaitCaptureTest, NoAwaitedExpressionHoldsALambdaThatCapturesByValue) {
    namespace fs = std::filesystem;
    std::vector<std::string> offenders;
    int files = 0;
    for (const char* dir : {"client", "engine", "host", "native", "tools", "tests"}) {
        const fs::path root = fs::path(ZY_SOURCE_DIR) / dir;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
            if (p.filename() == "AwaitCaptureTest.cpp") continue;  // its own samples
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            ++files;
            for (const std::string& o : Offenders(text.str()))
                offenders.push_back(fs::relative(p, ZY_SOURCE_DIR).string() + ":" + o);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(offenders.empty()) << "name these awaitables before co_await:\n" << ::testing::PrintToString(offenders);
}

class Host : public engine::Behaviour {};
class AwaitCaptureRoutineTest : public zytest::EngineTest {};

TEST_F(AwaitCaptureRoutineTest, ANamedAwaitableKeepsItsCapturedHandleCountExact) {
    auto held = std::make_shared<int>(7);
    bool open = true;
    Host* h = engine::GameObject::Create("host")->AddComponent<Host>();
    h->StartRoutine([](std::shared_ptr<int> p, bool& o) -> engine::Routine {
        engine::WaitUntil closed([p, &o] { return !o && *p == 7; });
        co_await closed;
    }(held, open));
    EXPECT_EQ(held.use_count(), 3);  // ours, the routine's parameter, the wait's predicate
    Frames(2);
    open = false;
    Frames(2);
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
