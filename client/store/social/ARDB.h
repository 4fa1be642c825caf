#pragma once
// The AR image store (reached as DB::AR()): the ids of the AR camera pictures
// the player has unlocked, once each, in order of first report. Flow 41 fills it.
#include <cstdint>
#include <vector>

#include "client/store/core/UniqueIdList.h"

class ARDB {
public:
    ARDB() = default;

    // Appends the id unless it is held.
    void AddAR(int32_t id);
    bool ContainsAR(int32_t id) const;
    const std::vector<int32_t>& ARList() const { return m_ARList.Ids(); }

private:
    UniqueIdList m_ARList;
};
