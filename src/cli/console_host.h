#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "core/protocol/operation_host.h"

namespace tx {

// The operation host of txctl: there are no buttons to lock and no labels to colour, so it keeps
// what the operation reported (versions, selected page, result) for the command to print.
class ConsoleHost final : public OperationHost {
public:
    explicit ConsoleHost(int page = 0) : page_(page) {}

    void SetOperationControlsEnabled(bool enabled) override { controlsEnabled = enabled; }
    void versionsChanged(const VersionOutcome& outcome) override { versions = outcome; }
    void ShowResult(const ResultMessage& message) override { result = message; }
    int currentPage() const override { return page_; }
    void selectPage(int page) override { selectedPage = page; }

    std::optional<VersionOutcome> versions;
    std::optional<ResultMessage> result;
    std::optional<int> selectedPage;
    bool controlsEnabled = true;

private:
    int page_;
};

// A result text as lines for a console: the message boxes' line breaks (CR LF, LF CR, CR or LF
// alone) become one newline each.
std::string consoleText(std::string_view text);

} // namespace tx
