// The Practice menu in the real window: Ctrl-K and real keys typed through
// the X server make the moves of the map, recorded as the user's; other
// layouts by key events of chosen places; New Solve; inspection penalties
// with a clock the test moves on; the key map dialog; the choices kept.
#include "support/GuiTest.h"

#include "canvas/Settings.h"
#include "canvas/KeyMapDialog.h"
#include "canvas/PracticeSettings.h"
#include "model/Notation.h"
#include "model/Stickers.h"

#include <chrono>
#include <wx/menu.h>
#include <wx/uiaction.h>

using namespace gui;

namespace {

using Action = RubikCube::Action;

std::vector<Action> Parsed(const std::string& text, int n)
{
    const ParsedMoves parsed = ParseMoves(text, n);
    EXPECT_FALSE(parsed.error) << text;
    return parsed.twists;
}

class PracticeTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(FocusCanvasUnderPointer(sim));
    }
    void TearDown() override { canvas->Sim().SetClock(&std::chrono::steady_clock::now); }

    // Types each character as a real key press, waiting for the history to
    // grow by one each time when `twists` is set.
    void TypeKeys(const std::string& keys, bool twists = true)
    {
        for (char c : keys) {
            const size_t before = HistoryItems().size();
            sim.Char(static_cast<unsigned char>(c));
            if (twists)
                EXPECT_TRUE(PumpUntil([&] { return HistoryItems().size() > before && Settle(); }))
                    << "key " << c << " made no twist";
            else
                Pump(100);
        }
        ASSERT_TRUE(Settle());
    }

    // A key going down and up at a place, as the toolkit reports it, with
    // the character a layout puts there.
    void PressPlace(int place, int keyCode)
    {
        for (wxEventType type : { wxEVT_KEY_DOWN, wxEVT_KEY_UP }) {
            wxKeyEvent event(type);
            event.m_keyCode = keyCode;
            event.m_rawFlags = static_cast<wxUint32>(place);
            event.SetEventObject(canvas);
            canvas->GetEventHandler()->ProcessEvent(event);
        }
        ASSERT_TRUE(Settle());
    }

    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        Frame()->GetEventHandler()->ProcessEvent(event);
        Pump(20);
    }

    bool Checked(int id) { return Frame()->GetMenuBar()->IsChecked(id); }

    wxUIActionSimulator sim;
};

} // namespace

TEST_F(PracticeTest, MenuHasItsItemsAfterCubeSize)
{
    wxMenuBar* bar = Frame()->GetMenuBar();
    const int practice = bar->FindMenu("Practice");
    ASSERT_NE(practice, wxNOT_FOUND);
    EXPECT_GT(practice, bar->FindMenu("CubeSize"));
    wxMenu* menu = bar->GetMenu(static_cast<size_t>(practice));
    const int ids[] = { ID_SPEED_KEYS, ID_KEY_MAP, ID_NEW_SOLVE, ID_INSPECTION };
    const char* labels[] = { "Speed Keys\tCtrl-K", "Key Map...", "New Solve\tCtrl-N", "Inspection" };
    ASSERT_GE(menu->GetMenuItemCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        wxMenuItem* item = menu->FindItemByPosition(static_cast<size_t>(i));
        EXPECT_EQ(item->GetId(), ids[i]);
        EXPECT_EQ(item->GetItemLabel(), labels[i]);
    }
    EXPECT_TRUE(menu->FindItem(ID_SPEED_KEYS)->IsCheckable());
    EXPECT_TRUE(menu->FindItem(ID_INSPECTION)->IsCheckable());
    EXPECT_FALSE(Checked(ID_SPEED_KEYS));
    EXPECT_FALSE(Checked(ID_INSPECTION));
}

