#pragma once

#include <memory>

#include <QMetaObject>
#include <QObject>

#include "app/module_page.h"
#include "core/modules/switch_common/switch_operations.h"

namespace tx {

// What an operation on the worker hands back to its page: its result and the block it worked on.
template <typename Block> struct Outcome {
    explicit Outcome(const Block& b) : block(b) {}
    Block block;
    SwitchOperationResult result;
};

// An operation that works on a copy of `block` on the cable worker, then hands the outcome to
// `done` on the UI thread (through `context`'s event loop), so the page's values change there only.
template <typename Block, typename Work, typename Done>
Operation onWorker(QObject* context, const Block& block, Work work, Done done) {
    auto outcome = std::make_shared<Outcome<Block>>(block);
    return [context, outcome, work, done](Session& session, OperationHost& host) {
        outcome->result = work(session, host, outcome->block);
        QMetaObject::invokeMethod(
            context, [outcome, done] { done(*outcome); }, Qt::QueuedConnection);
    };
}

} // namespace tx
