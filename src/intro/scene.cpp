// The intro picture. Layout, top to bottom (pixel rows): starry night sky where the title
// appears (0-12), the glow of the city with the moon rising behind the skyline (11-33),
// pavement with street lamps (34-38), kerb (39) and the road the fox runs on (40-49).
#include "intro/scene.h"

#include <algorithm>
#include <string_view>

namespace intro {
namespace {

enum : Colour {
    Black,
    Red,
    Green,
    Yellow,
    Blue,
    Magenta,
    Cyan,
    White,
    Grey,
    BrightRed,
    BrightGreen,
    BrightYellow,
    BrightBlue,
    BrightMagenta,
    BrightCyan,
    BrightWhite
};

constexpr int kGlowTop = 11;       // first row the blue glow of the city reaches
constexpr int kBuildingBase = 33;  // lowest row of the buildings
constexpr int kPavementTop = 34;
constexpr int kKerbRow = 39;
constexpr int kRoadTop = 40;
constexpr int kLaneRow = 44;
constexpr int kGroundRow = 47;  // the row the fox's paws touch

constexpr int kMoonX = 74;
constexpr int kMoonY = 17;

constexpr int kTitleX = 5;
constexpr int kTitleY = 2;
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 10;
constexpr int kGlyphPitch = 8;

constexpr int kFoxStartX = -26;       // just off the left edge
constexpr int kFoxSpeed = 3;          // pixels per frame
constexpr int kFoxRevealOffset = 20;  // the title is uncovered up to the fox's chest

constexpr int kShineStart = 37;  // first frame of the light sweeping over the title
constexpr int kShineSpeed = 8;

struct Building {
    int x;
    int width;
    int top;
};

// The skyline, left to right, covering the full width.
constexpr std::array<Building, 11> kBuildings{{{0, 7, 24},
                                               {7, 5, 28},
                                               {12, 9, 21},
                                               {21, 6, 26},
                                               {27, 8, 23},
                                               {35, 5, 29},
                                               {40, 10, 20},
                                               {50, 6, 25},
                                               {56, 8, 22},
                                               {64, 5, 27},
                                               {69, 11, 24}}};

constexpr std::array<int, 3> kLampPoles{9, 41, 65};

using Glyph = std::array<std::string_view, kGlyphHeight>;

constexpr Glyph kGlyphS{".#####", "######", "##....", "##....", "#####.",
                        ".#####", "....##", "....##", "######", "#####."};
constexpr Glyph kGlyphT{"######", "######", "..##..", "..##..", "..##..",
                        "..##..", "..##..", "..##..", "..##..", "..##.."};
constexpr Glyph kGlyphR{"#####.", "######", "##..##", "##..##", "######",
                        "#####.", "##.##.", "##..##", "##..##", "##..##"};
constexpr Glyph kGlyphE{"######", "######", "##....", "##....", "#####.",
                        "#####.", "##....", "##....", "######", "######"};
constexpr Glyph kGlyphF{"######", "######", "##....", "##....", "#####.",
                        "#####.", "##....", "##....", "##....", "##...."};
constexpr Glyph kGlyphO{".####.", "######", "##..##", "##..##", "##..##",
                        "##..##", "##..##", "##..##", "######", ".####."};
constexpr Glyph kGlyphX{"##..##", "##..##", "##..##", ".####.", "..##..",
                        "..##..", ".####.", "##..##", "##..##", "##..##"};
constexpr Glyph kGlyphBlank{"......", "......", "......", "......", "......",
                            "......", "......", "......", "......", "......"};

constexpr std::string_view kTitle = "STREETFOX";

// The fox seen from the side, running right: R red coat, r darker red, W white, k black.
constexpr std::array<std::string_view, 9> kFoxBody{
    "...................R.R....", "..................RRRR....", "..................RRkRRR..",
    "..RRRR...........RRRRRRRRk", "RRRRRRRRRRRRRRRRRRRRRWWW..", "WRRRRRRRRRRRRRRRRRRRWW....",
    "WWRRR.RRRRRRRRRRRRRWW.....", "W.....RRRRRRRRRRRRRW......", "......rRRRRRRRRRRRr.......",
};

// A leg: its hip column on the body and, for each of the four gallop poses, how far the paw
// reaches forward (positive) or back (negative) of the hip.
struct Leg {
    int hip;
    std::array<int, 4> reach;
    Colour colour;
};

// Far legs first so the near ones are drawn over them.
constexpr std::array<Leg, 4> kFoxLegs{{{9, {-5, -2, 3, 1}, Red},
                                       {16, {5, 1, -3, -1}, Red},
                                       {11, {-4, -1, 2, 0}, BrightRed},
                                       {18, {4, 2, -2, 0}, BrightRed}}};

// Sets one pixel, ignoring positions outside the picture.
void plot(Grid& g, int x, int y, Colour c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) g.set(x, y, c);
}

// Mixes two integers into a well-spread hash, so fixed "random" choices stay the same each frame.
std::uint32_t hash(int a, int b) {
    std::uint32_t v = static_cast<std::uint32_t>(a) * 0x9e3779b9U ^ static_cast<std::uint32_t>(b);
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// True when (dx, dy) lies inside the ellipse with half-axes rx and ry.
bool insideEllipse(int dx, int dy, int rx, int ry) {
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
}

// Fills the sky: black overhead, dithered down into the blue glow of the city.
void drawSky(Grid& g) {
    constexpr std::array<int, 4> kBayer{0, 2, 3, 1};  // 2x2 ordered dither thresholds
    for (int y = 0; y <= kBuildingBase; ++y) {
        const int blueQuarters = y < kGlowTop ? 0 : std::min(4, (y - kGlowTop) / 2 + 1);
        for (int x = 0; x < kWidth; ++x) {
            const int threshold = kBayer[static_cast<std::size_t>((y % 2) * 2 + x % 2)];
            plot(g, x, y, threshold < blueQuarters ? Blue : Black);
        }
    }
}

// Scatters stars over the dark sky, each one dimming now and then.
void drawStars(Grid& g, int frame) {
    for (int i = 0; i < 32; ++i) {
        const int x = static_cast<int>(hash(i, 1) % kWidth);
        const int y = static_cast<int>(hash(i, 2) % (kGlowTop - 1));
        const std::uint32_t twinkle = hash(i, 10 + frame / 2) % 6;
        const Colour c = twinkle == 0 ? Grey : (twinkle == 1 || i % 3 == 0) ? BrightWhite : White;
        plot(g, x, y, c);
    }
}

// Draws a full moon with a few darker craters, low over the rooftops.
void drawMoon(Grid& g) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx)
            if (dx * dx + dy * dy <= 13) plot(g, kMoonX + dx, kMoonY + dy, BrightWhite);
    plot(g, kMoonX - 1, kMoonY - 1, White);
    plot(g, kMoonX + 1, kMoonY + 1, White);
    plot(g, kMoonX + 2, kMoonY - 2, White);
    plot(g, kMoonX - 2, kMoonY + 2, White);
}

