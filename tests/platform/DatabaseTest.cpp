/*
 * Exercises platform::Database and its Recordset against real files in a fresh temporary folder
 * per test: opening and its numbered failures, reading typed fields and the error number each
 * failing read leaves, read-only queries, appending rows, transactions, integrity checks and
 * databases built in memory from a file's bytes. Each test makes its files through MakeDatabase,
 * which runs SQL text on an empty file, and then reopens them in the mode under test. Every
 * failing call is followed by a check of Error().number, so the tests also fix which error each
 * kind of misuse reports.
 */
#include "platform/core/Database.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::Database;
using platform::OpenMode;
using platform::Recordset;

namespace {

// Gives each test its own folder, made by mkdtemp in the system temporary directory and removed
// with everything in it after the test.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer;
        // std::string::data gives one.
        std::string pattern = (fs::temp_directory_path() / "orvamis-db-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The trailing slash lets file names be appended by plain concatenation.
        folder_ = pattern + "/";
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A database file made from SQL text (an empty file is an empty database).
    std::string MakeDatabase(const std::string& name, const std::string& sql)
    {
        const std::string path = folder_ + name;
        // Opening a missing file fails with kDbFileNotFound, so an empty file is created first and
        // then opened read-write as an empty database.
        std::ofstream(path, std::ios::binary).close();
        Database db;
        EXPECT_TRUE(db.Open(path, OpenMode::ReadWrite)) << db.Error().description;
        EXPECT_TRUE(db.Execute(sql)) << db.Error().description;
        return path;
    }

    // A table whose column names are SQL words, rows stored out of key order.
    std::string MakeUnits()
    {
        // The rows are stored with IDs 7, 2, 40000 and Index values 3, 1, 2, so stored order, key
        // order and Index order all differ. Row two has a Null Text and row three a Null Factor,
        // and 40000 does not fit an int16.
        return MakeDatabase("units.db",
            "CREATE TABLE UnitList (ID INTEGER, \"Default\" YESNO, \"Index\" INTEGER, Text TEXT, Factor DOUBLE);"
            "INSERT INTO UnitList VALUES (7, -1, 3, 'mm', 1.0);"
            "INSERT INTO UnitList VALUES (2, 0, 1, NULL, 0.5);"
            "INSERT INTO UnitList VALUES (40000, 1, 2, 'in', NULL);");
    }

    std::string folder_;
};

TEST_F(DatabaseTest, TableDeliversRowsInStoredOrderWithTrueCount)
{
    Database db;
    ASSERT_TRUE(db.Open(MakeUnits(), OpenMode::ReadOnly));
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("unitlist", rs)) << db.Error().description;  // names ignore case
    EXPECT_EQ(rs.RecordCount(), 3);
    std::vector<int32_t> ids;
    for (; !rs.Eof(); rs.MoveNext()) {
        int32_t id = 0;
        // The column is asked for as "id" here and as "ID" below, so column names also ignore
        // case.
        ASSERT_TRUE(rs.GetInt32("id", id));
        ids.push_back(id);
    }
    // The rows come back in the order they were inserted, not sorted by ID.
    EXPECT_EQ(ids, (std::vector<int32_t>{7, 2, 40000}));
    // Past the end MoveNext fails and the position stays at EOF; MoveFirst rewinds.
    EXPECT_FALSE(rs.MoveNext());
    // The failing MoveNext leaves its reason in the recordset's error.
    EXPECT_EQ(rs.Error().number, platform::kDbNoCurrentRecord);
    EXPECT_TRUE(rs.MoveFirst());
    int16_t first = 0;
    EXPECT_TRUE(rs.GetInt16("ID", first));
    EXPECT_EQ(first, 7);
}

