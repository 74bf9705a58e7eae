// Moves in standard notation on the real window: pasted from the clipboard,
// asked in the "Play Moves" dialog, copied, saved and opened as files. They
// play one twist a tick into the history like typed twists; text that does
// not parse plays nothing and says where it fails.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "canvas/MovesDialog.h"
#include "model/Notation.h"
#include "model/Stickers.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

void SendMenu(int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(Frame());
    Frame()->GetEventHandler()->ProcessEvent(event);
}

bool PutOnClipboard(const wxString& text)
{
    wxClipboardLocker locked;
    return !!locked && wxTheClipboard->SetData(new wxTextDataObject(text));
}

std::string ClipboardText()
{
    wxClipboardLocker locked;
    wxTextDataObject data;
    if (!locked || !wxTheClipboard->GetData(data))
        return "(no text)";
    return data.GetText().utf8_string();
}

// Runs ticks until the moves have all been played and shown; the number of
// ticks, or -1 when they still play after `limit`.
int PlayOut(int limit)
{
    Settle();
    for (int ticks = 0; ticks <= limit; ++ticks) {
        if (!Canvas()->Sim().MovesPlaying())
            return ticks;
        Tick();
    }
    return -1;
}

// The history as notation, for messages.
std::string Written(const std::vector<Action>& twists)
{
    return WriteMoves(twists, Canvas()->Cube().size);
}

class NotationWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(FocusCanvasUnderPointer(keys));
    }

    // A real Ctrl-key press; waits until `acted` holds.
    ::testing::AssertionResult PressCtrl(int key, const std::function<bool()>& acted)
    {
        keys.Char(key, wxMOD_CONTROL);
        if (!PumpUntil(acted))
            return ::testing::AssertionFailure() << "Ctrl-" << char(key) << " never acted";
        Pump(100); // a second action on the same key would show now
        return ::testing::AssertionSuccess();
    }

    std::string SavedLog(const std::string& name)
    {
        const std::string path = FreshPath(name);
        EXPECT_TRUE(canvas->WriteLog(path));
        return ReadFileBytes(path);
    }

    ScriptedDialogs dialogs; // its end puts the real dialogs back
    wxUIActionSimulator keys;
};

} // namespace

TEST_F(NotationWindowTest, PastedAlgorithmPlaysOneTwistATickIntoTheHistoryAndLog)
{
    // Text as it comes from elsewhere: a comment, Windows line ends, moves
    // written together.
    ASSERT_TRUE(PutOnClipboard("// the sexy move\r\nRUR'U'\r\n"));
    ASSERT_TRUE(PressCtrl('v', [] { return Canvas()->Sim().MovesPlaying(); }));
    EXPECT_TRUE(HistoryItems().empty()) << "nothing is played before the first tick";

    // R turns the +y face clockwise seen from +y, U the +z face: on a 3×3×3
    // they are the top layers (bit 2) on axes −2 and −3.
    const std::vector<Action> expected = { Action(4, -2), Action(4, -3), Action(4, +2),
                                           Action(4, +3) };
    for (size_t i = 1; i <= expected.size(); ++i) {
        Tick();
        EXPECT_EQ(HistoryItems(), std::vector<Action>(expected.begin(), expected.begin() + i));
        EXPECT_EQ(StatusText(), "Playing moves");
    }
    EXPECT_FALSE(canvas->Sim().MovesPlaying());
    EXPECT_EQ(SavedLog("pasted.log"), "3N\n 3iokl\n");
    EXPECT_TRUE(dialogs.errors.empty());

    // Undo and redo take them back and forth like typed twists.
    Type("bb");
    EXPECT_EQ(HistoryIndex(), 2);
    Type("f");
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, { expected[0], expected[1], expected[2] })));
}

