// The simulator: its command table, the tick, the history and the twist in
// progress.
#include "Simulator.h"

#include "model/Notation.h"

#include "Keys.h"
#include "model/Macros.h"
#include "model/Notation.h"
#include "model/Scramble.h"
#include "model/Stickers.h"
#include "solver/FairScramble.h"

#include <cassert>
#include <sstream>

const char kHelpText[] = "SHIFT + left mouse button twists entire cube";

namespace {

// A twist shorter than this has no in-between frame worth drawing: it is
// applied at once.
constexpr double kShortestShownTwistMillis = 1.0;

// What a command code does.
enum class Op {
    None, Twist, Digit, Macro, SelectAll, ClearSelection, Redraw, Faster, Slower, Nothing,
    TraceBack, TraceFore, NewCube, ResetKeepScript, EndlessScramble, ToggleSpin, Undo, Redo,
    StopScript, StopAndReset, Scramble, EyeLeft, EyeUp, EyeRight, EyeDown, Exit, CancelSolve,
};

// The command table.
Op OpOf(int code)
{
    if (TwistAxisOf(code) != 0)
        return Op::Twist;
    if (code >= '1' && code <= '8')
        return Op::Digit;
    if (code >= key::kF1 && code <= key::kF12)
        return Op::Macro;
    switch (code) {
    case key::kQuit:   return Op::Exit;
    case key::kEscape: return Op::CancelSolve;
    case ' ':          return Op::SelectAll;
    case '@':          return Op::SelectAll;
    case '0':          return Op::ClearSelection;
    case ',':          return Op::Redraw;
    case '*':          return Op::Faster;
    case '/':          return Op::Slower;
    case '=':          return Op::Nothing;
    case 'B':          return Op::TraceBack;
    case 'F':          return Op::TraceFore;
    case 'N':          return Op::NewCube;
    case 'R':          return Op::ResetKeepScript;
    case 'S':          return Op::EndlessScramble;
    case 'a':          return Op::ToggleSpin;
    case 'b':          return Op::Undo;
    case 'f':          return Op::Redo;
    case 'p':          return Op::StopScript;
    case 'r':          return Op::StopAndReset;
    case 's':          return Op::Scramble;
    case key::kLeft:   return Op::EyeLeft;
    case key::kUp:     return Op::EyeUp;
    case key::kRight:  return Op::EyeRight;
    case key::kDown:   return Op::EyeDown;
    default:           return Op::None;
    }
}

// Commands that touch neither the cube nor the history: they act at once,
// even while a twist is being shown and input waits. The speed is one of
// them, so that a twist set turning very slowly can be hurried along.
bool ActsAtOnce(Op op)
{
    switch (op) {
    case Op::Redraw: case Op::ToggleSpin: case Op::Exit: case Op::Faster: case Op::Slower:
    case Op::CancelSolve: case Op::EyeLeft: case Op::EyeUp: case Op::EyeRight: case Op::EyeDown:
        return true;
    default:
        return false;
    }
}

// How long one comment skip may hold the caller.
constexpr auto kCommentSlice = std::chrono::milliseconds(20);

} // namespace

Simulator::Simulator(Frontend& frontend, Clock clock_)
    : front(frontend), clock(std::move(clock_)),
      random(static_cast<std::mt19937::result_type>(clock().time_since_epoch().count())),
      solveTimer(clock), status(frontend, clock), solving(status, frontend, [this] { return clock(); })
{
}

// ---------------------------------------------------------------------------
// Input and the queue

bool Simulator::Command(int code)
{
    const Op op = OpOf(code);
    if (op == Op::None)
        return false;
    // A search is cancelled at once, whatever waits: by Escape, and by 'p',
    // which goes on to stop what plays. With no search, Escape stops moves
    // that play (a solution, a replay) as 'p' does: with speed keys on, 'p'
    // is a move and Escape is the key that still stops them.
    if (op == Op::CancelSolve) {
        if (solving.Cancel())
            return true;
        return MovesPlaying() && Command('p');
    }
    if (op == Op::StopScript)
        solving.Cancel();
    if (!Deferred()) {
        CarryOut(code, Source::User);
    } else if (!ActsAtOnce(op)) {
        Defer(CodeInput{ code, Source::User });
    } else {
        // The view changes now; the digit run it ends ends in its turn,
        // after the digits typed before it.
        CarryOut(code, Source::User, false);
        if (op != Op::Redraw && op != Op::Exit)
            Defer(CodeInput{ '=', Source::User });
    }
    return true;
}

