/*
 * Runs runModuleCommand against a scripted cable and module. It checks which module type's page
 * the callback receives, whether the callback runs at all, the exit status, and the success or
 * "ERROR#n - " text, and in JSON mode that the callback's fields share one object with the result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_context.h"
#include "cli/module_command.h"
#include "core/protocol/module_script.h"

namespace tx {
namespace {

// The frame later commands run in: which page's type the exchange gets, and the exit status.
TEST(ModuleCommand, PageOfTheModuleAndExitStatus) {
    struct Case {
        const char* answer;
        int page;
        int typePage; // page of the type the exchange got; 0: it did not run
        int status;
    } cases[] = {
        {"HW4.1FW3.5\r", 0, 40, 0},  {"HW2.2FW3.0\r", 0, 20, 0}, {"HW4.1FW3.5\r", 40, 40, 0},
        {"HW4.1FW3.5\r", 20, 0, 31}, {"HW7.0FW1.0\r", 0, 0, 31}, {nullptr, 0, 0, 20},
    };
    // Page 0 lets detection choose from the hardware. Asking for page 20 with hardware 4.1, or
    // giving the unknown hardware 7.0, gives 31 without running the callback. A silent module
    // gives 20.
    for (const Case& c : cases) {
        test::ScriptedDriver drv;
        drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
        test::ModuleScript module;
        module.attach(drv);
        if (c.answer) module.on(":\r", c.answer);
        std::ostringstream out, err;
        CliContext ctx(out, err, &drv);
        int typePage = 0;
        // A result code of 1 from the callback ends in exit status 0 and the "read successfully"
        // message.
        runModuleCommand(ctx, c.page, [&](Session& s, const ModuleType& type) {
            typePage = type.page;
            s.ResultCode = 1;
        });
        const std::string label =
            std::string(c.answer ? c.answer : "none") + " page " + std::to_string(c.page);
        EXPECT_EQ(typePage, c.typePage) << label;
        EXPECT_EQ(ctx.exitStatus, c.status) << label;
        if (c.status == 0)
            EXPECT_EQ(out.str(), "Konfigurace byla úspěšně vyčtena !\n") << label;
        else
            EXPECT_EQ(err.str().rfind("ERROR#" + std::to_string(c.status) + " - ", 0), 0u) << label;
    }
}

TEST(ModuleCommand, JsonCarriesTheExchangeOutputAndTheResult) {
    test::ScriptedDriver drv;
    drv.devices.push_back({"TX_BRIDGE v2.0", "A1"});
    test::ModuleScript module;
    module.attach(drv);
    module.on(":\r", "HW5.0FW2.2\r");
    std::ostringstream out, err;
    CliContext ctx(out, err, &drv);
    // In JSON mode, what the callback puts into ctx.json is printed together with the result
    // object. The callback's result code 2 still leaves the exit status at 0.
    ctx.options.json = true;
    runModuleCommand(ctx, 0, [&](Session& s, const ModuleType& type) {
        ctx.json["page"] = type.page;
        s.ResultCode = 2;
    });
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["page"], 50);
    EXPECT_EQ(j["result"]["code"], 2);
    EXPECT_EQ(ctx.exitStatus, 0);
}

} // namespace
} // namespace tx
