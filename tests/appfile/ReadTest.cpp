// Opening application files: what is accepted, and broken files that must
// give their message and leave an empty application.

#include "tests/appfile/AppFileTestSupport.h"

#include "foundation/basGlobalFunctions.h"
#include "platform/core/Database.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace appfile_test {
namespace {

// Runs `check` in a copy of this process that may take `spareMiB` more
// memory than it has, and expects it to end true there: a read that would
// take more ends the copy (out of memory), not the tests.
void ExpectTrueWithinMemory(rlim_t spareMiB, const std::function<bool()>& check)
{
    const pid_t copy = ::fork();
    if (copy == 0) {
        std::ifstream statm("/proc/self/statm");
        std::uintmax_t pages = 0;
        statm >> pages;
        const rlim_t room = pages * ::sysconf(_SC_PAGESIZE) + (spareMiB << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        try {
            ::_exit(check() ? 0 : 1);
        } catch (...) {
            ::_exit(3);  // out of memory: the program would end here
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)));
}

// Axis 1: an AC servo motor (10 rows), a gearbox (13), a solid cylinder (3),
// ten segments (60) and the quick setup (6). Axis 2: only its quick setup
// (6). Window states of both. DataType rows 1 to 98, MechData row 1.
void BuildSmallApplication()
{
    SubAddAxis(1);
    MotorRec motor;
    SubInitMotorRecord(motor, MotorType::AcServo);
    nFctSetAxisMotor(1, motor, 0);
    SubAppendMechanism(1, MechanismType::Gearbox);
    nFctSetLoadType(1, LoadType::SolidCylinder);
    nFctInitProfileSegments(1);
    nFctInitQuickSetup(1, -1);
    SubAddAxis(2);
    SubSetWindowStatus(1, WindowKind::AxisDesign, WindowState::Maximised, 0);
    SubSetWindowStatus(2, WindowKind::Report, WindowState::Minimised, 0);
}

class ReadTest : public ApplicationFileTest {
protected:
    void SetUp() override
    {
        ApplicationFileTest::SetUp();
        BuildSmallApplication();
        ASSERT_EQ(nFctWriteApplicationFile(file_), model::kTrue);
        ASSERT_EQ(Column(file_, "SELECT count(*) FROM DataType"), std::vector<std::string>{"98"});
        // Something open that a failed read must not leave half replaced.
        CloseApplication();
        SubAddAxis(3);
        SubSetWindowStatus(3, WindowKind::Profile, WindowState::Normal, 0);
    }