TEST_F(DatabaseTest, FieldsReadTheirValueOrReportWhyNot)
{
    Database db;
    ASSERT_TRUE(db.Open(MakeUnits(), OpenMode::ReadOnly));
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("UnitList", rs));

    bool isDefault = false;
    int16_t index = 0;
    std::string text;
    double factor = 0;
    ASSERT_TRUE(rs.GetBool("Default", isDefault));  // a column named by an SQL word
    EXPECT_TRUE(isDefault);
    ASSERT_TRUE(rs.GetInt16("Index", index));
    EXPECT_EQ(index, 3);
    ASSERT_TRUE(rs.GetText("Text", text));
    EXPECT_EQ(text, "mm");
    // An integer column read as text gives its decimal digits.
    ASSERT_TRUE(rs.GetText("ID", text));  // a number read as text
    EXPECT_EQ(text, "7");
    EXPECT_FALSE(rs.IsNull("Text"));

    rs.MoveNext();  // second row: Default 0, Text Null
    ASSERT_TRUE(rs.GetBool("Default", isDefault));
    EXPECT_FALSE(isDefault);
    EXPECT_TRUE(rs.IsNull("Text"));
    // A failing getter must leave its output untouched, which the preset "kept" shows.
    text = "kept";
    EXPECT_FALSE(rs.GetText("Text", text));
    EXPECT_EQ(rs.Error().number, platform::kDbInvalidUseOfNull);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(rs.GetDouble("Missing", factor));
    EXPECT_EQ(rs.Error().number, platform::kDbColumnNotFound);
    // The description names the missing column, not only the number.
    EXPECT_NE(rs.Error().description.find("Missing"), std::string::npos);

    rs.MoveNext();  // third row: 40000 does not fit 16 bits; Default 1 reads as true
    EXPECT_FALSE(rs.GetInt16("ID", index));
    EXPECT_EQ(rs.Error().number, platform::kDbOverflow);
    // The stored 1 reads as true just as the first row's -1 did.
    ASSERT_TRUE(rs.GetBool("Default", isDefault));
    EXPECT_TRUE(isDefault);
    EXPECT_FALSE(rs.GetDouble("Factor", factor));
    EXPECT_EQ(rs.Error().number, platform::kDbInvalidUseOfNull);
    // Row three's Text holds "in", which cannot be read as a number.
    EXPECT_FALSE(rs.GetDouble("Text", factor));
    EXPECT_EQ(rs.Error().number, platform::kDbTypeMismatch);

    // Moving past the third row reaches EOF, where every getter fails.
    rs.MoveNext();  // EOF: no current row
    EXPECT_FALSE(rs.GetText("Text", text));
    EXPECT_EQ(rs.Error().number, platform::kDbNoCurrentRecord);
}

TEST_F(DatabaseTest, OpeningFailuresAreNumberedAndCreateNothing)
{
    Database db;
    const std::string missing = folder_ + "missing.mdb";
    // Opening a missing file read-write fails and must not create it.
    EXPECT_FALSE(db.Open(missing, OpenMode::ReadWrite));
    EXPECT_EQ(db.Error().number, platform::kDbFileNotFound);
    EXPECT_FALSE(fs::exists(missing));

    const std::string text = folder_ + "notes.mdb";
    // The text is long enough to fill what a reader would take as a header, so it is refused by
    // content, not by size.
    std::ofstream(text) << "This is a plain text file, not a database, and it is long enough to look like a header.\n";
    EXPECT_FALSE(db.Open(text, OpenMode::ReadOnly));
    EXPECT_EQ(db.Error().number, platform::kDbNotADatabase);
    // After a failed open the object reports not open.
    EXPECT_FALSE(db.IsOpen());

    // A database file cut short after its header is damaged, not a crash.
    const std::string good = MakeUnits();
    const std::string cut = folder_ + "cut.mdb";
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The file must be bigger than one 4096-byte page so that halving it cuts away real
        // content; bytes 100 to 149 are then overwritten with 0xff.
        ASSERT_GT(bytes.size(), 4096u);
        bytes.resize(bytes.size() / 2);
        bytes.replace(100, 50, std::string(50, '\xff'));
        std::ofstream(cut, std::ios::binary) << bytes;
    }
    Recordset rs;
    // The damage may be found on opening or only on the first table access; either way a numbered
    // error must come back instead of a crash.
    if (db.Open(cut, OpenMode::ReadOnly)) {
        EXPECT_FALSE(db.OpenTable("UnitList", rs));
        EXPECT_NE(db.Error().number, platform::kDbNoError);
    } else {
        EXPECT_NE(db.Error().number, platform::kDbNoError);
    }

    // The same object, after its failures, opens a good file again.
    ASSERT_TRUE(db.Open(good, OpenMode::ReadOnly));
    EXPECT_FALSE(db.OpenTable("NoSuchTable", rs));
    EXPECT_EQ(db.Error().number, platform::kDbTableNotFound);
    // The SQL text breaks off after FROM, so it fails to prepare and reports an SQL error.
    EXPECT_FALSE(db.OpenQuery("SELECT nonsense FROM", rs));
    EXPECT_EQ(db.Error().number, platform::kDbSqlError);

    db.Close();
    db.Close();  // closing twice is harmless
    // A closed database refuses table access with kDbNotOpen.
    EXPECT_FALSE(db.OpenTable("UnitList", rs));
    EXPECT_EQ(db.Error().number, platform::kDbNotOpen);
}

