/*
 * Wraps a udev netlink monitor filtered to the usb and tty subsystems. The constructor builds the
 * context and then the monitor, and leaves monitor_ null on any failure, so fd() then returns -1
 * and dispatch() returns 0. dispatch() drains every queued device and forwards only "add" and
 * "remove" actions to the callback.
 */
#include "core/link/usb_watcher.h"

#include <cstring>

#include <libudev.h>

namespace tx {

UsbWatcher::UsbWatcher(Callback callback) : callback_(std::move(callback)) {
    udev_ = udev_new();
    if (!udev_) return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_) return;
    udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", nullptr);
    udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr);
    if (udev_monitor_enable_receiving(monitor_) < 0) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
}

UsbWatcher::~UsbWatcher() {
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

int UsbWatcher::fd() const { return monitor_ ? udev_monitor_get_fd(monitor_) : -1; }

int UsbWatcher::dispatch() {
    if (!monitor_) return 0;
    int n = 0;
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(dev);
        const char* path = udev_device_get_syspath(dev);
        const bool arrival = action && std::strcmp(action, "add") == 0;
        const bool removal = action && std::strcmp(action, "remove") == 0;
        if ((arrival || removal) && callback_) {
            callback_(arrival, path ? path : "");
            ++n;
        }
        // Each received device is released whether or not it reached the callback.
        udev_device_unref(dev);
    }
    return n;
}

} // namespace tx