void Simulator::PollSolve()
{
    if (std::optional<SolutionToPlay> play = solving.Poll(SolveView())) {
        PlayMoves(std::move(play->twists), play->status);
        status.ShowMode(play->status);
    }
}

void Simulator::Tick()
{
    PollSolve();
    // The running clock's field is brought up to date even while a twist is
    // shown: it must not stand still for the length of a twist. So is the
    // inspection's countdown.
    if (solveTimer.FieldTicking())
        ShowSolveField();
    if (!Deferred()) {
        RunTick();
        return;
    }
    // Ticks that come while input waits stand for one step: a twist longer
    // than a tick must not pile up steps that would run back to back.
    if (pending.empty() || !std::holds_alternative<TickInput>(pending.back()))
        Defer(TickInput{});
}

void Simulator::NewCube(int n)
{
    if (Deferred())
        Defer(NewCubeInput{ n });
    else
        ResetCube(n);
}

void Simulator::DoTwist(const Action& action)
{
    if (Deferred())
        Defer(TwistInput{ action });
    else
        UserTwist(action);
}

void Simulator::Undo()
{
    Command('b');
}

void Simulator::Redo()
{
    Command('f');
}

void Simulator::PlayScript(std::unique_ptr<std::istream> stream, const std::string& name)
{
    std::unique_ptr<ScriptReader> reader;
    if (stream)
        reader = std::make_unique<ScriptReader>(std::move(stream), name);
    if (!Deferred()) {
        StartScript(std::move(reader));
        return;
    }
    Defer(ScriptInput{ std::move(reader) });
}

void Simulator::PlayMoves(std::vector<Action> twists, const std::string& status)
{
    if (!Deferred()) {
        StartMoves(std::move(twists), status);
        return;
    }
    Defer(MovesInput{ std::move(twists), status });
}

void Simulator::PlayNotation(NotationText text)
{
    if (!Deferred()) {
        StartNotation(text);
        return;
    }
    Defer(NotationInput{ std::move(text) });
}

void Simulator::Defer(Pending input)
{
    pending.push_back(std::move(input));
}

void Simulator::RunPending()
{
    if (draining)
        return; // the loop further up goes on
    draining = true;
    while (!twist && !pending.empty()) {
        Pending input = std::move(pending.front());
        pending.pop_front();
        Run(input);
    }
    draining = false;
}

void Simulator::Run(Pending& input)
{
    struct Runner {
        Simulator& sim;
        void operator()(CodeInput& in) { sim.CarryOut(in.code, in.source); }
        void operator()(TwistInput& in) { sim.UserTwist(in.action); }
        void operator()(TurnInput& in) { sim.AnimateTwist(in.action, Effect::None, Source::Playback); }
        void operator()(TickInput&) { sim.RunTick(); }
        void operator()(NewCubeInput& in) { sim.ResetCube(in.size); }
        void operator()(ScriptInput& in) { sim.StartScript(std::move(in.script)); }
        void operator()(MovesInput& in) { sim.StartMoves(std::move(in.twists), std::move(in.status)); }
        void operator()(NotationInput& in) { sim.StartNotation(in.text); }
        void operator()(NewSolveInput& in) { sim.StartNewSolve(std::move(in.text), in.twists); }
    };
    std::visit(Runner{ *this }, input);
}

// ---------------------------------------------------------------------------
// The command language

