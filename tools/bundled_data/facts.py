"""Facts behind the bundled database, in compact tables.

Every figure carries the tag of its source in shared/research (route-facts.md
[Sn], loco-facts.md [Ln]); "EST" marks an estimate, with the reason. The
generator copies these notes into the comment lines of the CSV files.

Distances are miles from each route's origin in the down direction. The drive
always starts with the train standing at 0.15 miles, so each origin is put
0.15 miles behind the platform where the trains start.
"""

# --------------------------------------------------------------------------
# Route A: East Coast Main Line, London King's Cross -> Peterborough
# Mileage from King's Cross (0m 00ch) [S3]; the train starts at 0.15.
# --------------------------------------------------------------------------

ECML_LENGTH = 76.36          # Peterborough 76m 29ch [S22]
ECML_PIVOT = 76.51           # up mileage = pivot - down mileage: Peterborough at 0.15

# (name, centre mileage, platform length in miles, source)
ECML_STATIONS = [
    ("London King's Cross", 0.10, 0.20, "[S3] origin; platform length EST"),
    ("Finsbury Park", 2.50, 0.14, "[S65] EST ~2m 40ch"),
    ("Harringay", 3.40, 0.12, "[S55]"),
    ("Hornsey", 4.05, 0.12, "[S56]"),
    ("Alexandra Palace", 4.975, 0.12, "[S57]"),
    ("New Southgate", 6.44, 0.12, "[S58]"),
    ("Oakleigh Park", 8.375, 0.12, "[S59]"),
    ("New Barnet", 9.125, 0.12, "[S59] derived"),
    ("Hadley Wood", 10.575, 0.12, "[S10]"),
    ("Potters Bar", 12.71, 0.14, "[S60]"),
    ("Brookmans Park", 14.46, 0.12, "[S61]"),
    ("Welham Green", 16.00, 0.12, "[S13] EST"),
    ("Hatfield", 17.75, 0.14, "[S11]"),
    ("Welwyn Garden City", 20.31, 0.14, "[S12]"),
    ("Welwyn North", 22.00, 0.12, "[S62] rounded"),
    ("Knebworth", 25.04, 0.14, "[S15]"),
    ("Stevenage", 27.56, 0.16, "[S8][S9]"),
    ("Hitchin", 31.93, 0.16, "[S6][S7]"),
    ("Arlesey", 37.04, 0.14, "[S17]"),
    ("Biggleswade", 41.16, 0.14, "[S18]"),
    ("Sandy", 44.10, 0.14, "[S19] rounded"),
    ("St Neots", 51.60, 0.14, "[S20] rounded"),
    ("Huntingdon", 58.88, 0.16, "[S16]"),
    ("Peterborough", 76.36, 0.20, "[S22]"),
]

# Gradient sections, down direction: (until, 1 in N; + rising, - falling, 0 level).
# Only the climb of 1 in 110 out of King's Cross to about MP 2 [S3][S65] and the
# summit at Potters Bar [S60] are sourced; the rest follows the estimated profile
# of route-facts A3 (a ruling 1 in 200 of the Great Northern).
ECML_GRADIENTS = [
    (0.30, 0),       # King's Cross platforms: EST level
    (2.00, 110),     # Gasworks and Copenhagen tunnels, Holloway bank [S3][S65]
    (4.90, 200),     # EST
    (5.50, 330),     # EST easing through Alexandra Palace
    (12.71, 200),    # EST grade; Potters Bar summit location [S60]
    (17.70, -200),   # EST
    (20.30, 200),    # EST
    (22.00, 264),    # EST Digswell Viaduct
    (24.00, 200),    # EST Welwyn tunnels to Woolmer Green
    (28.50, 0),      # EST Knebworth - Stevenage
    (35.00, -200),   # EST past Hitchin
    (44.10, 0),      # EST Arlesey - Sandy
    (51.60, -1320),  # EST Ouse valley
    (56.00, 660),    # EST
    (62.50, 200),    # EST Offord - Huntingdon - Abbots Ripton
    (69.50, -200),   # EST Abbots Ripton - Holme
    (400.0, 0),      # Holme Fen to Peterborough: level [S65]
]