TEST_F(PracticeTest, CtrlKThenTypedKeysMakeTheirMoves)
{
    sim.Char('k', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([this] { return canvas->SpeedKeysOn(); }));
    EXPECT_TRUE(Checked(ID_SPEED_KEYS));
    // I J K F  H G  S L  ; A  U M  . X  T B: s is D', no scramble.
    TypeKeys("ijkfhgsl;aum.xtb");
    EXPECT_EQ(HistoryItems(), Parsed("R U R' U' F F' D D' y y' Rw Rw' M' M' x x'", 3));
    EXPECT_EQ(canvas->ScrambleCounter(), 0);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, HistoryItems())));
    // Keys with no move do nothing; no command letter gets through.
    TypeKeys("-=[", false);
    EXPECT_EQ(HistoryItems().size(), 16u);
    // Arrows still turn the view.
    const double azimuth = canvas->GetCamera().azimuth;
    sim.Char(WXK_LEFT);
    EXPECT_TRUE(PumpUntil([&] { return canvas->GetCamera().azimuth != azimuth; }));

    sim.Char('k', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([this] { return !canvas->SpeedKeysOn(); }));
    EXPECT_FALSE(Checked(ID_SPEED_KEYS));
    // Off: the keys are commands again, exactly as before.
    TypeKeys("1", false);
    EXPECT_EQ(canvas->SelectedLayers(), 1);
    TypeKeys("j");
    EXPECT_EQ(HistoryItems().back(), Action(1, +1));
    EXPECT_TRUE(ReadPracticeSettings(StandardSettingsPath()).speedKeys == false);
}