TEST_F(DatabaseTest, OnlyRegularFilesAreOpenedAndReadingLeavesNothingBeside)
{
    // A pipe with no writer would block the engine for ever; a device feeds
    // it what it likes: both are refused before the engine sees them.
    const std::string pipe = folder_ + "pipe.mdb";
    // A named pipe with owner-only read and write rights, created in the test folder.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Database db;
    // Both special files are tried in both open modes, and each open must fail with kDbCannotOpen.
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
            EXPECT_FALSE(db.Open(path, mode));
            EXPECT_EQ(db.Error().number, platform::kDbCannotOpen);
        }
    }

    // A file in write-ahead-log mode read and closed: no log or shared-memory
    // file stays beside it.
    const std::string wal = MakeDatabase("wal.mdb", "PRAGMA journal_mode=WAL; CREATE TABLE T (X DOUBLE);"
                                                    "INSERT INTO T VALUES (2.5);");
    // The log file is already gone after MakeDatabase, so any log file found later would come from
    // the read below.
    ASSERT_FALSE(fs::exists(wal + "-wal"));
    ASSERT_TRUE(db.Open(wal, OpenMode::ReadOnly)) << db.Error().description;
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("T", rs));
    double x = 0.0;
    EXPECT_TRUE(rs.GetDouble("X", x));
    EXPECT_EQ(x, 2.5);
    // The integrity check runs while the file is open in write-ahead-log mode, before the listing.
    EXPECT_TRUE(db.CheckIntegrity());
    db.Close();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the pipe and the database remain in the folder: no log or shared-memory file was left
    // by reading or checking.
    EXPECT_EQ(names, (std::vector<std::string>{"pipe.mdb", "wal.mdb"}));
}

TEST_F(DatabaseTest, DamageInsideTheFileFailsTheIntegrityCheck)
{
    // 400 rows of 100 characters fill some ten pages of 4096 bytes; page 5
    // is overwritten with a pattern, the size and the header stay.
    std::string sql = "BEGIN; CREATE TABLE T (X TEXT);";
    // 400 rows of 100 letters, cycling a to z, take about 40000 bytes, some ten pages, all inside
    // one transaction.
    for (int i = 0; i < 400; ++i)
        sql += "INSERT INTO T VALUES ('" + std::string(100, static_cast<char>('a' + i % 26)) + "');";
    const std::string path = MakeDatabase("garbled.mdb", sql + "COMMIT;");
    Database db;
    ASSERT_TRUE(db.Open(path, OpenMode::ReadOnly));
    // The undamaged file must pass first, so the later failure comes from the overwrite alone.
    EXPECT_TRUE(db.CheckIntegrity()) << db.Error().description;
    db.Close();
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        // Pages are counted from 1, so offset 4 x 4096 is the start of page 5; the write keeps the
        // file size and the first page.
        file.seekp(4 * 4096);
        const std::string pattern(4096, '\x5a');
        file.write(pattern.data(), static_cast<std::streamsize>(pattern.size()));
    }
    ASSERT_TRUE(db.Open(path, OpenMode::ReadOnly));
    EXPECT_FALSE(db.CheckIntegrity());
    // The damaged page is reported with kDbNotADatabase.
    EXPECT_EQ(db.Error().number, platform::kDbNotADatabase);
}