TEST_F(NotationWindowTest, CommutatorSixTimesReturnsTheCubeToSolvedAndPStopsPlayback)
{
    ASSERT_TRUE(PutOnClipboard("[R, U] [R, U] [R, U] [R, U] [R, U] [R, U]"));
    SendMenu(ID_PASTE_MOVES);
    Tick(12);
    EXPECT_FALSE(IsSolved(canvas->Cube())) << "half way";
    EXPECT_EQ(PlayOut(100), 12);
    EXPECT_EQ(HistoryItems().size(), 24u);
    EXPECT_TRUE(IsSolved(canvas->Cube())) << Written(HistoryItems());

    // 'p' stops the moves where they are, as it stops a script.
    ResetProgram();
    SendMenu(ID_PASTE_MOVES);
    Tick(5);
    Type("p");
    EXPECT_FALSE(canvas->Sim().MovesPlaying());
    Tick(5);
    EXPECT_EQ(HistoryItems().size(), 5u);
}

TEST_F(NotationWindowTest, CopiedScrambledHistoryReadsBackToTheSameCube)
{
    for (int n : { 2, 4, 5 }) {
        SCOPED_TRACE(std::to_string(n) + "x" + std::to_string(n));
        canvas->NewCube(n);
        // The two outer layers together (the whole cube on a 2×2×2, two
        // separate blocks on the others), then the scrambler's twists of
        // blocks of neighbouring layers, inner ones too.
        Type("1" + std::to_string(n) + "k");
        for (int i = 0; i < 9; ++i)
            canvas->DoTwist(canvas->RandomAction());
        ASSERT_TRUE(Settle());
        ASSERT_EQ(HistoryItems().size(), 10u);
        Type("bb"); // only the history up to the position is copied
        const RubikCube scrambled = canvas->Cube();

        ASSERT_TRUE(PutOnClipboard("stale"));
        ASSERT_TRUE(PressCtrl('c', [] { return ClipboardText() != "stale"; }));
        const std::string copied = ClipboardText();
        const ParsedMoves parsed = ParseMoves(copied, n);
        ASSERT_FALSE(parsed.error) << copied << "\n" << parsed.error->message;
        EXPECT_TRUE(SameCube(CubeAfter(n, parsed.twists), scrambled)) << copied;
        // The note outlasts the idle ticks, which show the help text.
        Tick();
        Tick();
        EXPECT_EQ(StatusText(), "8 twists copied");

        // Pasted into a fresh cube, the copy rebuilds it.
        canvas->NewCube(n);
        ASSERT_TRUE(PressCtrl('v', [] { return Canvas()->Sim().MovesPlaying(); }));
        EXPECT_GE(PlayOut(200), 1);
        EXPECT_TRUE(SameCube(canvas->Cube(), scrambled)) << copied;
    }
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NotationWindowTest, CopyAndSaveTakeInTheTwistStillTurning)
{
    while (canvas->RotationSpeed() > 60)
        Type("/");
    const std::string path = FreshPath("turning.txt");
    canvas->DoTwist(Action(4, -2)); // R, turning for more than a second
    ASSERT_TRUE(canvas->Sim().Twisting());
    SendMenu(ID_COPY_MOVES);
    EXPECT_EQ(ClipboardText(), "R");
    canvas->DoTwist(Action(4, -3));
    ASSERT_TRUE(canvas->Sim().Twisting());
    dialogs.paths = { path };
    SendMenu(ID_SAVE_MOVES);
    EXPECT_EQ(ReadFileBytes(path), "// 3x3x3\nR U\n");
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NotationWindowTest, PlayMovesAsksForTheCubesMovesAndOffersTheLastOnesAgain)
{
    struct Asked {
        int n;
        std::string initial;
    };
    std::vector<Asked> asked;
    std::vector<std::optional<wxString>> answers;
    CanvasDialogs::Current().askMoves = [&](int n, const wxString& initial) {
        asked.push_back({ n, initial.utf8_string() });
        std::optional<wxString> answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    canvas->NewCube(4);

    // Ctrl-M asks once. On a 4×4×4, Rw is the two layers at +y; the keys
    // "34i" turn the same layers the same way.
    answers = { wxString("Rw U2 // a comment"), std::nullopt };
    ASSERT_TRUE(PressCtrl('m', [&] { return !asked.empty(); }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].n, 4);
    EXPECT_EQ(asked[0].initial, "");
    EXPECT_EQ(PlayOut(10), 3);
    const RubikCube played = canvas->Cube();
    canvas->NewCube(4);
    Type("34i4oo");
    EXPECT_TRUE(SameCube(canvas->Cube(), played));

    // A cancel plays nothing; the text offered is the last one accepted.
    canvas->NewCube(4);
    SendMenu(ID_PLAY_MOVES);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].initial, "Rw U2 // a comment");
    EXPECT_EQ(PlayOut(10), 0);
    EXPECT_TRUE(HistoryItems().empty());

    // Return alone is no accelerator of the item.
    keys.Char(WXK_RETURN);
    Pump(200);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NotationWindowTest, SavedMovesOpenOnANewCubeOfTheirSize)
{
    canvas->NewCube(5);
    Type("1j24k5o3u");
    Type("b"); // the undone twist is not saved
    const RubikCube saved = canvas->Cube();
    const std::string path = FreshPath("moves.txt");
    dialogs.paths = { path };
    SendMenu(ID_SAVE_MOVES);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 9), "// 5x5x5\n") << bytes;
    // Layers 2 and 4 together are two moves in notation.
    EXPECT_EQ(ParseMoves(bytes, 5).twists.size(), 4u) << bytes;

    // A 3×3×3 with a history: the file's size comment replaces both.
    canvas->NewCube(3);
    Type("1j");
    dialogs.paths = { path };
    SendMenu(ID_OPEN_MOVES);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(canvas->Cube().size, 5);
    EXPECT_EQ(PlayOut(10), 4);
    EXPECT_TRUE(SameCube(canvas->Cube(), saved)) << Written(HistoryItems());
    EXPECT_EQ(HistoryItems().size(), 4u);
    EXPECT_EQ(dialogs.questions, (std::vector<std::string>{ "Save moves as", "Open moves" }));

    // Without a size comment the moves play on the cube as it is.
    const std::string plain = FreshPath("plain.txt");
    WriteFileBytes(plain, "R\n");
    dialogs.paths = { plain };
    SendMenu(ID_OPEN_MOVES);
    EXPECT_EQ(PlayOut(10), 1);
    EXPECT_EQ(HistoryItems().size(), 5u);
    EXPECT_EQ(HistoryItems().back(), Action(16, -2));
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(NotationWindowTest, TextsAndFilesThatCannotBePlayedSayWhyAndPlayNothing)
{
    const std::string dir = TempDir();
    const std::string badMoves = FreshPath("bad.txt");
    WriteFileBytes(badMoves, "// 3x3x3\nR U\nR Q\n");
    const std::string tooLarge = FreshPath("nine.txt");
    WriteFileBytes(tooLarge, "// 9x9x9\nR\n");
    const std::string notUtf8 = FreshPath("latin1.txt");
    WriteFileBytes(notUtf8, "R \xe9\n");

    struct Case {
        const char* what;
        std::function<void()> act;
        std::string errorStart; // "caption: " and the start of the text
    };
    const Case cases[] = {
        { "pasted text with an unknown letter",
          [] { PutOnClipboard("R U\n  F Q"); SendMenu(ID_PASTE_MOVES); },
          "Cannot Play Moves: line 2, column 5: " },
        { "pasted text with an open bracket",
          [] { PutOnClipboard("(R U"); SendMenu(ID_PASTE_MOVES); },
          "Cannot Play Moves: line 1, column 1: " },
        { "an empty clipboard",
          [] {
              if (wxTheClipboard->Open()) {
                  wxTheClipboard->Clear();
                  wxTheClipboard->Close();
              }
              SendMenu(ID_PASTE_MOVES);
          },
          "Cannot Play Moves: The clipboard holds no text." },
        { "moves from the dialog seam that do not parse",
          [] {
              CanvasDialogs::Current().askMoves = [](int, const wxString&) {
                  return std::optional<wxString>("R 9R");
              };
              SendMenu(ID_PLAY_MOVES);
          },
          "Cannot Play Moves: line 1, column 3: " },
        { "a file that does not parse",
          [&] { dialogs.paths = { badMoves }; SendMenu(ID_OPEN_MOVES); },
          "Cannot Open: " + badMoves + "\nline 3, column 3: " },
        { "a size this program does not have",
          [&] { dialogs.paths = { tooLarge }; SendMenu(ID_OPEN_MOVES); },
          "Cannot Open: " + tooLarge + "\nline 1, column 4: no 9x9x9 cube in this program" },
        { "a byte that is no UTF-8",
          [&] { dialogs.paths = { notUtf8 }; SendMenu(ID_OPEN_MOVES); },
          "Cannot Open: " + notUtf8 + "\nline 1, column 3: " },
        { "a missing file",
          [&] { dialogs.paths = { dir + "/missing.txt" }; SendMenu(ID_OPEN_MOVES); },
          "Cannot Open: " + dir + "/missing.txt" },
        { "a folder to open",
          [&] { dialogs.paths = { dir }; SendMenu(ID_OPEN_MOVES); },
          "Cannot Open: " + dir },
        { "a folder to save to",
          [&] { dialogs.paths = { dir }; SendMenu(ID_SAVE_MOVES); },
          "Cannot Save: " + dir + " is a folder." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgram();
        Type("1j");
        dialogs.errors.clear();
        c.act();
        EXPECT_EQ(PlayOut(10), 0);
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0].substr(0, c.errorStart.size()), c.errorStart)
            << dialogs.errors[0];
        EXPECT_EQ(canvas->Cube().size, 3);
        EXPECT_EQ(HistoryItems(), std::vector<Action>{ Action(1, +1) });
    }
}

