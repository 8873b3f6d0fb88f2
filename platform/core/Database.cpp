/*
 * Wraps the SQLite engine behind a small database-and-recordset layer. Database opens a regular
 * file or a byte image deserialised into memory, and reads the schema at once. It runs writes,
 * transactions and integrity checks. OpenTable and OpenQuery read every row into a Recordset
 * snapshot, which MoveFirst and MoveNext navigate and typed getters read with conversion and range
 * checks. Rows are added with AddNew, the Set calls and Update, which inserts the row and appends
 * the stored form to the snapshot. A database and its recordsets share one Connection, and each
 * failing call returns false and records a DbError.
 */
#include "platform/core/Database.h"
#include "platform/core/TextCompare.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sys/stat.h>

namespace platform {

namespace detail {

// Shared by a Database and every recordset it opened, so that closing the database clears handle
// for all of them at once. The destructor closes only a handle still set, which also covers
// connections dropped after a failed open.
struct Connection {
    sqlite3* handle = nullptr;
    // Only Open in a writable mode and OpenInMemory set this false. AddNew and RunWritable refuse
    // to change anything while it is true.
    bool readOnly = true;

    ~Connection()
    {
        if (handle)
            sqlite3_close_v2(handle);
    }
};

} // namespace detail

namespace {

DbError MakeError(int number, std::string description)
{
    return DbError{number, std::move(description)};
}

DbError NotOpenError()
{
    return MakeError(kDbNotOpen, "The database is not open.");
}

std::string QuoteIdentifier(const std::string& name)
{
    // Wraps a name in double quotes and doubles any embedded quote, e.g. my"tab becomes "my""tab".
    // This lets table and column names go into SQL text whatever they contain.
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// The engine's own error, mapped to the layer's numbers.
DbError EngineError(sqlite3* handle, int code)
{
    // With a handle, the connection's latest message is used; otherwise the generic text of the
    // code.
    const std::string message = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code);
    // Only the low byte, the primary result code, decides the mapping, so an extended code lands
    // in its primary code's case.
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return MakeError(kDbNotADatabase, "Not a database file or a damaged one: " + message);
    case SQLITE_READONLY:
        return MakeError(kDbReadOnly, "The database is read-only: " + message);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return MakeError(kDbCannotOpen, "Cannot use the database file: " + message);
    case SQLITE_ERROR:
        return MakeError(kDbSqlError, "SQL error: " + message);
    default:
        return MakeError(kDbEngineError, "Database engine error: " + message);
    }
}

bool ParseWholeNumber(const std::string& text, double& out)
{
    // Leading and trailing spaces (spaces only, not tabs) are trimmed and one leading '+' is
    // skipped, since from_chars accepts neither; the whole remainder must then parse. E.g. " +12.5
    // " gives 12.5, while "12abc", "" and "+" give false.
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ') ++first;
    while (last > first && last[-1] == ' ') --last;
    if (first < last && *first == '+')
        ++first;
    if (first == last)
        return false;
    // from_chars also reads forms such as "inf" and "nan", so callers that need a finite number
    // check for that afterwards.
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

std::string NumberToText(double value)
{
    // to_chars without a format writes the shortest text that reads back to the same double, e.g.
    // 0.1 gives "0.1". 64 bytes exceeds the longest such text.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// Runs one statement that returns no rows.
int RunStatement(sqlite3* handle, const char* sql)
{
    // sqlite3_exec runs each statement of the text in turn and discards any rows; the result is
    // the engine's code, SQLITE_OK on success.
    return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
}

// Whether the first 20 bytes of a database file mark it as one in
// write-ahead-log mode (header bytes 18 and 19 are 2).
bool WriteAheadLogHeader(const unsigned char* header)
{
    // Either byte alone being 2 is enough; the caller must supply at least 20 bytes.
    return header[18] == 2 || header[19] == 2;
}

// A database file in write-ahead-log mode. The engine keeps a log and a
// shared-memory file beside such a file, even for a reader.
bool InWriteAheadLogMode(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[20] = {};
    // A file shorter than 20 bytes, or one that cannot be read, fails the read and counts as not
    // in that mode.
    return in.read(reinterpret_cast<char*>(header), sizeof header) && WriteAheadLogHeader(header);
}

// The file as a read-only, unchanging URI: the engine then creates nothing
// beside it. The characters with a meaning in a URI are escaped.
std::string ImmutableUri(const std::string& path)
{
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (const unsigned char c : path) {
        // Percent, question mark and hash would start an escape, the query or a fragment. They are
        // written as %XX, like spaces, control bytes and every byte above 0x7e, e.g. a space
        // becomes %20.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0x0f];
        } else {
            uri += static_cast<char>(c);
        }
    }
    // mode=ro opens read-only, and immutable=1 tells the engine the file cannot change, so it
    // looks for no log and takes no locks.
    return uri + "?mode=ro&immutable=1";
}

} // namespace

// ---- Recordset ------------------------------------------------------------

struct Recordset::State {
    // Keeps the connection alive as long as the snapshot. Update reads handle through it and finds
    // nullptr once the Database has been closed.
    std::shared_ptr<detail::Connection> connection;
    std::string table;  // empty for a query
    // The statement's column names; each entry of rows holds one row's values in this order, all
    // read when the snapshot is opened.
    std::vector<std::string> columns;
    std::vector<std::vector<FieldValue>> rows;
    // Index of the current row; a value equal to rows.size() is the end that Eof reports.
    size_t position = 0;
    // Set by AddNew and cleared by Update and CancelUpdate. newRow and newRowSet run parallel to
    // columns, and newRowSet marks which fields a Set call gave.
    bool adding = false;
    std::vector<FieldValue> newRow;
    std::vector<bool> newRowSet;
    DbError error;
};

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

namespace {

// A closed recordset hands out references to these statics, so ColumnNames and Error need no
// state.
const std::vector<std::string> kNoColumns;
const DbError kClosedRecordset{kDbNotOpen, "The recordset is not open."};

} // namespace

bool Recordset::IsOpen() const
{
    return state_ != nullptr;
}

bool Recordset::Eof() const
{
    // A closed recordset counts as at the end.
    return !state_ || state_->position >= state_->rows.size();
}

int Recordset::RecordCount() const
{
    return state_ ? static_cast<int>(state_->rows.size()) : 0;
}

const std::vector<std::string>& Recordset::ColumnNames() const
{
    return state_ ? state_->columns : kNoColumns;
}

const DbError& Recordset::Error() const
{
    return state_ ? state_->error : kClosedRecordset;
}

bool Recordset::MoveFirst()
{
    if (!state_)
        return false;
    // An empty snapshot has no first row, so the position is left as it is and the error is set.
    if (state_->rows.empty()) {
        state_->error = MakeError(kDbNoCurrentRecord, "No current record.");
        return false;
    }
    state_->position = 0;
    return true;
}

bool Recordset::MoveNext()
{
    if (!state_)
        return false;
    // Stepping from the last row succeeds and reaches the end; only a call already at the end
    // fails. E.g. with 2 rows, position 1 moves to 2 and returns true, and the next call returns
    // false.
    if (Eof()) {
        state_->error = MakeError(kDbNoCurrentRecord, "No current record.");
        return false;
    }
    ++state_->position;
    return true;
}

namespace {

// The index of a column, or -1 after setting the error.
int FindColumn(const std::vector<std::string>& columns, const std::string& name, DbError& error)
{
    // Names are compared with EqualNoCase and the first match wins, so of two equal names, as a
    // join can give, only the first column is reachable by name.
    for (size_t i = 0; i < columns.size(); ++i)
        if (EqualNoCase(columns[i], name))
            return static_cast<int>(i);
    error = MakeError(kDbColumnNotFound, "Column '" + name + "' not found.");
    return -1;
}

DbError NullError(const std::string& column)
{
    return MakeError(kDbInvalidUseOfNull, "Invalid use of Null (column '" + column + "').");
}

DbError MismatchError(const std::string& column)
{
    return MakeError(kDbTypeMismatch, "Type mismatch (column '" + column + "').");
}

DbError NotFiniteError(const std::string& column)
{
    return MakeError(kDbOverflow, "Overflow (column '" + column + "'): not a finite number.");
}

// The numeric value of a non-Null field: integers, reals, and text that is
// a complete number.
bool NumericValue(const FieldValue& value, double& out)
{
    switch (value.kind) {
    case FieldValue::Kind::Integer: out = static_cast<double>(value.integer); return true;
    case FieldValue::Kind::Real: out = value.real; return true;
    case FieldValue::Kind::Text: return ParseWholeNumber(value.text, out);
    case FieldValue::Kind::Null: return false;
    }
    // Reached only for a kind outside the four cases above.
    return false;
}

} // namespace

bool Recordset::Value(const std::string& column, FieldValue& out)
{
    if (!state_)
        return false;
    if (Eof()) {
        state_->error = MakeError(kDbNoCurrentRecord, "No current record.");
        return false;
    }
    const int index = FindColumn(state_->columns, column, state_->error);
    if (index < 0)
        return false;
    // Copies the field, so out does not depend on the snapshot afterwards.
    out = state_->rows[state_->position][index];
    return true;
}

bool Recordset::IsNull(const std::string& column)
{
    FieldValue value;
    // False both for a non-Null field and when the lookup fails; Error tells the two apart.
    return Value(column, value) && value.IsNull();
}

bool Recordset::GetDouble(const std::string& column, double& out)
{
    FieldValue value;
    if (!Value(column, value))
        return false;
    // Null, a non-numeric field, and NaN or infinity give three distinct errors; text such as
    // "3.5" gives 3.5.
    if (value.IsNull()) {
        state_->error = NullError(column);
        return false;
    }
    double number = 0.0;
    if (!NumericValue(value, number)) {
        state_->error = MismatchError(column);
        return false;
    }
    if (!std::isfinite(number)) {
        state_->error = NotFiniteError(column);
        return false;
    }
    out = number;
    return true;
}

namespace {

// An integer of the range [low, high] from a field; reals are rounded to
// the nearest integer, halves to even.
bool IntegerValue(const FieldValue& value, int64_t low, int64_t high, const std::string& column,
                  int64_t& out, DbError& error)
{
    if (value.IsNull()) {
        error = NullError(column);
        return false;
    }
    double number = 0.0;
    // An integer field is taken as stored and checked only by the final range test; other numeric
    // kinds are rounded first.
    if (value.kind == FieldValue::Kind::Integer) {
        out = value.integer;
    } else if (NumericValue(value, number)) {
        // nearbyint rounds in the current rounding mode, which by default turns 2.5 into 2 and 3.5
        // into 4. The text "40000.4" rounds to 40000, which is out of range for int16.
        number = std::nearbyint(number);
        // Written as a negated test so that NaN, for which both comparisons are false, also counts
        // as overflow.
        if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high))) {
            error = MakeError(kDbOverflow, "Overflow (column '" + column + "').");
            return false;
        }
        out = static_cast<int64_t>(number);
    } else {
        error = MismatchError(column);
        return false;
    }
    // Catches integer fields outside the range, e.g. 70000 read as int16; for rounded reals it
    // repeats the check above.
    if (out < low || out > high) {
        error = MakeError(kDbOverflow, "Overflow (column '" + column + "').");
        return false;
    }
    return true;
}

} // namespace

