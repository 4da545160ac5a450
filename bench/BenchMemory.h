#pragma once

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace zentaro::bench {

// Megabytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 when it is missing.
inline double StatusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0) {
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
        }
    }
    return 0;
}

// What stays resident once the heap has given back what it can.
inline double ResidentMb() {
    malloc_trim(0);
    return StatusMb("VmRSS");
}

// The peak resident size ("VmHWM") is counted again from now on.
inline void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Of an even count, the mean of the two middle values.
inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) {
        return *middle;
    }
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

}  // namespace zentaro::bench