TEST_F(NotationWindowTest, DialogShowsAndMarksTheErrorUntilTheTextParses)
{
    MovesDialog dialog(Frame(), 4, "R U");
    wxTextCtrl* text = nullptr;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(child))
            text = t;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(dialog.Text(), "R U");
    EXPECT_EQ(dialog.Verdict(), "2 twists");

    struct Case {
        const char* text;
        std::string verdictStart;
        long marked;
    };
    const Case cases[] = {
        { "R U2 [r, U']", "7 twists", -1 },
        { "R U\n  F Q", "line 2, column 5: ", 8 },
        { "\xc3\xa9 R", "line 1, column 1: ", 0 },        // é: one character
        { "R // \xc3\xa9\nR 9R", "line 2, column 3: ", 9 },
        { "\xef\xbb\xbfR Q", "line 1, column 3: ", 3 },   // after a byte order mark
        { "R (U", "line 1, column 3: ", 2 },
        { "R2'3", "line 1, column 5: ", -1 },             // at the end: nothing to colour
        { "", "No moves", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString before = dialog.Verdict();
        text->SetValue(wxString::FromUTF8(c.text)); // as typing it would
        EXPECT_EQ(dialog.Verdict(), before) << "checked only after a pause in the typing";
        Pump(MovesDialog::kCheckPauseMs + 200);
        EXPECT_EQ(dialog.Verdict().utf8_string().substr(0, c.verdictStart.size()),
                  c.verdictStart) << dialog.Verdict();
        EXPECT_EQ(dialog.Marked(), c.marked);
        EXPECT_EQ(dialog.Check(), c.verdictStart.find("line") != 0);
    }
}

// Bytes that are not UTF-8 are shown escaped in the message, never cut.
TEST_F(NotationWindowTest, ABadByteIsShownEscapedInTheMessage)
{
    const std::string file = FreshPath("bad-byte.txt");
    WriteFileBytes(file, "R \xff U\n");
    dialogs.paths = { file };
    SendMenu(ID_OPEN_MOVES);
    ASSERT_TRUE(Settle());
    ASSERT_EQ(dialogs.errors.size(), 1u);
    EXPECT_NE(dialogs.errors[0].find("line 1, column 3: unexpected '\\xff': expected a move"), std::string::npos)
        << dialogs.errors[0];
}
