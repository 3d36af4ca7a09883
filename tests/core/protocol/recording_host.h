#pragma once

#include <string>
#include <vector>

#include "core/protocol/operation_host.h"

namespace tx::test {

// An operation host that records what an operation asked of it, in order.
class RecordingHost final : public OperationHost {
public:
    int page = 40;                   // the page open in the main page control
    std::vector<std::string> events; // "lock", "unlock", "versions", "result 24", "select 40"
    std::vector<VersionOutcome> outcomes;
    std::vector<ResultMessage> results;
    bool locked = false;

    void SetOperationControlsEnabled(bool enabled) override {
        locked = !enabled;
        events.push_back(enabled ? "unlock" : "lock");
    }
    void versionsChanged(const VersionOutcome& outcome) override {
        outcomes.push_back(outcome);
        events.push_back("versions");
    }
    void ShowResult(const ResultMessage& message) override {
        results.push_back(message);
        events.push_back("result " + std::to_string(message.code));
    }
    int currentPage() const override { return page; }
    void selectPage(int p) override {
        page = p;
        events.push_back("select " + std::to_string(p));
    }
};

} // namespace tx::test