bool Recordset::GetInt16(const std::string& column, int16_t& out)
{
    FieldValue value;
    int64_t number = 0;
    // Value reports a missing record or column itself. IntegerValue is reached only after Value
    // succeeded, so the state that receives its error exists.
    if (!Value(column, value) ||
        !IntegerValue(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
                      column, number, state_->error))
        return false;
    // The range check above makes this narrowing exact.
    out = static_cast<int16_t>(number);
    return true;
}

bool Recordset::GetInt32(const std::string& column, int32_t& out)
{
    FieldValue value;
    int64_t number = 0;
    if (!Value(column, value) ||
        !IntegerValue(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                      column, number, state_->error))
        return false;
    out = static_cast<int32_t>(number);
    return true;
}

bool Recordset::GetText(const std::string& column, std::string& out)
{
    FieldValue value;
    if (!Value(column, value))
        return false;
    // Every kind but Null yields text: integers in decimal and reals in shortest round-trip form,
    // e.g. 1.5 gives "1.5".
    switch (value.kind) {
    case FieldValue::Kind::Null: state_->error = NullError(column); return false;
    case FieldValue::Kind::Text: out = value.text; return true;
    case FieldValue::Kind::Integer: out = std::to_string(value.integer); return true;
    case FieldValue::Kind::Real: out = NumberToText(value.real); return true;
    }
    return false;
}

