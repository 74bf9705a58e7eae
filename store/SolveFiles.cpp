// Reading the web timers' exports and writing their CSV.
#include "SolveFiles.h"

#include "model/Notation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Callers return this in place of the result they were filling, so solves read before the error
// are dropped and `solves` stays empty whenever `error` is set.
SolvesFile Failed(const std::string& format, const std::string& error)
{
    SolvesFile file;
    file.format = format;
    file.error = error;
    return file;
}

// --- csTimer ---

const char kCsTimer[] = "csTimer export";

// A whole number in the JSON, or nullopt.
std::optional<int64_t> WholeNumber(const json& value)
{
    if (value.is_number_integer())
        return value.get<int64_t>();
    // A number written with a fraction or an exponent is accepted and rounded to the nearest whole
    // one: 2000.0 gives 2000 and 12.6 gives 13. The bound of 1e15 keeps the value well inside
    // int64_t before it is converted.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (std::isfinite(d) && std::fabs(d) < 1e15)
            return static_cast<int64_t>(std::llround(d));
    }
    return std::nullopt;
}

// The defaults also serve a session that sessionData does not mention: no name and a 3x3x3 cube.
struct CsSession {
    std::string name;
    int size = 3; // 0: not a cube
};

// Each session's name and puzzle from properties.sessionData, by number.
std::string ReadSessionData(const json& root, std::map<int, CsSession>& sessions)
{
    // An export without properties or without sessionData is still readable, so both cases return
    // no error and leave `sessions` as it is. Only data that is there but has the wrong form is an
    // error.
    const auto properties = root.find("properties");
    if (properties == root.end() || !properties->is_object())
        return std::string();
    const auto text = properties->find("sessionData");
    if (text == properties->end())
        return std::string();
    if (!text->is_string())
        return "properties.sessionData is not text";
    // With exceptions turned off, a parse failure comes back as a discarded value, which the next
    // check catches.
    const json data = json::parse(text->get<std::string>(), nullptr, false);
    if (data.is_discarded() || !data.is_object())
        return "properties.sessionData is not a JSON object";
    for (const auto& [key, value] : data.items()) {
        char* end = nullptr;
        const long number = std::strtol(key.c_str(), &end, 10);
        // The whole key has to be a number, so "12" is taken and "12a" is skipped. The empty key
        // needs its own test: strtol stops at its terminating null, which would look like a number
        // read to the end.
        if (key.empty() || *end != '\0' || !value.is_object())
            continue;
        CsSession& session = sessions[static_cast<int>(number)];
        // A session name may be stored as a JSON number. dump() turns it into its text, so 1
        // becomes "1".
        const auto name = value.find("name");
        if (name != value.end() && name->is_string())
            session.name = name->get<std::string>();
        else if (name != value.end() && name->is_number())
            session.name = name->dump();
        // Without a scrType the size stays 3. A scrType that names no cube sets it to 0, which
        // makes ReadCsTimer count the session's solves as other puzzles.
        const auto opt = value.find("opt");
        if (opt != value.end() && opt->is_object()) {
            const auto type = opt->find("scrType");
            if (type != opt->end() && type->is_string())
                session.size = CubeSizeOfPuzzle(type->get<std::string>());
        }
    }
    return std::string();
}

// One solve of a session, or why it cannot be read.
std::string ReadCsSolve(const json& solve, ImportedSolve& imported)
{
    // Entries after the fourth are ignored, as are those after the second in the time list.
    if (!solve.is_array() || solve.size() < 4)
        return "is not a list [[penalty, ms], scramble, comment, date]";
    const json& time = solve[0];
    if (!time.is_array() || time.size() < 2)
        return "its time is not a list [penalty, ms]";
    const std::optional<int64_t> penalty = WholeNumber(time[0]);
    const std::optional<int64_t> millis = WholeNumber(time[1]);
    // WholeNumber gives nullopt for anything but a number, so `!penalty` has to be tested before
    // the value is used.
    if (!penalty || (*penalty != 0 && *penalty != 2000 && *penalty != -1))
        return "its penalty is not 0, 2000 or -1";
    if (!millis || *millis < 0)
        return "its time is not a number of ms";
    if (!solve[1].is_string())
        return "its scramble is not text";
    if (!solve[2].is_string())
        return "its comment is not text";
    const std::optional<int64_t> seconds = WholeNumber(solve[3]);
    if (!seconds || *seconds < 0)
        return "its date is not a number of seconds";
    // Nothing is stored until every check has passed. The session name and cube size are not part
    // of a solve's entry; ReadCsTimer fills them in afterwards.
    SolveRecord& r = imported.record;
    r.millis = *millis;
    r.penalty = *penalty == 0 ? Penalty::None : *penalty == 2000 ? Penalty::PlusTwo : Penalty::Dnf;
    r.scramble = solve[1].get<std::string>();
    r.comment = solve[2].get<std::string>();
    // The export counts whole seconds and the record ms: 1600000000 becomes 1600000000000.
    r.startedMillis = *seconds * 1000;
    return std::string();
}

