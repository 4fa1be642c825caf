#pragma once
// Flow 24, the company (script table "CompanyInfo"): 0 the four base attributes,
// 1 the training items.
#include <cstdint>

struct lua_State;

namespace ZyNetwork {
enum class EUpdateCompanyOP : int32_t { eUCOP_UpdateCompanyAttr = 0, eUCOP_UpdateTrainingData = 1 };
}  // namespace ZyNetwork

class UpdateCompanyData {
public:
    static void OnUpdateCompanyData(lua_State* L);
    static void GetCompanyAttr(lua_State* L);
    static void GetTrainingData(lua_State* L);
};
