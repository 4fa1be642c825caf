/*
 * Turns plain values into what the phone hub displays: it cuts and splits texts, orders a post's
 * thread and spreads a like total over steps. Nothing is stored between calls, and only
 * LikeWeights draws on a random source. A count-up must therefore pass the same weights to
 * LikeShown at each step, or its running total would jump.
 */
#include "client/ui/story/phone/PhoneRules.h"

#include <cmath>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/text/Format.h"
#include "engine/text/Text.h"

namespace PhoneRules {

// Length counts UTF-16 units, not bytes: 15 units return unchanged, 16 already gain the dots.
std::string CutText(std::string_view text) {
    if (engine::Text::Utf16Length(text) < kCutLength) return std::string(text);
    return engine::Text::Utf16Substring(text, 0, kCutLength) + "...";
}

std::string AfterFullWidthColon(std::string_view text) {
    static constexpr std::string_view kColon = "\xEF\xBC\x9A";  // U+FF1A
    const size_t at = text.find(kColon);
    if (at == std::string_view::npos) return std::string(text);
    return std::string(text.substr(at + kColon.size()));
}

// Later separators stay in the text: "a;b;c" gives speaker "a" and text "b;c".
Reply SplitReply(std::string_view reply) {
    const size_t at = reply.find(';');
    if (at == std::string_view::npos) return {std::string(), std::string(reply)};
    return {std::string(reply.substr(0, at)), std::string(reply.substr(at + 1))};
}

// Until the answer, lines stop at replyPoint and the button shows; afterwards playTime counts on
// from there. With replyPoint 2 and playTime 3, an unanswered post shows two comments and the
// button. Answered, it shows comments 1 and 2, the answer, the poster's reply and comment 3.
Thread BuildThread(bool asks, bool answered, int32_t replyPoint, int32_t playTime, int32_t replyAnswer) {
    Thread t;
    int32_t n = playTime < 0 ? 0 : (playTime > kThreadLines ? kThreadLines : playTime);
    const int32_t r = replyPoint;
    if (asks && answered) {
        n += r;
    } else if (asks && n >= r) {
        n = r;
        t.replyButton = true;
    }
    // Adding replyPoint can exceed the array, as 3 + 5 does, so the count is limited again.
    if (n > kThreadLines) n = kThreadLines;
    if (n < 0) n = 0;
    t.lines = n;
    for (int32_t i = 0; i < n; ++i) {
        ThreadLine& l = t.line[static_cast<size_t>(i)];
        if (i < r) l = {ThreadLine::Comment, i + 1};
        else if (i == r) l = {ThreadLine::Answer, replyAnswer};
        else if (i == r + 1) l = {ThreadLine::PosterReply, replyAnswer};
        else l = {ThreadLine::Comment, i - 1};
    }
    return t;
}

std::string ChannelDay(const engine::DateTime& time, std::string_view monthDayFormat) {
    return engine::Format(monthDayFormat, time.month, time.day);
}

std::array<float, kLikeSteps> LikeWeights() {
    std::array<float, kLikeSteps> w{};
    float sum = 0;
    for (float& v : w) {
        v = engine::Random::Range(0.0f, 100.0f);
        sum += v;
    }
    // If every draw is 0, equal shares of 0.05 avoid dividing by zero.
    for (float& v : w) v = sum > 0 ? v / sum : 1.0f / kLikeSteps;
    return w;
}

int32_t LikeShown(const std::array<float, kLikeSteps>& weights, int32_t step, int32_t goodNum, bool liked) {
    float total = 0;
    for (int32_t k = 0; k < step && k < kLikeSteps; ++k) total += weights[static_cast<size_t>(k)];
    const float shown = static_cast<float>(goodNum) * total;
    // Converting a float outside the int32_t range is undefined, so such values become 0.
    int32_t value = std::isfinite(shown) && std::fabs(shown) < 2.0e9f ? static_cast<int32_t>(shown) : 0;
    if (!liked) value -= 1;
    return value;
}

}  // namespace PhoneRules