// --- Twisty Timer ---

const char kTwistyTimer[] = "Twisty Timer backup";
// ReadTwistyTimer compares the file's first line with this text exactly, so a renamed, added or
// reordered column is refused before any field is read by position.
const char kTwistyHeader[] = "Puzzle,Category,Time(millis),Date(millis),Scramble,Penalty,Comment";

// Splits the lines after the header into records of quoted fields.
class QuotedRecords {
public:
    // `start` is the offset of the first record and `line` the file's line number there. The text
    // is kept by reference, so it must outlive this object.
    QuotedRecords(const std::string& text, size_t start, int line)
        : text_(text), at_(start), line_(line)
    {
    }

    // The next record's fields; false at the end or on an error (Error()).
    bool Next(std::vector<std::string>& fields, int& line)
    {
        fields.clear();
        // Blank lines between records are nothing.
        while (at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r')) {
            // Only '\n' counts here, so a "\r\n" pair adds one line.
            line_ += text_[at_] == '\n';
            ++at_;
        }
        if (at_ >= text_.size())
            return false;
        // This is the line the record starts on. A quoted field may hold line breaks, so line_ can
        // be further on by the time the record ends.
        line = line_;
        for (;;) {
            std::string field;
            if (!QuotedField(field))
                return false;
            fields.push_back(field);
            if (at_ >= text_.size())
                return true;
            // The character after the closing quote decides what follows: ';' demands another
            // field, a line break ends the record and anything else is an error. So "333";"Normal"
            // and a line break give two fields, while a ';' right before the line break fails in
            // QuotedField.
            const char after = text_[at_++];
            if (after == ';')
                continue;
            // Takes "\r\n" as one line end, so that line_ goes up once for it.
            if (after == '\r' && at_ < text_.size() && text_[at_] == '\n')
                ++at_;
            if (after == '\n' || after == '\r') {
                ++line_;
                return true;
            }
            error_ = "line " + std::to_string(line_) + ": a field is followed by '" +
                     std::string(1, after) + "', not ';'";
            return false;
        }
    }

    const std::string& Error() const { return error_; }

private:
    // A field in double quotes ("" inside stands for one).
    bool QuotedField(std::string& field)
    {
        if (at_ >= text_.size() || text_[at_] != '"') {
            error_ = "line " + std::to_string(line_) + ": a field does not start with '\"'";
            return false;
        }
        // Remembered because an unclosed quote swallows the rest of the text. The error then names
        // the line where the field began, not the last line of the file.
        const int opened = line_;
        for (++at_; at_ < text_.size(); ++at_) {
            const char c = text_[at_];
            if (c == '"') {
                // A doubled quote is content and a single one ends the field: "a ""b""" reads as a
                // "b". The extra step of at_ passes over the second quote of the pair.
                if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                    field += '"';
                    ++at_;
                    continue;
                }
                // Moves past the closing quote, so that Next() finds the separator at at_.
                ++at_;
                return true;
            }
            line_ += c == '\n';
            field += c;
        }
        error_ = "line " + std::to_string(opened) + ": a quoted field does not end";
        return false;
    }

    const std::string& text_;
    size_t at_;
    int line_;
    // Empty until something fails. Since Next() returns false both at the end and on an error,
    // this is what tells the two apart.
    std::string error_;
};

// Takes digits only, so signs, spaces and decimal points give nullopt and a result is never
// negative. Eighteen digits always fit in int64_t, which keeps stoll from throwing on overflow.
std::optional<int64_t> DecimalNumber(const std::string& text)
{
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    return std::stoll(text);
}

