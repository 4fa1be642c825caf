#pragma once
// Shared helpers of every screen and service: a class of static members.
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {
class GameObject;
}

class Util {
public:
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
};
