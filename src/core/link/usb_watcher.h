#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct udev;
struct udev_monitor;

namespace tx {

// Folds a burst of USB events into one detection: one plug gives several events (the USB device,
// its interface, the tty), and the detection should run once, after the burst.
class UsbEventDebouncer {
public:
    explicit UsbEventDebouncer(std::uint64_t quietMs = 300) : quietMs_(quietMs) {}
    void eventAt(std::uint64_t nowMs) {
        pending_ = true;
        lastEvent_ = nowMs;
    }
    // When a detection is due: the time the burst's quiet period ends.
    bool pending() const { return pending_; }
    std::uint64_t dueAt() const { return lastEvent_ + quietMs_; }
    // True once (and then clears) when a burst has been quiet long enough.
    bool takeDue(std::uint64_t nowMs) {
        if (!pending_ || nowMs < dueAt()) return false;
        pending_ = false;
        return true;
    }

private:
    std::uint64_t quietMs_;
    std::uint64_t lastEvent_ = 0;
    bool pending_ = false;
};

// Watches udev for USB devices and ttys that arrive or leave. The owner waits on fd() (the GUI
// with a QSocketNotifier) and calls dispatch() when it is readable; the callback gets whether the
// event was an arrival and the device's sysfs path. Not thread-safe; one thread owns it.
class UsbWatcher {
public:
    using Callback = std::function<void(bool arrival, const std::string& syspath)>;

    explicit UsbWatcher(Callback callback);
    ~UsbWatcher();
    UsbWatcher(const UsbWatcher&) = delete;
    UsbWatcher& operator=(const UsbWatcher&) = delete;

    // False when udev could not be asked (no netlink socket): no events will come.
    bool valid() const { return monitor_ != nullptr; }
    // Descriptor to wait on; -1 when not valid.
    int fd() const;
    // Drains the waiting events; returns how many reached the callback.
    int dispatch();

private:
    Callback callback_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

} // namespace tx
