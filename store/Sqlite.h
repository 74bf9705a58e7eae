// A thin layer over SQLite's C interface: prepared statements and
// transactions that clean up after themselves. Errors are SQLite's result
// codes; the caller reads the text with Connection::Error.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace sqlite {

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_OK once prepared, else why not.
    int Prepared() const { return prepared_; }

    // Parameters count from 1, as in the SQL's "?".
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, const std::string& value);
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step();
    // Ready for new parameters.
    void Reset();

    // Columns count from 0.
    int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepared_;
};

// Runs `sql` (any number of statements, no results wanted).
int Execute(sqlite3* db, const char* sql);
// The first column of the first row `sql` gives; nullopt when it fails or
// gives no row.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql);
std::optional<std::string> QueryText(sqlite3* db, const char* sql);

// A write transaction, taken at once (BEGIN IMMEDIATE) so that two programs
// writing the same file wait for each other rather than fail half way.
// Rolled back unless committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // SQLITE_OK when the transaction began.
    int Began() const { return began_; }
    int Commit();

private:
    sqlite3* db_;
    int began_;
    bool open_;
};

} // namespace sqlite
