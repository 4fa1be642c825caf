#pragma once
// The phone hub's rules apart from any screen: the shortened titles and choice
// texts, the feed thread's lines, the reply split, the channel date and the like
// count-up's weights.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct DateTime;
}  // namespace engine

namespace PhoneRules {

// Texts of 16 or more UTF-16 units show their first 16 and "...".
constexpr size_t kCutLength = 16;
std::string CutText(std::string_view text);

// The part after the first full-width colon (U+FF1A), or the whole text.
std::string AfterFullWidthColon(std::string_view text);

// A reply "speaker;text" split at its first ";". A text without one is all text
// with an empty speaker (the two parts were read past the split before).
struct Reply {
    std::string speaker, text;
};
Reply SplitReply(std::string_view reply);

// What a feed thread line shows: a comment, the player's answer or the poster's
// reply, with its number (1 to 3).
struct ThreadLine {
    enum Kind { Comment, Answer, PosterReply } kind = Comment;
    int32_t number = 0;
};
constexpr int32_t kThreadLines = 5;
// The thread of a post: how many lines show and whether the reply button shows.
// replyPoint is the row's reply time, playTime the post's revealed steps.
struct Thread {
    int32_t lines = 0;
    bool replyButton = false;
    std::array<ThreadLine, kThreadLines> line{};
};
Thread BuildThread(bool asks, bool answered, int32_t replyPoint, int32_t playTime, int32_t replyAnswer);

// The calendar day in the date format of the text table (month as {0}, day as {1}),
// as every date the player reads is written.
std::string ChannelDay(const engine::DateTime& time, std::string_view monthDayFormat);

// The like count-up: 20 weights uniform in [0, 100] (single precision, from the
// engine's random source), each divided by their sum.
constexpr int32_t kLikeSteps = 20;
constexpr float kLikeStepSeconds = 0.5f;
std::array<float, kLikeSteps> LikeWeights();
// The label after step k (1-based) of the weights: trunc(good × running total),
// less 1 while the news is not liked.
int32_t LikeShown(const std::array<float, kLikeSteps>& weights, int32_t step, int32_t goodNum, bool liked);

}  // namespace PhoneRules