bool Recordset::GetBool(const std::string& column, bool& out)
{
    FieldValue value;
    if (!Value(column, value))
        return false;
    if (value.IsNull()) {
        state_->error = NullError(column);
        return false;
    }
    double number = 0.0;
    // Any number counts, with nonzero as true: 1, -1, 0.5 and the text "2" give true, while 0 and
    // "0" give false.
    if (NumericValue(value, number)) {
        out = number != 0.0;
        return true;
    }
    // Otherwise only the words True or False are accepted, compared with EqualNoCase, so "yes" is
    // a type mismatch.
    if (value.kind == FieldValue::Kind::Text &&
        (EqualNoCase(value.text, "True") || EqualNoCase(value.text, "False"))) {
        out = EqualNoCase(value.text, "True");
        return true;
    }
    state_->error = MismatchError(column);
    return false;
}

bool Recordset::AddNew()
{
    if (!state_)
        return false;
    // Only a table snapshot on a writable, still-held connection accepts rows; query snapshots
    // have an empty table name.
    if (state_->table.empty() || !state_->connection || state_->connection->readOnly) {
        state_->error = MakeError(kDbReadOnly, "Cannot update: the database or recordset is read-only.");
        return false;
    }
    state_->adding = true;
    // Every field starts unset, so calling AddNew again discards fields already set.
    state_->newRow.assign(state_->columns.size(), FieldValue{});
    state_->newRowSet.assign(state_->columns.size(), false);
    return true;
}

