#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/switch_common/preview.h"

namespace tx {

// The model-picture views of the generation-3 and generation-4 program previews: which model
// groups each view has, which indicator sits in which group with which hint and lit colour, and
// which preview output drives it. Pure data and rules; the windows draw and apply them.

enum class ModelKind { Aeroplane, Quadcopter, Boat, Car, ParallelLeds };

inline constexpr Rgb kLampWhite{255, 250, 225};
inline constexpr Rgb kLampYellow{255, 190, 0};
inline constexpr Rgb kLampRed{235, 25, 25};
inline constexpr Rgb kLampGreen{20, 205, 60};
inline constexpr Rgb kLampBlue{0, 0, 255};

// The car's turn signals blink at this interval while their group is ticked.
inline constexpr int kTurnSignalBlinkMs = 400;

struct ViewIndicator {
    std::string_view name; // object name, e.g. "aeroLED1"
    std::string_view hint; // the kind of light; empty when the indicator has none
    int output;            // preview output 1..8 that drives it; 0: not driven by the preview
    Rgb lit;               // lit colour
    int blinkMs = 0;       // blink interval while on; 0: steady
};

struct ViewGroup {
    ModelKind kind;
    std::string_view caption;  // group caption, e.g. "Model letadla: "
    std::string_view checkBox; // object name of its simulation check box
    std::span<const ViewIndicator> indicators;
    std::string_view text = {}; // an explanatory line under the picture; empty when none
    // Whether the group's indicators follow the preview; otherwise they follow the check box.
    bool followsPreview = true;
};

inline constexpr std::string_view kModelViewCaption =
    "Příklady osazení osvětlení na různých typech RC modelů";

// The groups of a view, in display order: generation 3 (`TView30Form`) or 4 (`TView40Form`).
// Any other generation has no view: the span is empty.
std::span<const ViewGroup> modelViewGroups(int generation);

// The caption of a group's check box: "simulace povolena" when ticked, "simulace zakázána" when not.
std::string_view simulationCaption(bool ticked);

// The label of an output in the pictures: "Výstup 1" .. "Výstup 8".
std::string outputLabel(int output);

// The state an indicator takes after a preview step with the outputs `outputs` (index j - 1 is
// output j) in a group that is ticked or not: nothing (keep the last state) when the group is
// unticked, the indicator is not driven, or the step names fewer outputs than it needs.
std::optional<bool> previewIndicatorState(const ViewGroup& group, const ViewIndicator& indicator, bool ticked,
                                          const std::vector<bool>& outputs);

// The state of an indicator of a group that does not follow the preview (the car) after its
// check box changed: on exactly while ticked. Nothing for a group that follows the preview: its
// indicators freeze when unticked and pick up the next step when ticked again.
std::optional<bool> checkBoxIndicatorState(const ViewGroup& group, bool ticked);

// The lit colour of an indicator driven by output 1 or 2 at the brightness the preview shows for
// that output. The preview whitens its blue to dim ((0, 0, 255) full, larger equal red and green
// dimmer); the indicator keeps its own hue and is dimmed by the same share towards dark grey.
Rgb dimmedLampColour(Rgb lit, Rgb previewColour);

// The lit colour an indicator shows: its own colour, dimmed by `brightness` when it is driven by
// output 1 or 2 and brightness colours are given.
Rgb indicatorColour(const ViewIndicator& indicator, const std::optional<LedColours>& brightness);

} // namespace tx