bool Simulator::CarryOut(int code, Source source, bool endRun)
{
    switch (OpOf(code)) {
    case Op::None:
        return false;
    case Op::Digit:
        selection.Digit(code - '0');
        return true;
    case Op::SelectAll:
        selection.SelectAll(cube.size);
        return true;
    case Op::ClearSelection:
        selection.Clear();
        return true;
    case Op::Redraw:
        front.RequestRedraw();
        return true;
    case Op::Exit:
        // A search still running would read the solver's tables while exit
        // destroys them.
        solving.Stop();
        front.Exit();
        return true;
    case Op::Twist:
        Record(Action(selection.selected, static_cast<int8_t>(TwistAxisOf(code))), source);
        break;
    case Op::Macro:           ExpandMacro(code - key::kF1); break;
    case Op::Faster:          speed.Faster(); Retime(); break;
    case Op::Slower:          speed.Slower(); Retime(); break;
    case Op::Nothing:         break;
    case Op::TraceBack:       ToggleTrace(TraceDirection::Backward); break;
    case Op::TraceFore:       ToggleTrace(TraceDirection::Forward); break;
    case Op::NewCube:         ResetCube(SizeForLayers(selection.selected)); break;
    case Op::ResetKeepScript: ResetCube(0); break;
    case Op::EndlessScramble: ToggleEndlessScramble(); break;
    case Op::ToggleSpin:      front.ToggleSpin(); break;
    case Op::Undo:            if (!Busy()) StepBack(source); break;
    case Op::Redo:            if (!Busy()) StepForward(source); break;
    case Op::StopScript:      CloseScript(); break;
    case Op::CancelSolve:     solving.Cancel(); break;
    case Op::StopAndReset:    CloseScript(); ResetCube(0); break;
    case Op::Scramble:        CloseScript(); StartScramble(); break;
    case Op::EyeLeft:         front.TurnView(-1.0, 0.0); break;
    case Op::EyeUp:           front.TurnView(0.0, -1.0); break;
    case Op::EyeRight:        front.TurnView(+1.0, 0.0); break;
    case Op::EyeDown:         front.TurnView(0.0, +1.0); break;
    }
    if (endRun)
        selection.EndRun();
    front.RequestRedraw();
    return true;
}

void Simulator::RunMacro(int index)
{
    Command(key::kF1 + index);
}

void Simulator::ToggleTrace(TraceDirection direction)
{
    if (trace != TraceDirection::Off) {
        trace = TraceDirection::Off;
        return;
    }
    trace = direction;
    PlaybackStarted();
}

void Simulator::ExpandMacro(int index)
{
    const char* macro = MacroFor(cube.size, index);
    if (!macro)
        return;
    PlaybackStarted();
    // The macro's keys go first in line, ahead of whatever waits already.
    std::deque<Pending> keys;
    for (const char* c = macro; *c; ++c)
        keys.emplace_back(CodeInput{ *c, Source::Playback });
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        pending.push_front(std::move(*k));
    if (!twist)
        RunPending();
}

// ---------------------------------------------------------------------------
// The tick

void Simulator::RunTick()
{
    if (script) {
        ScriptStep();
    } else if (moves) {
        MovesStep();
    } else if (!scramble.Idle()) {
        status.ShowMode("Scrambling");
        const bool last = scramble.Value() == 1; // an endless one counts below 0
        Record(RandomAction(), last ? Source::LastScramble : Source::Scramble);
        scramble.Step();
        trace = TraceDirection::Off;
    } else if (trace == TraceDirection::Forward) {
        status.ShowMode("Tracing Forward");
        if (historyIndex == history.size()) {
            status.ShowMode("Dne!");
            trace = TraceDirection::Off;
        } else {
            StepForward(Source::Playback);
        }
    } else if (trace == TraceDirection::Backward) {
        status.ShowMode("Tracing Backward");
        if (historyIndex == 0) {
            status.ShowMode("Dne!");
            trace = TraceDirection::Off;
        } else {
            StepBack(Source::Playback);
        }
    } else {
        status.ShowIdle(IdleText());
    }
}

void Simulator::ScriptStep()
{
    const TimePoint start = clock();
    int code = 0;
    switch (script->Next(code, [&] { return clock() - start > kCommentSlice; })) {
    case ScriptReader::Step::Feed:
        CarryOut(code, Source::Playback);
        break;
    case ScriptReader::Step::Nothing:
        break;
    case ScriptReader::Step::Ended:
        EndScript();
        break;
    case ScriptReader::Step::Failed: {
        // The script is ended before the message shows: ticks go on while
        // a message box is up, and must not read the failing file again.
        const std::string message =
            "Cannot read " + script->Name() + ": " + script->Error() + ".";
        EndScript();
        front.ShowError(message, "Cannot Read");
        break;
    }
    }
}

void Simulator::EndScript()
{
    CloseScript();
    trace = TraceDirection::Off;
    scramble.Stop();
}

