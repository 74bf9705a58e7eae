// The running puzzle, with no window: the cube, the move history and its
// position, the command language's layer selection, the timer-driven modes
// (script playback, scrambling, tracing), the twist speed and the twist in
// progress. Everything the user does arrives here as a command code, a tick
// or a twist; what the user should see and hear leaves through a Frontend.
//
// Twists animate: a twist starts, the front end draws it turning, asking
// Frame() how far it has got, and once it has turned 90 degrees by the
// simulator's clock it is applied to the cube and the history. Input that
// arrives meanwhile waits in a queue and runs in order afterwards, so any
// sequence of input gives the same cube and history however fast it was
// typed.
//
// Each twist carries where it came from, for the solve clock: the user's own
// (keys, mouse, menus, undo and redo), a playback (script, macro, trace,
// played moves) or the scrambler. The clock hears of a twist when it is
// applied.
#pragma once

#include "Frontend.h"
#include "Modes.h"
#include "ScriptReader.h"
#include "SolveLog.h"
#include "SolveSession.h"
#include "SolveRecorder.h"
#include "SolveTimer.h"
#include "StatusLine.h"
#include "model/CommandRules.h"
#include "model/MoveLog.h"
#include "model/RubikCube.h"
#include "model/SpeedKeys.h"

#include <chrono>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>

// The status bar's text whenever nothing else is going on.
extern const char kHelpText[];

class Simulator {
public:
    using Action = RubikCube::Action;
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    explicit Simulator(Frontend& frontend, Clock clock = &std::chrono::steady_clock::now);
    // Another clock from now on, for the twist in progress and the solve
    // clock alike (window tests move the time on through it).
    void SetClock(Clock c)
    {
        clock = c;
        solveTimer.SetClock(std::move(c));
    }

    // The one-character command language: keys, menu items, macros and
    // scripts all end here. False when `code` is no command; it is then
    // ignored without any effect.
    bool Command(int code);
    // The 50 ms tick: one step of script playback, scrambling or tracing,
    // else the help text.
    void Tick();

    // A fresh solved cube of size n (2..8) with an empty history; any other
    // n resets the current cube and keeps the history.
    void NewCube(int n);
    // Twists and records at the history position (overwriting there).
    void DoTwist(const Action& action);
    // Shows and applies a twist without recording it.
    void AnimateTwist(const Action& action);
    // Step the history position back / forward, turning the cube; refused
    // while scrambling, tracing or playing a script.
    void Undo();
    void Redo();
    // F1..F12: the built-in move sequence `index` of this size, if any.
    void RunMacro(int index);
    // Plays `script` from the next tick on, stopping any playing one; a null
    // script just stops it.
    void PlayScript(std::unique_ptr<std::istream> script, const std::string& name);
    // Stops the playing script and any moves being played.
    void CloseScript();
    // Plays `twists` one a tick, recorded like typed twists, showing `status`
    // meanwhile; it stops any playing script, and 'p' stops it as it stops
    // a script.
    void PlayMoves(std::vector<Action> twists, const std::string& status);
    // Replays a kept solve: a new cube of `size` with `scramble` applied at
    // once, then the solve's twists, each when its time comes (the recorded
    // times divided by `speed`), recorded like played moves; 'p' stops it as
    // it stops a script. Whatever was shown or waiting is finished first.
    void ReplaySolve(int size, const std::vector<Action>& scramble,
                     const std::vector<TimedTwist>& twists, double speed);
    // A text of moves in standard notation, read only once everything that
    // waits before it has run: for the cube it then meets, or, when
    // `followStated` and its comment states a size ("// 4x4x4"), for a fresh
    // cube of that size. Then played as PlayMoves plays. A text that cannot
    // be read plays nothing and shows "`where`\nline L, column C: why" (no
    // first line when `where` is empty) under `caption`.
    struct NotationText {
        std::string text;
        bool followStated = false;
        std::string where;   // the file's name as shown, or empty
        std::string caption; // of the error
        std::string status;  // while playing
    };
    void PlayNotation(NotationText text);
    // What the front end draws now: the twist on show, if any, and how far
    // it has turned. A twist that has turned 90 degrees by the clock is
    // applied first, and whatever input waited for it runs, which may start
    // the next twist. While `turning`, the front end wants another frame.
    struct TwistView {
        bool turning = false;
        Action action;
        double angle = 0.0; // 0..90
    };
    TwistView Frame();
    // The twist on show lands now, however far it has turned: applied, with
    // the input that waited for it.
    void FinishTwist();
    // The scrambler's next random twist.
    Action RandomAction();

