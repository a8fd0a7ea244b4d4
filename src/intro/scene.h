// The intro picture: a street at night that a fox runs across, uncovering the game's name.
// Every frame is a pure function of its number, drawn into a grid of square pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/screen.h"

namespace intro {

// The picture is as wide as the console and twice as high: each of its character cells shows
// two pixels, one above the other.
inline constexpr int kWidth = console::kColumns;
inline constexpr int kHeight = 2 * console::kRows;

inline constexpr int kFramesPerSecond = 15;
inline constexpr int kFrameCount = 52;  // about 3.5 seconds

// One of the 16 standard terminal colours: 0-7 normal, 8-15 bright.
using Colour = std::uint8_t;

// A whole picture, row by row.
struct Grid {
    std::array<Colour, static_cast<std::size_t>(kWidth) * kHeight> pixels{};

    Colour at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels[index(x, y)] = c; }
    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y * kWidth + x); }
    friend bool operator==(const Grid&, const Grid&) = default;
};

// Draws frame number `frame` (0 to kFrameCount - 1) of the animation.
Grid renderFrame(int frame);

}  // namespace intro