void Simulator::StartScript(std::unique_ptr<ScriptReader> reader)
{
    CloseScript();
    script = std::move(reader);
    // A digit run typed before the script must not join the script's own
    // digits: "8" then a log's "3N" would make an 8×8×8.
    if (script) {
        selection.Clear();
        PlaybackStarted();
    }
}

void Simulator::StartMoves(std::vector<Action> twists, std::string status)
{
    CloseScript();
    if (twists.empty())
        return;
    moves = MovePlayback();
    moves->twists = std::move(twists);
    moves->status = std::move(status);
    PlaybackStarted();
}

void Simulator::ReplaySolve(int size, const std::vector<Action>& scramble,
                            const std::vector<TimedTwist>& twists, double speed)
{
    CompleteTwists();
    CloseScript();
    ResetCube(size);
    // The scramble at once: a playback's twists, so no solve counts.
    PlaybackStarted();
    for (const Action& a : scramble)
        Apply(a, Effect::Record, Source::Playback);
    front.RequestRedraw();
    if (twists.empty())
        return;
    MovePlayback replay;
    replay.status = "Replaying";
    for (const TimedTwist& t : twists) {
        replay.twists.push_back(t.action);
        replay.dueMillis.push_back(static_cast<int64_t>(static_cast<double>(t.offsetMillis) / speed));
    }
    replay.start = clock();
    moves = std::move(replay);
}

void Simulator::StartNotation(const NotationText& text)
{
    MovesText read = ReadMovesText(text.text, cube.size, text.followStated);
    if (read.error) {
        front.ShowError((text.where.empty() ? "" : text.where + "\n") + DescribeError(*read.error),
                        text.caption);
        return;
    }
    // Like a log's first line, a stated size starts a fresh cube.
    if (read.sizeStated)
        ResetCube(read.size);
    StartMoves(std::move(read.twists), text.status);
}

void Simulator::MovesStep()
{
    status.ShowMode(moves->status);
    if (!moves->dueMillis.empty()) {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock() - moves->start).count();
        if (moves->dueMillis[moves->next] > elapsed)
            return; // not yet
    }
    const Action next = moves->twists[moves->next++];
    if (moves->next == moves->twists.size())
        moves.reset();
    Record(next, Source::Playback);
}

void Simulator::CloseScript()
{
    script.reset();
    moves.reset();
}

Simulator::Action Simulator::RandomAction()
{
    std::uniform_int_distribution<int> draw(0, RAND_MAX);
    return ChooseScrambleAction(cube.size, previousRandomAxis, [&] { return draw(random); });
}

// ---------------------------------------------------------------------------
// The cube and the history: a tape under a head. Recording writes at the
// position (appending at the end, overwriting in place elsewhere) and moves
// on; undo and redo move the head and turn the cube. The cube always equals
// the solved cube with the items before the position applied in order.

void Simulator::ResetCube(int n)
{
    selection.EndRun();
    if (IsCubeSize(n)) {
        cube = RubikCube(n);
        history.clear();
    } else {
        cube.Reset(cube.cubies.data());
    }
    historyIndex = 0;
    scramble.Stop();
    trace = TraceDirection::Off;
    scrambleLine.clear();
    // The cube was solved for the user: a solve going on ends, not counted.
    solveTimer.PlaybackTwist(true);
    ShowSolveField();
    front.PlaySound(Sound::Reset);
    front.RequestRedraw();
}

bool Simulator::Busy() const
{
    return !scramble.Idle() || trace != TraceDirection::Off || script != nullptr || moves;
}


void Simulator::UserTwist(const Action& action)
{
    // A twist of the mouse or a menu ends a digit run, as a twist letter
    // does: "2", a drag, then "3j" turns layer 3 alone. The twists of a
    // scramble or a trace do not, or a tick could split digits being typed.
    selection.EndRun();
    Record(action, Source::User);
}

void Simulator::Record(const Action& action, Source source)
{
    AnimateTwist(action, Effect::Record, source);
}

void Simulator::StepBack(Source source)
{
    if (historyIndex == 0)
        return;
    AnimateTwist(history[historyIndex - 1].Inverse(), Effect::StepBack, source);
}

void Simulator::StepForward(Source source)
{
    if (historyIndex == history.size())
        return;
    AnimateTwist(history[historyIndex], Effect::StepForward, source);
}

