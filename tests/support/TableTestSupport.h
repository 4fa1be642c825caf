#pragma once
// A table registry for tests of the tables' readers: an object "QueryDB" whose
// registry holds every table class, empty but for the sheets given (class name
// -> rows in the sheet text form, cells separated by tabs), filled and indexed
// as the boot fills it. Destroyed with the helper (or with its runtime).
//
//   zytest::SheetRegistry tables(std::map<std::string, std::string>{{"TextQueryTable", "3\t{0}分"}});
//   Util::GetTextIndex(ETextIndex::eTI_3_TimeMin);   // "{0}分"
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class IQueryTableInfo;
class QueryDB;

namespace zytest {

class SheetRegistry {
public:
    explicit SheetRegistry(const std::map<std::string, std::string>& sheets);
    ~SheetRegistry();
    SheetRegistry(const SheetRegistry&) = delete;
    SheetRegistry& operator=(const SheetRegistry&) = delete;
    // Whether every table was found and every sheet imported cleanly.
    bool ok() const { return m_Ok; }
    QueryDB* db() const { return m_DB; }

private:
    engine::Ref<engine::GameObject> m_Object;  // may outlive its runtime
    QueryDB* m_DB = nullptr;
    std::vector<std::shared_ptr<IQueryTableInfo>> m_Tables;
    bool m_Ok = false;
};

}  // namespace zytest
