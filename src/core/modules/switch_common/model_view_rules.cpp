/*
 * Describes the lamps of the model pictures for switch generations 3 and 4 and decides how each
 * lamp is drawn. Each group ties a model kind, a caption and a check box to its indicators. Each
 * indicator names a lamp control, a caption, the output it mirrors (0 for none) and its lit
 * colour. previewIndicatorState lets a ticked group's lamps follow the preview's output states,
 * while checkBoxIndicatorState drives a group that does not follow the preview from its check box
 * alone. indicatorColour dims lamps on outputs 1 and 2 towards dark grey according to the
 * preview's colours.
 */
#include "core/modules/switch_common/model_view_rules.h"

#include <algorithm>

namespace tx {

namespace {

constexpr Rgb kCabinWarm{255, 214, 120};
constexpr Rgb kBeaconAmber{255, 140, 0};
constexpr Rgb kParallelBlue{40, 130, 255};

constexpr std::string_view kBeacon = "Maják";
constexpr std::string_view kStrobe = "Zábleskové světlo";
constexpr std::string_view kPosition = "Poziční světlo";
constexpr std::string_view kLanding = "Přistávací světlo";
constexpr std::string_view kAuxiliary = "Pomocné světlo";

// Generation 4: eight outputs.
constexpr ViewIndicator kAero40[] = {
    {"aeroLED1", kBeacon, 1, kLampRed},    {"aeroLED2", kStrobe, 2, kLampWhite},
    {"aeroLED3", kStrobe, 3, kLampWhite},  {"aeroLED4", kStrobe, 4, kLampWhite},
    {"aeroLED5", kPosition, 5, kLampRed},  {"aeroLED6", kPosition, 6, kLampGreen},
    {"aeroLED7", kLanding, 7, kLampWhite}, {"aeroLED8", kLanding, 8, kLampWhite},
};

// Two lamps per output: qcLED1..4 and qcLED5..8 are the front arms, qcLED9..12 and qcLED13..16 the
// rear arms, each counted from the body outwards; output j lights the same place on both arms.
constexpr ViewIndicator kQuad40[] = {
    {"qcLED1", {}, 1, kLampWhite}, {"qcLED2", {}, 2, kLampWhite}, {"qcLED3", {}, 3, kLampWhite},
    {"qcLED4", {}, 4, kLampWhite}, {"qcLED5", {}, 1, kLampWhite}, {"qcLED6", {}, 2, kLampWhite},
    {"qcLED7", {}, 3, kLampWhite}, {"qcLED8", {}, 4, kLampWhite}, {"qcLED9", {}, 5, kLampRed},
    {"qcLED10", {}, 6, kLampRed},  {"qcLED11", {}, 7, kLampRed},  {"qcLED12", {}, 8, kLampRed},
    {"qcLED13", {}, 5, kLampRed},  {"qcLED14", {}, 6, kLampRed},  {"qcLED15", {}, 7, kLampRed},
    {"qcLED16", {}, 8, kLampRed},
};

constexpr ViewIndicator kBoat40[] = {
    {"lodLED1", kPosition, 1, kLampRed},
    {"lodLED2", kPosition, 2, kLampGreen},
    {"lodLED3", kBeacon, 3, kBeaconAmber},
    {"lodLED4", kAuxiliary, 4, kLampWhite},
    {"lodLED5", "Kajutové světlo", 5, kCabinWarm},
    {"lodLED6", "Kajutové světlo", 6, kCabinWarm},
    {"lodLED7", "Poziční stožárové světlo", 7, kLampWhite},
    {"lodLED8", "Reflektor", 8, kLampWhite},
};

// Every car lamp has output 0, so previewIndicatorState never lights it from the preview; the four
// turn-signal lamps also carry kTurnSignalBlinkMs.
constexpr ViewIndicator kCar40[] = {
    {"carLED1", "Levé mlhové světlo nebo \"Corner\"", 0, kLampWhite},
    {"carLED2", "Pravé mlhové světlo nebo \"Corner\"", 0, kLampWhite},
    {"carLED3", "Levý přední blikač / výstup č.?", 0, kLampYellow, kTurnSignalBlinkMs},
    {"carLED4", "Pravý přední blikač / Výstup č.?", 0, kLampYellow, kTurnSignalBlinkMs},
    {"carLED5", "Levý světlomet", 0, kLampWhite},
    {"carLED6", "Pravý světlomet", 0, kLampWhite},
    {"carLED7", "Světelná rampa", 0, kLampWhite},
    {"carLED8", "Světelná rampa", 0, kLampWhite},
    {"carLED9", "Světelná rampa", 0, kLampWhite},
    {"carLED10", "Světelná rampa", 0, kLampWhite},
    {"carLED11", "Levý zadní blikač", 0, kLampYellow, kTurnSignalBlinkMs},
    {"carLED12", "Pravý zadní blikač", 0, kLampYellow, kTurnSignalBlinkMs},
    {"carLED13", "Levý zadní světlomet nebo brzdové světlo", 0, kLampRed},
    {"carLED14", "Pravý zadní světlomet nebo brzdové světlo", 0, kLampRed},
};

// Generation 3: four outputs. The aeroplane's position and landing lights show where they would
// sit; the four outputs are all taken by the beacon and the strobes.
constexpr ViewIndicator kAero30[] = {
    {"hhALed13", kBeacon, 1, kLampRed},    {"hhALed14", kStrobe, 2, kLampWhite},
    {"hhALed15", kStrobe, 3, kLampWhite},  {"hhALed16", kStrobe, 4, kLampWhite},
    {"hhALed29", kPosition, 0, kLampRed},  {"hhALed30", kPosition, 0, kLampGreen},
    {"hhALed31", kLanding, 0, kLampWhite}, {"hhALed32", kLanding, 0, kLampWhite},
};

// Three lamps per arm: hhALed1..3 front left, 4..6 front right, 7..9 rear right, 10..12 rear left.
constexpr ViewIndicator kQuad30[] = {
    {"hhALed1", {}, 1, kLampWhite}, {"hhALed2", {}, 1, kLampWhite}, {"hhALed3", {}, 1, kLampWhite},
    {"hhALed4", {}, 2, kLampWhite}, {"hhALed5", {}, 2, kLampWhite}, {"hhALed6", {}, 2, kLampWhite},
    {"hhALed7", {}, 3, kLampRed},   {"hhALed8", {}, 3, kLampRed},   {"hhALed9", {}, 3, kLampRed},
    {"hhALed10", {}, 4, kLampRed},  {"hhALed11", {}, 4, kLampRed},  {"hhALed12", {}, 4, kLampRed},
};

// A row of eight lamps, two per output, mirrored around the middle.
constexpr ViewIndicator kParallel30[] = {
    {"hhALed17", {}, 1, kParallelBlue}, {"hhALed18", {}, 2, kParallelBlue},
    {"hhALed19", {}, 3, kParallelBlue}, {"hhALed20", {}, 4, kParallelBlue},
    {"hhALed21", {}, 4, kParallelBlue}, {"hhALed22", {}, 3, kParallelBlue},
    {"hhALed23", {}, 2, kParallelBlue}, {"hhALed24", {}, 1, kParallelBlue},
};

// The same four lamps as the first four of kBoat40, on outputs 1 to 4.
constexpr ViewIndicator kBoat30[] = {
    {"hhALed25", kPosition, 1, kLampRed},
    {"hhALed26", kPosition, 2, kLampGreen},
    {"hhALed27", kBeacon, 3, kBeaconAmber},
    {"hhALed28", kAuxiliary, 4, kLampWhite},
};

constexpr std::string_view kAeroCaption = "Model letadla: ";
constexpr std::string_view kQuadCaption = "Model QuadroCoptéry: ";
constexpr std::string_view kBoatCaption = "Model lodi: ";

// The aeroplane, quadcopter and boat groups use the same check-box names in both generations.
constexpr ViewGroup kView40[] = {
    {ModelKind::Aeroplane, kAeroCaption, "CheckBox1", kAero40},
    {ModelKind::Quadcopter, kQuadCaption, "CheckBox2", kQuad40},
    {ModelKind::Boat, kBoatCaption, "CheckBox3", kBoat40},
    {ModelKind::Car, "Model auta: ", "chbCar", kCar40, {}, false},
};

// Only the parallel-LED group carries a note text after its indicators.
constexpr ViewGroup kView30[] = {
    {ModelKind::Aeroplane, kAeroCaption, "CheckBox1", kAero30},
    {ModelKind::Quadcopter, kQuadCaption, "CheckBox2", kQuad30},
    {ModelKind::ParallelLeds, "Ukázka paralelního spojení LED (virtuální zdvojnásobení výstupů): ",
     "CheckBox4", kParallel30, "Na každý výstup jednoho Orvake připojeny 2ks LED."},
    {ModelKind::Boat, kBoatCaption, "CheckBox3", kBoat30},
};

// Linear blend by share/whole, with integer division truncating towards zero: mix(255, 70, 128,
// 255) = 255 + (−185·128)/255 = 255 − 92 = 163. Share 0 keeps `from`, and share equal to whole
// gives `to`.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, int share, int whole) {
    return std::uint8_t(from + (int(to) - int(from)) * share / whole);
}

} // namespace