void Simulator::AnimateTwist(const Action& action)
{
    if (Deferred())
        Defer(TurnInput{ action });
    else
        AnimateTwist(action, Effect::None, Source::Playback);
}

void Simulator::AnimateTwist(const Action& action, Effect effect, Source source)
{
    assert(!twist);
    if (action.layers == 0) {
        // Turns nothing: recorded or stepped over without a frame or sound.
        Apply(action, effect, source);
        return;
    }
    const double factor = scramble.Counted() ? 5 : 1;
    const double degreesPerSecond = speed.DegreesPerSecond() * factor;
    twist = TwistInProgress{ action, effect, source, factor, 0.0, clock(), degreesPerSecond };
    const double durationMs = 90.0 / degreesPerSecond * 1000.0;
    if (completing || durationMs < kShortestShownTwistMillis || !front.ShowTwist(action, durationMs))
        FinishTwist();
}

Simulator::TwistView Simulator::Frame()
{
    if (twist && TwistAngle() >= 90.0)
        FinishTwist();
    return TwistView{ twist.has_value(), TwistAction(), TwistAngle() };
}

double Simulator::TwistAngle() const
{
    if (!twist)
        return 0.0;
    const double seconds = std::chrono::duration<double>(clock() - twist->start).count();
    const double angle = twist->fromAngle + seconds * twist->degreesPerSecond;
    return angle < 90.0 ? angle : 90.0;
}

void Simulator::Retime()
{
    if (!twist)
        return;
    twist->fromAngle = TwistAngle();
    twist->start = clock();
    twist->degreesPerSecond = speed.DegreesPerSecond() * twist->speedFactor;
}

void Simulator::FinishTwist()
{
    if (!twist)
        return;
    const TwistInProgress done = *twist;
    twist.reset();
    Apply(done.action, done.effect, done.source);
    front.PlaySound(Sound::Twist);
    front.RequestRedraw();
    RunPending();
}

void Simulator::Apply(const Action& action, Effect effect, Source source)
{
    switch (effect) {
    case Effect::Record:
        // At the end the history grows; inside it, the twist takes the
        // place of the one at the position.
        if (historyIndex == history.size())
            history.push_back(action);
        else
            history[historyIndex] = action;
        ++historyIndex;
        break;
    case Effect::StepBack:    --historyIndex; break;
    case Effect::StepForward: ++historyIndex; break;
    case Effect::None:        break;
    }
    cube.Twist(action);
    TellSolveClock(action, effect, source);
}

// ---------------------------------------------------------------------------
// The solve clock. A scramble arms it when it ends on an unsolved cube; the
// user's first layer twist starts it; the twist that solves the cube stops
// it. A reset, a new cube, any playback, or an undo that takes back a
// scramble twist leaves the solve not counted.

void Simulator::StartScramble()
{
    if (scramble.Idle()) {
        solveTimer.ScrambleStarted();
        ShowSolveField();
        scrambleStart = HistoryIndex();
        scrambleLine.clear();
    }
    scramble.AddRounds(50);
}

void Simulator::ToggleEndlessScramble()
{
    const bool stopping = !scramble.Idle();
    scramble.ToggleEndless();
    if (stopping) {
        EndScramble();
    } else {
        solveTimer.ScrambleStarted();
        ShowSolveField();
        scrambleStart = HistoryIndex();
        scrambleLine.clear();
    }
}

void Simulator::EndScramble()
{
    // Nothing to solve when the scramble happened to leave the cube solved.
    if (IsSolved(cube))
        return;
    std::string text = std::move(newSolveText);
    newSolveText.clear();
    if (text.empty() && scrambleStart <= HistoryIndex()) {
        // The solve keeps its scramble, for whoever stores it.
        const std::vector<Action> twists(history.cbegin() + scrambleStart, HistoryPosition());
        text = WriteMoves(twists, cube.size);
    }
    solveTimer.ScrambleEnded(cube.size, std::move(text));
    // The solve is judged against the bests as they are kept now, which
    // another window may have bettered since this one started.
    if (solveLog)
        solveTimer.SetBests(solveLog->WithStoredBests(solveTimer.Bests()));
    scrambleEnd = HistoryIndex();
    recorder.Armed(std::vector<Action>(history.cbegin(), HistoryPosition()));
    ShowSolveField();
}

