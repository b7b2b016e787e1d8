#pragma once
// Reading the numbers of the game's JSON data files (maps, their challenge tables): each value is
// refused, naming the field, unless it is what the reader asks for. A refusal throws
// `FieldFault`, which the file's reader turns into its one error line.

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace dw::json_fields {

struct FieldFault {
    std::string what;
};

// A bound as the messages show it: 100, -32768, 0.1, 1000000.
inline std::string Show(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

// A number of the file as a double, refused unless it is finite and within the bounds; checked
// before any conversion to float or int, which would be undefined outside their range.
inline double Bounded(const nlohmann::json& j, double lo, double hi, const std::string& where) {
    if (!j.is_number()) throw FieldFault{where + ": expected a number"};
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi)
        throw FieldFault{where + ": must be between " + Show(lo) + " and " + Show(hi)};
    return v;
}

// A whole number within the bounds.
inline int Whole(const nlohmann::json& j, int lo, int hi, const std::string& where) {
    double v = Bounded(j, lo, hi, where);
    if (v != std::floor(v)) throw FieldFault{where + ": must be a whole number"};
    return static_cast<int>(v);
}

}  // namespace dw::json_fields
