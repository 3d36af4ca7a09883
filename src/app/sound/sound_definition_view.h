#pragma once

#include <array>

#include <QWidget>

#include "core/modules/sound/sound_rules.h"

class QLabel;

namespace tx {

// The upper part of the "Definice zvuku" sub-page: which sound files each receiver input plays
// (lblInput1_1..8, lblInput2_1..8, as the sound rules derive them from the configuration), the
// note on the engine files' extension and the wiring picture of the module (ImgCon20 for hardware
// "2.0", ImgCon21 for later ones). UI thread only.
class SoundDefinitionView : public QWidget {
    Q_OBJECT
public:
    explicit SoundDefinitionView(QWidget* parent = nullptr);

    void show(const SoundConfigView& view);
    // Which wiring picture shows: ImgCon20 (true) or ImgCon21.
    void showWiring20(bool wiring20);

private:
    std::array<QLabel*, 8> input1_{};
    std::array<QLabel*, 8> input2_{};
    QLabel* extension_ = nullptr;
    QWidget* wiring20_ = nullptr;
    QWidget* wiring21_ = nullptr;
};

} // namespace tx
