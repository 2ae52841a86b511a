#pragma once

#include <array>

namespace island {

// Everything on the island is laid out on the 646 x 488 pixel picture; the
// screens place it in twips at 15 twips a pixel.
constexpr int twipsPerPixel = 15;
constexpr int pictureWidth = 646;
constexpr int pictureHeight = 488;
constexpr int markerTwips = 480;

struct Station
{
    int x; // top left of the 480 x 480-twip marker standing there, twips
    int y;
};

// The road of the adventure, station by station. This one table is what the
// picture draws its road, stops and landmarks around and what place3.dat
// hands the screens, so a marker always stands on the drawn road.
// Station 0 (the house) is not in place3.dat: the screens fix it at
// 9120, 1920, and the house is drawn there.
constexpr std::array<Station, 41> stations = {{
    {9120, 1920}, //  0 house, the start
    {8280, 2490}, //  1 on the way to the blue stop
    {7380, 2550}, //  2 blue bus stop
    {7020, 3480}, //  3
    {6840, 4440}, //  4 yellow bus stop
    {6000, 4500}, //  5
    {5520, 3600}, //  6 green bus stop
    {5760, 2640}, //  7
    {6300, 960}, //  8 red bus stop
    {4830, 1140}, //  9 boarding the ship at the pier
    {4140, 1380}, // 10
    {3480, 1080}, // 11 the rock
    {2850, 1410}, // 12
    {2220, 1110}, // 13 the islet
    {1650, 1500}, // 14
    {1080, 1200}, // 15 the far shore
    {600, 960}, // 16 last in the queue, behind all five animals
    {120, 1080}, // 17 queue slot 4
    {120, 1440}, // 18 queue slot 3
    {120, 1800}, // 19 queue slot 2
    {120, 2160}, // 20 queue slot 1
    {240, 2640}, // 21 the bridge head (queue slot 0)
    {2640, 2520}, // 22 where the bridge lands on the island
    {1860, 3540}, // 23
    {960, 3480}, // 24 palm tree
    {360, 4440}, // 25
    {660, 5340}, // 26 lake
    {1020, 6240}, // 27
    {1920, 6660}, // 28
    {2940, 6600}, // 29 school
    {3840, 6660}, // 30
    {4680, 6600}, // 31 cape
    {4440, 5640}, // 32
    {4380, 4800}, // 33
    {3690, 4410}, // 34 Ferris wheel, boarding at the bottom
    {4290, 3690}, // 35 a little way up
    {3690, 3210}, // 36 the top
    {3150, 4080}, // 37 coming down near the ground
    {2700, 3360}, // 38
    {2100, 4200}, // 39
    {2640, 5115}, // 40 rocket launch pad, right of the rocket
}};

} // namespace island