// Draws the dark skyline with lit windows, a few of which switch on and off.
void drawBuildings(Grid& g, int frame) {
    for (const Building& b : kBuildings) {
        for (int y = b.top; y <= kBuildingBase; ++y)
            for (int x = b.x; x < b.x + b.width; ++x) plot(g, x, y, Black);
        for (int wy = b.top + 2; wy < kBuildingBase - 1; wy += 2) {
            for (int wx = b.x + 1; wx < b.x + b.width - 1; wx += 2) {
                const std::uint32_t h = hash(wx, wy);
                bool lit = h % 100 < 45;
                if (hash(wx * 64 + wy, 500 + frame / 6) % 23 == 0) lit = !lit;
                if (lit) plot(g, wx, wy, (h & 128U) != 0 ? BrightYellow : Yellow);
            }
        }
    }
    // A mast on the last roof with a slowly blinking warning light.
    for (int y = 20; y < 24; ++y) plot(g, 76, y, Grey);
    plot(g, 76, 19, (frame / 5) % 2 == 0 ? BrightRed : Red);
}

// Lays the pavement, the kerb and the road with its dashed centre line.
void drawStreet(Grid& g) {
    for (int x = 0; x < kWidth; ++x) {
        for (int y = kPavementTop; y < kKerbRow; ++y) plot(g, x, y, Grey);
        plot(g, x, kKerbRow, White);
        for (int y = kRoadTop; y < kHeight; ++y) plot(g, x, y, Black);
        if (x % 8 < 4) plot(g, x, kLaneRow, White);
    }
}

// Draws the street lamps and the pools of light they cast on the pavement and the road.
void drawLamps(Grid& g) {
    for (const int pole : kLampPoles) {
        const int light = pole + 4;  // the column under the lamp head
        const int middle = (kPavementTop + kKerbRow - 1) / 2;
        for (int y = kPavementTop; y < kKerbRow; ++y)
            for (int x = light - 8; x <= light + 8; ++x)
                if (insideEllipse(x - light, y - middle, 5, 2) ||
                    ((x + y) % 2 == 0 && insideEllipse(x - light, y - middle, 8, 2)))
                    plot(g, x, y, White);
        for (int y = kRoadTop; y < kLaneRow; ++y)
            for (int x = light - 9; x <= light + 9; ++x)
                if ((x + y) % 2 == 0 && insideEllipse(x - light, y - kRoadTop, 9, 3))
                    plot(g, x, y, Grey);
        for (int y = 23; y < kKerbRow; ++y) plot(g, pole, y, Grey);
        for (int x = pole; x <= pole + 4; ++x) plot(g, x, 23, Grey);
        plot(g, pole + 3, 24, BrightYellow);
        plot(g, pole + 4, 24, BrightYellow);
    }
}

