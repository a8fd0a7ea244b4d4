// Turning pixel grids into terminal output: half-block characters with 16-colour SGR codes.
#pragma once

#include <string>

#include "intro/scene.h"

namespace intro {

// Encodes the top-left `columns` x `rows` cells of `next` as terminal output. With a
// `previous` grid (the one already on screen) only the cells that differ are written.
std::string encodeFrame(const Grid& next, const Grid* previous, int columns, int rows);

}  // namespace intro