// Only generations 3 and 4 have views; any other generation gets an empty span and so no groups.
std::span<const ViewGroup> modelViewGroups(int generation) {
    if (generation == 4) return kView40;
    if (generation == 3) return kView30;
    return {};
}

std::string_view simulationCaption(bool ticked) {
    return ticked ? "simulace povolena" : "simulace zakázána";
}

std::string outputLabel(int output) {
    return "Výstup " + std::to_string(output);
}

// Gives nothing when the group ignores the preview, is unticked, the lamp has no output, or its
// output lies beyond the states given. Otherwise output k reads outputs[k − 1], so output 3 reads
// outputs[2].
std::optional<bool> previewIndicatorState(const ViewGroup& group, const ViewIndicator& indicator, bool ticked,
                                          const std::vector<bool>& outputs) {
    if (!group.followsPreview || !ticked || indicator.output < 1) return std::nullopt;
    if (std::size_t(indicator.output) > outputs.size()) return std::nullopt;
    return outputs[std::size_t(indicator.output - 1)];
}

std::optional<bool> checkBoxIndicatorState(const ViewGroup& group, bool ticked) {
    if (group.followsPreview) return std::nullopt;
    return ticked;
}

Rgb dimmedLampColour(Rgb lit, Rgb previewColour) {
    // The preview's whitening (0 full .. 255 dark) becomes the share taken towards dark grey.
    constexpr std::uint8_t kDark = 70;
    // The smaller of red and green measures the whitening: a preview colour with red 255 and green
    // 200 gives 200, which moves the lamp about 78% of the way to grey 70.
    const int whitening = std::min(previewColour.r, previewColour.g);
    return {mix(lit.r, kDark, whitening, 255), mix(lit.g, kDark, whitening, 255),
            mix(lit.b, kDark, whitening, 255)};
}

// Without brightness every lamp is fully lit. With it, lamps on output 1 use the first colour,
// lamps on output 2 use the second, and all others keep their lit colour.
Rgb indicatorColour(const ViewIndicator& indicator, const std::optional<LedColours>& brightness) {
    if (!brightness) return indicator.lit;
    if (indicator.output == 1) return dimmedLampColour(indicator.lit, brightness->first);
    if (indicator.output == 2) return dimmedLampColour(indicator.lit, brightness->second);
    return indicator.lit;
}

} // namespace tx