// One record of a Twisty Timer backup, or why it cannot be read.
std::string ReadTwistySolve(const std::vector<std::string>& fields, ImportedSolve& imported)
{
    if (fields.size() != 7)
        return std::to_string(fields.size()) + " fields where there are 7";
    const std::optional<int64_t> time = DecimalNumber(fields[2]);
    const std::optional<int64_t> date = DecimalNumber(fields[3]);
    const std::optional<int64_t> penalty = DecimalNumber(fields[5]);
    if (!time)
        return "the time \"" + fields[2] + "\" is not a number of ms";
    if (!date)
        return "the date \"" + fields[3] + "\" is not a number of ms";
    // DecimalNumber gives no negative values, so the upper bound is the only range check needed.
    if (!penalty || *penalty > 2)
        return "the penalty \"" + fields[5] + "\" is not 0, 1 or 2";
    SolveRecord& r = imported.record;
    r.penalty = *penalty == 0 ? Penalty::None : *penalty == 1 ? Penalty::PlusTwo : Penalty::Dnf;
    r.millis = *time;
    // The file's time includes the +2 but SolveRecord::millis must not: 14340 with penalty 1 is
    // stored as 12340. A time under 2000 would become negative and is refused.
    if (r.penalty == Penalty::PlusTwo) {
        if (*time < kPlusTwoMillis)
            return "a +2 solve's time is under 2 seconds";
        r.millis -= kPlusTwoMillis;
    }
    r.startedMillis = *date;
    r.scramble = fields[4];
    r.comment = fields[6];
    imported.session = fields[1].empty() ? "Normal" : fields[1];
    return std::string();
}

// --- CSV ---

std::string CsvField(const std::string& text)
{
    // Only a separator, a quote or a line break makes quoting necessary; other text goes out
    // unchanged. With quoting, a;"b" becomes "a;""b""".
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string LocalDateText(int64_t unixMillis, bool withSeconds)
{
    // The ms are cut off, not rounded, so a moment is shown in the second it falls in.
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, withSeconds ? "%Y-%m-%d %H:%M:%S" : "%Y-%m-%d %H:%M", &local);
    return text;
}

int CubeSizeOfPuzzle(const std::string& code)
{
    // A cube code starts with the same digit three times, from 2 to 8, and may have a suffix:
    // "444wca" gives 4, while "334" and "999" give 0. The length is tested first so that the three
    // characters exist.
    if (code.size() < 3 || code[0] < '2' || code[0] > '8' || code[1] != code[0] || code[2] != code[0])
        return 0;
    // "3333" would be no cube code of either timer.
    if (code.size() > 3 && std::isdigit(static_cast<unsigned char>(code[3])))
        return 0;
    return code[0] - '0';
}

