#include "setup/coach_tables.h"

namespace kx {

float& family_weight(TrainRecord& train, CoachFamily family) {
  switch (family) {
    case CoachFamily::kMk1: return train.mk1_weight;
    case CoachFamily::kMk2: return train.mk2_weight;
    case CoachFamily::kMk2ac: return train.mk2ac_weight;
    case CoachFamily::kMk3: return train.mk3_weight;
    case CoachFamily::kMk4: return train.mk4_weight;
    case CoachFamily::kParcels: break;
  }
  return train.parcels_weight;
}

float family_weight(const TrainRecord& train, CoachFamily family) {
  return family_weight(const_cast<TrainRecord&>(train), family);
}

namespace {

// Rake weights by family, so the tables below read like the carriage diagrams.
constexpr FamilyWeights mk1(float tons, float parcels = 0.0f) { return {tons, 0, 0, 0, 0, parcels}; }
constexpr FamilyWeights mk2(float tons, float mk1_buffet = 0.0f) { return {mk1_buffet, tons, 0, 0, 0, 0}; }
constexpr FamilyWeights mk2ac(float tons) { return {0, 0, tons, 0, 0, 0}; }
constexpr FamilyWeights mk3(float tons, float parcels = 0.0f, float mk2ac_sleepers = 0.0f) {
  return {0, 0, mk2ac_sleepers, tons, 0, parcels};
}
constexpr FamilyWeights mk4(float tons) { return {0, 0, 0, 0, tons, 0}; }
constexpr FamilyWeights parcels(float tons) { return {0, 0, 0, 0, 0, tons}; }

// Tare, ETH index and load of each vehicle are those of the vehicle as
// normally run; loads are a full complement of passengers with luggage, or a
// full van.
constexpr CoachVehicle kMark1Vehicles[] = {
    {'A', "RBR (Restaurant Buffet Car)", 38.4f, 2, 1.5f},
    {'B', "RMB (Minature Buffet Car)", 37.4f, 3, 1.5f},
    {'C', "FO  (Open First)", 35.4f, 3, 2.5f},
    {'D', "TSO (Open Second)", 34.4f, 4, 3.9f},
    {'E', "FK  (Corridor First)", 35.4f, 3, 2.5f},
    {'F', "BFK (Corridor Brake First)", 35.4f, 2, 1.5f},
    {'G', "SK  (Corridor Second)", 35.4f, 4, 3.9f},
    {'H', "CK  (Corridor Composite)", 36.4f, 4, 2.5f},
    {'I', "BCK (Corridor Brake Composite)", 36.4f, 2, 2.2f},
    {'J', "BSK (Corridor Brake Second)", 36.4f, 2, 1.5f},
    {'K', "SLF (First Class Sleeper)", 38.4f, 3, 0.75f},
    {'L', "SLC (Composite Sleeper)", 40.3f, 3, 1.1f},
    {'M', "SLSTP (Second Class Sleeper)", 40.3f, 3, 1.4f},
    {'N', "SLEP (Either Class Sleeper)", 41.3f, 3, 1.4f},
};

constexpr CoachRake kMark1Rakes[] = {
    {'R', "5 coaches (without buffet)", 5, mk1(179.0f), 18, 15.7f},
    {'S', "9 coaches (with buffet)", 9, mk1(317.6f), 30, 27.5f},
    {'T', "9 coaches (without buffet)", 9, mk1(315.6f), 32, 28.5f},
    {'U', "10 coaches (with buffet)", 10, mk1(354.0f), 34, 30.0f},
    {'V', "10 coaches (without buffet)", 10, mk1(349.0f), 35, 32.4f},
    {'W', "11 coaches (with buffet)", 11, mk1(387.4f), 37, 33.9f},
    {'X', "11 coaches (without buffet)", 11, mk1(385.4f), 39, 34.9f},
    {'Y', "14 coaches (sleeper)", 14, mk1(446.4f, 63.0f), 42, 48.1f},
};

constexpr CoachVehicle kMark2Vehicles[] = {
    {'A', "TSO (Open Second)", 31.5f, 4, 3.9f},
    {'B', "BSO (Open Brake Second)", 31.5f, 4, 2.0f},
    {'C', "FK  (Corridor First)", 31.5f, 4, 2.5f},
    {'D', "BFK (Corridor Brake First)", 31.5f, 4, 1.5f},
};

// Mark 2 trains ran with a Mark 1 buffet car: 38.4 tons of Mark 1 stock.
constexpr CoachRake kMark2Rakes[] = {
    {'R', "5 coaches (without buffet)", 5, mk2(157.5f), 20, 17.6f},
    {'S', "8 coaches (with buffet)", 8, mk2(220.5f, 38.4f), 30, 24.1f},
    {'T', "8 coaches (without buffet)", 8, mk2(252.0f), 32, 26.5f},
    {'U', "9 coaches (with buffet)", 9, mk2(252.0f, 38.4f), 34, 28.0f},
    {'V', "9 coaches (without buffet)", 9, mk2(283.5f), 36, 29.9f},
    {'W', "10 coaches (with buffet)", 10, mk2(283.5f, 38.4f), 38, 31.4f},
    {'X', "10 coaches (without buffet)", 10, mk2(315.0f), 40, 31.9f},
    {'Y', "11 coaches (with buffet)", 11, mk2(315.0f, 38.4f), 42, 33.4f},
    {'Z', "11 coaches (without buffet)", 11, mk2(346.5f), 44, 34.9f},
};

constexpr CoachVehicle kMark2AirConVehicles[] = {
    {'A', "RFB (Buffet Open First)", 32.5f, 6, 1.5f},
    {'B', "FO  (Open First)", 32.5f, 5, 2.5f},
    {'C', "TSO (Open Second)", 32.5f, 5, 3.9f},
    {'D', "BSO (Open Brake Second)", 32.5f, 5, 2.0f},
    {'E', "DBSO (Driving Open Brake Second)", 33.5f, 5, 2.0f, true},
};

constexpr CoachRake kMark2AirConRakes[] = {
    {'R', "6 coaches (without buffet)", 6, mk2ac(195.0f), 30, 18.7f},
    {'S', "8 coaches (with buffet)", 8, mk2ac(260.0f), 41, 24.1f},
    {'T', "8 coaches (without buffet)", 8, mk2ac(260.0f), 40, 24.6f},
    {'U', "9 coaches (with buffet)", 9, mk2ac(292.5f), 46, 26.1f},
    {'V', "9 coaches (without buffet)", 9, mk2ac(292.5f), 45, 28.5f},
    {'W', "10 coaches (with buffet)", 10, mk2ac(325.0f), 51, 30.0f},
    {'X', "10 coaches (without buffet)", 10, mk2ac(325.0f), 50, 31.0f},
    {'Y', "11 coaches (with buffet)", 11, mk2ac(357.5f), 56, 32.5f},
    {'Z', "11 coaches (without buffet)", 11, mk2ac(357.5f), 55, 34.9f},
};

constexpr CoachVehicle kMark3Vehicles[] = {
    {'A', "RFM (Restaurant Buffet First)", 36.4f, 14, 1.5f},
    {'B', "SLEP (Sleeping Car With Pantry)", 44.3f, 7, 1.5f},
    {'C', "SLE (Sleeping Car)", 44.3f, 7, 1.5f},
    {'D', "FO (Open First)", 32.5f, 6, 3.0f},
    {'E', "TSO (Open Second)", 33.5f, 6, 4.4f},
    {'F', "DVT (Driving Van Trailer)", 44.3f, 6, 9.8f, true},
};

// Loco-hauled Mark 3 sets run with a BG (31.5 tons of parcels stock); the
// sleeper rakes add Mark 2 air-con seating coaches and three vans. Their
// vehicle counts are one fewer than their menu texts say, as the menu has
// always shown them; the count is what the load limits check.
constexpr CoachRake kMark3Rakes[] = {
    {'R', "9 coaches (with buffet)", 9, mk3(268.9f, 31.5f), 57, 39.5f},
    {'S', "9 coaches (without buffet)", 9, mk3(265.0f, 31.5f), 49, 41.0f},
    {'T', "10 coaches (with buffet)", 10, mk3(301.4f, 31.5f), 63, 42.5f},
    {'U', "10 coaches (without buffet)", 10, mk3(298.5f, 31.5f), 55, 45.4f},
    {'V', "11 coaches (with buffet)", 11, mk3(334.9f, 31.5f), 69, 46.9f},
    {'W', "11 coaches (without buffet)", 11, mk3(332.0f, 31.5f), 61, 49.8f},
    {'X', "14 coaches (sleeper)", 13, mk3(265.8f, 94.5f, 130.0f), 65, 51.8f},
    {'Y', "15 coaches (sleeper)", 14, mk3(310.1f, 94.5f, 130.0f), 72, 53.3f},
};

constexpr CoachVehicle kMark4Vehicles[] = {
    {'A', "RFM (Restaurant Buffet First)", 44.8f, 14, 1.25f},
    {'B', "FO (Open First)", 39.4f, 6, 3.0f},
    {'C', "TSOE (Open Second End)", 39.4f, 6, 4.7f},
    {'D', "TSO (Open Second)", 39.4f, 6, 4.7f},
    {'E', "DVT (Driving Van Trailer)", 44.3f, 6, 9.8f, true},
};

constexpr CoachRake kMark4Rakes[] = {
    {'R', "8 coaches (with buffet)", 8, mk4(320.6f), 56, 29.05f},
    {'S', "8 coaches (without buffet)", 8, mk4(315.2f), 48, 32.5f},
    {'T', "9 coaches (with buffet)", 9, mk4(360.0f), 62, 33.75f},
    {'U', "9 coaches (without buffet)", 9, mk4(354.6f), 54, 37.2f},
    {'V', "10 coaches (with buffet)", 10, mk4(401.4f), 68, 38.45f},
    {'W', "10 coaches (without buffet)", 10, mk4(396.0f), 60, 41.9f},
    {'X', "11 coaches (with buffet)", 11, mk4(442.8f), 76, 43.15f},
    {'Y', "11 coaches (without buffet)", 11, mk4(437.4f), 66, 44.9f},
};

constexpr CoachVehicle kIc125Vehicles[] = {
    {'A', "TRB/TRxB (Buffet Car)", 37.4f, 14, 1.0f},
    {'B', "TF (Trailer First)", 33.5f, 6, 3.0f},
    {'C', "TS (Trailer Second)", 33.5f, 6, 4.4f},
    {'D', "TGS (Trailer Guard Second)", 33.0f, 6, 5.0f},
};

constexpr CoachRake kIc125Rakes[] = {
    {'R', "7 coaches (with buffet)", 7, mk3(237.9f), 50, 25.2f},
    {'S', "8 coaches (with buffet)", 8, mk3(271.4f), 56, 29.6f},
};

constexpr CoachVehicle kParcelsVehicles[] = {
    {'A', "TPO (Travelling Post Office)", 34.4f, 4, 7.0f, false, true},
    {'B', "BG (Gangwayed Brake Van)", 31.5f, 1, 10.0f},
    {'C', "GUV (General Utility Van)", 29.5f, 0, 14.0f, false, true},
};

constexpr CoachRake kParcelsRakes[] = {
    {'R', "6 vehicles", 6, parcels(183.0f), 3, 72.0f},
    {'S', "8 vehicles", 8, parcels(244.0f), 4, 96.0f},
    {'T', "10 vehicles", 10, parcels(305.0f), 5, 120.0f},
    {'U', "12 vehicles", 12, parcels(366.0f), 6, 144.0f},
    {'V', "14 vehicles", 14, parcels(427.0f), 7, 168.0f},
    {'W', "8 vehicles (TPO)", 8, parcels(251.8f), 11, 86.0f},
    {'X', "10 vehicles (TPO)", 10, parcels(317.7f), 16, 96.0f},
    {'Y', "12 vehicles (TPO)", 12, parcels(381.6f), 20, 124.0f},
};

}  // namespace

// The Mark 1 menu has fourteen vehicles, so it starts a row higher.
const CoachMenu kMark1Menu{"  TRAIN SELECT - MARK 1 COACHES  ", CoachFamily::kMk1, 3, kMark1Vehicles,
                           kMark1Rakes, false};
const CoachMenu kMark2Menu{"  TRAIN SELECT - MARK 2 COACHES  ", CoachFamily::kMk2, 4, kMark2Vehicles,
                           kMark2Rakes, false};
const CoachMenu kMark2AirConMenu{"  TRAIN SELECT - MARK 2 (AIR-CON) COACHES  ", CoachFamily::kMk2ac, 4,
                                 kMark2AirConVehicles, kMark2AirConRakes, false};
const CoachMenu kMark3Menu{"  TRAIN SELECT - MARK 3 COACHES  ", CoachFamily::kMk3, 4, kMark3Vehicles,
                           kMark3Rakes, false};
const CoachMenu kMark4Menu{"  TRAIN SELECT - MARK 4 COACHES  ", CoachFamily::kMk4, 4, kMark4Vehicles,
                           kMark4Rakes, false};
const CoachMenu kMark3Ic125Menu{"  TRAIN SELECT - MARK 3 (IC-125) COACHES  ", CoachFamily::kMk3, 4,
                                kIc125Vehicles, kIc125Rakes, false};
const CoachMenu kParcelsMenu{"  TRAIN SELECT - PARCELS VEHICLES  ", CoachFamily::kParcels, 4, kParcelsVehicles,
                             kParcelsRakes, true};

}  // namespace kx
