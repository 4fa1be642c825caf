#pragma once
// How the tour concert screens open one another: each opener loads its screen by
// template name, gives it what it needs and pushes it. A screen whose class is not
// registered yet fails softly with a log line.
#include <cstdint>

struct ConcertKey;
class DispatchQueryRow;
class ZyMainMapQueryRow;

namespace TourScreens {

void OpenHub(const ConcertKey& key);
void OpenStageWindow(const ConcertKey& key, const ZyMainMapQueryRow* row, bool isFinish);
void OpenProtect(const ConcertKey& key);
void OpenDispatch(const ConcertKey& key, const DispatchQueryRow* row);
void OpenTeam(const ConcertKey& key, int32_t sceneID);
// After TourConcertDB.SetPerformanceData succeeded: the playback of the store's current stage.
void OpenPerformance();
void OpenEnd(const ConcertKey& key, int32_t stageLoc);
// The tour concert shop (pushed at once, given nothing).
void OpenShop();
// The where-to-get window of a card: its fragments held.
void OpenCardGetWay(int32_t cardID);

}  // namespace TourScreens
