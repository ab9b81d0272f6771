/*
 * Copies the text to get the terminating zero strtol needs, parses it and clamps the long to int.
 */
#include "app/DecimalValue.h"

#include <climits>
#include <cstdlib>
#include <string>

int DecimalValue(std::string_view text) {
    const std::string field(text);
    const long value = std::strtol(field.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}
