#pragma once
// The stage, mission and buff tests' fixture: the player stores' fixture over the
// sample map, drop, mission, buff, character and phone sheets, with map rows
// made from a sample row by column name.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client/store/player/BuffDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/StageDB.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace stagetest {

using playertest::SampleSheet;

// The sample map sheet's row `base` with the named columns changed.
inline std::string MapRow(const std::string& base, const std::map<std::string, std::string>& fields) {
    std::istringstream in(SampleSheet("C_MainMap"));
    std::string line;
    std::vector<std::string> header, row;
    auto split = [](const std::string& s) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream cs(s);
        while (std::getline(cs, cell, '\t')) cells.push_back(cell);
        if (!s.empty() && s.back() == '\t') cells.emplace_back();
        return cells;
    };
    while (std::getline(in, line)) {
        if (line.rfind("# m_Id", 0) == 0) header = split(line.substr(2));
        else if (line.rfind(base + "\t", 0) == 0) row = split(line);
    }
    for (const auto& [name, value] : fields)
        for (size_t i = 0; i < header.size() && i < row.size(); ++i)
            if (header[i] == name) row[i] = value;
    std::string out;
    for (size_t i = 0; i < row.size(); ++i) out += (i ? "\t" : "") + row[i];
    return out;
}

class StageTest : public playertest::PlayerTest {
protected:
    // The sample sheets these stores read, the map with `mapRows` appended.
    void StageWorld(const std::vector<std::string>& mapRows = {}, const std::string& dropRows = "") {
        std::string map = SampleSheet("C_MainMap");
        for (const std::string& r : mapRows) map += "\n" + r;
        World({}, {
                      {"MainMapQueryTable", map + "\n"},
                      {"DropQueryTable", SampleSheet("C_Drop") + "\n" + dropRows + "\n"},
                      {"MissionQueryTable", SampleSheet("C_Mission")},
                      {"BuffQueryTable", SampleSheet("C_Buff")},
                      {"CharQueryTable", SampleSheet("C_ZyChar")},
                      {"LineQueryTable", SampleSheet("C_ZyLine")},
                      {"FBQueryTable", SampleSheet("C_ZyFB")},
                      {"NewsQueryTable", SampleSheet("C_ZyNews")},
                  });
    }
    StageDB& Stages() { return *DB::Stage(); }
    MissionDB& Missions() { return *DB::Mission(); }
    BuffDB& Buffs() { return *DB::Buff(); }
    static const ZyMainMapQueryRow* Row(int32_t id) { return QueryDB::MainMap()->GetDataByID(id); }
    // The refresh codes since the last call.
    std::vector<int32_t> Codes() { return std::exchange(m_Refresh.codes, {}); }
};

}  // namespace stagetest
