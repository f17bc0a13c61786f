// The named list operations: one-line forms of the generic loader and free.
#include "database/node_lists.h"

namespace kx {

RouteNode* routeAlloc() { return alloc_node<RouteNode>(); }
ClassNode* classAlloc() { return alloc_node<ClassNode>(); }
SchedNode* schedAlloc() { return alloc_node<SchedNode>(); }
GradNode* gradAlloc() { return alloc_node<GradNode>(); }
SpeedNode* speedAlloc() { return alloc_node<SpeedNode>(); }
WarnNode* warnAlloc() { return alloc_node<WarnNode>(); }
PlaceNode* placeAlloc() { return alloc_node<PlaceNode>(); }
NeutralNode* neutralAlloc() { return alloc_node<NeutralNode>(); }
StationNode* stationAlloc() { return alloc_node<StationNode>(); }
TimingNode* timingAlloc() { return alloc_node<TimingNode>(); }
SigNode* sigAlloc() { return alloc_node<SigNode>(); }

RouteNode* loadRouteList(const char* base) { return load_list<RouteNode>(base, &routeAlloc); }
ClassNode* loadClassList(const char* base) { return load_list<ClassNode>(base, &classAlloc); }
SchedNode* loadSchedList(const char* base) { return load_list<SchedNode>(base, &schedAlloc); }
GradNode* loadGradList(const char* base) { return load_list<GradNode>(base, &gradAlloc); }
SpeedNode* loadSpeedList(const char* base) { return load_list<SpeedNode>(base, &speedAlloc); }
WarnNode* loadWarnList(const char* base) { return load_list<WarnNode>(base, &warnAlloc); }
PlaceNode* loadPlaceList(const char* base) { return load_list<PlaceNode>(base, &placeAlloc); }
NeutralNode* loadNeutralList(const char* base) { return load_list<NeutralNode>(base, &neutralAlloc); }
StationNode* loadStationList(const char* base) { return load_list<StationNode>(base, &stationAlloc); }
TimingNode* loadTimingList(const char* base) { return load_list<TimingNode>(base, &timingAlloc); }
SigNode* loadSigList(const char* base) { return load_list<SigNode>(base, &sigAlloc); }

void delRouteList(RouteNode* head) { free_list(head); }
void delClassList(ClassNode* head) { free_list(head); }
void delSchedList(SchedNode* head) { free_list(head); }
void delGradList(GradNode* head) { free_list(head); }
void delSpeedList(SpeedNode* head) { free_list(head); }
void delWarnList(WarnNode* head) { free_list(head); }
void delPlaceList(PlaceNode* head) { free_list(head); }
void delNeutralList(NeutralNode* head) { free_list(head); }
void delStationList(StationNode* head) { free_list(head); }
void delTimingList(TimingNode* head) { free_list(head); }
void delSigList(SigNode* head) { free_list(head); }

}  // namespace kx
