/*
 * Checks how timing samples turn into a median, a 99th percentile and a maximum, that the time
 * since process start is positive and does not run backwards, and how a report writes these
 * figures as JSON. The tests share no state.
 */
#include "driver/TimingSummary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/RunReport.h"

namespace {

TEST(TimingSummary, NearestRankFigures) {
    struct Case {
        std::vector<double> samples;
        double median, p99, max;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // given out of order
    std::vector<double> twoHundred;
    for (int i = 1; i <= 200; ++i) twoHundred.push_back(i);
    // Nearest rank picks one of the samples and does not average: {3, 1} has the median 1, not 2,
    // and 1 to 200 give sample 198 as p99.
    const std::vector<Case> cases = {
        {{4.0}, 4, 4, 4},       {{3.0, 1.0}, 1, 3, 3},       {{5.0, 1.0, 3.0}, 3, 5, 5},
        {hundred, 50, 99, 100}, {twoHundred, 100, 198, 200},
    };
    for (const Case& c : cases) {
        auto t = driver::Summarize(c.samples);
        ASSERT_TRUE(t) << c.samples.size();
        EXPECT_EQ(t->median, c.median) << c.samples.size();
        EXPECT_EQ(t->p99, c.p99) << c.samples.size();
        EXPECT_EQ(t->max, c.max) << c.samples.size();
    }
    EXPECT_FALSE(driver::Summarize({}));
}

TEST(TimingSummary, ProcessStartIsInThePastAndMovesOn) {
    const double a = driver::MsSinceProcessStart();
    const double b = driver::MsSinceProcessStart();
    EXPECT_GT(a, 0);
    EXPECT_GE(b, a);
}

TEST(RunReport, TimingFieldsAsObjects) {
    driver::RunReport r;
    // Rounds to three decimals, 41.235. The draw timing is left unset and must print as null.
    r.startupMs = 41.23456;
    r.frameMs = driver::TimingSummary{0.1, 0.25, 1.5};
    const std::string json = r.ToJson();
    EXPECT_NE(json.find(",\"startup_ms\":41.235,\"frame_ms\":{\"median\":0.100,\"p99\":0.250,\"max\":1.500},"
                        "\"draw_ms\":null}"),
              std::string::npos)
        << json;
}

}  // namespace