    const std::string file_ = folder_.file("small.dat");
};

TEST_F(ReadTest, AcceptsAMarkerThatBeginsWithQZAndAnEmptyWindowList)
{
    Execute(file_, "UPDATE ProjectInfo SET CompanyMarker = 'QZ-7 special'; DELETE FROM WindowStatus");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    EXPECT_EQ(nFctGetUsedAxisCount(), 2);
    EXPECT_EQ(gWindowStatus.size(), 1u);
    EXPECT_EQ(gbWindowStatusChanged, model::kFalse);
    EXPECT_TRUE(display_.shown.empty());
}

// The Defined flags follow the counts, not what the row says; the type of
// the motor and the load is the one their last parameter row names.
TEST_F(ReadTest, DefinedFlagsAndTypesComeFromTheRows)
{
    Execute(file_, "UPDATE AxisData SET MotorDefined = 0, LoadDefined = 0, MotorIdentifier = 99, "
                   "LoadIdentifier = 98 WHERE rowid = 1;"
                   "UPDATE AxisData SET MotorDefined = -1, LoadDefined = -1 WHERE rowid = 2;"
                   "UPDATE DataType SET MechanismID = 14 WHERE rowid = 10;"
                   "UPDATE DataType SET MechanismID = 22 WHERE rowid = 26;");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    const AxisRec& first = gAxis.at(0);
    EXPECT_EQ(first.MotorDefined, model::kTrue);
    EXPECT_EQ(first.LoadDefined, model::kTrue);
    EXPECT_EQ(first.MotorIdentifier, MotorType::Pancake);
    EXPECT_EQ(first.LoadIdentifier, LoadType::HollowCylinder);
    const AxisRec& second = gAxis.at(1);
    EXPECT_EQ(second.MotorDefined, model::kFalse);
    EXPECT_EQ(second.LoadDefined, model::kFalse);
    EXPECT_EQ(second.MotorIdentifier, MotorType::None);
}

// Texts left Null (as a database that stores no empty strings may leave
// them) read as empty texts.
TEST_F(ReadTest, NullTextsReadAsEmpty)
{
    Execute(file_, "CREATE TABLE Loose AS SELECT * FROM AxisData; DROP TABLE AxisData;"
                   "ALTER TABLE Loose RENAME TO AxisData;"
                   "UPDATE AxisData SET Description = NULL, MotorManufacturer = NULL WHERE rowid = 1");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    EXPECT_EQ(gAxis.at(0).Description, "");
    EXPECT_EQ(gAxis.at(0).MotorManufacturer, "");
    EXPECT_EQ(gAxis.at(0).MotorDataNumber, 10);
}

// A title is one line: line ends, tabs and other control characters that
// another program left in it read as blanks; an emoji stays.
TEST_F(ReadTest, TitleReadsAsOneLine)
{
    Execute(file_, "UPDATE AxisData SET Description = 'Mill' || char(13, 10) || 'Drill' || char(9) || 'Line'"
                   " || char(10) || char(7) || char(128512) WHERE rowid = 1");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    EXPECT_EQ(gAxis.at(0).Description, "Mill Drill Line  \xF0\x9F\x98\x80");
}

// A manufacturer, a product key and a unit text are one line as a title is;
// bytes that another program left in any of them that are no UTF-8
// (Latin-1 here) read as one U+FFFD each, and the characters around them
// stay.
TEST_F(ReadTest, TextsReadAsOneLineOfWellFormedText)
{
    Execute(file_, "UPDATE AxisData SET Description = CAST(X'436166E9204E6F6972' AS TEXT),"  // Caf\xE9 Noir
                   " MotorManufacturer = 'Acme' || char(9) || 'Drives',"
                   " MotorProductKey = 'AC-7' || char(10) || 'B' WHERE rowid = 1;"
                   "UPDATE MechData SET Manufacturer = 'Gear' || char(13, 10) || 'Works',"
                   " ProductKey = CAST(X'46F67264657262616E64' AS TEXT) WHERE rowid = 1;"  // F\xF6rderband
                   "UPDATE DataType SET UnitText = 'lb' || char(10) || CAST(X'696EB2' AS TEXT)");  // in\xB2
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    const AxisRec& axis = gAxis.at(0);
    EXPECT_EQ(axis.Description, "Caf\xEF\xBF\xBD Noir");
    EXPECT_EQ(axis.MotorManufacturer, "Acme Drives");
    EXPECT_EQ(axis.MotorProductKey, "AC-7 B");
    EXPECT_EQ(axis.Mechanisms.at(0).Manufacturer, "Gear Works");
    EXPECT_EQ(axis.Mechanisms.at(0).ProductKey, "F\xEF\xBF\xBDrderband");
    EXPECT_EQ(axis.Mechanisms.at(0).MechanismData.at(0).UnitText, "lb in\xEF\xBF\xBD");
}

// A text field of the file: its column and row, how the refusal of a text
// too long names them, and where the text it holds is read into.
struct TextField {
    const char* table;
    const char* column;
    int rowid;
    const char* where;
    const std::string& (*read)();
};

void PrintTo(const TextField& field, std::ostream* os) { *os << field.table << "." << field.column; }

// DataType row 98 is the last quick-setup row of axis 2.
const TextField kTextFields[] = {
    {"AxisData", "Description", 1, "axis row 1", []() -> const std::string& { return gAxis.at(0).Description; }},
    {"AxisData", "MotorManufacturer", 1, "axis row 1",
     []() -> const std::string& { return gAxis.at(0).MotorManufacturer; }},
    {"AxisData", "MotorProductKey", 1, "axis row 1", []() -> const std::string& { return gAxis.at(0).MotorProductKey; }},
    {"MechData", "Manufacturer", 1, "MechData row 1 (axis row 1)",
     []() -> const std::string& { return gAxis.at(0).Mechanisms.at(0).Manufacturer; }},
    {"MechData", "ProductKey", 1, "MechData row 1 (axis row 1)",
     []() -> const std::string& { return gAxis.at(0).Mechanisms.at(0).ProductKey; }},
    {"DataType", "UnitText", 98, "DataType row 98 (axis row 2)",
     []() -> const std::string& { return gAxis.at(1).QuickSetupData[5].UnitText; }},
};

// An SQL expression for the character (an SQL expression itself) repeated
// count times.
std::string Repeated(int count, const std::string& character)
{
    return "replace(printf('%.*c', " + std::to_string(count) + ", 'x'), 'x', " + character + ")";
}

const std::string kEmoji = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 code units

class TextLengthTest : public ReadTest, public ::testing::WithParamInterface<TextField> {
protected:
    void Store(const std::string& text)
    {
        const TextField& field = GetParam();
        Execute(file_, "UPDATE " + std::string(field.table) + " SET " + field.column + " = " + text +
                           " WHERE rowid = " + std::to_string(field.rowid));
    }

