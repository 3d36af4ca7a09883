/*
 * Holds the built-in effect list of the generation-4 program page as a fixed table and hands it
 * out through switch4Effects. Most rows point at one of the cell lists above them. The Halves and
 * Random rows and the separator row carry an empty list instead, and the separator also has zeros
 * in both number columns.
 */
#include "core/modules/switch4/switch4_tables.h"

namespace tx {

namespace {

// Each cell list is ascending and stays within 1..160, the same 160 that kSwitch4ProgramFile
// carries.
constexpr int antiCollision[] = {3,   7,   8,   11,  15,  16,  18,  20,  23,  24,  26,  28,  31,  32,  39,
                                 40,  42,  44,  47,  48,  50,  52,  55,  56,  63,  64,  71,  72,  79,  80,
                                 81,  87,  88,  89,  95,  96,  101, 102, 103, 104, 109, 110, 111, 112, 119,
                                 120, 127, 128, 135, 136, 141, 142, 143, 144, 149, 150, 151, 152, 159, 160};
constexpr int position[] = {1,   2,   3,   9,   10,  11,  17,  18,  19,  21,  25,  27,  28,  29,  33,  35,
                            36,  37,  41,  43,  44,  46,  49,  50,  51,  54,  57,  58,  59,  62,  65,  66,
                            67,  69,  71,  73,  75,  76,  77,  79,  81,  83,  84,  85,  87,  89,  91,  92,
                            94,  96,  97,  99,  102, 104, 105, 107, 110, 112, 113, 115, 119, 121, 123, 127,
                            129, 131, 135, 137, 139, 144, 145, 147, 152, 153, 155, 160};
constexpr int heli[] = {1,  4,  5,  9,  10,  12,  14,  17,  20,  23,  25,  28,  32,  33,  34, 36,
                        39, 41, 44, 46, 49,  52,  53,  57,  58,  60,  62,  65,  68,  71,  73, 76,
                        80, 84, 92, 99, 100, 107, 108, 116, 124, 131, 132, 139, 140, 148, 156};
constexpr int beacon[] = {1,  9,  18,  26,  34,  43,  51,  60,  68,  76,
                          85, 93, 102, 110, 118, 127, 135, 144, 152, 160};
constexpr int knightRider[] = {1,   9,   10,  17,  18,  19,  25,  26,  27,  28,  34,  35,  36,  37,  43,  44,
                               45,  46,  52,  53,  54,  55,  61,  62,  63,  64,  70,  71,  72,  79,  80,  88,
                               95,  96,  102, 103, 104, 109, 110, 111, 112, 116, 117, 118, 119, 123, 124, 125,
                               126, 130, 131, 132, 133, 137, 138, 139, 140, 145, 146, 147, 153, 154};
constexpr int sine[] = {1, 10, 19, 28, 36, 44, 51, 58, 65, 73, 81, 90, 99, 108, 116, 124, 131, 138, 145, 153};
constexpr int sineCross[] = {1,   4,   10,  11,  18,  19,  25,  28,  33,  36,  41,  44, 50,  51,
                             58,  59,  65,  68,  73,  76,  81,  84,  90,  91,  98,  99, 105, 108,
                             113, 116, 121, 124, 130, 131, 138, 139, 145, 148, 153, 156};
constexpr int square[] = {1,   2,   3,   4,   9,   17,  25,  26,  27,  28,  36,  44,  49, 50,
                          51,  52,  57,  65,  73,  74,  75,  76,  84,  92,  97,  98,  99, 100,
                          105, 113, 121, 122, 123, 124, 132, 140, 145, 146, 147, 148, 153};
constexpr int saw[] = {1, 10, 19, 28, 35, 42, 49, 58, 67, 76, 83, 90, 97, 106, 115, 124, 131, 138, 145};
// Cells here come in adjacent pairs, unlike the evenly strided sine and saw lists.
constexpr int flashes[] = {1, 2, 5, 6, 22, 23, 33, 34, 39, 40, 65, 66, 83, 84, 107, 108, 131, 132, 155, 156};

// Row order is the order of the page's list, and the "-" row at position seven separates the
// effects. Only the first two names come from shared constants; the rest are literal texts.
constexpr Effect effects[] = {
    {kEffectAntiCollision, EffectKind::Cells, antiCollision, 50, 2},
    {kEffectPosition, EffectKind::Cells, position, 25, 3},
    {"Heli", EffectKind::Cells, heli, 50, 2},
    {"Maják", EffectKind::Cells, beacon, 25, 2},
    {"Maják II", EffectKind::Halves, {}, 80, 2},
    {"Knight Rider - K.I.T.T. efekt", EffectKind::Cells, knightRider, 50, 2},
    {"-", EffectKind::Separator, {}, 0, 0},
    {"Sinusovka", EffectKind::Cells, sine, 100, 2},
    {"Sinusovky křížem", EffectKind::Cells, sineCross, 100, 2},
    {"Obdelník", EffectKind::Cells, square, 100, 2},
    {"Pila", EffectKind::Cells, saw, 100, 2},
    {"Záblesky", EffectKind::Cells, flashes, 100, 2},
    {"Náhodné generování", EffectKind::Random, {}, 100, 2},
};

} // namespace

// The array has static storage, so the span stays valid for the whole run. It covers all thirteen
// rows, the separator included.
std::span<const Effect> switch4Effects() {
    return effects;
}

} // namespace tx
