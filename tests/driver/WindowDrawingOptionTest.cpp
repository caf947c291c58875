// --renderer: how a window is drawn, and the report naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/CommandLine.h"
#include "driver/Main.h"
#include "driver/RunReport.h"

namespace {

// Takes args by value because argv needs writable characters that stay put until the parse
// returns. The first entry fills the program name's place, so the options start at index 1.
std::optional<driver::CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("tapparty")};
    for (auto& a : args) argv.push_back(a.data());
    return driver::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(WindowDrawingOption, TakesAutoGpuOrSoftwareForAWindowOnly) {
    using engine::WindowDrawing;
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Not compared when ok is false; a refused case need only leave an error text.
        WindowDrawing drawing;
    } cases[] = {
        {{}, true, WindowDrawing::Auto},
        {{"--renderer", "auto"}, true, WindowDrawing::Auto},
        {{"--renderer", "gpu"}, true, WindowDrawing::Gpu},
        {{"--renderer", "software", "--seconds", "3", "--report"}, true, WindowDrawing::Software},
        {{"--renderer", "vulkan"}, false, {}},
        {{"--renderer", "GPU"}, false, {}},
        {{"--renderer"}, false, {}},
        {{"--headless", "--renderer", "software"}, false, {}},
    };
    for (const Case& c : cases) {
        std::string err;
        auto cmd = Parse(c.args, err);
        // The last argument labels a failure. An empty list needs its own label, as back() may not
        // be called on an empty vector.
        ASSERT_EQ(cmd.has_value(), c.ok) << (c.args.empty() ? "(none)" : c.args.back()) << ": " << err;
        if (!cmd) {
            EXPECT_FALSE(err.empty());
            continue;
        }
        EXPECT_EQ(driver::OptionsFrom(*cmd).windowDrawing, c.drawing);
    }
    EXPECT_NE(std::string(driver::UsageText()).find("--renderer auto|gpu|software"), std::string::npos);
}

TEST(WindowDrawingOption, AWindowsReportNamesItsDrawingAfterTheOtherFields) {
    driver::RunReport r;
    // A report without a renderer gives the expected text: its closing brace is cut off, the new
    // field added and the brace put back, so no other field may change or move.
    const std::string headless = r.ToJson();
    r.renderer = "software";
    const std::string window = r.ToJson();
    ASSERT_EQ(window.back(), '}');
    EXPECT_EQ(window, headless.substr(0, headless.size() - 1) + ",\"renderer\":\"software\"}");
}

}  // namespace