TEST_F(DatabaseTest, NonFiniteNumbersAreNeitherReadNorStored)
{
    // NaN as text, infinity as the engine stores it (a real beyond range)
    const std::string path = MakeDatabase("numbers.mdb", "CREATE TABLE T (X DOUBLE NOT NULL);"
                                                         "INSERT INTO T VALUES ('NaN');"
                                                         "INSERT INTO T VALUES (9e999);"
                                                         "INSERT INTO T VALUES (-9e999);");
    Database db;
    ASSERT_TRUE(db.Open(path, OpenMode::ReadWrite));
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("T", rs));
    // Each of the three rows must fail with kDbOverflow and leave the preset 1.0 in place.
    for (; !rs.Eof(); rs.MoveNext()) {
        double x = 1.0;
        EXPECT_FALSE(rs.GetDouble("X", x));
        EXPECT_EQ(rs.Error().number, platform::kDbOverflow);
        EXPECT_EQ(x, 1.0);
    }
    // The database is open read-write, so AddNew succeeds and the refusals below come from the
    // values alone.
    ASSERT_TRUE(rs.AddNew());
    for (const double bad : {std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(rs.SetDouble("X", bad));
        EXPECT_EQ(rs.Error().number, platform::kDbOverflow);
    }
}

TEST_F(DatabaseTest, QueriesAreReadOnlyAndSortAsAsked)
{
    Database db;
    ASSERT_TRUE(db.Open(MakeUnits(), OpenMode::ReadWrite));
    Recordset rs;
    // Square brackets quote the column named Index; sorted by Index (1, 2, 3) the first row is ID
    // 2.
    ASSERT_TRUE(db.OpenQuery("SELECT * FROM UnitList ORDER BY [Index]", rs));
    EXPECT_EQ(rs.RecordCount(), 3);
    int32_t id = 0;
    ASSERT_TRUE(rs.GetInt32("ID", id));
    EXPECT_EQ(id, 2);
    // A query recordset refuses to append even though the database is open read-write.
    EXPECT_FALSE(rs.AddNew());
    EXPECT_EQ(rs.Error().number, platform::kDbReadOnly);

    EXPECT_FALSE(db.OpenQuery("DELETE FROM UnitList", rs));
    // Neither a plain DELETE nor a DELETE after a SELECT in the same text is run, which the
    // unchanged count of 3 below confirms.
    EXPECT_FALSE(db.OpenQuery("SELECT 1; DELETE FROM UnitList", rs));
    ASSERT_TRUE(db.OpenTable("UnitList", rs));
    EXPECT_EQ(rs.RecordCount(), 3);

    ASSERT_TRUE(db.OpenQuery("SELECT * FROM UnitList WHERE ID = 99", rs));
    EXPECT_TRUE(rs.Eof());
    // An empty result is at EOF at once with a count of 0, and MoveFirst fails on it.
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_FALSE(rs.MoveFirst());
    EXPECT_EQ(rs.Error().number, platform::kDbNoCurrentRecord);
}