# Place names, down direction: (name, until). The head record is never shown.
ECML_PLACES = [
    ("London King's Cross", 0.10),   # the head record is passed at the start, never shown
    ("London King's Cross", 0.35),
    ("Gasworks Tunnel", 0.65),
    ("Belle Isle", 0.81),
    ("Copenhagen Tunnel", 1.15),
    ("Holloway", 2.20),
    ("Finsbury Park", 2.70),
    ("Harringay", 3.60),
    ("Hornsey", 4.30),
    ("Alexandra Palace", 5.30),
    ("Wood Green Tunnel", 5.70),
    ("New Southgate", 6.70),
    ("Barnet Tunnel", 7.60),
    ("Oakleigh Park", 8.60),
    ("New Barnet", 9.40),
    ("Hadley Wood", 11.20),
    ("Potters Bar Tunnels", 12.30),
    ("Potters Bar", 13.00),
    ("Brookmans Park", 15.00),
    ("Welham Green", 16.30),
    ("Hatfield", 18.20),
    ("Welwyn Garden City", 20.80),
    ("Digswell Viaduct", 21.60),
    ("Welwyn North", 22.30),
    ("Welwyn Tunnels", 23.30),
    ("Woolmer Green", 24.00),
    ("Knebworth", 25.50),
    ("Langley Junction", 27.30),
    ("Stevenage", 28.00),
    ("Wymondley", 31.40),
    ("Hitchin", 32.40),
    ("Cambridge Junction", 33.20),
    ("Three Counties", 36.50),
    ("Arlesey", 37.50),
    ("Biggleswade", 41.60),
    ("Sandy", 44.50),
    ("Tempsford", 48.50),
    ("St Neots", 52.00),
    ("Offord", 56.50),
    ("Huntingdon", 59.30),
    ("Abbots Ripton", 63.50),
    ("Holme", 69.80),
    ("Yaxley", 73.50),
    ("Fletton Junction", 75.60),
    ("Peterborough", ECML_PIVOT - 0.10),
    ("Peterborough", 400.0),
]

# Line speeds, down direction (route-facts A5; every figure EST except
# Copenhagen Tunnel 60/40 [S3], Welwyn 105 [S64] and the 40 mph Fletton
# approach [S31]). Sections: (until, fast, hst, slow). slow 0 = two-track.
ECML_SPEEDS = [
    (0.10, 25, 25, 25),
    (0.40, 25, 25, 25),      # King's Cross throat, 15-25 EST
    (1.20, 60, 60, 40),      # Copenhagen Tunnel [S3]
    (2.60, 75, 75, 60),
    (12.70, 95, 105, 75),
    (21.00, 100, 115, 90),
    (23.50, 100, 105, 0),    # Welwyn two-track stretch, 105 for HST [S64]
    (31.50, 100, 125, 90),
    (32.50, 100, 110, 75),   # Hitchin
    (56.00, 100, 125, 90),
    (58.00, 100, 105, 75),   # Offord curves
    (75.00, 100, 125, 90),
    (76.00, 40, 40, 40),     # Fletton Jn approach, 40 until 2019 [S31]
    (ECML_PIVOT - 0.10, 30, 30, 30),   # through Peterborough [S32]
    (400.0, 30, 30, 30),
]

# Crossovers between the fast and slow lines (start mileage), EST positions
# at the places where the 1977 King's Cross resignalling put junctions.
ECML_CROSSOVERS = [2.90, 13.20, 18.40, 28.40, 32.70, 44.70, 59.50]
ECML_CROSSOVER_SPEED = 40    # EST

# Neutral sections: no public source gives their positions (route-facts A6);
# these are fictional, placed near the usual feeder-station spacing.
ECML_NEUTRALS = [11.85, 24.40, 45.60, 64.20]

# Junctions and principal stations used as timing points (down mileage).
ECML_TIMING_PLACES = [
    ("Finsbury Park", 2.50), ("Potters Bar", 12.71), ("Hatfield", 17.75),
    ("Welwyn North", 22.00), ("Stevenage", 27.56), ("Hitchin", 31.93),
    ("Sandy", 44.10), ("St Neots", 51.60), ("Huntingdon", 58.88),
    ("Fletton Junction", 75.30),
]