SolvesFile ReadCsTimer(const std::string& bytes)
{
    json root;
    try {
        root = json::parse(bytes);
    } catch (const json::parse_error& e) {
        // The library's message names the line and column.
        std::string what = e.what();
        // Cuts off the library's own prefix in front of "parse error at ". If that text is not
        // found, the whole message is kept.
        const size_t at = what.find("parse error at ");
        return Failed(kCsTimer, at == std::string::npos ? what : what.substr(at));
    }
    if (!root.is_object())
        return Failed(kCsTimer, "the file is not a JSON object of sessions");

    std::map<int, CsSession> sessions;
    const std::string dataError = ReadSessionData(root, sessions);
    if (!dataError.empty())
        return Failed(kCsTimer, dataError);

    // The map orders by number, so session2 comes before session10, which sorting the keys as text
    // would reverse. The pointers lead into `root`, which must stay alive and unchanged while they
    // are used.
    std::map<int, const json*> lists; // by session number, in order
    for (const auto& [key, value] : root.items()) {
        // "session" has 7 characters, so the key needs at least one digit after it and, with 16 as
        // the limit, has at most nine. The largest, 999999999, still fits the int that stoi
        // returns. Other keys, such as "properties", are passed over.
        if (key.rfind("session", 0) != 0 || key.size() == 7 || key.size() > 16 ||
            !std::all_of(key.begin() + 7, key.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        if (!value.is_array())
            return Failed(kCsTimer, key + " is not a list of solves");
        lists[std::stoi(key.substr(7))] = &value;
    }

    SolvesFile file;
    file.format = kCsTimer;
    for (const auto& [number, list] : lists) {
        // operator[] adds a default CsSession if sessionData had no entry, which makes the session
        // an unnamed 3x3x3 one.
        const CsSession& session = sessions[number];
        const std::string key = "session" + std::to_string(number);
        for (size_t i = 0; i < list->size(); ++i) {
            ImportedSolve imported;
            // Each solve is checked before its puzzle is looked at, so an unreadable solve fails
            // the file even in a session that would be skipped.
            const std::string problem = ReadCsSolve((*list)[i], imported);
            if (!problem.empty())
                return Failed(kCsTimer, key + ", solve " + std::to_string(i + 1) + ": " + problem);
            if (session.size == 0) {
                ++file.otherPuzzles;
                continue;
            }
            // An unnamed session takes its number as its name, so session 4 is imported as "4".
            imported.session = session.name.empty() ? std::to_string(number) : session.name;
            imported.record.size = session.size;
            file.solves.push_back(std::move(imported));
        }
    }
    return file;
}

SolvesFile ReadTwistyTimer(const std::string& bytes)
{
    size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t lineEnd = bytes.find('\n', start);
    std::string header = bytes.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
    if (!header.empty() && header.back() == '\r')
        header.pop_back();
    if (header != kTwistyHeader)
        return Failed(kTwistyTimer, std::string("line 1: the header is not ") + kTwistyHeader);

    SolvesFile file;
    file.format = kTwistyTimer;
    // A header with no line end after it is a backup without solves, not an error.
    if (lineEnd == std::string::npos)
        return file;
    QuotedRecords records(bytes, lineEnd + 1, 2);
    std::vector<std::string> fields;
    int line = 0;
    while (records.Next(fields, line)) {
        ImportedSolve imported;
        const std::string problem = ReadTwistySolve(fields, imported);
        if (!problem.empty())
            return Failed(kTwistyTimer, "line " + std::to_string(line) + ": " + problem);
        // fields[0] exists because ReadTwistySolve has already insisted on seven fields.
        const int size = CubeSizeOfPuzzle(fields[0]);
        // CubeSizeOfPuzzle also accepts suffixes and size 8. This format's cubes are exactly three
        // characters, up to "777", so the rest count as other puzzles.
        if (size == 0 || size > 7 || fields[0].size() != 3) {
            ++file.otherPuzzles;
            continue;
        }
        imported.record.size = size;
        file.solves.push_back(std::move(imported));
    }
    // The loop also ends when a record is malformed, so the error has to be checked before the
    // solves are handed over.
    if (!records.Error().empty())
        return Failed(kTwistyTimer, records.Error());
    return file;
}

SolvesFile ReadSolvesFile(const std::string& bytes)
{
    size_t at = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
        ++at;
    // Only the look at the first character skips the byte order mark and white space. The reader
    // gets all the bytes, since the JSON parser passes over both itself.
    if (at < bytes.size() && bytes[at] == '{')
        return ReadCsTimer(bytes);
    if (bytes.compare(at, 7, "Puzzle,") == 0)
        return ReadTwistyTimer(bytes);
    return Failed("", "it is neither a csTimer export nor a Twisty Timer backup");
}

void WriteCsv(std::ostream& out, const std::vector<SolveRecord>& solves)
{
    out << "No.;Time;Comment;Scramble;Date;P.1\n";
    size_t number = 0;
    for (const SolveRecord& s : solves) {
        // For 12340 ms the clock is "12.34". The Time column then shows "12.34", "14.34+" or
        // "DNF(12.34)" depending on the penalty, while P.1 keeps the clock.
        const std::string clock = FormatSeconds(static_cast<double>(s.millis), true);
        std::string time = clock;
        if (s.penalty == Penalty::PlusTwo)
            time = FormatSeconds(static_cast<double>(s.millis + kPlusTwoMillis), true) + "+";
        else if (s.penalty == Penalty::Dnf)
            time = "DNF(" + clock + ")";
        // Only the comment and the scramble are free text that may hold a ';' or a quote, so only
        // they go through CsvField.
        out << ++number << ';' << time << ';' << CsvField(s.comment) << ';' << CsvField(s.scramble)
            << ';' << LocalDateText(s.startedMillis) << ';' << clock << '\n';
    }
}

std::string SolveAsText(const SolveRecord& solve)
{
    const std::string n = std::to_string(solve.size);
    std::string time;
    switch (solve.penalty) {
    case Penalty::None: time = FormatSeconds(static_cast<double>(solve.millis), true); break;
    case Penalty::PlusTwo:
        time = FormatSeconds(static_cast<double>(solve.millis + kPlusTwoMillis), true) + " (+2)";
        break;
    case Penalty::Dnf: time = "DNF (" + FormatSeconds(static_cast<double>(solve.millis), true) + ")"; break;
    }
    std::ostringstream text;
    text << n << "x" << n << "x" << n << " solve of " << LocalDateText(solve.startedMillis) << ": " << time;
    // 0 means the count is not known, as for imported solves, so it is left out.
    if (solve.moves > 0)
        text << ", " << solve.moves << (solve.moves == 1 ? " move" : " moves");
    text << "\n";
    if (!solve.comment.empty())
        text << "Comment: " << solve.comment << "\n";
    text << "Scramble: " << solve.scramble << "\n";
    if (!solve.twists.empty()) {
        text << "Solve:";
        for (const TimedTwist& t : solve.twists) {
            // A twist for which WriteMoves gives no text is shown as "?", so its time still
            // appears in its place.
            const std::string move = WriteMoves({t.action}, solve.size);
            text << ' ' << (move.empty() ? "?" : move) << '@'
                 << FormatSeconds(static_cast<double>(t.offsetMillis));
        }
        text << "\n";
    }
    return text.str();
}