namespace {

bool SetField(Recordset::State* state, const std::string& column, FieldValue value);

} // namespace

bool Recordset::SetInt(const std::string& column, int64_t value)
{
    FieldValue field;
    field.kind = FieldValue::Kind::Integer;
    field.integer = value;
    // A closed recordset gives false without an error, since there is no state to hold one.
    return state_ && SetField(state_.get(), column, std::move(field));
}

bool Recordset::SetDouble(const std::string& column, double value)
{
    // The engine would store NaN as Null: a value that is not a finite
    // number is refused instead.
    if (state_ && !std::isfinite(value)) {
        state_->error = NotFiniteError(column);
        return false;
    }
    FieldValue field;
    field.kind = FieldValue::Kind::Real;
    field.real = value;
    return state_ && SetField(state_.get(), column, std::move(field));
}

bool Recordset::SetText(const std::string& column, const std::string& value)
{
    FieldValue field;
    field.kind = FieldValue::Kind::Text;
    field.text = value;
    return state_ && SetField(state_.get(), column, std::move(field));
}

bool Recordset::SetBool(const std::string& column, bool value)
{
    // True is stored as -1 and false as 0; GetBool reads any nonzero value back as true.
    return SetInt(column, value ? -1 : 0);
}

bool Recordset::SetNull(const std::string& column)
{
    return state_ && SetField(state_.get(), column, FieldValue{});
}

namespace {

bool SetField(Recordset::State* state, const std::string& column, FieldValue value)
{
    // Without AddNew there is no pending row to write into.
    if (!state->adding) {
        state->error = MakeError(kDbUpdateWithoutAddNew, "A field was set without AddNew.");
        return false;
    }
    const int index = FindColumn(state->columns, column, state->error);
    if (index < 0)
        return false;
    // Setting a column twice keeps the last value.
    state->newRow[index] = std::move(value);
    state->newRowSet[index] = true;
    return true;
}

void BindValue(sqlite3_stmt* statement, int position, const FieldValue& value)
{
    switch (value.kind) {
    case FieldValue::Kind::Null: sqlite3_bind_null(statement, position); break;
    case FieldValue::Kind::Integer: sqlite3_bind_int64(statement, position, value.integer); break;
    case FieldValue::Kind::Real: sqlite3_bind_double(statement, position, value.real); break;
    case FieldValue::Kind::Text:
        // SQLITE_TRANSIENT makes the engine copy the text, so the string need not outlive the
        // binding. The explicit length lets embedded zero bytes through.
        sqlite3_bind_text(statement, position, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
}

FieldValue ColumnValue(sqlite3_stmt* statement, int column)
{
    FieldValue value;
    // The storage class of this row's value decides the kind. SQLITE_NULL falls to the default
    // case and leaves value as it was constructed.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        value.kind = FieldValue::Kind::Integer;
        value.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        value.kind = FieldValue::Kind::Real;
        value.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        value.kind = FieldValue::Kind::Text;
        // Blobs are read through the text accessor too. sqlite3_column_bytes is called after
        // sqlite3_column_text so that the length is that of the text form, and a null pointer
        // gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        value.text.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        break;
    }
    default: break;
    }
    return value;
}

} // namespace

