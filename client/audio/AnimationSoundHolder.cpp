/*
 * Reads a JSON list that pairs model names with clip names, and splits each clip string into a
 * list when first asked. FromJson returns a holder only when every entry is an object, so callers
 * never get a partly filled one.
 */
#include "client/audio/AnimationSoundHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

const std::vector<std::string>& AnimationSound::ContentList() {
    // Changes to m_content after the first call are not picked up. Two spaces in a row give an
    // empty part between them, and an empty string gives one empty part.
    if (!m_Split) {
        m_Split = true;
        size_t start = 0;
        for (;;) {
            const size_t space = m_content.find(' ', start);
            m_ContentList.push_back(m_content.substr(start, space == std::string::npos ? std::string::npos : space - start));
            if (space == std::string::npos) break;
            start = space + 1;
        }
    }
    return m_ContentList;
}

const std::string& AnimationSoundHolder::StaticClassName() {
    static const std::string name = "AnimationSoundHolder";
    return name;
}

std::shared_ptr<AnimationSoundHolder> AnimationSoundHolder::FromJson(std::string name, std::string_view text) {
    using nlohmann::json;
    // The last argument turns exceptions off: malformed text yields a discarded value, which is no
    // object and so fails the list check below.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    auto holder = std::make_shared<AnimationSoundHolder>(name);
    const json* list = nullptr;
    if (doc.is_object())
        if (auto it = doc.find("content"); it != doc.end()) list = &*it;
    if (!list || !list->is_array()) {
        engine::Debug::LogError(engine::Format("AnimationSoundHolder {0}: not a list of animation sounds", name));
        return nullptr;
    }
    for (const json& e : *list) {
        if (!e.is_object()) {
            engine::Debug::LogError(engine::Format("AnimationSoundHolder {0}: an entry is not an object", name));
            return nullptr;
        }
        AnimationSound s;
        // A missing or non-string field leaves an empty string and does not reject the entry.
        if (auto it = e.find("m_FbxName"); it != e.end() && it->is_string()) s.m_FbxName = it->get<std::string>();
        if (auto it = e.find("m_content"); it != e.end() && it->is_string()) s.m_content = it->get<std::string>();
        holder->content.push_back(std::move(s));
    }
    return holder;
}
