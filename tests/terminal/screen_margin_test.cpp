// The game in GNU screen, whose windows do not erase with the background colour (its entry
// lacks `bce`), in a window larger than the game's 80 x 25: every cell of the window, read back
// from the terminal that screen draws on, has the colour the game cleared with.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/landmarks.h"
#include "support/pty_session.h"

namespace {

using testing_support::kNameQuestion;
using testing_support::PtySession;
using testing_support::VtermMirror;
using testing_support::welcome;

constexpr int kWindowRows = 30;
constexpr int kWindowColumns = 100;

// A scratch directory for screen's sockets and a start script, removed at the end.
class Scratch {
  public:
    Scratch() {
        char name[] = "/tmp/streetfox-screen-XXXXXX";
        if (mkdtemp(name)) path_ = name;
    }
    ~Scratch() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// Where the window has a cell whose background is not `colour`: "row,column: background", or
// "" when there is none.
std::string cellsNotIn(const VtermMirror& mirror, int colour) {
    for (int r = 1; r <= mirror.rows(); ++r)
        for (int c = 1; c <= mirror.columns(); ++c)
            if (mirror.cell(r, c).background != colour)
                return std::to_string(r) + "," + std::to_string(c) + ": " +
                       std::to_string(mirror.cell(r, c).background);
    return "";
}

TEST(GnuScreen, AClearPaintsTheWholeWindowWiderAndTallerThanTheGame) {
    ASSERT_EQ(std::system("command -v screen >/dev/null 2>&1"), 0)
        << "needs GNU screen (scripts/setup test installs it)";
    Scratch scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string sockets = scratch.path() + "/sockets";
    ASSERT_EQ(mkdir(sockets.c_str(), 0700), 0);
    const std::string script = scratch.path() + "/start";
    {
        std::ofstream out(script);
        // No user's or system's configuration; the game's intro left out.
        out << "#!/bin/sh\nexec screen -c /dev/null -q env COMSPEC=/bin/true '" STREETFOX_BINARY
               "'\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    PtySession session(script,
                       {"SCREENDIR=" + sockets, "SYSSCREENRC=/dev/null", "HOME=" + scratch.path()},
                       kWindowRows, kWindowColumns);
    const auto allBlack = [](const VtermMirror& m) { return cellsNotIn(m, 0).empty(); };

    ASSERT_TRUE(session.waitForText(kNameQuestion, 10)) << session.mirror().text();
    EXPECT_TRUE(session.waitFor(allBlack, 5)) << cellsNotIn(session.mirror(), 0);
    // Answers that are no name: "Redo from start" and the question again, until it scrolls.
    for (int i = 0; i < 14; ++i) session.send("a,b\r");
    ASSERT_TRUE(session.waitFor(
        [](const VtermMirror& m) { return !m.rowText(1).starts_with(kNameQuestion); }, 10))
        << session.mirror().text();
    session.waitQuiet(300);
    EXPECT_TRUE(allBlack(session.mirror())) << cellsNotIn(session.mirror(), 0) << "\n"
                                            << session.mirror().text();

    // A screen drawn after a clear, with the legend's row shown, and the menu drawn again.
    session.send("Testi\r");
    ASSERT_TRUE(session.waitForText(welcome("Testi"), 10)) << session.mirror().text();
    EXPECT_TRUE(session.waitFor(allBlack, 5)) << cellsNotIn(session.mirror(), 0);
    session.send("\x14");  // Ctrl+T: the key legend on row 25
    ASSERT_TRUE(session.waitFor([](const VtermMirror& m) { return !m.rowText(25).empty(); }, 5));
    session.send("\x14");
    for (int i = 0; i < 30; ++i) session.send("9\r");  // no choice: the menu again
    session.waitQuiet(300);
    EXPECT_TRUE(allBlack(session.mirror())) << cellsNotIn(session.mirror(), 0) << "\n"
                                            << session.mirror().text();
    session.send("3\r");
    EXPECT_TRUE(session.waitExit(10).has_value());
}

}  // namespace
