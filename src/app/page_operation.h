#pragma once

#include <memory>
#include <type_traits>

#include <QMetaObject>
#include <QObject>

#include "app/module_page.h"

namespace tx {

// What an operation on the cable worker hands back to its page: the block it worked on (a copy of
// the page's) and the operation's result.
template <typename Block, typename Result> struct Outcome {
    explicit Outcome(const Block& b) : block(b) {}
    Block block;
    Result result{};
};

// An operation that works on a copy of `block` on the cable worker (`work(session, host, copy)`
// gives the result), then hands the outcome to `done` on the UI thread (through `context`'s event
// loop), so the page's values change there only.
template <typename Block, typename Work, typename Done>
Operation onWorker(QObject* context, const Block& block, Work work, Done done) {
    using Result = std::invoke_result_t<Work&, Session&, OperationHost&, Block&>;
    auto outcome = std::make_shared<Outcome<Block, Result>>(block);
    return [context, outcome, work, done](Session& session, OperationHost& host) mutable {
        outcome->result = work(session, host, outcome->block);
        QMetaObject::invokeMethod(
            context, [outcome, done] { done(*outcome); }, Qt::QueuedConnection);
    };
}

} // namespace tx
