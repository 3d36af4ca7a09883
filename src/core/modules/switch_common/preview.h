#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tx {

class ProgramValues;

// An indicator colour. Brightness is shown by whitening the blue: (0, 0, 255) is full brightness.
struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline constexpr Rgb kLedBlue{0, 0, 255};

// The colours of the indicators of outputs 1 and 2.
struct LedColours {
    Rgb first, second;
    bool operator==(const LedColours&) const = default;
};

// The preview's step counter (0..19) and whether its timer runs. Generations 3 and 5 stop at the
// wrap when their one-loop option is set, so the program runs once.
class PreviewTimer {
public:
    int step() const { return step_; }
    bool running() const { return running_; }
    // One timer tick: the counter advances (19 wraps to 0); with `oneLoop` the wrap stops the
    // timer. Does nothing while stopped.
    void tick(bool oneLoop = false);
    // The one-loop combo changed: 1 stops the timer and rewinds to step 0, 0 starts it.
    void oneLoopChanged(int oneLoop);
    void start() { running_ = true; }

private:
    int step_ = 0;
    bool running_ = true;
};

// On/off state of each output's indicator at counter value `step` (the column of step + 1).
std::vector<bool> previewLeds(const ProgramValues& program, int step);

// Automatic brightness (modes 1 and 2) at counter value `step`; nothing in other modes.
std::optional<LedColours> autoBrightness(int brightnessMode, int step);

inline constexpr int kStickSimulatorMax = 160;
// The stick simulator at `position` (0..160) in brightness mode `mode`; an indicator that the mode
// leaves unchanged keeps its colour from `current`.
LedColours stickBrightness(int brightnessMode, int position, LedColours current);

// What a brightness mode does to the page: light-grey panels (222) behind outputs 1 and 2 in
// modes 1..5, the PWM limits and the simulator usable in modes 3..5, the simulator position that
// entering the mode sets, and plain blue indicators in mode 0.
struct BrightnessView {
    bool panelsShaded;
    bool limitsEnabled;
    std::optional<int> simulatorPosition;
    bool ledsPlainBlue;
};
inline constexpr std::uint8_t kShadedPanelGrey = 222;
BrightnessView brightnessView(int brightnessMode);

} // namespace tx
