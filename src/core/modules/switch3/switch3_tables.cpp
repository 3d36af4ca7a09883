/*
 * Defines the generation-3 switch's built-in light effects and exposes them as a span. The Cells
 * effects list the cells they light as ascending numbers between 1 and 80. The Halves and Random
 * effects carry no cells, and the "-" separator has zero values. switch3Effects returns a span
 * over this static array, so callers see the entries in this order and the span stays valid for
 * the program's lifetime.
 */
#include "core/modules/switch3/switch3_tables.h"

namespace tx {

namespace {

constexpr int antiCollision[] = {3, 7, 10, 12, 14, 16, 22, 24, 26, 28, 41, 45};
constexpr int position[] = {1,  2,  3,  5,  6,  7,  9,  10, 11, 13, 15, 16, 17, 19, 20, 21, 23, 24,
                            25, 26, 27, 29, 30, 31, 33, 34, 35, 37, 39, 40, 41, 43, 44, 45, 47, 48,
                            49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 71, 73, 75, 77, 79};
constexpr int heli[] = {1,  4,  5,  6,  8,  9,  12, 13, 16, 17, 18, 20, 21, 24, 25, 28, 29, 30, 32,
                        33, 36, 37, 40, 44, 48, 51, 52, 55, 56, 60, 64, 67, 68, 71, 72, 76, 80};
// Lights cells in steps of 5 within each block of 16, for example 1, 6, 11, 16 and then 17, 22,
// 27, 32.
constexpr int beacon[] = {1, 6, 11, 16, 17, 22, 27, 32, 33, 38, 43, 48, 49, 54, 59, 64, 65, 70, 75, 80};
constexpr int knightRider[] = {1,  5,  6,  9,  10, 11, 13, 14, 15, 17, 18, 19, 22, 23, 24, 26,
                               27, 28, 30, 31, 32, 35, 36, 40, 44, 47, 48, 50, 51, 52, 54, 55,
                               56, 58, 59, 60, 61, 62, 63, 65, 66, 67, 69, 70, 71, 73, 74, 77};
constexpr int sine[] = {1, 6, 11, 16, 20, 24, 27, 30, 33, 37, 41, 46, 51, 56, 60, 64, 67, 70, 73, 77};
// The cells of "Sinusovka" and its mirror image.
constexpr int sineCross[] = {1,  4,  6,  7,  10, 11, 13, 16, 17, 20, 21, 24, 26, 27, 30, 31, 33, 36, 37, 40,
                             41, 44, 46, 47, 50, 51, 53, 56, 57, 60, 61, 64, 66, 67, 70, 71, 73, 76, 77, 80};
constexpr int square[] = {1,  2,  3,  4,  5,  9,  13, 14, 15, 16, 20, 24, 25, 26, 27, 28, 29, 33, 37, 38, 39,
                          40, 44, 48, 49, 50, 51, 52, 53, 57, 61, 62, 63, 64, 68, 72, 73, 74, 75, 76, 77};
constexpr int saw[] = {1, 6, 11, 16, 19, 22, 25, 30, 35, 40, 43, 46, 49, 54, 59, 64, 67, 70, 73};
// Each flash lights a pair of adjacent cells.
constexpr int flashes[] = {1, 2, 17, 18, 33, 34, 43, 44, 55, 56, 67, 68, 79, 80};

// Callers that index the span depend on this order; the separator sits at index 6.
constexpr Effect effects[] = {
    {kEffectAntiCollision, EffectKind::Cells, antiCollision, 50, 2},
    {kEffectPosition, EffectKind::Cells, position, 25, 3},
    {"Heli", EffectKind::Cells, heli, 50, 2},
    {"Maják", EffectKind::Cells, beacon, 75, 2},
    {"Maják II", EffectKind::Halves, {}, 50, 2},
    {"Knight Rider - mini K.I.T.T. efekt", EffectKind::Cells, knightRider, 50, 2},
    {"-", EffectKind::Separator, {}, 0, 0},
    {"Sinusovka", EffectKind::Cells, sine, 100, 2},
    {"Sinusovky křížem", EffectKind::Cells, sineCross, 100, 2},
    {"Obdelník", EffectKind::Cells, square, 100, 2},
    {"Pila", EffectKind::Cells, saw, 100, 2},
    {"Záblesky", EffectKind::Cells, flashes, 100, 2},
    {"Náhodné generování", EffectKind::Random, {}, 100, 2},
};

} // namespace

std::span<const Effect> switch3Effects() {
    return effects;
}

} // namespace tx
