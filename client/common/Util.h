#pragma once
// Shared helpers of every screen and service: a class of static members.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "client/common/UtilEnums.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Routine.h"
#include "engine/text/Format.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class ScrollRect;
class Transform;
class UIText;
}  // namespace engine

class CardData;
class RecommendActivityQueryData;
class CardUpdateData;
class SShelvesInfoData;
class WindowCheck;
class WindowCheckWithToggle;
class ZyCardQueryRow;
class ZyItemQueryRow;
enum class EBaseAttrDataType : int32_t;
enum class EComplexTargetType : int32_t;
enum class EMissionTargetType : int32_t;
enum class EPlotTargetType : int32_t;
enum class EScoreTargetType : int32_t;
enum class ECharType : int32_t;
enum class ECurrencyType : int32_t;
enum class EItemQuality : int32_t;
enum class ESigninRewardType : int32_t;
enum class EStageType : int32_t;
enum class EZyEventType : int32_t;
enum class EZyRareType : int32_t;

class Util {
public:
    // --- text lookup: every text the player reads, by id ---

    // The text of the row; empty, logging "text Index {id} not find", when the
    // row or the text table is missing.
    static std::string GetTextIndex(ETextIndex id);
    // The row's text as a format filled with exactly the two arguments.
    static std::string GetTextIndexFormat(ETextIndex id, const engine::FormatArg& arg0, const engine::FormatArg& arg1);
    // Puts the row's text into the text element of the object and gives the
    // element; nothing (logged) for a missing row or element, nothing silently
    // while the text table is not loaded.
    static engine::UIText* SetTextIndex(engine::Transform* target, ETextIndex id);
    // Replaces, in this order, "%n%" by the player's given name, "%s%" by the
    // surname and "%c%" by the main pet's name ("cat" without one).
    static std::string ChangeContext(std::string_view text);
    // The naming windows' cleaning of a typed name, as three removals one after the
    // other: every character outside the Basic Multilingual Plane (the UTF-16
    // surrogates: most emoji), every private-use character followed by ", @}" and
    // an unassigned character, and the dingbats U+2702 to U+27B0.
    static std::string FilterEmoji(std::string_view text);

    // --- time and countdown texts (plain 86,400-second days) ---

