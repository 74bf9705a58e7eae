// The Statistics window on the real frame: Ctrl-T opens it, a solve that
// ends shows as a new row with its figures, a penalty and a deletion change
// the list, and Replay plays the kept twists in their order after the
// scramble, 'p' stopping it.
#include "FileHelpers.h"
#include "support/GuiTest.h"

#include "app/StatisticsWindow.h"
#include "core/SolveLog.h"
#include "model/Notation.h"

#include <regex>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

using namespace gui;
using Action = RubikCube::Action;

namespace {

// Presses the window's button with this label, as a click does.
void Press(wxWindow* window, const wxString& label)
{
    for (wxWindow* child : window->GetChildren().front()->GetChildren())
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label) {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
            return;
        }
    ADD_FAILURE() << "no button " << label;
}

class StatisticsWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        canvas->SetFocus();
        Pump(50);
    }
    void TearDown() override
    {
        if (StatisticsWindow* window = StatisticsWindow::Find())
            window->Destroy();
        Pump(50);
        PracticeDialogs::Current() = PracticeDialogs::Standard();
    }

    StatisticsWindow* OpenWithCtrlT()
    {
        wxUIActionSimulator keys;
        keys.Char('t', wxMOD_CONTROL);
        PumpUntil([] { return StatisticsWindow::Find() != nullptr; });
        StatisticsWindow* window = StatisticsWindow::Find();
        if (window)
            PumpUntil([window] { return window->IsShownOnScreen(); });
        return window;
    }

    // A scramble and the user's solve of it, 'ms' apart per twist.
    std::vector<Action> SolveOnce()
    {
        Scramble();
        const std::vector<Action> solution = TheSolvingTwists();
        for (const Action& a : solution)
            canvas->DoTwist(a);
        Settle();
        return solution;
    }
};

} // namespace

TEST_F(StatisticsWindowTest, CtrlTOpensItAndASolveThatEndsAppearsAsARow)
{
    StatisticsWindow* window = OpenWithCtrlT();
    ASSERT_NE(window, nullptr) << "Ctrl-T opened no window";
    const long before = window->List()->GetItemCount();
    EXPECT_EQ(static_cast<size_t>(before), canvas->Solves()->Solves().size());

    SolveOnce();
    ASSERT_TRUE(TickUntil([&] { return window->List()->GetItemCount() == before + 1; }))
        << "no row for the solve";
    // The title counts the session's solves in words.
    const std::string count = SolveCountText(static_cast<size_t>(before + 1));
    EXPECT_NE(window->Title().find("  ·  " + count), std::string::npos) << window->Title();
    if (before == 0) {
        EXPECT_NE(window->Title().find("  ·  1 solve"), std::string::npos) << window->Title();
        EXPECT_EQ(window->Title().find("1 solves"), std::string::npos) << window->Title();
    }
    const std::string field = SolveField();
    EXPECT_TRUE(std::regex_match(field, std::regex(R"(Solved  0:\d\d\.\d  50 moves  .*  ao5 \S+  ao12 \S+)")))
        << field;
    // The row shows the solve's time and its 50 moves.
    const SolveRecord& kept = canvas->Solves()->Solves().back();
    EXPECT_EQ(window->List()->GetItemText(before, 1).ToStdString(), FormatSeconds(kept.millis, true));
    EXPECT_EQ(window->List()->GetItemText(before, 4), "50");
    EXPECT_EQ(window->List()->GetItemText(before, 0), wxString::Format("%ld", before + 1));

    // +2 on it: the time shows with the two seconds, the figures follow.
    window->Select(before);
    Press(window, "+2");
    EXPECT_EQ(window->List()->GetItemText(before, 1).ToStdString(),
              FormatSeconds(kept.millis + 2000, true) + "+");
    EXPECT_EQ(canvas->Solves()->Solves().back().penalty, Penalty::PlusTwo);

    // Delete asks first: no keeps it, yes takes it away.
    std::vector<std::string> asked;
    bool answer = false;
    PracticeDialogs::Current().confirm = [&](const wxString& message, const wxString&) {
        asked.push_back(message.ToStdString());
        return answer;
    };
    Press(window, "Delete...");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(window->List()->GetItemCount(), before + 1);
    answer = true;
    window->Select(before);
    Press(window, "Delete...");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(window->List()->GetItemCount(), before);
}

TEST_F(StatisticsWindowTest, ReplayPlaysTheRecordedTwistsInOrder)
{
    const std::vector<Action> solution = SolveOnce();
    StatisticsWindow* window = OpenWithCtrlT();
    ASSERT_NE(window, nullptr);
    const long last = window->List()->GetItemCount() - 1;
    ASSERT_GE(last, 0);
    const std::optional<SolveRecord> kept = canvas->Solves()->Details(static_cast<size_t>(last));
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->twists.size(), solution.size());
    const ParsedMoves scramble = ParseMoves(kept->scramble, 3);
    ASSERT_FALSE(scramble.error);

    canvas->Command('2'); // something selected and a different cube to start from
    canvas->NewCube(5);
    Settle();
    window->Select(last);
    window->SetReplaySpeed(4); // 4x
    Press(window, "Replay");
    Pump(20);
    EXPECT_EQ(wxWindow::FindFocus(), canvas) << "the cube's window takes the keys to watch the replay";
    // The scramble at once, nothing of the solve yet.
    EXPECT_EQ(canvas->Cube().size, 3);
    EXPECT_EQ(HistoryItems(), scramble.twists);
    EXPECT_TRUE(canvas->Sim().MovesPlaying());
    ASSERT_TRUE(PumpUntil(
        [] {
            Tick();
            return !Canvas()->Sim().MovesPlaying();
        },
        30000));
    std::vector<Action> expected = scramble.twists;
    expected.insert(expected.end(), solution.begin(), solution.end());
    EXPECT_EQ(HistoryItems(), expected);
    EXPECT_TRUE(SameCube(canvas->Cube(), CubeAfter(3, {})));
    EXPECT_EQ(canvas->Solves()->Solves().size(), static_cast<size_t>(last + 1))
        << "a replay is no solve of the user's";

    // At a quarter of the speed, 'p' in the window stops it.
    window->SetReplaySpeed(0);
    Press(window, "Replay");
    Tick();
    EXPECT_TRUE(canvas->Sim().MovesPlaying());
    window->SetFocus();
    Pump(50);
    wxUIActionSimulator keys;
    keys.Char('p');
    EXPECT_TRUE(PumpUntil([] { return !Canvas()->Sim().MovesPlaying(); }));
    const size_t played = HistoryItems().size();
    Pump(300);
    Tick();
    EXPECT_EQ(HistoryItems().size(), played);
    EXPECT_LT(played, expected.size());
}