// Returns the bitmap of one letter of the title.
const Glyph& glyphFor(char letter) {
    switch (letter) {
        case 'S':
            return kGlyphS;
        case 'T':
            return kGlyphT;
        case 'R':
            return kGlyphR;
        case 'E':
            return kGlyphE;
        case 'F':
            return kGlyphF;
        case 'O':
            return kGlyphO;
        case 'X':
            return kGlyphX;
        default:
            return kGlyphBlank;
    }
}

// Draws the title on a clean black band, uncovered up to column `reveal` with a glint on its
// edge, and a diagonal shine whose left edge is at `shine`.
void drawTitle(Grid& g, int reveal, int shine) {
    const int right = std::min(reveal, kTitleX + static_cast<int>(kTitle.size()) * kGlyphPitch);
    for (int y = kTitleY - 1; y <= kTitleY + kGlyphHeight && y < kGlowTop; ++y)
        for (int x = kTitleX - 1; x <= right; ++x) plot(g, x, y, Black);
    for (const bool shadow : {true, false}) {
        for (std::size_t i = 0; i < kTitle.size(); ++i) {
            const Glyph& glyph = glyphFor(kTitle[i]);
            for (int gy = 0; gy < kGlyphHeight; ++gy) {
                for (int gx = 0; gx < kGlyphWidth; ++gx) {
                    if (glyph[static_cast<std::size_t>(gy)][static_cast<std::size_t>(gx)] != '#')
                        continue;
                    const int x = kTitleX + static_cast<int>(i) * kGlyphPitch + gx;
                    const int y = kTitleY + gy;
                    if (x > reveal) continue;
                    if (shadow) {
                        plot(g, x + 1, y + 1, Red);
                        continue;
                    }
                    const int band = x + gy - shine;
                    const bool glint = x >= reveal - 1 || (band >= 0 && band < 3);
                    plot(g, x, y, glint ? BrightWhite : gy < 5 ? BrightYellow : BrightRed);
                }
            }
        }
    }
}

// Draws a leg as a one-pixel line from the hip down to the paw.
void drawLeg(Grid& g, int hipX, int hipY, int pawX, int pawY, Colour c) {
    const int steps = std::max(1, pawY - hipY);
    int previous = hipX;
    for (int i = 0; i <= steps; ++i) {
        const int x = hipX + (pawX - hipX) * i / steps;
        const int from = x == previous ? x : previous + (x > previous ? 1 : -1);
        for (int s = std::min(from, x); s <= std::max(from, x); ++s) plot(g, s, hipY + i, c);
        previous = x;
    }
}

// Draws the fox with its left edge at `left`, in gallop pose `pose` (0 to 3, 0 being the
// stretched leap where the body rides one pixel higher).
void drawFox(Grid& g, int left, int pose) {
    const int top = kGroundRow - 12 - (pose == 0 ? 1 : 0);
    const int hipRow = top + static_cast<int>(kFoxBody.size());
    for (const Leg& leg : kFoxLegs) {
        const int hip = left + leg.hip;
        drawLeg(g, hip, hipRow, hip + leg.reach[static_cast<std::size_t>(pose)], kGroundRow,
                leg.colour);
    }
    for (std::size_t row = 0; row < kFoxBody.size(); ++row) {
        for (std::size_t col = 0; col < kFoxBody[row].size(); ++col) {
            const int x = left + static_cast<int>(col);
            const int y = top + static_cast<int>(row);
            switch (kFoxBody[row][col]) {
                case 'R':
                    plot(g, x, y, BrightRed);
                    break;
                case 'r':
                    plot(g, x, y, Red);
                    break;
                case 'W':
                    plot(g, x, y, BrightWhite);
                    break;
                case 'k':
                    plot(g, x, y, Black);
                    break;
                default:
                    break;
            }
        }
    }
}

}  // namespace

// Paints the layers back to front; the fox goes last so it runs in front of everything.
Grid renderFrame(int frame) {
    Grid g;
    drawSky(g);
    drawStars(g, frame);
    drawMoon(g);
    drawBuildings(g, frame);
    drawStreet(g);
    drawLamps(g);
    const int foxX = kFoxStartX + kFoxSpeed * frame;
    const int shine =
        frame >= kShineStart ? kTitleX - 12 + (frame - kShineStart) * kShineSpeed : -kWidth;
    drawTitle(g, foxX + kFoxRevealOffset, shine);
    drawFox(g, foxX, frame % 4);
    return g;
}

}  // namespace intro
