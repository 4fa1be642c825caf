#pragma once
// A fixture for store tests against the sample world: the sample server, a sheet
// registry with `DB` on its object, the build's packed sample scripts on the real
// network core with every flow through the client's dispatcher, logged in until
// the after-login answers end; every static put back afterwards.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tests/support/NetTestSupport.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/ZyServerProcess.h"

namespace zytest {

class SampleWorldLogin : public NetTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Table class -> sheet text for the registry.
    virtual std::map<std::string, std::string> Sheets() = 0;
    // The account the sample server logs in.
    virtual std::string Account() const = 0;

    bool Until(const std::function<bool()>& pred) { return m_Rt->Until(pred, 10); }
    size_t Count(int32_t flow) const;

    ZyServerProcess m_Server;
    std::unique_ptr<SheetRegistry> m_Tables;
};

}  // namespace zytest