    // The error line of the one message shown, after its number.
    std::string ErrorLine() const
    {
        if (display_.shown.size() != 1)
            return "";
        const std::string& text = display_.shown[0].text;
        return text.substr(0, text.find("\r\n"));
    }

    std::string Refusal() const
    {
        return std::to_string(platform::kDbOverflow) + " - Overflow: " + GetParam().column + " of " +
               GetParam().where + " is longer than 32767 characters";
    }
};

// A text as long as the program's editors take, 32,767 UTF-16 code units
// as Qt counts them (Qt's own limit of a line editor), reads back whole: in
// letters, in emoji (two units each) and a letter to make it up, and in
// euro signs (three bytes each). One unit more refuses the file with 1006:
// a letter more, or one emoji more, though that holds only about half as
// many characters.
TEST_P(TextLengthTest, TextOfTheEditorsLimitReadsBackWhole)
{
    Store(Repeated(32767, "'y'"));
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    EXPECT_EQ(GetParam().read(), std::string(32767, 'y'));

    Store(Repeated(16383, "char(128512)") + " || 'y'");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    std::string emoji;
    for (int k = 0; k < 16383; ++k)
        emoji += kEmoji;
    EXPECT_EQ(GetParam().read(), emoji + "y");

    // The euro sign takes three bytes of UTF-8, the most for one unit.
    Store(Repeated(32767, "char(8364)"));
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    std::string euros;
    for (int k = 0; k < 32767; ++k)
        euros += "\xE2\x82\xAC";
    EXPECT_EQ(GetParam().read(), euros);
    EXPECT_TRUE(display_.shown.empty());

    for (const std::string& longer : {Repeated(32768, "'y'"), Repeated(16384, "char(128512)")}) {
        Store(longer);
        CloseApplication();
        EXPECT_EQ(nFctReadApplicationFile(file_), model::kFalse);
        ASSERT_EQ(display_.shown.size(), 1u);
        EXPECT_EQ(display_.Number(), 1006);
        EXPECT_EQ(ErrorLine(), Refusal());
        display_.shown.clear();
    }
}

// Ten million characters in any text refuse the file at once, with the
// field and its row named, and nothing of the file is kept.
TEST_P(TextLengthTest, TenMillionCharactersRefuseTheFileAtOnce)
{
    Store(Repeated(10'000'000, "'y'"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(nFctReadApplicationFile(file_), model::kFalse);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));  // about 0.2 s alone
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), 1006);
    EXPECT_EQ(ErrorLine(), Refusal());
    EXPECT_EQ(nFctGetUsedAxisCount(), 0);
    EXPECT_EQ(gWindowStatus.size(), 1u);
}

// A text of a hundred million characters (SQLite takes a thousand million)
// is refused without decoding it: the reading takes no more memory than a
// few copies of the stored text, not eight bytes more for each character.
// Read in a copy of this process with 512 MiB of address space to spare.
// (Every text is read by the same code: the title stands for them all.)
class HugeTextTest : public TextLengthTest {};

TEST_P(HugeTextTest, AHundredMillionCharactersAreRefusedWithinLittleMemory)
{
    Store(Repeated(100'000'000, "'y'"));
    ExpectTrueWithinMemory(512, [this] {
        return nFctReadApplicationFile(file_) == model::kFalse && ErrorLine() == Refusal();
    });
}

INSTANTIATE_TEST_SUITE_P(EveryText, TextLengthTest, ::testing::ValuesIn(kTextFields),
                         [](const auto& info) { return std::string(info.param.table) + info.param.column; });
INSTANTIATE_TEST_SUITE_P(Title, HugeTextTest, ::testing::Values(kTextFields[0]));