TEST_F(DatabaseTest, AppendedRowsAreStoredAndReadBack)
{
    const std::string path = MakeUnits();
    {
        Database db;
        ASSERT_TRUE(db.Open(path, OpenMode::ReadWrite));
        Recordset rs;
        ASSERT_TRUE(db.OpenTable("UnitList", rs));
        ASSERT_TRUE(rs.AddNew());
        // -5 is set through SetInt and read back below through GetInt16.
        EXPECT_TRUE(rs.SetInt("ID", -5));
        EXPECT_TRUE(rs.SetBool("Default", true));
        // Quotes, double quotes and non-ASCII text must round-trip unchanged.
        EXPECT_TRUE(rs.SetText("Text", "O'Brien \"quoted\" ünits"));
        EXPECT_TRUE(rs.SetDouble("Factor", 0.1));
        // An unknown column fails without spoiling the row under construction.
        EXPECT_FALSE(rs.SetInt("Nope", 1));
        EXPECT_EQ(rs.Error().number, platform::kDbColumnNotFound);
        ASSERT_TRUE(rs.Update()) << rs.Error().description;
        EXPECT_EQ(rs.RecordCount(), 4);
        // A second Update without a new AddNew fails with kDbUpdateWithoutAddNew.
        EXPECT_FALSE(rs.Update());  // no AddNew
        EXPECT_EQ(rs.Error().number, platform::kDbUpdateWithoutAddNew);
    }
    Database db;
    ASSERT_TRUE(db.Open(path, OpenMode::ReadOnly));
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("UnitList", rs));
    ASSERT_EQ(rs.RecordCount(), 4);
    // The appended row comes after the three stored rows, so three moves reach it.
    for (int i = 0; i < 3; ++i)
        rs.MoveNext();
    int16_t id = 0;
    bool isDefault = false;
    std::string text;
    double factor = 0;
    platform::FieldValue raw;
    ASSERT_TRUE(rs.GetInt16("ID", id));
    ASSERT_TRUE(rs.GetBool("Default", isDefault));
    ASSERT_TRUE(rs.GetText("Text", text));
    ASSERT_TRUE(rs.GetDouble("Factor", factor));
    ASSERT_TRUE(rs.Value("Default", raw));
    EXPECT_EQ(id, -5);
    EXPECT_TRUE(isDefault);
    // The raw field shows true stored as -1, not as 1.
    EXPECT_EQ(raw.integer, -1);  // True is stored as -1
    EXPECT_EQ(text, "O'Brien \"quoted\" ünits");
    EXPECT_EQ(factor, 0.1);
    EXPECT_TRUE(rs.IsNull("Index"));  // not set: Null

    // A read-only database refuses to append.
    EXPECT_FALSE(rs.AddNew());
    EXPECT_EQ(rs.Error().number, platform::kDbReadOnly);
    EXPECT_FALSE(db.Execute("DELETE FROM UnitList"));
    EXPECT_EQ(db.Error().number, platform::kDbReadOnly);
}

TEST_F(DatabaseTest, RollbackDropsEveryRowOfTheTransaction)
{
    const std::string path = MakeUnits();
    Database db;
    ASSERT_TRUE(db.Open(path, OpenMode::ReadWrite));
    Recordset rs;
    ASSERT_TRUE(db.OpenTable("UnitList", rs));

    ASSERT_TRUE(db.BeginTransaction());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(rs.AddNew());
        rs.SetInt("ID", 100 + i);
        ASSERT_TRUE(rs.Update());
    }
    // Rollback discards both appended rows; the table is reopened so the count reflects the stored
    // rows.
    ASSERT_TRUE(db.Rollback());
    ASSERT_TRUE(db.OpenTable("UnitList", rs));
    EXPECT_EQ(rs.RecordCount(), 3);

    ASSERT_TRUE(db.BeginTransaction());
    ASSERT_TRUE(rs.AddNew());
    rs.SetInt("ID", 200);
    ASSERT_TRUE(rs.Update());
    // The committed row must survive closing and reopening, giving 4 rows.
    ASSERT_TRUE(db.CommitTransaction());
    db.Close();

    ASSERT_TRUE(db.Open(path, OpenMode::ReadOnly));
    ASSERT_TRUE(db.OpenTable("UnitList", rs));
    EXPECT_EQ(rs.RecordCount(), 4);

    // A recordset outliving its closed database reports, not crashes.
    db.Close();
    EXPECT_FALSE(rs.AddNew());
}

} // namespace