    // A number and its suffix: minutes below an hour, hours below a day, else
    // days (on the friend pages at most the parameter e505_FriendLastLoginDay).
    static std::string GetElapsedTimeString(int32_t elapsedSeconds, bool isFriendPage);
    // Texts 6, 5 and 7, or "分鐘前", "小時前" and "天前" when the text is missing.
    static std::string GetMinsAgoString();
    static std::string GetHoursAgoString();
    static std::string GetDaysAgoString();
    // "hh:mm:ss", the hours not limited to 24; zeros for 0 or less.
    static std::string GetRemainTimeString(int64_t remainSeconds);
    // Minutes (text 3), hours and minutes (text 2) or days and hours (text 4).
    static std::string GetTimeString(int64_t seconds);
    // The time left from nowTime to nextTime (Unix seconds) in the texts of GetTimeString.
    static std::string TimeCountDown(int64_t nextTime, int64_t nowTime);
    // The local date and time (device time zone) of a Unix time.
    static engine::DateTime ConvertUnixTimeStamp(int64_t unixSeconds);
    // The Unix time of a local "yyyyMMddHHmm" text; a field that is no number
    // counts as 0. 0, logged, for a text that is no valid date or too short.
    static int64_t GetUnixTimeStamp(std::string_view text);
    // Seconds after midnight of a "HHmm" text; a part that is no number counts as 0.
    static int32_t GetDayTimeSeconds(std::string_view text);
    // The moment read as UTC against the server time: a begin time is valid when
    // it is strictly earlier, an end time when it is now or later. False for an
    // invalid date or without the server clock.
    static bool IsVaildTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                            bool isBegin);

    // --- icon, sprite and name lookups (an empty name for values outside a lookup) ---

    // Attributes 1 to 4: charm, sing, dance, acting.
    static std::string GetStageAttrIcon(EBaseAttrDataType attr);
    static std::string GetBaseAttrDataTypeIcon(EBaseAttrDataType attr);
    static std::string GetBaseAttrDataTypeSmallIcon(EBaseAttrDataType attr);
    static std::string GetBaseAttrDataTypeIcon2(EBaseAttrDataType attr);
    // The card kind gives GetBaseAttrDataTypeIcon, the friend kind the friend bars.
    static std::string GetAttributeTypeIcon(EBaseAttrIconType kind, EBaseAttrDataType attr);
    // The background of the kind for the row's main attribute, the R family above rarity NH.
    static std::string GetCardBackGround(EBackgroundFromType kind, const ZyCardQueryRow* card);
    static std::string GetCardBackGround(EBackgroundFromType kind, const CardData* card);
    static std::string GetRarityFrameImg(EItemQuality quality);
    static std::string GetRarityFrameImg(EZyRareType rarity);
    static std::string GetCardRarityImage(EZyRareType rarity);
    // Phone event kinds: line message, feed post, phone call, news.
    static std::string GetEvetIcon(EZyEventType type);
    static std::string GetEvetIcon2(EZyEventType type);
    static std::string GetTypeName(EZyEventType type);
    // The currency's display name and icon from the currency table.
    static std::string GetCurrencyText(ECurrencyType type);
    static std::string GetCurrencyIcon(ECurrencyType type);
    // The item's name for an item reward; empty for every other type.
    static std::string GetRewardItemName(ESigninRewardType type, int32_t value);
    // The name of the male lead whose route the stage type belongs to.
    static std::string GetCharacterNameByStageType(EStageType type);
    // A male lead's avatar in his current state, another character's icon, or a group's icon.
    static std::string GetCharacterImage(ECharType type, int32_t id);

    // --- screen fitting (layouts are made for 720 x 1280 units) and scene objects ---

    // On a display taller than 2:1, the rect at the path below the parent spans
    // the height at the horizontal centre and its top comes down by the part of
    // the display beyond 2:1, in reference units.
    static void SetScreenSize(std::string_view childPath, engine::Transform* parent);
    // On a landscape display, the rect (at the path below the parent, or found
    // anywhere by path) is centred at 720 x 1280 units.
    static void SetScreenAspect(std::string_view path, engine::Transform* parent, bool findBelowParent);
    // The main camera is portrait and narrower than 1:2.
    static bool IsScreen21x9();
    // The main camera draws a 1:2 area (a centred strip when landscape, from the
    // bottom otherwise), or the whole screen when disabled.
    static void SetEffectViewport(bool enable);
    // Sizes the image to its parent's rect, keeping the sprite's proportions.
    static void StretchToFitParent(engine::Image* image);
    // Shows the more-content arrows of a scroll view from its bars; absent arrows are skipped.
    static void ScrollRectHint(engine::ScrollRect* scroll, engine::Vector2 position, engine::GameObject* top,
                               engine::GameObject* bottom, engine::GameObject* left, engine::GameObject* right);
    // A copy of the template object beside it (same parent), scale 1, active.
    static engine::GameObject* NewElement(engine::GameObject* templateObject);
    static void SetActiveChild(engine::GameObject* go, std::string_view path, bool active);
    // The child by path, else by name depth-first through the children.
    static void SetActiveChildRecursive(engine::GameObject* go, std::string_view name, bool active);
    // Waits a frame, then turns the graphic off and on so it is rebuilt. Run it
    // on a behaviour: behaviour->StartRoutine(Util::FixedGraphicComponentShow(g)).
    static engine::Routine FixedGraphicComponentShow(engine::Graphic* graphic);
    // The target colour for a negative time or a fraction below one half, else the base.
    static engine::Color TwinkleColor(float time, engine::Color baseColor, engine::Color targetColor);
    // "#RRGGBB" or "#RRGGBBAA" (every "#" removed first); alpha 1 without its pair.
    static engine::Color HexColorToColor(std::string_view text);
    // The advances of the object's text at its font size, summed; 0 without one.
    static float GetWidthOfWord(engine::GameObject* go);
    // The height the object's text takes at its rect's width, in units; 0 without one.
    static float GetHeightOfWord(engine::GameObject* go);

    // --- colour and decoration (rich-text tags of the text elements) ---

    static std::string ColorRed(std::string_view text) { return Wrap("<color=red>", text); }
    static std::string ColorGreen(std::string_view text) { return Wrap("<color=green>", text); }
    static std::string ColorBlue(std::string_view text) { return Wrap("<color=blue>", text); }
    static std::string ColorMagenta(std::string_view text) { return Wrap("<color=magenta>", text); }
    static std::string ColorPurple(std::string_view text) { return Wrap("<color=purple>", text); }
    static std::string ColorYellow(std::string_view text) { return Wrap("<color=yellow>", text); }
    static std::string ColorWhite(std::string_view text) { return Wrap("<color=white>", text); }
    static std::string ColorDeepGreen(std::string_view text) { return Wrap("<color=#88EDCFFF>", text); }
    // The format filled first, then wrapped.
    template <class A0, class... A>
    static std::string ColorRed(std::string_view format, const A0& arg, const A&... args) {
        return ColorRed(engine::Format(format, arg, args...));
    }
    template <class A0, class... A>
    static std::string ColorGreen(std::string_view format, const A0& arg, const A&... args) {
        return ColorGreen(engine::Format(format, arg, args...));
    }
    template <class A0, class... A>
    static std::string ColorBlue(std::string_view format, const A0& arg, const A&... args) {
        return ColorBlue(engine::Format(format, arg, args...));
    }
    template <class A0, class... A>
    static std::string ColorMagenta(std::string_view format, const A0& arg, const A&... args) {
        return ColorMagenta(engine::Format(format, arg, args...));
    }
    template <class A0, class... A>
    static std::string ColorPurple(std::string_view format, const A0& arg, const A&... args) {
        return ColorPurple(engine::Format(format, arg, args...));
    }
    // text becomes "<color=#" + colour + ">" + text + "</color>" (six or eight hex digits).
    static void SetStringColor(std::string_view colour, std::string& text);
    // Only the first character of the text wrapped in "<color=#9BDBD7>"; an empty text stays empty.
    static void SetStringFirstColor(std::string& text);
    // U+0336 (combining long stroke overlay) after every character.
    static std::string StrikeThrough(std::string_view text);
    // The name without any "(Clone)".
    static std::string EliminateCloneWord(std::string_view name);
    // Whether the text holds a banned word (name-only words included).
    static bool CheckTextLimit(std::string_view text);
    // The text with the banned words that are not name-only replaced by random symbols.
    static std::string FixTextLimit(std::string_view text);

    // --- JSON text: the one JSON writer of the client ---
    // Keys, values and names are raw texts: quotation marks, backslashes and
    // control characters are escaped, and invalid UTF-8 becomes U+FFFD, so the
    // result is always valid JSON (ordinary texts come out as they went in).
    // Members and elements are JSON already and are joined as they are.

    // "\"key\":\"value\"".
    static std::string CreateJsonKeyValue(std::string_view key, std::string_view value);
    // "{" + the member of key and value + "}".
    static std::string CreateJsonObjKeyValue(std::string_view key, std::string_view value);
    // "{" + the members joined by "," + "}".
    static std::string CreateJsonObj(const std::vector<std::string>& members);
    // "{\"name\":" + CreateJsonObj(members) + "}".
    static std::string CreateJsonObjWithKey(std::string_view name, const std::vector<std::string>& members);
    static std::string CreateEmptyJsonArray();
    // "[]" for no elements, else "[" + the elements joined by "," + "]".
    static std::string CreateJsonArray(const std::vector<std::string>& elements);

    // --- sound lists: names separated by ";" ---

    // The entries that are neither empty nor a single blank, in order.
    static std::vector<std::string> GetRandomSndList(std::string_view source);
    // One of those entries at random (engine random source); none logs
    // "RandomOneSnd failed! [source]" and gives an empty name.
    static std::string RandomOneSnd(std::string_view source);

    // --- conversions and checks ---

    // The number the text holds (blanks around and a sign allowed), or 0.
    static int32_t ToInt(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);
    // Whether the two share a set bit.
    static bool HasFlag(int64_t value, int64_t flag) { return (value & flag) != 0; }
    // Whether min <= value <= max.
    template <class T>
    static bool InRange(const T& value, const T& min, const T& max) {
        return !(value < min) && !(max < value);
    }
    // Logs the message as an error; false.
    static bool ErrorProcess(std::string_view message);
    // One line "index: element" per element of a collection; anything else logs nothing.
    template <class T>
    static void Dump(const T& object) {
        if constexpr (std::ranges::range<T>) {
            int32_t i = 0;
            for (const auto& element : object) engine::Debug::Log(engine::Format("{0}: {1}", i++, element));
        }
    }
    // The text re-encoded one UTF-16 unit at a time: each half of a character
    // outside the basic plane becomes U+FFFD.
    static std::string ConvertUniCode(std::string_view text);
    // The text through the platform's default encoding (UTF-8) and back: bytes
    // that are no UTF-8 become U+FFFD.
    static std::string StringToUtf8(std::string_view text);
    // Copies every file of the source folder into the destination (created when
    // missing; same names replaced), with the flag every subfolder likewise.
    // Nothing when the source is missing; false (logged) when a copy fails.
    static bool DirectoryCopy(const std::string& sourceDir, const std::string& destDir, bool copySubDirs);

    // --- music shortcuts (through the sound manager) ---
    // At boot only the sound status switches to UI (snapshot "UI" at once, nothing
    // restarted, nothing played); otherwise the music volume is taken from the
    // player's setting and "bgm001" plays on the UI group, looping.
    static void PlayLoginBgm(bool bAtBoot);
    static void PlayMainBgm();
    // "bgm{0:000}" on the UI group, looping; the volume is not changed.
    static void PlayBgm(int32_t id);
    // Plays the object's sound play list, when it has one.
    static void PlayEffectSound(engine::GameObject* go);

    // --- buy guides and holding limits (UtilBuyGuide.cpp); every box is titled 10201 ---

    // Gems: the gem-shortage box (the amount missing) leading to the gem shop.
    // Energy or gold: the pay shelf at today's purchase count (the last from
    // there on), its price and what it gives, leading to GuideBuyHp/GuideBuyGold.
    static void PayGuide(EPayGuide kind, int32_t amount);
    // Buys one unit when the player holds its price, else the gem-shortage box.
    static void GuideBuyHp(const std::shared_ptr<SShelvesInfoData>& shelf);
    static void GuideBuyGold(const std::shared_ptr<SShelvesInfoData>& shelf);
    // Opens the gem shop window_itemmallcurrency.
    static void GuideBuyGem();
    // True, with a Yes/No warning whose Yes runs `action`, when held + amount
    // would reach 65,536 keys; else runs `action` when `runWhenFine` and is false.
    static bool CheckAPReachMaxNum(EKeyType key, int32_t amount, const MessageBoxAction& action, bool runWhenFine);
    // The same against the currency row's m_CurrencyLimit (held + amount may equal
    // it); a currency without a row is logged and reports no limit, running nothing.
    static bool CheckCurrencyReachMaxNum(ECurrencyType type, int32_t amount, const MessageBoxAction& action,
                                         bool runWhenFine);
    // Item id -> count: keys first, then currencies, at most one warning; runs
    // `action` at once when nothing passes a ceiling.
    static bool CheckItemReachMaxNum(const engine::OrderedMap<int32_t, int32_t>& items, const MessageBoxAction& action);
    // What `num` purchases of the shelf give, through CheckItemReachMaxNum.
    static bool CheckShelveReachMaxNum(const SShelvesInfoData* shelf, int32_t num, const MessageBoxAction& action);
    // The count the player holds of an item, as every owned count shows it: a
    // currency's balance in the wallet (the two gem kinds summed, as the top bar
    // shows them), any other item's amount in the inventory; 0 without either.
    static int32_t GetHeldAmount(const ZyItemQueryRow& row);
    static int32_t GetHeldAmount(int32_t itemID);
    // The how-to-get window of the currency's item, when it has one.
    static void OpenWindowGetWay(ECurrencyType type);
    // Queues the card as obtained and opens the get-card window, then runs
    // `action`; false for a card without a row.
    static bool OpenWindowGetCard(std::shared_ptr<CardUpdateData> card, const MessageBoxAction& action, bool showFrame);

    // --- event screen openers (UtilActivity.cpp); an absent definition opens nothing ---
    // One target type in the event's group goes straight to the screen opener, more
    // open the kind's selection screen; a group the kind's table lacks opens nothing
    // (logged). A plot event whose route is chosen opens on that route.
    static void OpenScoreActivitySelectUI(const std::shared_ptr<RecommendActivityQueryData>& data);
    static void OpenMissionActivitySelectUI(const std::shared_ptr<RecommendActivityQueryData>& data);
    static void OpenComplexActivitySelectUI(const std::shared_ptr<RecommendActivityQueryData>& data);
    static void OpenPlotActivitySelectUI(const std::shared_ptr<RecommendActivityQueryData>& data);
    // The guide story once per device (in the dialogue scene), else the event screen
    // the table row names, with the rank requests of the kind.
    static void OpenScoreActivityUI(const std::shared_ptr<RecommendActivityQueryData>& data, EScoreTargetType targetType);
    static void OpenMissionActivityUI(const std::shared_ptr<RecommendActivityQueryData>& data, EMissionTargetType targetType);
    static void OpenComplexActivityUI(const std::shared_ptr<RecommendActivityQueryData>& data, EComplexTargetType targetType);
    static void OpenPlotActivityUI(const std::shared_ptr<RecommendActivityQueryData>& data, EPlotTargetType targetType);
    // The route (stage way type) as the plot target type of that value.
    static void OpenPlotActivityUI(const std::shared_ptr<RecommendActivityQueryData>& data, int32_t stageWayType);

    // --- message boxes (the screen manager's window_check and window_check_with_toggle) ---
    // Without a screen manager they do nothing and give nothing.

    // The box with a title text id (0: none) and a content: yes and no when onYes
    // is given, else one admit button; a click outside closes it.
    static WindowCheck* CheckMessageBox(ETextIndex title, const std::string& content, MessageBoxAction onYes = {},
                                        MessageBoxAction onNo = {}, std::any param = {},
                                        std::function<void(WindowCheck*)> callback = {});
    static WindowCheck* CheckMessageBox(ETextIndex title, ETextIndex content, MessageBoxAction onYes = {},
                                        MessageBoxAction onNo = {}, std::any param = {},
                                        std::function<void(WindowCheck*)> callback = {});
    // Replaces an open box at once (its actions do not run) and loads a new one,
    // filled when it arrives. Gives the box when it was filled before the call
    // returned (its template was at hand), else nothing.
    static WindowCheck* CheckMessageBox(const CheckMessageArg& arg);
    // The box with a toggle; an open one is given back unchanged and the request dropped.
    static WindowCheckWithToggle* CheckMessageBoxWithToggle(ETextIndex title, ETextIndex content, ETextIndex toggleText,
                                                            MessageBoxAction onYes, MessageBoxAction onNo, bool isOn,
                                                            MessageBoxToggleAction onToggle, std::any param = {});
    static WindowCheckWithToggle* CheckMessageBoxWithToggle(ETextIndex title, const std::string& content,
                                                            const std::string& toggleText, MessageBoxAction onYes,
                                                            MessageBoxAction onNo, bool isOn,
                                                            MessageBoxToggleAction onToggle, std::any param = {});
    // Asks whether to quit (the back key with no screen, the home screen's back key).
    static void AskQuit();
    static void QuitOK(const std::any& ignored = {});

private:
    static std::string Wrap(std::string_view open, std::string_view text) {
        std::string out;
        out.reserve(open.size() + text.size() + 8);
        out.append(open).append(text).append("</color>");
        return out;
    }
};
