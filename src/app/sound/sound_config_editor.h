#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "app/switch/config_editor.h"
#include "core/modules/sound/sound_rules.h"

class QGroupBox;
class QRadioButton;

namespace tx {

class FormattedValueField;

// The "Konfigurace" editor of the sound page: the group "Konfigurace Halvo: " with the controls of
// TSoundConfig, the sixteen loop toggles and both receiver inputs, built from the field table and
// bound to values(). refresh() applies the sound rules; the page's "Definice zvuku" list follows
// through the view callback. UI thread only.
class SoundConfigEditor : public ConfigEditor {
    Q_OBJECT
public:
    explicit SoundConfigEditor(QWidget* parent = nullptr);

    void refresh() override;
    // Values were put in by the program (module read, defaults, settings file): the electric-motor
    // gate runs as after a change of mode, then refresh().
    void valuesReplaced();

    // The largest threshold the module takes (55 on hardware "2.0", else 60); a higher value is
    // lowered to it.
    void setVoltageMaximum(int maximum);
    // Where the editor reads the version labels of the page ("2.0", "1.9" or "---").
    void setVersions(std::function<std::pair<std::string, std::string>()> versions) {
        versions_ = std::move(versions);
    }
    // Called with the derived view after every refresh.
    void setViewListener(std::function<void(const SoundConfigView&)> listener) {
        listener_ = std::move(listener);
    }

    // Handlers of the loop group's menu: "Vybrat vše" and "Zrušit výběr".
    void Oznaitve1Click();
    void Zruitve1Click();

signals:
    // The user changed a setting that the "Definice zvuku" lists depend on.
    void definitionChanged();

private:
    // The electric-motor gate of the mode combo: warns and falls back to mode 0 when refused.
    void applyModeGate();
    void udRcs20Change(int tenths);

    FormattedValueField* maxSpeed_ = nullptr;
    FormattedValueField* minSpeed_ = nullptr;
    FormattedValueField* voltage_ = nullptr;
    FormattedValueField* alarmDelay_ = nullptr;
    QGroupBox* loops_ = nullptr;
    std::array<QRadioButton*, 16> loopButtons_{};
    // The threshold the voltage field showed last (the 5.5 V warning looks at it).
    int lastShownVoltage_ = 0;
    std::function<std::pair<std::string, std::string>()> versions_;
    std::function<void(const SoundConfigView&)> listener_;
};

} // namespace tx