// A database built in memory from a file's bytes (one in rollback mode, one
// in write-ahead-log mode) takes rows and gives back the bytes of a file
// that holds them, in rollback mode, while nothing is made in any folder;
// bytes of no database are refused, and a database opened from a file has
// no such bytes to give.
TEST_F(DatabaseTest, ADatabaseBuiltInMemoryGivesTheBytesOfItsFile)
{
    const std::string rollback = MakeUnits();
    const std::string logged = folder_ + "logged.db";
    // The copy is switched to write-ahead-log mode in a scope of its own, so that object is gone
    // before the file's bytes are read.
    fs::copy_file(rollback, logged);
    {
        Database db;
        ASSERT_TRUE(db.Open(logged, OpenMode::ReadWrite));
        ASSERT_TRUE(db.Execute("PRAGMA journal_mode=WAL"));
    }
    const auto bytesOf = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The two header bytes at offset 18 read 2, which the test takes as the mark of
    // write-ahead-log mode, against 1 for the rollback-mode bytes checked below.
    ASSERT_EQ(bytesOf(logged).substr(18, 2), std::string("\2\2"));
    const auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The same steps run for the rollback-mode source and for the write-ahead-log copy.
    for (const std::string& source : {rollback, logged}) {
        SCOPED_TRACE(source);
        const auto before = listing();
        Database db;
        ASSERT_TRUE(db.OpenInMemory(bytesOf(source))) << db.Error().description;
        Recordset rs;
        ASSERT_TRUE(db.OpenTable("UnitList", rs));
        ASSERT_TRUE(db.BeginTransaction());
        ASSERT_TRUE(rs.AddNew());
        rs.SetInt("ID", 200);
        rs.SetText("Text", "built in memory");
        ASSERT_TRUE(rs.Update());
        ASSERT_TRUE(db.CommitTransaction());
        std::string bytes;
        ASSERT_TRUE(db.FileBytes(bytes)) << db.Error().description;
        // Building, writing and taking the bytes must not have created any file in the folder.
        EXPECT_EQ(listing(), before);

        const std::string built = folder_ + "built.db";
        // The bytes are written to a file only to prove that they form a database another object
        // can open.
        std::ofstream(built, std::ios::binary | std::ios::trunc) << bytes;
        // Whatever the source's mode, the bytes given back are in rollback mode.
        EXPECT_EQ(bytes.substr(18, 2), std::string("\1\1"));
        Database read;
        ASSERT_TRUE(read.Open(built, OpenMode::ReadOnly)) << read.Error().description;
        ASSERT_TRUE(read.OpenQuery("SELECT Text FROM UnitList WHERE ID = 200", rs));
        std::string text;
        ASSERT_TRUE(rs.GetText("Text", text));
        EXPECT_EQ(text, "built in memory");
        ASSERT_TRUE(read.OpenTable("UnitList", rs));
        // The three original rows plus the one added in memory.
        EXPECT_EQ(rs.RecordCount(), 4);
        read.Close();
        // Removing the built file keeps the listing for the next source equal to the one taken
        // before.
        fs::remove(built);
    }

    Database db;
    // 4096 letters are no database, so building in memory fails with kDbNotADatabase.
    EXPECT_FALSE(db.OpenInMemory(std::string(4096, 'x')));
    EXPECT_EQ(db.Error().number, platform::kDbNotADatabase);
    ASSERT_TRUE(db.Open(rollback, OpenMode::ReadWrite));
    std::string bytes;
    // A database opened from a file has no in-memory bytes to give and fails with kDbEngineError.
    EXPECT_FALSE(db.FileBytes(bytes));
    EXPECT_EQ(db.Error().number, platform::kDbEngineError);
}
