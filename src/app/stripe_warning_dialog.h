#pragma once

#include <QDialog>
#include <QTimer>

namespace tx {

// A modal warning with one OK button and a red stripe that runs along its top edge (moved every
// 10 ms), centred on the screen. Used when no cable is found at start.
class StripeWarningDialog : public QDialog {
    Q_OBJECT
public:
    StripeWarningDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    class Stripe;
    QTimer timer_;
};

} // namespace tx