# --------------------------------------------------------------------------
# Route B: Settle - Carlisle (Midland mileposts from St Pancras [S68][S69])
# down mileage = MP - 236.35, so that Settle (MP 236.50) is at 0.15.
# --------------------------------------------------------------------------

SC_ORIGIN_MP = 236.35
SC_LENGTH = 308.04 - SC_ORIGIN_MP      # Carlisle MP 308.04 [S69]
SC_PIVOT = SC_LENGTH + 0.15


def mp(milepost):
    """Down mileage of a Midland milepost."""
    return round(milepost - SC_ORIGIN_MP, 4)


# (name, milepost, platform length, stops down, stops up, source)
SC_STATIONS = [
    ("Settle", 236.50, 0.12, True, True, "[S68]"),
    ("Horton-in-Ribblesdale", 242.43, 0.12, True, True, "[S75][S68]"),
    # Ribblehead had only its southbound platform from 1986 to 1993 [S75]
    ("Ribblehead", 247.25, 0.12, False, True, "[S75][S68]"),
    ("Dent", 253.40, 0.12, True, True, "[S42][S68]"),
    ("Garsdale", 256.67, 0.12, True, True, "[S75][S68]"),
    ("Kirkby Stephen", 266.60, 0.12, True, True, "[S75][S69]"),
    ("Appleby", 277.27, 0.12, True, True, "[S75][S69]"),
    ("Langwathby", 288.28, 0.12, True, True, "[S69]"),
    ("Lazonby & Kirkoswald", 292.60, 0.12, True, True, "[S75][S77]"),
    ("Armathwaite", 298.11, 0.12, True, True, "[S75][S69]"),
    ("Carlisle", 308.04, 0.20, True, True, "[S69]"),
]

# Gradients by milepost, northbound: (until MP, 1 in N). The Long Drag at
# 1 in 100 [S48][S71], the 15-mile fall at 1 in 100 from Ais Gill [S47][S72],
# the level troughs by Rise Hill [S49], the 3/4-mile level and 1 in 132 into
# Carlisle [S74] are sourced; the rest, and the level easings through the
# stations, are EST (route-facts B2).
SC_GRADIENTS_MP = [
    (236.70, 0),       # Settle station, EST easing
    (242.25, 100),     # Long Drag [S48]
    (242.65, 0),       # Horton station, EST easing
    (247.10, 100),     # Long Drag [S48]
    (247.45, 0),       # Ribblehead station, EST easing
    (248.49, 100),     # to Blea Moor [S48]
    (250.81, 440),     # Blea Moor loops and tunnel, EST
    (253.25, 660),     # Dent Head, Arten Gill, EST
    (253.55, 0),       # Dent station, EST
    (254.82, 440),     # Rise Hill Tunnel, EST
    (256.85, 0),       # troughs, level [S49], and Garsdale station
    (259.75, 165),     # to Ais Gill summit, EST grade [S47]
    (266.45, -100),    # Birkett Tunnel, falling 1 in 100 [S47]
    (266.75, 0),       # Kirkby Stephen station, EST easing
    (275.00, -100),    # Smardale, Crosby Garrett, Helm, to Ormside [S47]
    (277.10, -330),    # EST
    (277.45, 0),       # Appleby station, EST
    (280.20, -165),    # EST fall to Long Marton
    (283.40, -200),    # EST
    (284.70, 264),     # EST
    (288.10, -132),    # EST
    (288.45, 0),       # Langwathby station, EST
    (292.45, -200),    # EST
    (292.75, 0),       # Lazonby station, EST
    (298.00, -165),    # EST
    (298.25, 0),       # Armathwaite station, EST
    (300.25, 150),     # climb to Cotehill summit (location [S69]), grade EST
    (303.40, -200),    # EST
    (304.15, 0),       # 3/4 mile level [S74]
    (306.00, -132),    # through Scotby [S74]
    (307.80, -330),    # EST
    (500.0, 0),        # Carlisle, level EST; the list ends at 400.0 miles
]