    const RubikCube& Cube() const { return cube; }
    const History& GetHistory() const { return history; }
    History::const_iterator HistoryPosition() const { return history.begin() + static_cast<long>(historyIndex); }
    // Items before the history position.
    int HistoryIndex() const { return static_cast<int>(historyIndex); }
    const ScrambleCounter& Scramble() const { return scramble; }
    TraceDirection Trace() const { return trace; }
    bool ScriptPlaying() const { return script != nullptr; }
    bool MovesPlaying() const { return moves.has_value(); }
    double Speed() const { return speed.DegreesPerSecond(); }
    const LayerSelection& Selection() const { return selection; }
    // Scrambling, tracing, playing a script or moves: undo, redo and the
    // mouse wait.
    bool Busy() const;

    // The twist being shown, if any, and how far it has turned (0..90).
    bool Twisting() const { return twist.has_value(); }
    Action TwistAction() const { return twist ? twist->action : Action(); }
    double TwistAngle() const;
    // Nothing being shown and nothing waiting.
    bool Settled() const { return !twist && pending.empty(); }

    // Finishes the twist being shown and runs everything waiting for it,
    // without showing further twists: what has been typed is then all in
    // the cube and the history (before saving them, say).
    void CompleteTwists();

    // The history up to the position as a log that replays it.
    std::string LogBytes() const;

    // The solve clock: its status-bar field, and whether it runs (the field
    // then changes by itself and every tick sends it anew).
    const SolveTimer& SolveClock() const { return solveTimer; }
    std::string SolveFieldText() const { return solveTimer.FieldText(); }
    bool SolveClockRunning() const { return solveTimer.FieldTicking(); }
    // The status bar's two fields.
    StatusLine& Status() { return status; }
    const StatusLine& Status() const { return status; }
    // Action › Solve: solves the cube as it stands once the twist shown and
    // the input behind it are done, and plays the solution (see
    // SolveSession). Escape and 'p' cancel it, as commands.
    void StartSolve() { solving.Start(SolveView()); }
    SolveSession& Solver() { return solving; }
    const SolveSession& Solver() const { return solving; }
    // The personal bests kept from earlier runs.
    void SetBests(const PersonalBests& bests) { solveTimer.SetBests(bests); }
    // Where counted solves are kept, from now on (none: not kept).
    void SetSolveLog(SolveLog* log) { solveLog = log; }
    // Tests give the solves a start time of their own.
    void SetWallClock(SolveRecorder::WallClock wall) { recorder = SolveRecorder(std::move(wall)); }

    // Practice. New Solve: a fresh cube of the current size goes at once to
    // a fair scramble (solver/FairScramble.h) drawn from the scrambler's
    // random source, recorded in the history as scramble twists; the solve
    // clock is armed as after 's', and the scramble's text shows in the
    // status bar until the next scramble or new cube.
    void NewSolve();
    // The same with a scramble given (the tests choose theirs).
    void NewSolve(std::string text, std::vector<Action> twists);
    const std::string& ScrambleLine() const { return scrambleLine; }
    // Inspection before each solve (off at first).
    void SetInspection(bool on);
    bool InspectionOn() const { return solveTimer.InspectionOn(); }
    // Speed keys (off at first): while on, the window hands every plain key
    // here by its place (X key code) instead of as a command code; each
    // bound place is one move, a held key twists once, and nothing else
    // happens for any other place. False from SpeedKeyDown when they are off.
    void SetSpeedKeys(bool on);
    bool SpeedKeysOn() const { return speedKeysOn; }
    bool SpeedKeyDown(int placeCode);
    void SpeedKeyUp(int placeCode) { speedKeys.KeyUp(placeCode); }
    void SpeedKeysReleased() { speedKeys.ReleaseAll(); }
    const SpeedKeyMap& KeyMap() const { return speedKeys.Map(); }
    void SetKeyMap(const SpeedKeyMap& map) { speedKeys.SetMap(map); }
    SpeedDepths Depths() const { return speedKeys.Depths(); }

private:
    enum class Effect { Record, StepBack, StepForward, None };
    // Where a twist came from, for the solve clock. The last twist of a
    // counted scramble arms the clock when it is applied.
    enum class Source { User, Playback, Scramble, LastScramble };
    // A twist turns from `fromAngle` at `start` on, at `degreesPerSecond`;
    // a change of speed meanwhile starts a new stretch from where it got.
    struct TwistInProgress {
        Action action;
        Effect effect;
        Source source;
        double speedFactor; // 5 during a counted scramble, else 1
        double fromAngle;
        TimePoint start;
        double degreesPerSecond;
    };
    // Input that arrived while a twist was being shown, one kind for each
    // way in.
    struct CodeInput {
        int code;
        Source source; // a macro's keys are playback
    };
    struct TwistInput { Action action; };  // the user's, recorded
    struct TurnInput { Action action; };   // shown and applied, not recorded
    struct TickInput {};
    struct NewCubeInput { int size; };
    struct ScriptInput { std::unique_ptr<ScriptReader> script; };
    struct MovesInput {
        std::vector<Action> twists;
        std::string status;
    };
    struct NotationInput { NotationText text; };
    struct NewSolveInput {
        std::string text;
        std::vector<Action> twists;
    };
    using Pending = std::variant<CodeInput, TwistInput, TurnInput, TickInput, NewCubeInput, ScriptInput,
                                 MovesInput, NotationInput, NewSolveInput>;
    struct MovePlayback {
        std::vector<Action> twists;
        size_t next = 0;
        std::string status;
        // A replay: when each twist is due, in ms from `start`; empty: one
        // twist a tick.
        std::vector<int64_t> dueMillis;
        TimePoint start{};
    };

