// What the command line starts the window with: a cube of the asked size,
// and a script file playing from the first tick; a file that cannot be
// opened is reported and changes nothing.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "app/MyApp.h"
#include "model/Stickers.h"

#include <sys/stat.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

class StartupTest : public GuiTest {
protected:
    ScriptedDialogs dialogs;
};

CommandLine Asking(int size, const std::string& file = std::string())
{
    CommandLine line;
    line.size = size;
    line.file = file;
    return line;
}

} // namespace

TEST_F(StartupTest, NothingAskedChangesNothing)
{
    Type("1j");
    EXPECT_TRUE(ApplyStartup(*canvas, CommandLine()));
    EXPECT_EQ(canvas->Cube().size, 3);
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(1, +1)});
    EXPECT_FALSE(canvas->ScriptPlaying());
}

TEST_F(StartupTest, SizeGivesAFreshCubeOfThatSize)
{
    for (int n = 2; n <= 8; ++n) {
        Type("1j");
        EXPECT_TRUE(ApplyStartup(*canvas, Asking(n)));
        EXPECT_EQ(canvas->Cube().size, n);
        EXPECT_TRUE(HistoryItems().empty());
        EXPECT_TRUE(IsSolved(canvas->Cube()));
    }
}

// The size comes first, so that a script's twists land on the new cube.
TEST_F(StartupTest, FilePlaysFromTheNextTickOnTheAskedCube)
{
    const std::string path = FreshPath("start.dem");
    WriteFileBytes(path, "4j\n");
    ASSERT_TRUE(ApplyStartup(*canvas, Asking(4, path)));
    EXPECT_TRUE(canvas->ScriptPlaying());
    EXPECT_TRUE(HistoryItems().empty()) << "nothing is played before the first tick";
    EXPECT_EQ(StatusText(), path);
    Tick();
    EXPECT_EQ(HistoryItems().size(), 0u) << "one character a tick";
    EXPECT_GE(PlayToEnd(10), 0);
    EXPECT_EQ(canvas->Cube().size, 4);
    EXPECT_EQ(HistoryItems(), std::vector<Action>{Action(8, +1)});
}

// Moves read from standard notation play from the next tick, recorded in
// the history like typed twists, on the cube of the asked size.
TEST_F(StartupTest, MovesPlayFromTheNextTick)
{
    CommandLine line = Asking(4);
    line.moves = std::vector<Action>{Action(8, -2), Action(8, -3), Action(3, +1)};
    line.movesName = "--moves";
    ASSERT_TRUE(ApplyStartup(*canvas, line));
    EXPECT_TRUE(HistoryItems().empty()) << "nothing is played before the first tick";
    EXPECT_GE(PlayToEnd(100), 0);
    EXPECT_EQ(canvas->Cube().size, 4);
    EXPECT_EQ(HistoryItems(), *line.moves);

    // No moves at all leaves a fresh cube.
    line.moves = std::vector<Action>{};
    ASSERT_TRUE(ApplyStartup(*canvas, line));
    EXPECT_GE(PlayToEnd(100), 0);
    EXPECT_TRUE(HistoryItems().empty());
    EXPECT_TRUE(IsSolved(canvas->Cube()));
}

// The demo makes the superflip: corners and centres in place, every edge
// flipped, so each face's edge stickers show a neighbour's colour.
TEST_F(StartupTest, SuperflipDemoPlays)
{
    ASSERT_TRUE(ApplyStartup(*canvas, Asking(0, VANTOR_SOURCE_DIR "/assets/superflip.dem")));
    ASSERT_GE(PlayToEnd(2000), 0);
    const Stickers s = ReadStickers(canvas->Cube());
    ASSERT_EQ(s.n, 3);
    for (int f = 0; f < kFaceCount; ++f) {
        const Face face = static_cast<Face>(f);
        SCOPED_TRACE("face " + std::to_string(f));
        EXPECT_EQ(s.At(face, 1, 1), face);
        for (const auto& [row, col] : {std::pair{0, 0}, {0, 2}, {2, 0}, {2, 2}})
            EXPECT_EQ(s.At(face, row, col), face) << "corner " << row << col;
        for (const auto& [row, col] : {std::pair{0, 1}, {1, 0}, {1, 2}, {2, 1}})
            EXPECT_NE(s.At(face, row, col), face) << "edge " << row << col;
    }
}

TEST_F(StartupTest, FileThatCannotBeOpenedIsReportedAndChangesNothing)
{
    const std::string playing = FreshPath("playing.dem");
    WriteFileBytes(playing, "1j2k3l\n");
    ASSERT_TRUE(canvas->PlayScriptFile(playing));
    Tick(2);

    const std::string folder = FreshPath("folder.dem");
    mkdir(folder.c_str(), 0755);
    const std::string fifo = FreshPath("pipe.dem");
    mkfifo(fifo.c_str(), 0644);
    for (const std::string& path : {FreshPath("missing.dem"), folder, fifo}) {
        SCOPED_TRACE(path);
        dialogs.errors.clear();
        EXPECT_FALSE(canvas->PlayScriptFile(path));
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0], "Cannot Open: " + path);
        EXPECT_TRUE(canvas->ScriptPlaying()) << "the playing script goes on";
    }
    EXPECT_GE(PlayToEnd(20), 0);
    EXPECT_EQ(HistoryItems(), (std::vector<Action>{Action(1, +1), Action(2, +2), Action(4, +3)}));
}