bool Recordset::Update()
{
    if (!state_)
        return false;
    if (!state_->adding) {
        state_->error = MakeError(kDbUpdateWithoutAddNew, "Update without AddNew.");
        return false;
    }
    // The Database may have been closed since the snapshot was taken, which clears the shared
    // handle.
    if (!state_->connection->handle) {
        state_->error = NotOpenError();
        return false;
    }
    std::string names, places;
    // Only fields given a value are named, so the others get the table's defaults; with none set,
    // the row is inserted with DEFAULT VALUES. E.g. columns A, B, C with A and C set give INSERT
    // INTO "T" ("A", "C") VALUES (?, ?).
    for (size_t i = 0; i < state_->columns.size(); ++i) {
        if (!state_->newRowSet[i])
            continue;
        if (!names.empty()) {
            names += ", ";
            places += ", ";
        }
        names += QuoteIdentifier(state_->columns[i]);
        places += "?";
    }
    const std::string sql = names.empty()
        ? "INSERT INTO " + QuoteIdentifier(state_->table) + " DEFAULT VALUES"
        : "INSERT INTO " + QuoteIdentifier(state_->table) + " (" + names + ") VALUES (" + places + ")";

    sqlite3* handle = state_->connection->handle;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        int position = 1;
        // Values are bound in the same column order that built the names, so the nth ? (numbered
        // from 1) gets the nth set field.
        for (size_t i = 0; i < state_->columns.size(); ++i)
            if (state_->newRowSet[i])
                BindValue(statement, position++, state_->newRow[i]);
        code = sqlite3_step(statement);
        // A successful insert steps to SQLITE_DONE, which is folded into SQLITE_OK for the single
        // check below.
        if (code == SQLITE_DONE)
            code = SQLITE_OK;
    }
    if (code != SQLITE_OK) {
        state_->error = EngineError(handle, code);
        // The error is read before finalising so the message is the failing one; sqlite3_finalize
        // accepts nullptr when the prepare itself failed.
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    // The snapshot receives the row as stored (defaults and type affinity
    // applied by the engine).
    const std::string readBack = "SELECT * FROM " + QuoteIdentifier(state_->table) + " WHERE rowid = ?";
    // If the read-back fails or its column count differs, the snapshot keeps the values as set,
    // with unset fields left default.
    std::vector<FieldValue> stored = state_->newRow;
    if (sqlite3_prepare_v2(handle, readBack.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        // The rowid of the insert just made on this connection.
        sqlite3_bind_int64(statement, 1, sqlite3_last_insert_rowid(handle));
        if (sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_count(statement) == static_cast<int>(state_->columns.size()))
            for (size_t i = 0; i < stored.size(); ++i)
                stored[i] = ColumnValue(statement, static_cast<int>(i));
    }
    sqlite3_finalize(statement);
    // Appending must not move the current row: remember whether it was at EOF.
    const bool wasAtEnd = Eof();
    state_->rows.push_back(std::move(stored));
    if (wasAtEnd)
        state_->position = state_->rows.size();
    state_->adding = false;
    return true;
}

void Recordset::CancelUpdate()
{
    // The pending fields stay in newRow but are ignored until the next AddNew resets them.
    if (state_)
        state_->adding = false;
}

void Recordset::Close()
{
    // Drops only this recordset's share of the connection; the database stays open.
    state_.reset();
}

// ---- Database -------------------------------------------------------------

Database::Database() = default;
Database::~Database()
{
    // Closes the handle even while recordsets still share the connection.
    Close();
}
Database::Database(Database&&) noexcept = default;
// The target's own connection is closed first so its recordsets see it closed; assigning an object
// to itself does nothing.
Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        Close();
        connection_ = std::move(other.connection_);
        error_ = std::move(other.error_);
    }
    return *this;
}

