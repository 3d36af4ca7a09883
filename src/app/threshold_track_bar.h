#pragma once

#include <QSlider>

namespace tx {

// A horizontal track bar for stick thresholds: a range, a shaded selection band (the neutral zone
// between two thresholds), a slider that can be hidden, and a context menu item
// "Nastavit výchozí hodnotu" that puts the value back to its default. UI thread only.
class ThresholdTrackBar : public QSlider {
    Q_OBJECT
public:
    explicit ThresholdTrackBar(QWidget* parent = nullptr);

    void setSelection(int start, int end);
    int selectionStart() const { return selStart_; }
    int selectionEnd() const { return selEnd_; }
    void setSliderVisible(bool visible);
    bool sliderVisible() const { return sliderVisible_; }
    void setDefaultValue(int value) { default_ = value; }
    int defaultValue() const { return default_; }

    static constexpr const char* kDefaultActionText = "Nastavit výchozí hodnotu";

signals:
    // The user asked for the default through the context menu (after the value was set).
    void defaultRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int xFor(int value) const;

    int selStart_ = 0;
    int selEnd_ = 0;
    bool sliderVisible_ = true;
    int default_ = 0;
};

} // namespace tx