// A mechanism stored with fewer parameters than its type has keeps the
// type's own entries beyond the stored ones.
TEST_F(ReadTest, EntriesBeyondAStoredCountKeepTheTypeDefaults)
{
    // Keep gearbox entries 0..10, drop 11 and 12 (DataType rows 22 and 23).
    Execute(file_, "UPDATE MechData SET DataNumber = 11; DELETE FROM DataType WHERE rowid IN (22, 23)");
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    MechRec gearbox;
    SubInitMechRecord(gearbox, MechanismType::Gearbox);
    const MechRec& read = gAxis.at(0).Mechanisms.at(0);
    EXPECT_EQ(read.DataNumber, 11);
    EXPECT_EQ(read.MechanismData[12].TextID, gearbox.MechanismData[12].TextID);
    EXPECT_EQ(read.MechanismData[12].UnitText, gearbox.MechanismData[12].UnitText);
}

TEST_F(ReadTest, OpeningChangesNothingBesideTheFile)
{
    // A file in write-ahead-log mode makes the engine keep two files beside
    // it, even for a reader.
    Execute(file_, "PRAGMA journal_mode=WAL");
    const std::string folder = fs::path(file_).parent_path().string();
    const auto before = FolderListing(folder);
    CloseApplication();
    ASSERT_EQ(nFctReadApplicationFile(file_), model::kTrue);
    EXPECT_EQ(nFctGetUsedAxisCount(), 2);
    EXPECT_EQ(FolderListing(folder), before);
}

// A file far larger than memory chosen by mistake in Open (its filter
// offers all types) is refused as any other file that is no database, never
// read whole into memory: here the reading process may take 256 MB more than
// it has, and the file holds 4 GB.
TEST_F(ReadTest, AHugeFileThatIsNoDatabaseIsRefusedUnread)
{
    const std::string huge = folder_.file("film.mkv");
    WriteBytes(huge, "");
    fs::resize_file(huge, std::uintmax_t(4) << 30);  // sparse: no disk space taken
    CloseApplication();
    ExpectTrueWithinMemory(256, [this, &huge] {
        return nFctReadApplicationFile(huge) == model::kFalse && display_.shown.size() == 1 &&
               display_.Number() == 1006 && nFctGetUsedAxisCount() == 0;
    });
}

struct BrokenFileCase {
    const char* name;
    const char* sql;      // run on the written file; nullptr: see bytes
    const char* bytes;    // "text": not a database; "half": truncated; "none": no file
    int message;
    int errorNumber;      // the number the error line begins with; 0: no error line
};

void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public ReadTest, public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(BrokenFileTest, GivesItsMessageAndAnEmptyApplication)
{
    const BrokenFileCase& c = GetParam();
    if (c.sql)
        Execute(file_, c.sql);
    std::string bytes = ReadBytes(file_);
    const std::string damage = c.bytes;
    if (damage == "text") {
        WriteBytes(file_, "Axis 1: belt and pulley, 3 kg\n" + std::string(5000, '-'));
    } else if (damage == "half") {
        WriteBytes(file_, bytes.substr(0, 4096 + 512));
    } else if (damage == "none") {
        fs::remove(file_);
    } else if (damage == "garbled") {
        // A page in the middle overwritten; the header and the size stay.
        const size_t page = bytes.size() / 4096 / 2;
        ASSERT_GE(page, 1u);
        bytes.replace(page * 4096, 4096, std::string(4096, '\x5a'));
        WriteBytes(file_, bytes);
    } else if (damage == "fifo") {
        // Reading a pipe would wait for a writer for ever.
        fs::remove(file_);
        ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
    }
    const bool regular = fs::is_regular_file(file_) || !fs::exists(file_);
    const std::string before = regular ? ReadBytes(file_) : "";

    EXPECT_EQ(nFctReadApplicationFile(file_), model::kFalse);

    EXPECT_EQ(gbFileAccessError, model::kTrue);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), c.message);
    const std::string& text = display_.shown[0].text;
    if (c.errorNumber)
        EXPECT_EQ(text.substr(0, text.find(" - ")), std::to_string(c.errorNumber)) << text;
    else
        EXPECT_EQ(text.find(" - "), std::string::npos) << text;
    EXPECT_EQ(nFctGetUsedAxisCount(), 0);
    EXPECT_EQ(gWindowStatus.size(), 1u);
    if (regular) {
        EXPECT_EQ(ReadBytes(file_), before);  // opened for reading only
    }
}

using platform::kDbCannotOpen;
using platform::kDbColumnNotFound;
using platform::kDbFileNotFound;
using platform::kDbNoCurrentRecord;
using platform::kDbNotADatabase;
using platform::kDbOverflow;
using platform::kDbTableNotFound;
using platform::kDbTypeMismatch;