SC_PLACES_MP = [
    ("Settle", 236.45),     # the head record is passed at the start, never shown
    ("Settle", 236.80),
    ("Langcliffe", 237.80),
    ("Stainforth", 239.50),
    ("Helwith Bridge", 241.50),
    ("Horton-in-Ribblesdale", 243.00),
    ("Selside", 246.00),
    ("Ribblehead", 247.60),
    ("Ribblehead Viaduct", 248.00),
    ("Blea Moor", 249.31),
    ("Blea Moor Tunnel", 250.81),
    ("Dent Head Viaduct", 251.80),
    ("Arten Gill Viaduct", 252.80),
    ("Dent", 253.70),
    ("Rise Hill Tunnel", 254.82),
    ("Garsdale Troughs", 256.30),
    ("Garsdale", 257.00),
    ("Dandry Mire Viaduct", 257.60),
    ("Moorcock", 258.60),
    ("Shotlock Hill", 259.40),
    ("Ais Gill Summit", 260.20),
    ("Mallerstang", 262.80),
    ("Birkett Tunnel", 263.60),
    ("Kirkby Stephen", 267.00),
    ("Smardale Viaduct", 268.80),
    ("Crosby Garrett", 271.00),
    ("Helm Tunnel", 273.80),
    ("Ormside Viaduct", 275.40),
    ("Appleby", 277.80),
    ("Long Marton", 281.00),
    ("Kirkby Thore", 283.00),
    ("Culgaith", 285.20),
    ("Langwathby", 288.60),
    ("Long Meg", 291.00),
    ("Lazonby & Kirkoswald", 293.00),
    ("Baron Wood Tunnels", 296.00),
    ("Armathwaite", 298.50),
    ("Cotehill", 301.00),
    ("Howe & Co's Siding", 303.40),
    ("Cumwhinton", 304.60),
    ("Scotby", 306.00),
    ("Durran Hill", 307.15),
    ("Petteril Bridge Junction", 307.60),
    ("Carlisle", SC_ORIGIN_MP + SC_PIVOT - 0.10),
    ("Carlisle", 500.0),
]

# Line speeds by milepost: (until MP, main-line speed, slow-line speed,
# fast type, slow type). 60 mph line speed [S39][S71]; the lower limits at
# Ribblehead Viaduct, Appleby and the Carlisle approaches are EST (route-facts
# B4). Ribblehead Viaduct is single track [S41]. Loops: Blea Moor [S76],
# the others EST (route-facts B4a). slow type 104 = passing loop.
SC_MAIN = 60
SC_LOOP_SPEED = 15           # EST
SC_LOOPS_MP = [(248.55, 249.15), (256.90, 257.40), (277.55, 278.05)]
SC_SPEED_SECTIONS_MP = [
    (236.45, 60, 2),
    (247.60, 60, 2),
    (248.05, 30, 3),    # Ribblehead Viaduct, single line [S41], 30 EST
    (276.90, 60, 2),
    (277.50, 40, 2),    # Appleby, EST
    (306.60, 60, 2),
    (307.15, 40, 2),    # Durran Hill, EST
    (SC_ORIGIN_MP + SC_PIVOT - 0.10, 30, 2),   # Petteril Bridge Jn - Carlisle, EST
    (500.0, 30, 2),
]

# Signal boxes open in the late 1980s (route-facts B4a): (name, MP,
# starter distance beyond the box, down, up). Horton (closed 1986),
# Ribblehead (1969), Lazonby (1969) and Armathwaite (1983) are left out.
# Appleby North, Culgaith and Kirkby Stephen are EST open.
SC_BOXES = [
    ("Settle", 236.40),
    ("Blea Moor", 248.49),
    ("Garsdale", 256.70),
    ("Kirkby Stephen", 266.70),
    ("Appleby North", 277.50),
    ("Culgaith", 284.70),
    ("Low House Crossing", 300.50),
    ("Howe & Co's Siding", 302.96),
]

SC_TIMING_PLACES_MP = [
    ("Horton-in-Ribblesdale", 242.43), ("Blea Moor", 248.49), ("Dent", 253.40),
    ("Garsdale", 256.67), ("Ais Gill", 259.75), ("Kirkby Stephen", 266.60),
    ("Appleby", 277.27), ("Culgaith", 284.70), ("Lazonby", 292.60),
    ("Armathwaite", 298.11), ("Petteril Bridge Jn", 307.15),
]
