#pragma once
// Shared pieces of the benchmarks: a closed road to move bodies along, and a reporter that
// prints the usual table and then each case's time as a ratio of its baseline.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace dw::bench {

// A closed road: its corners in order (the last joins the first) and its length.
struct ClosedRoad {
    std::vector<dw::Vector2> corners;
    float length = 0;
    explicit ClosedRoad(std::vector<dw::Vector2> c) : corners(std::move(c)) {
        for (size_t i = 0; i < corners.size(); ++i)
            length += (Corner(i + 1) - Corner(i)).Magnitude();
    }
    dw::Vector2 Corner(size_t i) const { return corners[i % corners.size()]; }
    int size() const { return static_cast<int>(corners.size()); }
    // The point `s` units along the road, and the index of the corner ahead of it.
    dw::Vector2 Point(float s, int* next) const {
        s = std::fmod(s, length);
        for (size_t i = 0; i < corners.size(); ++i) {
            dw::Vector2 a = Corner(i), b = Corner(i + 1);
            float len = (b - a).Magnitude();
            if (s < len) {
                *next = static_cast<int>((i + 1) % corners.size());
                return a + (b - a) * (s / len);
            }
            s -= len;
        }
        *next = 1;
        return corners[0];
    }
};

// Whether standard output is a terminal that shows colours.
inline bool ColourTerminal() {
    const char* term = std::getenv("TERM");
    return isatty(fileno(stdout)) != 0 && term != nullptr && std::string_view(term) != "dumb";
}

// Collects each case's time (the median when the runs are repeated) and hands them, by name,
// to `printRatios` once all have run. Ratio lines read "ratio <case> / <baseline> = <value>",
// with " (target <= <goal>)" where there is a goal; scripts/bench lists them. The table is in
// colour only on a terminal.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    using Times = std::map<std::string, double>;
    explicit RatioReporter(std::function<void(const Times&)> printRatios)
        : benchmark::ConsoleReporter(ColourTerminal() ? OO_ColorTabular : OO_Tabular),
          printRatios_(std::move(printRatios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_[name] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration)
                times_[name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, t] : medians_) times_[name] = t;
        printRatios_(times_);
    }

  private:
    std::function<void(const Times&)> printRatios_;
    Times times_, medians_;
};

}  // namespace dw::bench