INSTANTIATE_TEST_SUITE_P(
    Corpus, BrokenFileTest,
    ::testing::Values(
        BrokenFileCase{"NotADatabase", nullptr, "text", 1006, kDbNotADatabase},
        BrokenFileCase{"Truncated", nullptr, "half", 1006, kDbNotADatabase},
        BrokenFileCase{"Missing", nullptr, "none", 1006, kDbFileNotFound},
        BrokenFileCase{"MarkerXX", "UPDATE ProjectInfo SET CompanyMarker = 'XX'", "", 1013, 0},
        BrokenFileCase{"MarkerLowerCase", "UPDATE ProjectInfo SET CompanyMarker = 'qz'", "", 1013, 0},
        BrokenFileCase{"MarkerRowMissing", "DELETE FROM ProjectInfo", "", 1013, 0},
        BrokenFileCase{"TableMissing", "DROP TABLE MechData", "", 1006, kDbTableNotFound},
        BrokenFileCase{"WindowTableMissing", "DROP TABLE WindowStatus", "", 1006, kDbTableNotFound},
        BrokenFileCase{"ColumnMissing", "ALTER TABLE DataType DROP COLUMN HelpID", "", 1006, kDbColumnNotFound},
        BrokenFileCase{"DataTypeRowRemoved", "DELETE FROM DataType WHERE rowid = 5", "", 1006,
                       kDbNoCurrentRecord},
        BrokenFileCase{"DataTypeRowAdded",
                       "UPDATE DataType SET rowid = rowid + 100000 WHERE rowid >= 5;"
                       "UPDATE DataType SET rowid = rowid - 99999 WHERE rowid >= 100000;"
                       "INSERT INTO DataType (rowid, MechanismID, Data, UnitType, UnitID, Factor, Status, "
                       "TextID, UnitText, HelpID) VALUES (5, 11, 9.5, 1, 1, 1.0, 0, 1, 'x', 0)",
                       "", 1006, appfile::kInvalidFileFormat},
        BrokenFileCase{"MechDataRowAdded", "INSERT INTO MechData SELECT * FROM MechData", "", 1006,
                       appfile::kInvalidFileFormat},
        BrokenFileCase{"FourAxes",
                       "INSERT INTO AxisData SELECT * FROM AxisData; UPDATE AxisData SET Number = rowid;"
                       "INSERT INTO MechData SELECT * FROM MechData; INSERT INTO DataType SELECT * FROM DataType",
                       "", 1006, appfile::kSubscriptOutOfRange},
        BrokenFileCase{"AxisNumbersTwoAndTwo", "UPDATE AxisData SET Number = 2", "", 1006,
                       appfile::kInvalidFileFormat},
        BrokenFileCase{"ElevenSegments", "UPDATE AxisData SET NumberOfMotionSegments = 11 WHERE rowid = 1", "",
                       1006, appfile::kSubscriptOutOfRange},
        BrokenFileCase{"SixLoadParameters", "UPDATE AxisData SET LoadDataNumber = 6 WHERE rowid = 1", "", 1006,
                       appfile::kSubscriptOutOfRange},
        BrokenFileCase{"NegativeMotorCount", "UPDATE AxisData SET MotorDataNumber = -1 WHERE rowid = 1", "",
                       1006, appfile::kSubscriptOutOfRange},
        BrokenFileCase{"ValueBeyond16Bits", "UPDATE DataType SET UnitID = 40000 WHERE rowid = 1", "", 1006,
                       kDbOverflow},
        BrokenFileCase{"TextInNumberColumn", "UPDATE DataType SET Status = 'two' WHERE rowid = 2", "", 1006,
                       kDbTypeMismatch},
        // Not a number, or not a finite one: such a value would never save.
        BrokenFileCase{"NaNValue", "UPDATE DataType SET Data = 'NaN' WHERE rowid = 3", "", 1006, kDbOverflow},
        BrokenFileCase{"InfiniteFactor", "UPDATE DataType SET Factor = -9e999 WHERE rowid = 4", "", 1006,
                       kDbOverflow},
        // Three axes have nine windows at most.
        BrokenFileCase{"TenWindowRows",
                       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 8) "
                       "INSERT INTO WindowStatus (AxisNumber, FormNumber, Status) SELECT 1, 0, 0 FROM n",
                       "", 1006, appfile::kSubscriptOutOfRange},
        BrokenFileCase{"GarbledPage", nullptr, "garbled", 1006, kDbNotADatabase},
        BrokenFileCase{"NamedPipe", nullptr, "fifo", 1006, kDbCannotOpen}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace appfile_test