const DbError& Database::Error() const
{
    return error_;
}

bool Database::IsOpen() const
{
    return connection_ && connection_->handle;
}

bool Database::IsReadOnly() const
{
    // A closed database counts as read-only.
    return !IsOpen() || connection_->readOnly;
}

bool Database::Open(const std::string& path, OpenMode mode)
{
    // Any open connection is closed first, even if this open then fails.
    Close();
    struct stat info {};
    // A missing path, an empty one and a directory all count as not found.
    if (path.empty() || stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        error_ = MakeError(kDbFileNotFound, "Could not find file '" + path + "'.");
        return false;
    }
    // A pipe, a device or a socket would block the engine or feed it
    // endless data: only a regular file is a database file.
    if (!S_ISREG(info.st_mode)) {
        error_ = MakeError(kDbCannotOpen, "Cannot open the database file '" + path +
                                              "': it is not a regular file.");
        return false;
    }
    // Built locally and adopted only on success; on any early return its destructor closes
    // whatever handle the engine set.
    auto connection = std::make_shared<detail::Connection>();
    connection->readOnly = mode == OpenMode::ReadOnly;
    // NOMUTEX opens the connection in multi-thread mode, where the engine does not serialise
    // calls, so one connection must not be used from two threads at once.
    int flags = (connection->readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    // A reader of a write-ahead-log file would otherwise make the engine create a log and a
    // shared-memory file beside it. A writer always opens the plain path.
    if (connection->readOnly && InWriteAheadLogMode(path)) {
        name = ImmutableUri(path);
        flags |= SQLITE_OPEN_URI;
    }
    int code = sqlite3_open_v2(name.c_str(), &connection->handle, flags, nullptr);
    if (code != SQLITE_OK) {
        error_ = MakeError(kDbCannotOpen, "Cannot open the database file '" + path + "': " +
                                              (connection->handle ? sqlite3_errmsg(connection->handle)
                                                                  : sqlite3_errstr(code)));
        return false;
    }
    return Adopt(std::move(connection), path);
}

bool Database::OpenInMemory(const std::string& fileBytes)
{
    Close();
    auto connection = std::make_shared<detail::Connection>();
    connection->readOnly = false;
    // An empty in-memory database, which the image then replaces.
    int code = sqlite3_open_v2(":memory:", &connection->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error_ = EngineError(connection->handle, code);
        return false;
    }
    // The engine frees the copy with the connection, or at once where it
    // cannot take it.
    const auto size = static_cast<sqlite3_int64>(fileBytes.size());
    // The buffer is one byte larger than the image. That size + 1 is passed as its capacity, and
    // with the resizeable flag the engine may reallocate it to let the database grow.
    auto* image = static_cast<unsigned char*>(sqlite3_malloc64(fileBytes.size() + 1));
    if (!image) {
        error_ = MakeError(kDbEngineError, "Database engine error: out of memory");
        return false;
    }
    std::memcpy(image, fileBytes.data(), fileBytes.size());
    // Memory keeps no log: a file in write-ahead-log mode is taken as one in
    // rollback mode, which its bytes (the log is not among them) are.
    if (fileBytes.size() >= 20 && WriteAheadLogHeader(image))
        image[18] = image[19] = 1;
    code = sqlite3_deserialize(connection->handle, "main", image, size, size + 1,
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
    // Temporary tables and indices are kept in memory as well, so this database creates no
    // temporary files.
    if (code == SQLITE_OK)
        code = RunStatement(connection->handle, "PRAGMA temp_store = MEMORY");
    if (code != SQLITE_OK) {
        error_ = EngineError(connection->handle, code);
        return false;
    }
    // The name appears only in the unrecognised-format message.
    return Adopt(std::move(connection), "(a database in memory)");
}

bool Database::Adopt(std::shared_ptr<detail::Connection> connection, const std::string& name)
{
    // From here on, result codes are reported as primary codes only.
    sqlite3_extended_result_codes(connection->handle, 0);
    // The engine reads the file lazily: read its schema now, so that a file
    // that is not a database is reported here.
    const int code = RunStatement(connection->handle, "SELECT count(*) FROM sqlite_master");
    if (code != SQLITE_OK) {
        const DbError engine = EngineError(connection->handle, code);
        // A damaged or foreign file gets a message naming the path, while any other failure keeps
        // the engine's error. The dropped connection's destructor then closes the handle.
        error_ = engine.number == kDbNotADatabase
            ? MakeError(kDbNotADatabase, "Unrecognized database format '" + name + "'.")
            : engine;
        return false;
    }
    // Only now does the database hold the connection and count as open.
    connection_ = std::move(connection);
    error_ = DbError{};
    return true;
}

bool Database::FileBytes(std::string& out)
{
    if (!IsOpen()) {
        error_ = NotOpenError();
        return false;
    }
    // The database held in memory itself, not a copy of it; nothing for a
    // database in a file.
    sqlite3_int64 size = 0;
    const unsigned char* image =
        sqlite3_serialize(connection_->handle, "main", &size, SQLITE_SERIALIZE_NOCOPY);
    if (!image) {
        error_ = MakeError(kDbEngineError, "Database engine error: the database is not held in memory");
        return false;
    }
    out.assign(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    error_ = DbError{};
    return true;
}

bool Database::CheckIntegrity()
{
    if (!IsOpen()) {
        error_ = NotOpenError();
        return false;
    }
    sqlite3* handle = connection_->handle;
    sqlite3_stmt* statement = nullptr;
    std::string verdict;
    // The argument caps the report at one problem, so a damaged file yields its first fault, and a
    // sound one yields the single row "ok".
    int code = sqlite3_prepare_v2(handle, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    }
    // When preparing or stepping gives no row, the engine's text for the last code becomes the
    // verdict, and anything but "ok" fails.
    if (verdict.empty())
        verdict = sqlite3_errstr(code);
    sqlite3_finalize(statement);
    if (verdict != "ok") {
        error_ = MakeError(kDbNotADatabase, "The database file is damaged: " + verdict);
        return false;
    }
    return true;
}

void Database::Close()
{
    if (!connection_)
        return;
    // Recordsets still holding the connection see it closed.
    sqlite3_close_v2(connection_->handle);
    // Clearing handle in the shared Connection keeps its destructor from closing it a second time
    // when the last recordset lets go.
    connection_->handle = nullptr;
    connection_.reset();
}

namespace {

// Reads every row of a prepared statement into the recordset's snapshot.
bool ReadRows(sqlite3* handle, sqlite3_stmt* statement, Recordset::State& state, DbError& error)
{
    // Column names come from the statement, so a query's aliases become the names.
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i)
        state.columns.emplace_back(sqlite3_column_name(statement, i));
    int code;
    // Each step yields one row; ending with anything other than SQLITE_DONE fails the whole read.
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<FieldValue> row;
        row.reserve(count);
        for (int i = 0; i < count; ++i)
            row.push_back(ColumnValue(statement, i));
        state.rows.push_back(std::move(row));
    }
    if (code != SQLITE_DONE) {
        error = EngineError(handle, code);
        return false;
    }
    return true;
}

// The snapshot of a table (its stored name) or of a query (table ""): every
// row of the prepared statement, which is finalised; nullptr with error set
// when reading fails.
std::unique_ptr<Recordset::State> SnapshotOfStatement(
    const std::shared_ptr<detail::Connection>& connection, sqlite3_stmt* statement,
    const std::string& table, DbError& error)
{
    auto state = std::make_unique<Recordset::State>();
    state->connection = connection;
    state->table = table;
    // The statement is finalised whether or not the read succeeded, and on failure the partly
    // filled state is discarded.
    const bool read = ReadRows(connection->handle, statement, *state, error);
    sqlite3_finalize(statement);
    if (!read)
        return nullptr;
    return state;
}

} // namespace

bool Database::OpenTable(const std::string& table, Recordset& out)
{
    // Any earlier snapshot in out is dropped first, so out is closed whenever the call fails.
    out.Close();
    if (!IsOpen()) {
        error_ = NotOpenError();
        return false;
    }
    sqlite3* handle = connection_->handle;
    // Only real tables: the name is looked up first, so that a missing table
    // gives its own error rather than an SQL error.
    sqlite3_stmt* statement = nullptr;
    std::string storedName;
    // Only type 'table' matches, so views and indexes are not found. The name is matched without
    // case, and the stored spelling is used afterwards.
    if (sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                           -1, &statement, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW)
            storedName = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    // A lookup query that failed to prepare also ends here, reported as table not found.
    if (storedName.empty()) {
        error_ = MakeError(kDbTableNotFound, "Cannot find the table '" + table + "'.");
        return false;
    }
    // Rows come in rowid order, and a row added by Update is appended at the end of the snapshot.
    const std::string sql = "SELECT * FROM " + QuoteIdentifier(storedName) + " ORDER BY rowid";
    int code = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        error_ = EngineError(handle, code);
        sqlite3_finalize(statement);
        return false;
    }
    out.state_ = SnapshotOfStatement(connection_, statement, storedName, error_);
    if (!out.state_)
        return false;
    error_ = DbError{};
    return true;
}

