#include "core/modules/switch5/switch5_tables.h"

namespace tx {

namespace {

constexpr int bothOn[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
constexpr int alternate[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40};

// The second effect asks for 25 ms steps; the step field holds at its minimum of 50 ms.
constexpr Effect effects[] = {
    {"50 / 0", EffectKind::Cells, bothOn, 50, 2},
    {"50 / 0 -  0 / 50", EffectKind::Cells, alternate, 25, 3},
};

} // namespace

std::span<const Effect> switch5Effects() {
    return effects;
}

} // namespace tx
