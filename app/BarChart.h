#pragma once
#include <string>
#include <vector>

namespace app {

// A plain labelled bar chart written as a PNG: a title, the value axis with
// a few ticks, one bar per category with its label under it and its value
// over it. Enough for a balance report to be read at a glance.
class BarChart {
public:
    struct Bar {
        std::string label;
        double value = 0;
    };

    std::string title;
    std::string xLabel;
    std::string yLabel;
    std::vector<Bar> bars;
    int valueDecimals = 0;  // decimals of the numbers over the bars

    bool WritePng(const std::string& path, std::string* error) const;

    // The pixels (RGBA, rows top-down) that WritePng writes.
    std::vector<unsigned char> Render(int& width, int& height) const;
};

}  // namespace app
