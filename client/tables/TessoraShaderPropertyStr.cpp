#include "client/tables/TessoraShaderPropertyStr.h"

#include <mutex>
#include <string>
#include <unordered_map>

int32_t TessoraShaderPropertyStr::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int32_t> ids;
    std::lock_guard lock(mutex);
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int32_t>(ids.size()) + 1);
    return it->second;
}

const int32_t TessoraShaderPropertyStr::Material_Color = PropertyToID(ColorStr);
const int32_t TessoraShaderPropertyStr::Material_Color_Factor = PropertyToID(ColorFactor);
const int32_t TessoraShaderPropertyStr::Material_Saturation = PropertyToID(Saturation);
const int32_t TessoraShaderPropertyStr::Material_SpecularPower = PropertyToID(SpecularPower);
const int32_t TessoraShaderPropertyStr::Material_RimMax = PropertyToID(RimMax);
const int32_t TessoraShaderPropertyStr::Material_RimMin = PropertyToID(RimMin);