    bool Deferred() const { return twist.has_value() || !pending.empty(); }
    void Defer(Pending input);
    void RunPending();
    void Run(Pending& input);

    // Carries out one command; `endRun` false leaves the digit run to a
    // later step.
    bool CarryOut(int code, Source source, bool endRun = true);
    void ExpandMacro(int index);
    void RunTick();
    // The simulator as the solve session sees it.
    SolveScene SolveView() const { return SolveScene{ cube, Busy(), Settled() }; }
    // A look at the search; plays its solution once it is there.
    void PollSolve();
    void ScriptStep();
    void StartScript(std::unique_ptr<ScriptReader> reader);
    void EndScript();
    void StartMoves(std::vector<Action> twists, std::string status);
    void StartNotation(const NotationText& text);
    void MovesStep();
    void ResetCube(int n);
    void UserTwist(const Action& action);
    void Record(const Action& action, Source source);
    void StepBack(Source source);
    void StepForward(Source source);
    void AnimateTwist(const Action& action, Effect effect, Source source);
    void Apply(const Action& action, Effect effect, Source source);
    void Retime();

    void ToggleTrace(TraceDirection direction);
    void StartScramble();
    void ToggleEndlessScramble();
    void EndScramble();
    void PlaybackStarted();
    void TellSolveClock(const Action& action, Effect effect, Source source);
    void KeepSolve();
    void ShowSolveField();
    void StartNewSolve(std::string text, const std::vector<Action>& twists);
    // What field 0 says when nothing runs: the scramble and the speed
    // keys' depths when there are any, else "" (the help text or a note).
    std::string IdleText() const;

    Frontend& front;
    Clock clock;
    RubikCube cube{3};
    History history;
    size_t historyIndex = 0; // the position: items before it are in the cube
    LayerSelection selection;
    ScrambleCounter scramble;
    TraceDirection trace = TraceDirection::Off;
    RotationSpeed speed;
    std::unique_ptr<ScriptReader> script;
    std::optional<MovePlayback> moves;
    std::mt19937 random;
    int8_t previousRandomAxis = 0;
    std::optional<TwistInProgress> twist;
    std::deque<Pending> pending;
    bool draining = false;
    bool completing = false; // twists are applied without being shown

    SolveTimer solveTimer;
    SolveRecorder recorder;
    SolveLog* solveLog = nullptr;
    // The history index where the last scramble ended: undoing below it
    // takes back scramble twists, and the solve is then not counted.
    int scrambleEnd = 0;
    StatusLine status;
    // Where the running scramble began in the history, and the text of a
    // New Solve's scramble (empty for 's', whose text the history gives).
    int scrambleStart = 0;
    std::string newSolveText;
    std::string scrambleLine; // shown while nothing else runs

    bool speedKeysOn = false;
    SpeedKeyboard speedKeys;
    // Last, so that its thread is stopped before anything else goes.
    SolveSession solving;
};
