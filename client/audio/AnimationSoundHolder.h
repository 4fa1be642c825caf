#pragma once
// Clip names per animated model, a data asset of class "AnimationSoundHolder":
//   {"content": [{"m_FbxName": "cat_walk", "m_content": "pet001 pet002"}]}
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

struct AnimationSound {
    std::string m_FbxName;
    std::string m_content;  // clip names separated by single spaces

    // m_content split at every space, empty parts kept; split once, at the first use.
    const std::vector<std::string>& ContentList();

private:
    std::vector<std::string> m_ContentList;
    bool m_Split = false;
};

class AnimationSoundHolder : public engine::DataAsset {
public:
    static const std::string& StaticClassName();
    // Null, with an error logged, when the text is not of that form.
    static std::shared_ptr<AnimationSoundHolder> FromJson(std::string name, std::string_view text);

    explicit AnimationSoundHolder(std::string name) : engine::DataAsset(std::move(name), StaticClassName()) {}

    std::vector<AnimationSound> content;
};
