#pragma once

#include <QtGlobal>
#include <array>

namespace vantor {

// Bits first..first+N-1 of a byte as boxes, box k standing for bit first + k.
template <std::size_t N>
std::array<bool, N> bitsOf(quint8 value, int first = 0)
{
    std::array<bool, N> boxes{};
    for (std::size_t k = 0; k < N; ++k)
        boxes[k] = (value >> (first + int(k))) & 1;
    return boxes;
}

// The reverse of bitsOf: the checked boxes as their bit values.
template <std::size_t N>
int bitValue(const std::array<bool, N>& boxes, int first = 0)
{
    int value = 0;
    for (std::size_t k = 0; k < N; ++k) {
        if (boxes[k])
            value |= 1 << (first + int(k));
    }
    return value;
}

} // namespace vantor
