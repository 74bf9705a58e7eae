// Prepared statements and transactions over SQLite's C interface.
#include "Sqlite.h"

namespace sqlite {

// A failed prepare is kept in prepared_ and comes back from the first Step. statement_ must stay
// declared before prepared_, so that its null default is set before the prepare call fills it in.
Statement::Statement(sqlite3* db, const char* sql)
    : prepared_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr))
{
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::Bind(int index, int64_t value)
{
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

Statement& Statement::Bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string may be gone by the
    // time Step runs.
    sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

int Statement::Step()
{
    if (prepared_ != SQLITE_OK)
        return prepared_;
    return sqlite3_step(statement_);
}

void Statement::Reset()
{
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the old bindings; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(statement_);
}

int64_t Statement::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string Statement::Text(int column) const
{
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. A NULL column reads as an empty string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::optional<int64_t> QueryInt(sqlite3* db, const char* sql)
{
    Statement query(db, sql);
    if (query.Step() != SQLITE_ROW)
        return std::nullopt;
    return query.Int(0);
}

std::optional<std::string> QueryText(sqlite3* db, const char* sql)
{
    Statement query(db, sql);
    if (query.Step() != SQLITE_ROW)
        return std::nullopt;
    return query.Text(0);
}

Transaction::Transaction(sqlite3* db)
    : db_(db), began_(Execute(db, "BEGIN IMMEDIATE")), open_(began_ == SQLITE_OK)
{
}

Transaction::~Transaction()
{
    // A BEGIN that failed, as it does inside another transaction, leaves open_ false, so the outer
    // transaction is not rolled back from here.
    if (open_)
        Execute(db_, "ROLLBACK");
}

int Transaction::Commit()
{
    const int result = Execute(db_, "COMMIT");
    // A failed COMMIT may leave the transaction open (SQLITE_BUSY) or
    // already rolled back; the destructor's ROLLBACK settles either.
    if (result == SQLITE_OK)
        open_ = false;
    return result;
}

} // namespace sqlite