TEST_F(PracticeTest, KeysGoByPlaceOnAnyLayout)
{
    canvas->ToggleSpeedKeys();
    struct Case {
        int place;     // X key code
        int label;     // what the layout prints there
        const char* move;
    };
    const Case cases[] = {
        { 29, 'Z', "x"   },  // QWERTZ: Z where US has Y
        { 52, 'Y', "Dw"  },  // QWERTZ: Y where US has Z
        { 24, 'A', "z'"  },  // AZERTY: A where US has Q
        { 38, 'Q', "y'"  },  // AZERTY: Q where US has A
        { 31, 'C', "R"   },  // Dvorak: C where US has I
        { 45, 'T', "R'"  },  // Dvorak: T where US has K
        { 59, 'W', "Uw"  },  // Dvorak: W where US has ,
    };
    std::string all;
    for (const Case& c : cases) {
        PressPlace(c.place, c.label);
        all += std::string(all.empty() ? "" : " ") + c.move;
    }
    EXPECT_EQ(HistoryItems(), Parsed(all, 3));
    // A held key repeats its KEY_DOWN: one twist until it comes up.
    for (int i = 0; i < 5; ++i) {
        wxKeyEvent down(wxEVT_KEY_DOWN);
        down.m_keyCode = 'I';
        down.m_rawFlags = 31;
        canvas->GetEventHandler()->ProcessEvent(down);
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(HistoryItems().size(), 8u);
    PressPlace(31, 'I'); // down while held: nothing; then up
    EXPECT_EQ(HistoryItems().size(), 8u);
    PressPlace(31, 'I');
    EXPECT_EQ(HistoryItems().size(), 9u);
}

TEST_F(PracticeTest, NewSolveScramblesRecordsAndArmsTheClock)
{
    sim.Char('n', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([] { return !HistoryItems().empty(); }, 20000));
    EXPECT_FALSE(IsSolved(canvas->Cube()));
    EXPECT_EQ(canvas->Sim().SolveClock().Phase(), SolvePhase::Armed);
    const std::string text = canvas->Sim().SolveClock().ScrambleText();
    EXPECT_EQ(Parsed(text, 3), HistoryItems());
    EXPECT_EQ(StatusText(), "Scramble: " + text);
    EXPECT_EQ(Frame()->GetStatusBar()->GetStatusText(kSolveStatusField), "Ready");
    // On a 5×5×5 the menu gives 60 random moves.
    canvas->NewCube(5);
    Menu(ID_NEW_SOLVE);
    ASSERT_TRUE(Settle());
    std::istringstream moves(canvas->Sim().SolveClock().ScrambleText());
    int count = 0;
    for (std::string m; moves >> m;)
        ++count;
    EXPECT_EQ(count, 60);
}

TEST_F(PracticeTest, InspectionPenaltiesAsTheClockMovesOn)
{
    std::chrono::milliseconds offset{ 0 };
    canvas->Sim().SetClock([&offset] { return std::chrono::steady_clock::now() + offset; });
    Menu(ID_INSPECTION);
    EXPECT_TRUE(canvas->InspectionOn());
    EXPECT_TRUE(Checked(ID_INSPECTION));
    canvas->ToggleSpeedKeys();
    const wxStatusBar* bar = Frame()->GetStatusBar();

    struct Case {
        int waitMillis;
        const char* shown;    // the field before the first twist
        const char* penalty;  // what the solved field shows
    };
    const Case cases[] = {
        { 5000,  "Inspection  10", ""         },
        { 16000, "Inspection  +2", " (+2)  "  },
        { 18000, "Inspection  DNF", "DNF ("   },
    };
    for (const Case& c : cases) {
        canvas->Sim().NewSolve("R", Parsed("R", 3));
        EXPECT_EQ(bar->GetStatusText(kSolveStatusField), "Inspection  15");
        offset += std::chrono::milliseconds(c.waitMillis);
        Tick();
        EXPECT_EQ(bar->GetStatusText(kSolveStatusField), c.shown);
        TypeKeys("t");  // x: free
        EXPECT_EQ(bar->GetStatusText(kSolveStatusField), c.shown);
        TypeKeys("bk"); // x' R': solved
        const std::string field = bar->GetStatusText(kSolveStatusField).ToStdString();
        EXPECT_EQ(field.rfind("Solved  ", 0), 0u) << field;
        EXPECT_NE(field.find(c.penalty), std::string::npos) << field;
    }
    EXPECT_EQ(canvas->Sim().SolveClock().GetPenalty(), Penalty::Dnf);
    EXPECT_TRUE(ReadPracticeSettings(StandardSettingsPath()).inspection);
}

TEST_F(PracticeTest, KeyMapDialogRefusesAKeyBoundTwiceAndRestoresDefaults)
{
    KeyMapDialog dialog(Frame(), SpeedKeyMap());
    dialog.Choose(SpeedKey::R);
    EXPECT_TRUE(dialog.PressPlace(45)); // K: R' is there
    EXPECT_EQ(dialog.Map(), SpeedKeyMap());
    EXPECT_NE(dialog.Message().Find("already makes R'"), wxNOT_FOUND) << dialog.Message();
    EXPECT_TRUE(dialog.Chosen());
    EXPECT_TRUE(dialog.PressPlace(34)); // [: free
    EXPECT_EQ(dialog.Map().CodeOf(SpeedKey::R), 34);
    EXPECT_FALSE(dialog.Chosen());
    EXPECT_FALSE(dialog.PressPlace(31)); // nothing chosen
    dialog.RestoreDefaults();
    EXPECT_EQ(dialog.Map(), SpeedKeyMap());
}

TEST_F(PracticeTest, ANewMapIsUsedAndKept)
{
    SpeedKeyMap moved;
    ASSERT_TRUE(moved.Rebind(SpeedKey::R, 34)); // [
    CanvasDialogs::Current().editKeyMap = [&](const SpeedKeyMap&) { return std::optional<SpeedKeyMap>(moved); };
    Menu(ID_KEY_MAP);
    CanvasDialogs::Current() = CanvasDialogs::Standard();
    EXPECT_EQ(canvas->Sim().KeyMap(), moved);
    EXPECT_EQ(ReadPracticeSettings(StandardSettingsPath()).keyMap, moved);
    canvas->ToggleSpeedKeys();
    TypeKeys("[");
    TypeKeys("i", false); // nothing there now
    EXPECT_EQ(HistoryItems(), Parsed("R", 3));
}
