#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/scripted_driver.h"

namespace tx::test {

// A scripted module on a ScriptedDriver: answers the bytes written with a fixed reply after a
// delay, by exact match of what was written; anything else stays unanswered. Only at `moduleBaud`.
struct ModuleScript {
    struct Answer {
        std::string reply;
        std::uint64_t afterMs = 20;
        std::uint64_t gapMs = 1;
    };
    std::map<std::string, std::vector<Answer>> answers; // several answers are used in turn
    std::map<std::string, std::size_t> used;
    std::uint32_t moduleBaud = 9600;
    bool echo = false;

    void on(const std::string& written, std::string reply, std::uint64_t afterMs = 20) {
        answers[written].push_back({std::move(reply), afterMs, 1});
    }

    void attach(ScriptedDriver& drv) {
        drv.responder = [this](ScriptedDriver& d, std::string_view written) {
            if (d.baud != moduleBaud) return;
            std::string reply = echo ? std::string(written) : std::string();
            auto it = answers.find(std::string(written));
            std::uint64_t after = 1;
            if (it != answers.end() && !it->second.empty()) {
                std::size_t& n = used[it->first];
                const Answer& a = it->second[std::min(n, it->second.size() - 1)];
                ++n;
                reply += a.reply;
                after = a.afterMs;
            }
            if (!reply.empty()) d.reply(after, reply, 1);
        };
    }
};

} // namespace tx::test