// ---------------------------------------------------------------------------
// Practice: New Solve, inspection and the speed keys

void Simulator::NewSolve()
{
    const FairScramble drawn = MakeFairScramble(cube.size, random);
    NewSolve(drawn.text, drawn.twists);
}

void Simulator::NewSolve(std::string text, std::vector<Action> twists)
{
    if (!Deferred()) {
        StartNewSolve(std::move(text), twists);
        return;
    }
    Defer(NewSolveInput{ std::move(text), std::move(twists) });
}

void Simulator::StartNewSolve(std::string text, const std::vector<Action>& twists)
{
    CloseScript();
    ResetCube(cube.size);
    solveTimer.ScrambleStarted();
    scrambleStart = 0;
    scrambleLine = "Scramble: " + text;
    newSolveText = std::move(text);
    // At once: every twist applied and recorded without being shown, the
    // last one arming the clock.
    for (size_t i = 0; i < twists.size(); ++i)
        Apply(twists[i], Effect::Record, i + 1 == twists.size() ? Source::LastScramble : Source::Scramble);
    newSolveText.clear();
    ShowSolveField();
    status.ShowIdle(IdleText());
    front.RequestRedraw();
}

void Simulator::SetInspection(bool on)
{
    solveTimer.SetInspection(on);
    ShowSolveField();
}

void Simulator::SetSpeedKeys(bool on)
{
    speedKeysOn = on;
    speedKeys.ReleaseAll();
}

bool Simulator::SpeedKeyDown(int placeCode)
{
    if (!speedKeysOn)
        return false;
    const SpeedKeyboard::Press press = speedKeys.KeyDown(placeCode, cube.size);
    if (press.twist)
        DoTwist(*press.twist);
    if (press.depthsChanged && !Busy())
        status.ShowIdle(IdleText());
    return true;
}

std::string Simulator::IdleText() const
{
    const std::string depths = speedKeysOn && cube.size > 3 ? DepthsText(speedKeys.Depths()) : "";
    if (scrambleLine.empty())
        return depths;
    return depths.empty() ? scrambleLine : depths + "   " + scrambleLine;
}

void Simulator::PlaybackStarted()
{
    solveTimer.MarkNotCounted();
    ShowSolveField();
}

void Simulator::TellSolveClock(const Action& action, Effect effect, Source source)
{
    if (source == Source::LastScramble)
        EndScramble();
    if (source == Source::Scramble || source == Source::LastScramble)
        return;
    const SolvePhase phase = solveTimer.Phase();
    if (phase != SolvePhase::Armed && phase != SolvePhase::Running)
        return; // nothing to count: spare the sticker check
    if ((action.layers & AllLayers(cube.size)) == 0)
        return; // turned nothing
    if (source == Source::Playback) {
        solveTimer.PlaybackTwist(IsSolved(cube));
    } else {
        if (effect == Effect::StepBack && HistoryIndex() < scrambleEnd)
            solveTimer.MarkNotCounted();
        const BestsImprovement improved =
            solveTimer.UserTwist(IsWholeCubeTurn(action, cube.size), IsSolved(cube));
        recorder.UserTwist(action, phase, solveTimer.Phase(), solveTimer.ElapsedMillis());
        if (solveTimer.Phase() == SolvePhase::Solved && solveTimer.Counted())
            KeepSolve();
        if (improved.Any())
            front.SaveBests(solveTimer.Bests());
    }
    ShowSolveField();
}

// A counted solve has ended: it goes into the book of solves, and the field
// shows the averages it makes.
void Simulator::KeepSolve()
{
    if (!solveLog)
        return;
    solveLog->Record(recorder.Finished(cube.size, solveTimer.ElapsedMillis(), solveTimer.GetPenalty(),
                                       solveTimer.Moves()));
    solveTimer.SetFigures(solveLog->FiguresText());
    const std::string notice = solveLog->TakeNotice();
    if (!notice.empty())
        front.ShowError(notice, "Solves Not Kept");
}

void Simulator::ShowSolveField()
{
    status.SetSolveField(SolveFieldPart::Clock, solveTimer.FieldText());
}

void Simulator::CompleteTwists()
{
    completing = true;
    FinishTwist();
    RunPending();
    completing = false;
}

std::string Simulator::LogBytes() const
{
    return EncodeLog(cube.size, history, HistoryPosition());
}