bool Database::OpenQuery(const std::string& sql, Recordset& out)
{
    out.Close();
    if (!IsOpen()) {
        error_ = NotOpenError();
        return false;
    }
    sqlite3* handle = connection_->handle;
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    // rest receives the point where the first statement's text ends.
    int code = sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, &rest);
    if (code != SQLITE_OK) {
        error_ = EngineError(handle, code);
        sqlite3_finalize(statement);
        return false;
    }
    // Only spaces, tabs, line ends and semicolons may follow, so a second statement or a trailing
    // comment makes the text refused. E.g. "SELECT 1;" passes, while "SELECT 1; DELETE FROM t"
    // fails.
    auto onlyBlanks = [](const char* p) {
        for (; p && *p; ++p)
            if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
                return false;
        return true;
    };
    // statement is null for text with no statement at all. Writing statements and statements that
    // return no columns are refused as well.
    if (!statement || !sqlite3_stmt_readonly(statement) || sqlite3_column_count(statement) == 0 ||
        !onlyBlanks(rest)) {
        error_ = MakeError(kDbSqlError, "Not a single read-only query: " + sql);
        sqlite3_finalize(statement);
        return false;
    }
    // A query snapshot has an empty table name, which makes AddNew refuse it.
    out.state_ = SnapshotOfStatement(connection_, statement, "", error_);
    if (!out.state_)
        return false;
    error_ = DbError{};
    return true;
}

namespace {

bool RunWritable(const std::shared_ptr<detail::Connection>& connection, const char* sql, DbError& error)
{
    // A closed or read-only database is refused before anything runs; success clears the error.
    if (!connection || !connection->handle) {
        error = NotOpenError();
        return false;
    }
    if (connection->readOnly) {
        error = MakeError(kDbReadOnly, "Cannot update: the database is read-only.");
        return false;
    }
    const int code = RunStatement(connection->handle, sql);
    if (code != SQLITE_OK) {
        error = EngineError(connection->handle, code);
        return false;
    }
    error = DbError{};
    return true;
}

} // namespace

bool Database::Execute(const std::string& sql)
{
    // The text may hold several statements, all run in turn by sqlite3_exec.
    return RunWritable(connection_, sql.c_str(), error_);
}

bool Database::BeginTransaction()
{
    // Transactions are plain statements on the writable connection, so a read-only database
    // refuses even BEGIN.
    return RunWritable(connection_, "BEGIN", error_);
}

bool Database::CommitTransaction()
{
    return RunWritable(connection_, "COMMIT", error_);
}

bool Database::Rollback()
{
    return RunWritable(connection_, "ROLLBACK", error_);
}

bool DatabasePathFits(const std::string& path)
{
    // The engine's own rule, as it applies it when it opens a file.
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    // With no default file layer registered, the path is accepted.
    if (!files)
        return true;
    // A path through a symbolic link is SQLITE_OK_SYMLINK, a kind of SQLITE_OK.
    std::string full(static_cast<std::size_t>(files->mxPathname) + 1, '\0');
    return (files->xFullPathname(files, path.c_str(), files->mxPathname + 1, full.data()) & 0xff) == SQLITE_OK;
}

} // namespace platform
