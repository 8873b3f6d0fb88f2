// The File menu driven as a user drives it: the save question, New, Save As,
// the recent files, Open, failed saves and opens, Exit and its settings, a
// file that another copy of the program saved into meanwhile, and names as
// long as a folder takes.
#include "appfile/AppFileSaveTurn.h"
#include "platform/core/ReplacementFile.h"
#include "appfile/basApplicationFile.h"
#include "design/frmAxisDesign.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/basAppPaths.h"
#include "foundation/basGlobalFunctions.h"
#include "foundation/basIniFileControl.h"
#include "model/basAxisAccessors.h"
#include "model/basAxisData.h"
#include "model/basAxisRequirements.h"
#include "model/basChangeDetection.h"
#include "model/basMechanismChain.h"
#include "model/basWindowStatus.h"
#include "platform/qt/FlexGrid.h"
#include "report/frmReportContent.h"
#include "shell/Main.h"
#include "shell/basWindowSlots.h"
#include "shell/frmAxisControl.h"
#include "platform/core/FileAccess.h"
#include "tests/support/SharedFolders.h"
#include "tests/ui/DialogTestKit.h"
#include "tests/support/HeldSave.h"
#include "tests/ui/support/ProgramRun.h"
#include "tests/ui/support/TestHome.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>
#include <QTemporaryDir>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>

using testing_support::MessageNumbers;
using testing_support::ProgramRun;
using testing_support::RunInAnotherProcess;

namespace {

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

QString Canonical(const QString& folder)
{
    return QFileInfo(folder).canonicalFilePath();
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs one SQL statement on a file.
bool Execute(const std::string& file, const char* sql)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The axis titles stored in an application file, as their bytes.
std::vector<std::string> StoredTitleBytes(const std::string& file)
{
    std::vector<std::string> titles;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Description FROM AxisData", -1, &query, nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
            titles.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return titles;
}

// One window state as StoredWindowStates gives it.
QString StoredWindowState(int axis, int kind, int state)
{
    return QStringLiteral("%1:%2:%3").arg(axis).arg(kind).arg(state);
}

// The window states stored in an application file, as "axis:kind:state".
QStringList StoredWindowStates(const std::string& file)
{
    QStringList states;
    sqlite3* db = nullptr;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT AxisNumber, FormNumber, Status FROM WindowStatus", -1, &query, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW)
            states << StoredWindowState(sqlite3_column_int(query, 0), sqlite3_column_int(query, 1),
                                        sqlite3_column_int(query, 2));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return states;
}

// The same as texts.
QStringList StoredTitles(const std::string& file)
{
    QStringList titles;
    for (const std::string& bytes : StoredTitleBytes(file))
        titles << QString::fromStdString(bytes);
    return titles;
}

// Another copy of the program, with the same application open, gives axis 1
// its own title and saves into the file.
bool SaveByAnotherCopy(const std::string& file)
{
    return RunInAnotherProcess([&file] {
        SubSetAxisTitle(1, "Other copy");
        return nFctWriteApplicationFile(file) != 0;
    });
}

// A run with the file saved under that name, its axis edited since, and
// another copy's save in the file; returns that save's bytes.
std::string SaveEditAndLetAnotherCopySave(ProgramRun& run, const std::string& file)
{
    SubSetAxisTitle(1, "This copy");
    run.fileAnswers = {file};
    run.Trigger("mnuFileFunction_3");
    SubSetAxisTitle(1, "This copy, edited");
    if (!run.Messages().messages.empty() || !SaveByAnotherCopy(file))
        return {};
    return ReadBytes(file);
}

// Which rows of its table a text is set in.
enum class TextRows { First, Every };

// Sets each of the texts named ("Table.Column", separated by blanks) in the
// file's first row, or in every row of its table, to text; false when that
// failed.
bool SetTexts(const std::string& file, const QString& fields, const QString& text, TextRows rows = TextRows::First)
{
    const QByteArray bytes = text.toUtf8();
    const QString where = rows == TextRows::First ? QStringLiteral(" WHERE rowid = 1") : QString();
    for (const QString& field : fields.split(' ')) {
        const QStringList name = field.split('.');
        const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 = ?%3").arg(name[0], name[1], where).toUtf8();
        sqlite3* db = nullptr;
        sqlite3_stmt* update = nullptr;
        const bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                        sqlite3_prepare_v2(db, sql.constData(), -1, &update, nullptr) == SQLITE_OK &&
                        sqlite3_bind_text(update, 1, bytes.constData(), int(bytes.size()), SQLITE_STATIC) == SQLITE_OK &&
                        sqlite3_step(update) == SQLITE_DONE;
        sqlite3_finalize(update);
        sqlite3_close(db);
        if (!ok)
            return false;
    }
    return true;
}

// The run's first axis with a gearbox appended, saved as a file by Save
// As; then each of the texts named ("Table.Column", separated by blanks)
// in the file's first row set to text. Empty when that failed.
std::string SavedWithTexts(ProgramRun& run, const QString& fields, const QString& text)
{
    SubAppendMechanism(1, MechanismType::Gearbox);
    const std::string file = run.Folder().file("Texts.dat");
    run.fileAnswers = {file};
    run.Trigger("mnuFileFunction_3");
    if (!run.Messages().messages.empty() || !Exists(file) || !SetTexts(file, fields, text))
        return {};
    return file;
}

// Every text of a file that the windows show.
const QString kShownTexts = "AxisData.Description AxisData.MotorManufacturer AxisData.MotorProductKey "
                            "MechData.Manufacturer MechData.ProductKey DataType.UnitText";

// A text of kLongestFreeText UTF-16 units: start, then piece repeated as
// often as it fits, the rest filled with "y".
QString LongestText(const QString& start, const QString& piece)
{
    QString text = start;
    while (text.size() + piece.size() <= kLongestFreeText)
        text += piece;
    return text + QString(kLongestFreeText - text.size(), 'y');
}

// Opens the file through File > Open: the milliseconds until the main
// window is painted again.
qint64 MillisecondsToOpen(ProgramRun& run, const std::string& file)
{
    QElapsedTimer clock;
    clock.start();
    run.fileAnswers = {file};
    run.Trigger("mnuFileFunction_1");
    run.Main()->grab();
    return clock.elapsed();
}

// Types path into the file name of Qt's file dialog and presses Return.
void TypeIntoFileDialog(QWidget* dialog, const std::string& path)
{
    QVERIFY(qobject_cast<QFileDialog*>(dialog));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(name);
    name->setFocus();
    QTest::keyClicks(name, QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
}

// Chooses path in the next file dialog (Qt's own).
void ChooseInFileDialog(const std::string& path)
{
    dialog_tests::WhenModalShows([path](QWidget* dialog) { TypeIntoFileDialog(dialog, path); });
}

// As ChooseInFileDialog, for a file that is there: answers Yes to the
// dialog's own question whether to replace it. The flag tells that the
// question came.
std::shared_ptr<bool> ChooseInFileDialogAndReplace(const std::string& path)
{
    auto asked = std::make_shared<bool>(false);
    dialog_tests::WhenModalShows([path, asked](QWidget* dialog) {
        dialog_tests::WhenModalShows([asked](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            QVERIFY(box);
            *asked = true;
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        TypeIntoFileDialog(dialog, path);
    });
    return asked;
}

// Chooses path in the next file dialog: in Qt's own where qtDialog says so,
// answering Yes to its question whether to replace the file there (the flag
// tells that the question came), else in the run's stand-in (no flag).
std::shared_ptr<bool> ChooseForSaveAs(ProgramRun& run, const std::string& path, bool qtDialog)
{
    if (!qtDialog) {
        run.fileAnswers = {path};
        return nullptr;
    }
    run.Main()->SetFileDialogRunner(nullptr);
    return ChooseInFileDialogAndReplace(path);
}

// The names of the program's temporary files (and of files that look so) in
// a folder.
std::set<std::string> TemporaryNames(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".orvamis-saving-"))
            names.insert(entry.path().filename().string());
    return names;
}

// The first step of a save into target, made in this process: the temporary
// file in its private folder beside target.
bool BeginSave(const std::string& target, std::string& tempPath)
{
    // Left as a process that goes no further leaves it: never removed.
    auto* begun = new platform::ReplacementFile(target);
    tempPath = begun->Path();
    return begun->CopyFrom(gsTemplateDbPath) == 0;
}

// Another copy of the program, in a pid namespace of its own (a container's,
// or one `unshare --pid` makes), under a process ID that no process of this
// namespace has: it begins a save into a file and holds it, half-way, until
// Finish.
class SaveInAnotherPidNamespace {
public:
    // False when no such namespace can be made here.
    bool Start(const std::string& target)
    {
        pid_t unusedHere = 300;
        while (::kill(unusedHere, 0) == 0 || errno != ESRCH)
            ++unusedHere;
        return copy_.Start([target, unusedHere] { return RunInNewNamespace(target, unusedHere) == 0; });
    }

    // Lets the save go on; true when its temporary file was still there.
    bool Finish()
    {
        copy_.Release();
        return copy_.Finish();
    }

private:
    // In the copy: a new pid namespace (in a user namespace of its own, as
    // a rootless container makes it, where this process is not root) whose
    // first process makes the next one take the process ID `pid`, which
    // begins the save.
    static int RunInNewNamespace(const std::string& target, pid_t pid)
    {
        if (::unshare(CLONE_NEWPID) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0)
            return 2;
        const pid_t first = ::fork();  // process 1 of the namespace
        if (first == 0) {
            // The namespace gives its IDs in turn: processes that end at once
            // take those before `pid`.
            for (pid_t last = ::getpid(); last > 0 && last < pid - 1;) {
                last = ::fork();
                if (last == 0)
                    ::_exit(0);
                ::waitpid(last, nullptr, 0);
            }
            const pid_t saver = ::fork();
            if (saver == 0) {
                std::string tempPath;
                if (::getpid() != pid || !BeginSave(target, tempPath))
                    ::_exit(3);
                testing_support::HeldProcess::HoldHere();
                const bool kept = Exists(tempPath);
                std::filesystem::remove(tempPath);
                ::_exit(kept ? 0 : 1);
            }
            int status = 0;
            ::_exit(saver > 0 && ::waitpid(saver, &status, 0) == saver && WIFEXITED(status)
                        ? WEXITSTATUS(status)
                        : 4);
        }
        int status = 0;
        return first > 0 && ::waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status) : 4;
    }

    testing_support::HeldProcess copy_;
};

// Leaves the open application file by a command ("Exit", "New", "Open",
// which opens that same file again, or "close box"); true when the file
// was left: the program ended, or another application is open.
bool LeaveTheFile(ProgramRun& run, const QString& command, const std::string& file)
{
    if (command == "Exit") {
        run.Trigger("mnuFileFunction_21");
        return !run.Main()->isVisible();
    }
    if (command == "close box")
        return run.CloseByUser() && !run.Main()->isVisible();
    if (command == "New") {
        run.Trigger("mnuFileFunction_0");
        return gsCurrentFile.empty();
    }
    const size_t dialogsBefore = run.fileDialogs.size();
    run.fileAnswers = {file};
    run.Trigger("mnuFileFunction_1");
    return run.fileDialogs.size() == dialogsBefore + 1 && gsCurrentFile == file;
}

// Chooses the File menu's entry of that letter by the keys, as a user
// does: Alt+F opens the menu, the letter chooses the entry. False when the
// menu did not open.
bool ChooseFromFileMenu(QWidget* main, Qt::Key letter)
{
    QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->objectName() != "mnuFile")
        return false;
    QTest::keyClick(menu, letter);
    return true;
}

// Every way of the main window to a file command, used once: the keys of
// Save, Save As, New, Open and Exit from the File menu (Alt+F, then the
// entry's letter, into the menu where it opened), New, Open and Save
// clicked on the toolbar, and the close box. False when a tool was not
// there to be used.
bool TryEveryFileCommand(MDIMain* main)
{
    bool used = true;
    for (const Qt::Key letter : {Qt::Key_S, Qt::Key_A, Qt::Key_N, Qt::Key_O, Qt::Key_X}) {
        QTest::keyClick(main, Qt::Key_F, Qt::AltModifier);
        QWidget* menu = QApplication::activePopupWidget();
        QTest::keyClick(menu ? menu : main, letter);
    }
    for (int tool : {0, 1, 2}) {
        auto* button = main->findChild<QToolButton*>(QStringLiteral("vseTopToolbar_%1").arg(tool));
        used = button && button->isEnabled() && used;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    main->close();
    return used;
}

} // namespace

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

class TestFileCommands : public QObject {
    Q_OBJECT
private slots:
    // New asks when the axes changed; Yes saves first, No discards, Cancel
    // and closing the question without a button keep the application.
    void saveQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("discarded");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(kResultYes) << true << true;
        QTest::newRow("no") << int(kResultNo) << true << false;
        QTest::newRow("cancel") << int(kResultCancel) << false << false;
        QTest::newRow("closed without a button") << -1 << false << false;
    }
    void saveQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, discarded);
        QFETCH(bool, saved);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        SubSetAxisTitle(1, "Press");
        if (answer != -1)
            run.Messages().answers = {static_cast<int16_t>(answer)};
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_0");

        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4001});
        const MessageComposition& question = run.Messages().messages.front();
        QCOMPARE(question.icon, int(kIconQuery));
        QVERIFY(question.buttons[2].visible);  // Yes, No, Cancel
        QCOMPARE(Exists(file), saved);
        QCOMPARE(sFctGetAxisTitle(1), discarded ? std::string() : std::string("Press"));
        QCOMPARE(run.ChildCaptions().size(), 3);
        QCOMPARE(nFctGetModifiedState() == 1, !discarded);
    }

    void unchangedApplicationIsNotAskedFor()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuFileFunction_0");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(run.TreeLines().size(), 5);
    }

    // Save As, the recent entry, New, and Open of that entry give back the
    // same axes and tree.
    void saveAsRecentFileAndOpen()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        SubSetAxisTitle(1, "Feed");
        SubSetAxisTitle(2, "Lift");
        const std::string file = run.Folder().file("Line 4 with a long nam.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_2");  // no name yet: Save As
        QCOMPARE(run.fileDialogs.size(), size_t(1));
        QVERIFY(run.fileDialogs[0].save);
        QCOMPARE(run.fileDialogs[0].title, std::string("Save Application File As..."));
        QCOMPARE(run.fileDialogs[0].filter, std::string("Orvamis Kestravo (*.dat)|*.dat|All Types (*.*)|*.*"));
        QCOMPARE(run.fileDialogs[0].fileName, std::string("*.Dat"));
        QVERIFY(Exists(file));
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
        // 26 characters: the first 22 and "...".
        QCOMPARE(run.TreeLines().first(), QStringLiteral("0:Line 4 with a long nam..."));
        QVERIFY(!run.Main()->lblFilename()->text().isEmpty());
        QAction* recent = run.Action("mnuFileFunction_10");
        QVERIFY(recent->isVisible());
        QVERIFY(run.Action("mnuFileFunction_9")->isVisible());
        QVERIFY(recent->text().endsWith("Line 4 with a long nam.dat"));
        const QStringList savedTree = run.TreeLines();

        run.Trigger("mnuFileFunction_0");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(run.TreeLines().size(), 5);
        QVERIFY(run.Main()->lblFilename()->text().isEmpty());

        recent->trigger();
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(run.TreeLines(), savedTree);
        QCOMPARE(run.ChildCaptions().size(), 6);
        QCOMPARE(sFctGetAxisTitle(2), std::string("Lift"));
        QVERIFY(nFctGetModifiedState() != 1);  // the axes equal the baseline
        QVERIFY(AxisDesignWindow(1)->isMaximized());

        // Open through the dialog gives the same.
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(run.fileDialogs.back().title, std::string("Open Application File"));
        QVERIFY(!run.fileDialogs.back().save);
        QCOMPARE(run.TreeLines(), savedTree);
        // A cancelled dialog changes nothing.
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(run.TreeLines(), savedTree);
        QCOMPARE(gsCurrentFile, file);
    }

    // Titles that another program wrote in Latin-1 ("Caf\xE9 Noir",
    // "F\xF6rderband": E9 and F6 begin no UTF-8 sequence here) open with one
    // U+FFFD for each such byte and every character around it, the same in
    // the outline, the captions, the axis dialog and the report; a save
    // stores that text, well-formed.
    void titlesInOtherBytesOpenAndSaveWhole()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        const std::string file = run.Folder().file("Latin-1 titles.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(Execute(file, "UPDATE AxisData SET Description = CAST(X'436166E9204E6F6972' AS TEXT) WHERE Number = 1;"
                              "UPDATE AxisData SET Description = CAST(X'46F67264657262616E64' AS TEXT) WHERE Number = 2"));
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_1");
        QVERIFY(run.Messages().messages.empty());

        const std::string cafeBytes = "Caf\xEF\xBF\xBD Noir";
        const std::string bandBytes = "F\xEF\xBF\xBDrderband";
        const QString cafe = QStringLiteral("Caf\uFFFD Noir");
        const QString band = QStringLiteral("F\uFFFDrderband");
        QCOMPARE(sFctGetAxisTitle(1), cafeBytes);
        QCOMPARE(sFctGetAxisTitle(2), bandBytes);
        const QStringList tree = run.TreeLines();
        QVERIFY2(tree.contains("1:" + cafe) && tree.contains("1:" + band), qPrintable(tree.join(", ")));
        QVERIFY(run.ChildCaptions().contains("Axis Design - " + cafe));
        QVERIFY(run.ChildCaptions().contains("Axis Design - " + band));

        bool dialogShown = false;
        dialog_tests::WhenModalShows([&](QWidget* dialog) {
            dialogShown = true;
            auto* list = dialog->findChild<QListWidget*>("lstAxes");
            QVERIFY(list && list->count() == 2);
            QCOMPARE(list->item(0)->text(), " 1 - " + cafe);
            QCOMPARE(list->item(1)->text(), " 2 - " + band);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_0"), Qt::LeftButton);
            QCOMPARE(dialog->findChild<QLineEdit*>("txtTitle")->text(), cafe);
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_1"), Qt::LeftButton);
        });
        ShowAxisDialog(run.Main(), kAxisDialogSetModifyTitle);
        QVERIFY(dialogShown);

        ReportContent report(1, " 1", gsCurrentFile, "10-12-2026");
        report.mSubWriteReport();
        const auto& lines = report.Document().lines;
        QVERIFY(std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find("1 - " + cafeBytes) != std::string::npos;
        }));

        run.Trigger("mnuFileFunction_2");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(StoredTitleBytes(file), (std::vector<std::string>{cafeBytes, bandBytes}));
    }

    // A recent entry opens the very file that was saved, after the program
    // was started again: a name with a blank at its end is not the name
    // without it, a tab in a name is shown as a blank (not taken by the menu
    // for the start of a shortcut) and opens the name with the tab, and a
    // name the settings file cannot keep (a line end) is not listed at all.
    void recentFilesReopenTheFilesSavedAfterARestart()
    {
        QTemporaryDir files;  // outlives both runs
        const std::string plain = files.filePath("sp.dat").toStdString();
        const std::string blank = plain + " ";
        const std::string tab = files.filePath("tab\tname.dat").toStdString();
        const std::string lineEnd = files.filePath("line\nend.dat").toStdString();
        std::string settings;
        {
            ProgramRun run;
            QVERIFY(run.Start());
            for (const auto& [file, title] : {std::pair{plain, "Without blank"}, std::pair{blank, "With blank"},
                                              std::pair{tab, "With tab"}, std::pair{lineEnd, "With line end"}}) {
                SubSetAxisTitle(1, title);
                run.fileAnswers = {file};
                run.Trigger("mnuFileFunction_3");
                QCOMPARE(StoredTitles(file), QStringList{title});
            }
            QCOMPARE(gsCurrentFile, lineEnd);
            run.Trigger("mnuFileFunction_21");
            QVERIFY(run.Messages().messages.empty());
            settings = ReadBytes(run.Folder().file(kIniFileName));
        }

        ProgramRun run;
        run.WriteSettings(settings);
        QVERIFY(run.Start());
        QStringList listed;
        for (int item = 10; item <= 19; ++item)
            if (run.Action(QStringLiteral("mnuFileFunction_%1").arg(item))->isVisible())
                listed << run.Action(QStringLiteral("mnuFileFunction_%1").arg(item))->text();
        QCOMPARE(listed.size(), 3);
        QVERIFY2(!listed.join('|').contains("line"), qPrintable(listed.join('|')));
        QVERIFY2(listed.front().endsWith("tab name.dat"), qPrintable(listed.front()));
        QVERIFY2(!listed.join('|').contains('\t'), qPrintable(listed.join('|')));

        run.Trigger("mnuFileFunction_10");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(gsCurrentFile, tab);
        QCOMPARE(sFctGetAxisTitle(1), std::string("With tab"));
        run.Trigger("mnuFileFunction_11");
        QCOMPARE(gsCurrentFile, blank);
        QCOMPARE(sFctGetAxisTitle(1), std::string("With blank"));
        run.Trigger("mnuFileFunction_12");
        QCOMPARE(gsCurrentFile, plain);
        QCOMPARE(sFctGetAxisTitle(1), std::string("Without blank"));
    }

    // A save that fails keeps the application counted as changed, so Exit
    // asks again; a failed Save As keeps the previous name.
    void failedSaveThenExitStillAsks()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        std::filesystem::remove(run.Folder().file("DATATEMP.MDB"));
        SubSetAxisTitle(1, "Feed");
        const std::string file = run.Folder().file("Feed.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1010});
        QVERIFY(!Exists(file));
        QCOMPARE(gsCurrentFile, std::string());
        QCOMPARE(run.TreeLines().first(), QStringLiteral("0:Orvamis Kestravo"));
        QVERIFY(!run.Action("mnuFileFunction_10")->isVisible());
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        // Exit: Yes, the save fails again, so the program stays.
        run.Messages().answers = {kResultYes};
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_21");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{1010, 4001, 1010}));
        QVERIFY(run.Main()->isVisible());
        QCOMPARE(sFctGetAxisTitle(1), std::string("Feed"));

        // The close box asks too; Cancel keeps the window.
        run.Messages().answers = {kResultCancel};
        QVERIFY(!run.CloseByUser());
        QCOMPARE(MessageNumbers(run.Messages()).back(), 4001);
        QVERIFY(run.Main()->isVisible());
    }

    // A file that is not the program's, and a broken one, leave an empty
    // application; the next New Axis starts clean with axis 1.
    void failedOpenLeavesAnEmptyApplication_data()
    {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<int>("message");
        QTest::newRow("foreign marker") << true << 1013;
        QTest::newRow("broken file") << false << 1006;
    }
    void failedOpenLeavesAnEmptyApplication()
    {
        QFETCH(bool, foreign);
        QFETCH(int, message);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Other.dat");
        if (foreign) {
            QVERIFY(nFctWriteApplicationFile(file));
            QVERIFY(Execute(file, "UPDATE ProjectInfo SET CompanyMarker = 'XX'"));
        } else {
            std::ofstream(file) << "not an application file";
        }
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{message});
        QCOMPARE(run.TreeLines(), QStringList{"0:Orvamis Kestravo"});
        QVERIFY(run.ChildCaptions().isEmpty());
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(0));
        QCOMPARE(gsCurrentFile, std::string());

        run.Trigger("mnuAxisSub_0");
        std::vector<int16_t> ids;
        QCOMPARE(nFctGetAxisIdList(ids), int16_t(1));
        QCOMPARE(ids[0], int16_t(1));
        QCOMPARE(run.TreeLines().size(), 5);
    }

    // A file with ten million characters in one of its texts: Open refuses
    // it with 1006, naming the text and its row, and the application is
    // empty, all at once, the windows painted. (About 0.2 s here; the bound
    // leaves room for a machine busy with other tests, far below the ten
    // seconds to minutes such a text held the window before it was bounded.)
    void aTextOfTenMillionCharactersRefusesTheFileAtOnce_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("where");
        const QString axisRow = "axis row 1";
        QTest::newRow("title") << "AxisData" << "Description" << axisRow;
        QTest::newRow("motor's manufacturer") << "AxisData" << "MotorManufacturer" << axisRow;
        QTest::newRow("motor's product key") << "AxisData" << "MotorProductKey" << axisRow;
        QTest::newRow("mechanism's manufacturer") << "MechData" << "Manufacturer" << "MechData row 1 (axis row 1)";
        QTest::newRow("mechanism's product key") << "MechData" << "ProductKey" << "MechData row 1 (axis row 1)";
        QTest::newRow("unit text") << "DataType" << "UnitText" << "DataType row 1 (axis row 1)";
    }
    void aTextOfTenMillionCharactersRefusesTheFileAtOnce()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, where);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = SavedWithTexts(run, table + "." + column, QString(10'000'000, 'y'));
        QVERIFY(!file.empty());
        const qint64 took = MillisecondsToOpen(run, file);
        QVERIFY2(took < 5000, qPrintable(QString("%1 ms").arg(took)));
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1006});
        const QString text = QString::fromStdString(run.Messages().messages[0].text);
        QVERIFY2(text.contains(column + " of " + where + " is longer than " + QString::number(kLongestFreeText) +
                               " characters"),
                 qPrintable(text));
        QCOMPARE(run.TreeLines(), QStringList{"0:Orvamis Kestravo"});
        QVERIFY(run.ChildCaptions().isEmpty());
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(0));
    }

    // A file whose every text that the windows show, in every row, is as
    // long as the program's editors take, in each shape that costs a text
    // engine time to lay out, opens within a second or two, the windows
    // painted. The model and the grid keep each text whole; the captions,
    // the outline, the cells and the graphs' titles show its start, cut
    // short. (Here an ordinary file opens in about 0.1 s and these in 0.1 to
    // 0.3 s; before the texts were cut for showing, a letter or an emoji
    // under its marks held the windows for 80 to 115 s, emoji joined by ZWJ
    // and mixed directions for 3 to 5 s, the others for about 2 s; before
    // the graphs cut their titles, a letter under its accents in the
    // velocity profile's unit texts held the open for about 4 s. The bound
    // grows with the ordinary file's time, so that a machine busy with other
    // tests still passes.)
    void textsOfEveryShapeOpenInTime_data()
    {
        QTest::addColumn<QString>("text");
        const QString man = QString::fromUtf8("\xF0\x9F\x91\xA8");  // U+1F468
        const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
        const QString accent(QChar(0x0301));
        const QString arabic = QString::fromUtf8("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");
        const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
        QTest::newRow("letters without a break") << QString(kLongestFreeText, 'y');
        QTest::newRow("a letter and its accents") << LongestText("a", accent);
        QTest::newRow("emoji joined by ZWJ") << LongestText(man, QChar(0x200D) + man);
        QTest::newRow("an emoji and its marks") << LongestText(grin, accent);
        QTest::newRow("Arabic without a break") << LongestText("", arabic);
        QTest::newRow("Hebrew words") << LongestText("", hebrew + " ");
        QTest::newRow("Arabic, Hebrew and Latin mixed") << LongestText("", "Axis " + arabic + " 12 " + hebrew + " ");
    }
    void textsOfEveryShapeOpenInTime()
    {
        QFETCH(QString, text);
        QCOMPARE(text.size(), kLongestFreeText);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = SavedWithTexts(run, kShownTexts, "Press");
        QVERIFY(!file.empty());
        const std::string ordinary = run.Folder().file("Ordinary.dat");
        QVERIFY(std::filesystem::copy_file(file, ordinary));
        QVERIFY(SetTexts(file, kShownTexts, text, TextRows::Every));
        const qint64 bound = 1500 + 10 * MillisecondsToOpen(run, ordinary);
        const qint64 took = MillisecondsToOpen(run, file);
        qInfo("%lld ms to open, bound %lld ms", took, bound);
        QVERIFY2(took < bound, qPrintable(QString("%1 ms, bound %2 ms").arg(took).arg(bound)));
        QVERIFY(run.Messages().messages.empty());

        QCOMPARE(QString::fromStdString(sFctGetAxisTitle(1)), text);
        QCOMPARE(QString::fromStdString(sFctGetMechanismManufacturer(1, 0)), text);
        QCOMPARE(QString::fromStdString(sFctGetMechanismProductKey(1, 0)), text);
        const QString start = text.left(8);
        const auto showsItsStartCut = [&](const QString& shown, const QString& before) {
            return shown.startsWith(before + start) && shown.size() < before.size() + text.size();
        };
        const QString caption = AxisDesignWindow(1)->windowTitle();
        QVERIFY2(showsItsStartCut(caption, "Axis Design - "), qPrintable(caption.left(40)));
        const QString label = run.TreeLines().value(1);
        QVERIFY2(showsItsStartCut(label, "1:"), qPrintable(label.left(40)));
        auto* motorInfo = AxisDesignWindow(1)->findChild<platform::FlexGrid*>("vsfMotorInfo");
        auto* motor = AxisDesignWindow(1)->findChild<platform::FlexGrid*>("vsfMotor");
        QVERIFY(motorInfo && motor);
        for (const auto& [grid, row, col] : {std::tuple{motorInfo, 0, 1}, {motorInfo, 1, 1}, {motor, 1, 2}}) {
            QCOMPARE(grid->TextMatrix(row, col), text);
            const QString shown = grid->item(row - grid->FixedRows(), col)->text();
            QVERIFY2(showsItsStartCut(shown, ""), qPrintable(shown.left(40)));
        }

        // The axis dialog's list shows the title cut, its tip too, and the
        // title's field takes it whole, within the same bound.
        QElapsedTimer clock;
        clock.start();
        bool dialogShown = false;
        dialog_tests::WhenModalShows([&](QWidget* dialog) {
            dialogShown = true;
            auto* list = dialog->findChild<QListWidget*>("lstAxes");
            QVERIFY(list && list->count() == 1);
            QVERIFY2(showsItsStartCut(list->item(0)->text(), " 1 - "), qPrintable(list->item(0)->text().left(40)));
            QVERIFY2(showsItsStartCut(list->item(0)->toolTip(), " 1 - "),
                     qPrintable(list->item(0)->toolTip().left(40)));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_0"), Qt::LeftButton);
            dialog->grab();
            QCOMPARE(dialog->findChild<QLineEdit*>("txtTitle")->text(), text);
            QVERIFY2(clock.elapsed() < bound, qPrintable(QString("%1 ms").arg(clock.elapsed())));
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_1"), Qt::LeftButton);
        });
        ShowAxisDialog(run.Main(), kAxisDialogSetModifyTitle);
        QVERIFY(dialogShown);

        // The question before a delete names the axis by its entry, cut.
        const int16_t prompt = gbPromptDeleteAxis;
        gbPromptDeleteAxis = -1;
        run.Messages().answers = {kResultNo};
        dialog_tests::WhenModalShows([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("lstAxes");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_0"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_1"), Qt::LeftButton);
        });
        ShowAxisDialog(run.Main(), kAxisDialogDelete);
        gbPromptDeleteAxis = prompt;
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4002});
        const QString question = QString::fromStdString(run.Messages().messages[0].text);
        QVERIFY2(question.contains(" 1 - " + start) && question.size() < text.size(), qPrintable(question.left(200)));
        QCOMPARE(QString::fromStdString(sFctGetAxisTitle(1)), text);
    }

    // Only window states changed, with a file name: every command that
    // leaves the file writes them into it silently, where the file is as
    // this run left it.
    void windowStatesAloneAreSavedSilently_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"Exit", "New", "Open", "close box"})
            QTest::newRow(command) << command;
    }
    void windowStatesAloneAreSavedSilently()
    {
        QFETCH(QString, command);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("States.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        const QString minimised = StoredWindowState(1, WindowKind::AxisDesign, WindowState::Minimised);
        QVERIFY(!StoredWindowStates(file).contains(minimised));
        AxisDesignWindow(1)->close();  // minimised
        QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));

        QVERIFY(LeaveTheFile(run, command, file));
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(gbFileAccessError, int16_t(0));
        const QStringList stored = StoredWindowStates(file);
        QVERIFY2(stored.contains(minimised), qPrintable(stored.join(", ")));
    }

    // A Save of nothing but window states writes them and keeps the backup
    // of the generation before: the older save stays the backup.
    void savingWindowStatesAloneKeepsTheOlderBackup()
    {
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string backup = run.Folder().file("Press.bak");
        SubSetAxisTitle(1, "Older");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        SubSetAxisTitle(1, "Newer");
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(StoredTitles(backup), QStringList{"Older"});

        AxisDesignWindow(1)->close();  // minimised
        QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));
        run.Trigger("mnuFileFunction_2");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
        const QString minimised = StoredWindowState(1, WindowKind::AxisDesign, WindowState::Minimised);
        QVERIFY2(StoredWindowStates(file).contains(minimised), qPrintable(StoredWindowStates(file).join(", ")));
        QCOMPARE(StoredTitles(file), QStringList{"Newer"});
        QCOMPARE(StoredTitles(backup), QStringList{"Older"});
    }

    // Window states alone never keep the user in: where the file cannot be
    // written (its owner made it read-only, its folder is gone, the template
    // is missing) they are given up without a word, by every command that
    // leaves the file, and the file stays as it was; a file removed
    // meanwhile stays removed.
    void windowStatesThatCannotBeKeptAreGivenUp_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("command");
        for (const char* command : {"Exit", "New", "Open", "close box"})
            QTest::newRow(qPrintable(QString("read-only file, ") + command)) << "read-only file" << command;
        QTest::newRow("folder gone, Exit") << "folder gone" << "Exit";
        QTest::newRow("file removed, Exit") << "file removed" << "Exit";
        QTest::newRow("template missing, close box") << "template missing" << "close box";
    }
    void windowStatesThatCannotBeKeptAreGivenUp()
    {
        QFETCH(QString, fault);
        QFETCH(QString, command);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string folder = run.Folder().file("Projects");
        std::filesystem::create_directory(folder);
        const std::string file = folder + "/States.dat";
        SubSetAxisTitle(1, "Kept");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        const std::string kept = ReadBytes(file);
        if (fault == "read-only file")
            QVERIFY(::chmod(file.c_str(), 0444) == 0);
        else if (fault == "folder gone")
            std::filesystem::remove_all(folder);
        else if (fault == "file removed")
            std::filesystem::remove(file);
        else
            std::filesystem::remove(run.Folder().file("DATATEMP.MDB"));
        AxisDesignWindow(1)->close();  // minimised
        QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));

        run.Messages().answers = {kResultYes, kResultYes, kResultYes};
        QVERIFY(LeaveTheFile(run, command, file));
        QVERIFY(run.Messages().messages.empty());
        if (fault == "folder gone" || fault == "file removed") {
            QVERIFY(!Exists(file));
            return;
        }
        QVERIFY(ReadBytes(file) == kept);
        if (fault == "read-only file")
            QCOMPARE(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                     std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                         std::filesystem::perms::others_read);
    }

    // A real change is still asked about on a file that cannot be written,
    // and the failed save keeps the application and the user in.
    void aRealChangeToAReadOnlyFileStillKeepsTheUserIn()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        const std::string kept = ReadBytes(file);
        QVERIFY(::chmod(file.c_str(), 0444) == 0);
        SubSetAxisTitle(1, "Edited");

        run.Messages().answers = {kResultYes};
        run.Trigger("mnuFileFunction_21");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4001, 1005}));
        QVERIFY(run.Main()->isVisible());
        QCOMPARE(sFctGetAxisTitle(1), std::string("Edited"));
        QVERIFY(ReadBytes(file) == kept);
    }

    // With a file open, deleting every axis and making a new one is still a
    // change: Exit asks, and No leaves the file as it was.
    void deletingEveryAxisOfAFileStaysAChange()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        SubSetAxisTitle(1, "Press");
        const std::string file = run.Folder().file("Press.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        const std::string saved = ReadBytes(file);
        QVERIFY(!saved.empty());

        gbPromptDeleteAxis = 0;
        dialog_tests::WhenModalShows([](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>("lstAxes");
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(dialog->findChild<QPushButton*>("vseCommand_0"), Qt::LeftButton);
        });
        ShowAxisDialog(run.Main(), kAxisDialogDelete);
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(0));
        run.Trigger("mnuAxisSub_0");
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(1));
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        run.Messages().answers = {kResultNo};
        run.Trigger("mnuFileFunction_21");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4001});
        QVERIFY(!run.Main()->isVisible());
        QCOMPARE(ReadBytes(file), saved);
    }

    // Opening a file and leaving the program saves only the window states
    // (silently); the backup keeps the previous generation.
    void openThenExitKeepsTheBackup()
    {
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string backup = run.Folder().file("Press.bak");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        std::ofstream(backup, std::ios::binary) << "previous generation";

        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(gsCurrentFile, file);
        AxisDesignWindow(1)->close();  // minimised: a window state changed
        QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));
        run.Trigger("mnuFileFunction_21");
        QVERIFY(run.Messages().messages.empty());
        QVERIFY(!run.Main()->isVisible());
        QCOMPARE(ReadBytes(backup), std::string("previous generation"));
    }

    // Yes to the save question without a file name shows Save As; cancelling
    // it cancels New, and the application stays changed.
    void saveQuestionYesThenSaveAsCancelledKeepsTheChange()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        SubSetAxisTitle(1, "Press");
        run.Messages().answers = {kResultYes};
        run.fileAnswers = {"*.Dat"};
        run.Trigger("mnuFileFunction_0");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4001});
        QCOMPARE(run.fileDialogs.size(), size_t(1));
        QVERIFY(run.fileDialogs[0].save);
        QCOMPARE(sFctGetAxisTitle(1), std::string("Press"));
        QCOMPARE(nFctGetModifiedState(), int16_t(1));
        QCOMPARE(gsCurrentFile, std::string());
    }

    // Yes to the save question of New shows Save As (Qt's dialog) while the
    // save holds the commands. A name typed through the dialog's window
    // whose first letter is that of a file in the folder opens the list of
    // names the name field offers, which takes the keys while it is open:
    // every key still reaches the name, and the design is saved there.
    void theSaveQuestionsFileDialogTakesANameTypedPastItsOfferedNames()
    {
        const testing_support::TestHome home;
        const QString folder = home.filePath("Machines");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile(QDir(folder).filePath("Design one.dat")).open(QIODevice::WriteOnly));
        ProgramRun run;
        QVERIFY(run.Start());
        gsLastUsedPath = folder.toStdString();
        SubSetAxisTitle(1, "Press");
        run.Messages().answers = {kResultYes};
        run.Main()->SetFileDialogRunner(nullptr);
        bool namesOffered = false;
        dialog_tests::WhenModalShows([&namesOffered](QWidget* dialog) {
            QWindow* window = dialog->windowHandle();
            QTest::keyClick(window, 'D');
            namesOffered = QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000);
            for (const char key : std::string("esign two.dat"))
                QTest::keyClick(window, key);
            QTest::keyClick(window, Qt::Key_Return);
        });
        run.Trigger("mnuFileFunction_0");
        QVERIFY(namesOffered);
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4001});
        QCOMPARE(StoredTitles(QDir(folder).filePath("Design two.dat").toStdString()), QStringList{"Press"});
    }

    // The busy pointer shows while a file is written or read and is gone
    // afterwards, whether the step succeeded or failed.
    void busyPointerWhileAFileIsWrittenOrRead()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(Exists(file));
        QVERIFY(!QApplication::overrideCursor());
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(1));
        QVERIFY(!QApplication::overrideCursor());

        // A failed save and a failed open: the message comes under the busy
        // pointer, which is gone after it.
        std::filesystem::remove(run.Folder().file("DATATEMP.MDB"));
        SubSetAxisTitle(1, "Press");
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1010});
        QVERIFY(!QApplication::overrideCursor());
        run.Messages().answers = {kResultNo};
        const std::string broken = run.Folder().file("Broken.dat");
        std::ofstream(broken) << "not an application file";
        run.fileAnswers = {broken};
        run.Trigger("mnuFileFunction_1");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{1010, 4001, 1006}));
        QCOMPARE(run.Messages().busyWhenShown, (std::vector<bool>{true, false, true}));
        QVERIFY(!QApplication::overrideCursor());
    }

    // With a new settings file the first Open and Save As start in the
    // user's documents folder, or in the home folder where there is none,
    // never in the program's folder; a folder chosen in the dialog is where
    // the next one starts, until it is gone. Qt's own dialog, with a home of
    // the test's own.
    void fileDialogsStartInTheUsersFolders_data()
    {
        QTest::addColumn<bool>("documents");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void fileDialogsStartInTheUsersFolders()
    {
        QFETCH(bool, documents);
        const testing_support::TestHome home;
        const QString documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents)
            QVERIFY(QDir().mkpath(documentsFolder));
        const QString userFolder = Canonical(documents ? documentsFolder : QDir::homePath());

        ProgramRun run;
        QVERIFY(run.Start());
        QVERIFY(userFolder != Canonical(QString::fromStdString(run.Folder().path())));
        run.Main()->SetFileDialogRunner(nullptr);
        // Triggers a File menu entry and gives the folder its dialog starts
        // in; with a name, types it and takes it.
        const auto startFolder = [&run](const QString& entry, const QString& name = QString()) {
            QString folder;
            dialog_tests::WhenModalShows([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (!dialog)
                    return;
                folder = Canonical(dialog->directory().path());
                if (name.isEmpty())
                    return;
                QTest::keyClicks(dialog->findChild<QLineEdit*>("fileNameEdit"), name);
                QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save),
                                  Qt::LeftButton);
            });
            run.Trigger(entry);
            return folder;
        };
        QCOMPARE(startFolder("mnuFileFunction_1"), userFolder);
        QCOMPARE(startFolder("mnuFileFunction_3"), userFolder);

        const QString chosen = home.filePath("Machines");
        QVERIFY(QDir().mkpath(chosen));
        QCOMPARE(startFolder("mnuFileFunction_3", QDir(chosen).filePath("Press.dat")), userFolder);
        QVERIFY(QFile::exists(QDir(chosen).filePath("Press.dat")));
        QCOMPARE(startFolder("mnuFileFunction_1"), Canonical(chosen));
        QCOMPARE(startFolder("mnuFileFunction_3"), Canonical(chosen));

        QVERIFY(QDir(chosen).removeRecursively());
        QCOMPARE(startFolder("mnuFileFunction_1"), userFolder);
        QCOMPARE(startFolder("mnuFileFunction_3"), userFolder);
    }

    // Another copy of the program saved into the file since this run saved
    // it: Save asks, in the language of the moment and naming the file. No
    // keeps that save byte for byte and the application unsaved; Yes
    // replaces it; a file unchanged since saves without a word.
    void saveAsksBeforeReplacingAnotherCopysSave_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("wording");
        QTest::newRow("English") << "mnuLanguage_0" << "changed after this program last opened or saved it";
        QTest::newRow("German") << "mnuLanguage_2" << "geändert, nachdem dieses Programm sie zuletzt";
    }
    void saveAsksBeforeReplacingAnotherCopysSave()
    {
        QFETCH(QString, language);
        QFETCH(QString, wording);
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger(language);
        const std::string file = run.Folder().file("Press.dat");
        const std::string otherSave = SaveEditAndLetAnotherCopySave(run, file);
        QCOMPARE(StoredTitles(file), QStringList{"Other copy"});

        run.Messages().answers = {kResultNo};
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4004});
        const MessageComposition& question = run.Messages().messages.back();
        QCOMPARE(question.icon, int(kIconQuery));
        QVERIFY(!question.buttons[0].visible);  // Yes and No only
        const QString text = QString::fromStdString(question.text);
        QVERIFY2(text.contains(wording), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString(file)), qPrintable(text));
        QVERIFY(ReadBytes(file) == otherSave);
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        run.Messages().answers = {kResultYes};
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4004, 4004}));
        QCOMPARE(StoredTitles(file), QStringList{"This copy, edited"});
        QCOMPARE(nFctGetModifiedState(), int16_t(0));

        SubSetAxisTitle(1, "Saved again");
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(run.Messages().messages.size(), size_t(2));
        QCOMPARE(StoredTitles(file), QStringList{"Saved again"});
    }

    // Save As onto the application's own file asks the same when another
    // copy saved into it since: No keeps that save and the application
    // unsaved; a Save As onto another file asks nothing.
    void saveAsOntoTheSameFileAsksBeforeReplacingAnotherCopysSave()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string otherSave = SaveEditAndLetAnotherCopySave(run, file);
        QVERIFY(!otherSave.empty());

        run.Messages().answers = {kResultNo};
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4004});
        QVERIFY2(run.Messages().messages.back().text.find(file) != std::string::npos,
                 run.Messages().messages.back().text.c_str());
        QVERIFY(ReadBytes(file) == otherSave);
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        const std::string copy = run.Folder().file("Press copy.dat");
        run.fileAnswers = {copy};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(run.Messages().messages.size(), size_t(1));
        QCOMPARE(StoredTitles(copy), QStringList{"This copy, edited"});
        QVERIFY(ReadBytes(file) == otherSave);
    }

    // Exit, New and Open ask to save first; Yes to that asks the same before
    // replacing another copy's save. No to replacing keeps the file and the
    // edited application, and the command stops; Yes saves and goes on.
    void commandsThatSaveFirstAskTheSame_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("replace");
        QTest::newRow("Exit, No") << "mnuFileFunction_21" << false;
        QTest::newRow("New, No") << "mnuFileFunction_0" << false;
        QTest::newRow("Open, No") << "mnuFileFunction_1" << false;
        QTest::newRow("Exit, Yes") << "mnuFileFunction_21" << true;
        QTest::newRow("New, Yes") << "mnuFileFunction_0" << true;
        QTest::newRow("Open, Yes") << "mnuFileFunction_1" << true;
    }
    void commandsThatSaveFirstAskTheSame()
    {
        QFETCH(QString, command);
        QFETCH(bool, replace);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string otherSave = SaveEditAndLetAnotherCopySave(run, file);
        QVERIFY(!otherSave.empty());
        const size_t dialogsBefore = run.fileDialogs.size();

        run.Messages().answers = {kResultYes, replace ? kResultYes : kResultNo};
        run.fileAnswers = {file};  // what Open then opens
        run.Trigger(command);
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4001, 4004}));
        if (!replace) {
            QVERIFY(ReadBytes(file) == otherSave);
            QVERIFY(run.Main()->isVisible());
            QCOMPARE(run.fileDialogs.size(), dialogsBefore);
            QCOMPARE(sFctGetAxisTitle(1), std::string("This copy, edited"));
            QCOMPARE(nFctGetModifiedState(), int16_t(1));
            return;
        }
        QCOMPARE(StoredTitles(file), QStringList{"This copy, edited"});
        if (command == "mnuFileFunction_21") {
            QVERIFY(!run.Main()->isVisible());
        } else if (command == "mnuFileFunction_0") {
            QCOMPARE(sFctGetAxisTitle(1), std::string());
            QCOMPARE(gsCurrentFile, std::string());
        } else {
            QCOMPARE(gsCurrentFile, file);
            QCOMPARE(sFctGetAxisTitle(1), std::string("This copy, edited"));
        }
    }

    // Window states alone never replace another copy's save: a file that
    // another program saved into since this one read it is left as that
    // save made it, without a question, by every command that leaves it,
    // whatever the user would answer.
    void windowStatesNeverReplaceAnotherCopysSave_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command : {"Exit", "New", "Open", "close box"})
            QTest::newRow(command) << command;
    }
    void windowStatesNeverReplaceAnotherCopysSave()
    {
        QFETCH(QString, command);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("States.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(SaveByAnotherCopy(file));
        const std::string otherSave = ReadBytes(file);
        AxisDesignWindow(1)->close();  // minimised
        QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));

        run.Messages().answers = {kResultYes, kResultYes, kResultYes};
        QVERIFY(LeaveTheFile(run, command, file));
        QVERIFY(run.Messages().messages.empty());
        QVERIFY(ReadBytes(file) == otherSave);
        if (command == "Open")  // the same file opened again: the other copy's axis
            QCOMPARE(sFctGetAxisTitle(1), std::string("Other copy"));
    }

    // Whatever replaces another copy's save keeps that save as the backup:
    // Yes to replacing it, with a real change and with window states only.
    void replacingAnotherCopysSaveKeepsItAsTheBackup_data()
    {
        QTest::addColumn<bool>("realChange");
        QTest::newRow("a real change") << true;
        QTest::newRow("window states only") << false;
    }
    void replacingAnotherCopysSaveKeepsItAsTheBackup()
    {
        QFETCH(bool, realChange);
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string backup = run.Folder().file("Press.bak");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(SaveByAnotherCopy(file));
        const std::string otherSave = ReadBytes(file);
        if (realChange) {
            SubSetAxisTitle(1, "This copy");
        } else {
            AxisDesignWindow(1)->close();  // minimised
            QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));
        }

        run.Messages().answers = {kResultYes};
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4004});
        QVERIFY(ReadBytes(backup) == otherSave);
        QCOMPARE(StoredTitles(file), QStringList{realChange ? "This copy" : ""});
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
    }

    // Replacing another copy's save where that save cannot become the
    // backup (its owner made the backup read-only): after Yes the program
    // says so, naming the backup, before anything is replaced. No keeps the
    // other copy's save and the application unsaved, and so Exit stays;
    // Yes replaces the file and leaves the backup as it was.
    void replacingAnotherCopysSaveTellsWhenTheBackupCannotKeepIt()
    {
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string backup = run.Folder().file("Press.bak");
        const std::string otherSave = SaveEditAndLetAnotherCopySave(run, file);
        QVERIFY(!otherSave.empty());
        std::ofstream(backup, std::ios::binary) << "kept generation";
        QVERIFY(::chmod(backup.c_str(), 0444) == 0);

        run.Messages().answers = {kResultYes, kResultYes, kResultNo};
        run.Trigger("mnuFileFunction_21");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4001, 4004, 4005}));
        const MessageComposition& told = run.Messages().messages.back();
        QCOMPARE(told.icon, int(kIconQuery));
        QVERIFY2(told.text.find("cannot be kept as the backup") != std::string::npos, told.text.c_str());
        // The question names what it replaces: the file below it is the backup.
        QVERIFY2(told.text.find("replace the application file all the same") != std::string::npos, told.text.c_str());
        QVERIFY2(told.text.find(backup) != std::string::npos, told.text.c_str());
        QVERIFY(run.Main()->isVisible());
        QVERIFY(ReadBytes(file) == otherSave);
        QCOMPARE(ReadBytes(backup), std::string("kept generation"));
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        run.Messages().answers = {kResultYes, kResultYes};
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4001, 4004, 4005, 4004, 4005}));
        QCOMPARE(StoredTitles(file), QStringList{"This copy, edited"});
        QCOMPARE(ReadBytes(backup), std::string("kept generation"));
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
    }

    // Save As onto another file, whose backup's name is a link to itself:
    // what that file holds cannot be kept as its backup, and the program
    // asks before it replaces it. No leaves that file as it was and the
    // application unsaved under its own name, the label and the recent
    // list as they were; Yes saves into the file, which becomes the open
    // one and the first recent file, and leaves the link as it is.
    void saveAsOntoAFileWhoseBackupCannotBeMadeAsksFirst()
    {
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string other = run.Folder().file("Other.dat");
        const std::string file = run.Folder().file("Press.dat");
        for (const std::string& name : {other, file}) {
            SubSetAxisTitle(1, name == file ? "Press" : "Other");
            run.fileAnswers = {name};
            run.Trigger("mnuFileFunction_3");
        }
        QVERIFY(run.Messages().messages.empty());
        const std::string otherBefore = ReadBytes(other);
        const std::string backup = run.Folder().file("Other.bak");
        std::filesystem::create_symlink("Other.bak", backup);
        SubSetAxisTitle(1, "Press, edited");
        const QString label = run.Main()->lblFilename()->text();
        QVERIFY(run.Action("mnuFileFunction_10")->text().endsWith("Press.dat"));

        run.Messages().answers = {kResultNo};
        run.fileAnswers = {other};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4005});
        const std::string& text = run.Messages().messages.back().text;
        QVERIFY2(text.find(backup + ": too many symbolic links") != std::string::npos, text.c_str());
        QVERIFY(ReadBytes(other) == otherBefore);
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(run.Main()->lblFilename()->text(), label);
        QVERIFY(run.Action("mnuFileFunction_10")->text().endsWith("Press.dat"));
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        run.Messages().answers = {kResultYes};
        run.fileAnswers = {other};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{4005, 4005}));
        QCOMPARE(StoredTitles(other), QStringList{"Press, edited"});
        QCOMPARE(gsCurrentFile, other);
        QVERIFY(run.Action("mnuFileFunction_10")->text().endsWith("Other.dat"));
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
        QCOMPARE(std::filesystem::read_symlink(backup).string(), std::string("Other.bak"));
    }

    // Save As onto the open file by another of its names, after another copy
    // saved into it: Qt's dialog asks its own question, Yes to it, and the
    // program asks as for the file's own name. No keeps the other copy's save
    // byte for byte and the application unsaved. Qt's dialog hands on a path
    // with "." in it cleaned, so that name comes to Save As as it is spelt.
    void saveAsByAnotherNameOfTheFileAsksBeforeReplacingAnotherCopysSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("qtDialog");
        QTest::newRow("symbolic link to it") << "link.dat" << true;
        QTest::newRow("folder reached through a link") << "linked folder/Press.dat" << true;
        QTest::newRow("dot in the path") << "./Press.dat" << false;
    }
    void saveAsByAnotherNameOfTheFileAsksBeforeReplacingAnotherCopysSave()
    {
        QFETCH(QString, name);
        QFETCH(bool, qtDialog);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string otherSave = SaveEditAndLetAnotherCopySave(run, file);
        QVERIFY(!otherSave.empty());
        std::filesystem::create_symlink(file, run.Folder().file("link.dat"));
        std::filesystem::create_directory_symlink(run.Folder().path(), run.Folder().file("linked folder"));
        const std::string spelling = run.Folder().file(name.toStdString());

        const std::shared_ptr<bool> qtAsked = ChooseForSaveAs(run, spelling, qtDialog);
        run.Messages().answers = {kResultNo};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(!qtAsked || *qtAsked);
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4004});
        const std::string& text = run.Messages().messages.back().text;
        QVERIFY2(text.find(spelling) != std::string::npos, text.c_str());
        QVERIFY(ReadBytes(file) == otherSave);
        QVERIFY(std::filesystem::is_symlink(run.Folder().file("link.dat")));
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(nFctGetModifiedState(), int16_t(1));
    }

    // Another copy of the program saves into the name this run's Save As is
    // given, and holds the folder's lock, about to move its file into place,
    // while this run's file dialog looks at the name: the dialog finds no file
    // there (or, Qt's own dialog, the file it asks about, which the user agrees
    // to replace). The other copy goes on once this run's save waits for the
    // lock. The save then finds the other copy's save and asks (4004): No
    // leaves it byte for byte, the backup as that save left it, and the
    // application its name, label, recent list and change; Yes replaces it,
    // keeps it as the backup and takes the name. Save of an application not
    // saved yet runs Save As, and asks the same.
    void saveAsOntoANameAnotherCopyTookMeanwhileAsks_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("namedBefore");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("replace");
        QTest::newRow("Save As, new name, No") << "mnuFileFunction_3" << true << false << false;
        QTest::newRow("Save As, new name, Yes") << "mnuFileFunction_3" << true << false << true;
        QTest::newRow("Save of an unnamed application, No") << "mnuFileFunction_2" << false << false << false;
        QTest::newRow("Save As in Qt's dialog onto a file it found, No")
            << "mnuFileFunction_3" << true << true << false;
        QTest::newRow("Save As in Qt's dialog onto a file it found, Yes")
            << "mnuFileFunction_3" << true << true << true;
    }
    void saveAsOntoANameAnotherCopyTookMeanwhileAsks()
    {
        QFETCH(QString, command);
        QFETCH(bool, namedBefore);
        QFETCH(bool, found);
        QFETCH(bool, replace);
        gbCreateBackup = -1;
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string own = run.Folder().file("Press.dat");
        if (namedBefore) {
            SubSetAxisTitle(1, "This copy");
            run.fileAnswers = {own};
            run.Trigger("mnuFileFunction_3");
            QVERIFY(run.Messages().messages.empty());
        }
        SubSetAxisTitle(1, "This copy, edited");
        const std::string shared = run.Folder().file("Shared.dat");
        const std::string sharedBackup = run.Folder().file("Shared.bak");
        if (found)
            QVERIFY(RunInAnotherProcess([&shared] {
                SubSetAxisTitle(1, "Found by the dialog");
                return nFctWriteApplicationFile(shared) != 0;
            }));
        // The other copy's save keeps the file it replaces as the backup.
        const std::string othersBackup = ReadBytes(shared);
        const QString label = run.Main()->lblFilename()->text();
        QAction* firstRecent = run.Action("mnuFileFunction_10");
        const QString recentBefore = firstRecent->isVisible() ? firstRecent->text() : QString();

        testing_support::HeldProcess other;
        const std::string heldContent = run.Folder().file("the other copy's save");
        QVERIFY(testing_support::StartSaveHeldAtItsMove(other, shared, "Other copy", heldContent));
        const std::string otherSave = ReadBytes(heldContent);
        QVERIFY(!otherSave.empty());
        bool released = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (!released && run.Main()->lblMessage()->text().startsWith("Waiting to save")) {
                other.Release();
                released = true;
            }
        });
        watch.start(1);
        const std::shared_ptr<bool> qtAsked = ChooseForSaveAs(run, shared, found);
        run.Messages().answers = {replace ? kResultYes : kResultNo};
        run.Trigger(command);
        watch.stop();
        QVERIFY2(released, "the save did not wait for the other copy's");
        QVERIFY(other.Finish());
        QVERIFY(!qtAsked || *qtAsked);

        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{4004});
        const std::string& text = run.Messages().messages.back().text;
        QVERIFY2(text.find(shared) != std::string::npos, text.c_str());
        if (!replace) {
            QVERIFY(ReadBytes(shared) == otherSave);
            QCOMPARE(Exists(sharedBackup), found);
            QVERIFY(ReadBytes(sharedBackup) == othersBackup);
            QCOMPARE(gsCurrentFile, namedBefore ? own : std::string());
            QCOMPARE(run.Main()->lblFilename()->text(), label);
            QCOMPARE(firstRecent->isVisible() ? firstRecent->text() : QString(), recentBefore);
            QCOMPARE(nFctGetModifiedState(), int16_t(1));
            return;
        }
        QCOMPARE(StoredTitles(shared), QStringList{"This copy, edited"});
        QVERIFY(ReadBytes(sharedBackup) == otherSave);
        QCOMPARE(gsCurrentFile, shared);
        QVERIFY(run.Main()->lblFilename()->text().endsWith("Shared.dat"));
        QVERIFY(firstRecent->text().endsWith("Shared.dat"));
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
    }

    // The file touched, or a copy of its own bytes put back, since this run
    // saved it: its content is what this run wrote, so Save, and Save As
    // through a link to it, replace it without a question of the program.
    void aNewTimeAloneIsNoChangeToAskAbout_data()
    {
        QTest::addColumn<bool>("putBack");
        QTest::newRow("touched") << false;
        QTest::newRow("own bytes put back") << true;
    }
    void aNewTimeAloneIsNoChangeToAskAbout()
    {
        QFETCH(bool, putBack);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string link = run.Folder().file("link.dat");
        std::filesystem::create_symlink(file, link);
        // Makes the file's time a new one, two seconds past the one it had.
        const auto changeTimeOnly = [&] {
            const auto written = std::filesystem::last_write_time(file);
            if (putBack) {
                const std::string bytes = ReadBytes(file);
                std::filesystem::remove(file);
                std::ofstream(file, std::ios::binary) << bytes;
            }
            std::filesystem::last_write_time(file, written + std::chrono::seconds(2));
            return std::filesystem::last_write_time(file) != written;
        };
        SubSetAxisTitle(1, "First");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");

        QVERIFY(changeTimeOnly());
        SubSetAxisTitle(1, "Second");
        run.Trigger("mnuFileFunction_2");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(StoredTitles(file), QStringList{"Second"});

        QVERIFY(changeTimeOnly());
        SubSetAxisTitle(1, "Third");
        run.Main()->SetFileDialogRunner(nullptr);
        const std::shared_ptr<bool> qtAsked = ChooseInFileDialogAndReplace(link);
        run.Trigger("mnuFileFunction_3");
        QVERIFY(*qtAsked);
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(gsCurrentFile, link);
        QCOMPARE(StoredTitles(file), QStringList{"Third"});
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
    }

    // Save As through Qt's dialog onto another user's link in a group's
    // project folder, which leads to a private file of this user's: Qt's
    // own question names only the link, and Yes to it replaces nothing; the
    // save is refused with 1005, naming the link and why. The private file
    // stays as it was, and the application keeps its file (none).
    void saveAsOntoAnotherUsersLinkInAGroupFolderIsRefused()
    {
        if (geteuid() != 0)
            QSKIP("another user's links can be made only by root");
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string project = run.Folder().file("project/");
        QVERIFY(testing_support::MakeFolder(project, testing_support::FolderKind::GroupProject));
        const std::string secret = run.Folder().file("secret.dat");
        std::ofstream(secret) << "this user's secret";
        QCOMPARE(chmod(secret.c_str(), 0600), 0);
        const std::string link = project + "Press.dat";
        QVERIFY(testing_support::PlantAnotherUsersLink(secret, link));

        SubSetAxisTitle(1, "Press");
        run.Main()->SetFileDialogRunner(nullptr);
        const std::shared_ptr<bool> qtAsked = ChooseInFileDialogAndReplace(link);
        run.Trigger("mnuFileFunction_3");
        QVERIFY(*qtAsked);
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        const std::string text = run.Messages().messages[0].text;
        QVERIFY2(text.find(link + ": " + platform::FileErrorText(platform::kOthersLink)) != std::string::npos,
                 text.c_str());
        QCOMPARE(ReadBytes(secret), std::string("this user's secret"));
        QCOMPARE(std::filesystem::read_symlink(link).string(), secret);
        QVERIFY(gsCurrentFile.empty());
    }

    // A save removes the temporary file a killed save of this machine left
    // and nothing else: another copy's save in progress in a pid namespace of
    // its own (whose process ID runs nowhere here), another machine's, and a
    // user's file whose name starts as the program's do stay.
    void aSaveRemovesOnlyAKilledSavesLeftover()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        SaveInAnotherPidNamespace otherCopy;
        if (!otherCopy.Start(file))
            QSKIP("this machine makes no pid namespace for the other copy");
        const std::set<std::string> otherCopysSave = TemporaryNames(run.Folder().path());
        QCOMPARE(otherCopysSave.size(), size_t(1));
        QVERIFY(RunInAnotherProcess([&file] {
            std::string tempPath;
            return BeginSave(file, tempPath);  // and is killed there
        }));
        QCOMPARE(TemporaryNames(run.Folder().path()).size(), size_t(2));
        // No process has the largest process ID.
        const std::vector<std::string> othersFiles = {".orvamis-saving-0123456789abcdef-2147483647-5-1",
                                                      ".orvamis-saving-2147483647-my notes.txt"};
        for (const std::string& name : othersFiles)
            std::ofstream(run.Folder().file(name)) << "not this machine's leftover";

        SubSetAxisTitle(1, "Press");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(StoredTitles(file), QStringList{"Press"});
        std::set<std::string> kept(othersFiles.begin(), othersFiles.end());
        kept.insert(otherCopysSave.begin(), otherCopysSave.end());
        QCOMPARE(TemporaryNames(run.Folder().path()), kept);
        QVERIFY(otherCopy.Finish());  // its file was there to the end
    }

    // A name of 240 bytes, which a folder takes, chosen in the file dialog:
    // Save As writes it, Save writes it again, Open reads it back and Save
    // writes it once more.
    void aNameOf240BytesSaves()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Main()->SetFileDialogRunner(nullptr);
        const std::string file = run.Folder().file(std::string(236, 'L') + ".dat");
        SubSetAxisTitle(1, "Long");
        ChooseInFileDialog(file);
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(StoredTitles(file), QStringList{"Long"});

        SubSetAxisTitle(1, "Longer");
        run.Trigger("mnuFileFunction_2");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(StoredTitles(file), QStringList{"Longer"});

        ChooseInFileDialog(file);
        run.Trigger("mnuFileFunction_1");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(sFctGetAxisTitle(1), std::string("Longer"));
        SubSetAxisTitle(1, "Longest");
        run.Trigger("mnuFileFunction_2");
        QVERIFY(run.Messages().messages.empty());
        QCOMPARE(StoredTitles(file), QStringList{"Longest"});
    }

    // A save that cannot write its file (a name longer than a folder takes)
    // names that file in its message.
    void aFailedSaveNamesTheFile()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file(std::string(252, 'L') + ".dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        const std::string& text = run.Messages().messages.front().text;
        QVERIFY2(text.find(file) != std::string::npos, text.c_str());
        QCOMPARE(gsCurrentFile, std::string());
    }

    // Another program holds the lock of the file's folder for the whole
    // wait, as any user who may read the folder can: Save, and the save at
    // leaving (window states alone, by the close box), wait without freezing
    // the window. The message bar says that the save waits, naming the file,
    // and is painted; the timers tick; a close while Save waits is refused. Save
    // then fails with 1005, saying that the file or its folder is locked by
    // another process, not another copy; the save at leaving gives up
    // without a word and the program ends. The bar is cleared.
    void aSaveKeptWaitingByAnotherProgramLetsTheWindowPaint_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Save") << "Save";
        QTest::newRow("close box, window states alone") << "close box";
    }
    void aSaveKeptWaitingByAnotherProgramLetsTheWindowPaint()
    {
        QFETCH(QString, command);
        using namespace std::chrono_literals;
        ProgramRun run;
        QVERIFY(run.Start());
        const auto waitBefore = appfile::SetLockWait(600ms);
        const std::string file = run.Folder().file("Press.dat");
        SubSetAxisTitle(1, "Press");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        if (command == "Save") {
            SubSetAxisTitle(1, "Press, edited");
        } else {
            AxisDesignWindow(1)->close();  // minimised
            QTRY_COMPARE(nFctGetModifiedState(), int16_t(2));
        }
        QLabel* bar = run.Main()->lblMessage();
        const PaintCounter barPaints(bar);
        QStringList barWhileWaiting;
        int paintsWhileWaiting = 0;
        bool closedWhileWaiting = false;
        QTimer duringTheWait;
        const QPointer<MDIMain> main = run.Main();
        connect(&duringTheWait, &QTimer::timeout, [&] {
            if (!main || !QApplication::overrideCursor())
                return;  // no save under way (the busy pointer shows while one is)
            barWhileWaiting << bar->text();
            paintsWhileWaiting = barPaints.paints;
            // A close while Save waits (the close box's own save is a close
            // under way already).
            closedWhileWaiting = closedWhileWaiting || (command == "Save" && main->close());
        });
        duringTheWait.start(100);
        const testing_support::LockByAnotherProgram other(run.Folder().path());
        QVERIFY2(other.Pid() > 0, "the flock command did not take the lock");

        if (command == "Save")
            run.Trigger("mnuFileFunction_2");
        else
            QVERIFY(run.CloseByUser());
        duringTheWait.stop();
        appfile::SetLockWait(waitBefore);

        QVERIFY2(barWhileWaiting.size() >= 3, qPrintable(barWhileWaiting.join(" | ")));
        const QString waiting = QString::fromStdString(
            "Waiting to save " + file + ": the file or its folder is locked by another process...");
        QCOMPARE(barWhileWaiting.count(waiting), barWhileWaiting.size());
        QVERIFY(paintsWhileWaiting > 0);
        QVERIFY(!closedWhileWaiting);
        QCOMPARE(StoredTitles(file), QStringList{"Press"});
        if (command == "Save") {
            QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
            const std::string& text = run.Messages().messages.front().text;
            const std::string why = file + ": it or its folder is locked by another process (flock, process " +
                                    std::to_string(other.Pid()) + ")";
            QVERIFY2(text.find(why) != std::string::npos, text.c_str());
            QVERIFY(run.Main()->isVisible());
            QCOMPARE(bar->text(), QString());
        } else {
            QVERIFY(run.Messages().messages.empty());
            QVERIFY(!run.Main()->isVisible());
        }
    }

    // A file its owner made read-only is kept from being written: Save
    // refuses it, naming the file and why, leaves it as it was and the
    // application unsaved; once the file may be written again, Save writes
    // it.
    void aReadOnlyFileIsNotReplacedBySave()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        SubSetAxisTitle(1, "Kept");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(run.Messages().messages.empty());
        QVERIFY(::chmod(file.c_str(), 0444) == 0);
        const std::string kept = ReadBytes(file);

        SubSetAxisTitle(1, "Edited");
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        const std::string& text = run.Messages().messages.front().text;
        QVERIFY2(text.find(file + ": it is read-only") != std::string::npos, text.c_str());
        QVERIFY(ReadBytes(file) == kept);
        QCOMPARE(QFileInfo(QString::fromStdString(file)).permissions() & QFileDevice::WriteOwner,
                 QFileDevice::Permissions());
        QCOMPARE(nFctGetModifiedState(), int16_t(1));

        QVERIFY(::chmod(file.c_str(), 0644) == 0);
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(run.Messages().messages.size(), size_t(1));
        QCOMPARE(StoredTitles(file), QStringList{"Edited"});
        QCOMPARE(nFctGetModifiedState(), int16_t(0));
    }

    // While a save is under way, with its question or message shown (the
    // save question 4001, the question whether to replace another program's
    // save 4004, a failed save's 1005), keys and clicks that reach the main
    // window start nothing: no second save inside the first, no Save As, New,
    // Open or Exit. Once it is over, Save by its keys saves.
    void noCommandStartsWhileASaveIsUnderWay_data()
    {
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("answer");
        QTest::newRow("the save question of New, cancelled") << 4001 << int(kResultCancel);
        QTest::newRow("replacing another program's save, No") << 4004 << int(kResultNo);
        QTest::newRow("a failed save's message") << 1005 << int(kResultOk);
    }
    void noCommandStartsWhileASaveIsUnderWay()
    {
        QFETCH(int, shown);
        QFETCH(int, answer);
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        const std::string before = SaveEditAndLetAnotherCopySave(run, file);
        QVERIFY(!before.empty());
        if (shown == 1005)
            QVERIFY(::chmod(file.c_str(), 0444) == 0);  // refused as read-only, also for root

        bool everyWayUsed = false;
        run.Messages().answers = {static_cast<int16_t>(answer)};
        run.Messages().whileShown = [&] { everyWayUsed = TryEveryFileCommand(run.Main()); };
        QVERIFY(ChooseFromFileMenu(run.Main(), shown == 4001 ? Qt::Key_N : Qt::Key_S));
        QVERIFY(everyWayUsed);
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{shown});
        QCOMPARE(run.fileDialogs.size(), size_t(1));  // the Save As that saved the file first
        QVERIFY(run.Main()->isVisible());
        QCOMPARE(gsCurrentFile, file);
        QCOMPARE(sFctGetAxisTitle(1), std::string("This copy, edited"));
        QVERIFY(ReadBytes(file) == before);

        // Over: Save saves (replacing the other program's save, asked).
        QVERIFY(::chmod(file.c_str(), 0644) == 0);
        run.Messages().answers = {kResultYes};
        QVERIFY(ChooseFromFileMenu(run.Main(), Qt::Key_S));
        QCOMPARE(MessageNumbers(run.Messages()), (std::vector<int>{shown, 4004}));
        QCOMPARE(StoredTitles(file), QStringList{"This copy, edited"});
    }

    // A window that becomes active while a save's message is shown (the
    // user's Ctrl+Tab) still does its activation work: its line in the
    // outline is the active one.
    void aWindowActivatedWhileASaveIsUnderWayMarksItsLine()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(::chmod(file.c_str(), 0444) == 0);
        SubSetAxisTitle(1, "Edited");
        // The line of each axis window, as its activation outside a save marks it.
        QMdiArea* area = run.Main()->MdiArea();
        std::map<QMdiSubWindow*, int16_t> lines;
        for (QMdiSubWindow* window : area->subWindowList()) {
            area->setActiveSubWindow(window);
            lines[window] = gnTreeActiveLine;
        }
        QCOMPARE(lines.size(), size_t(3));

        const int16_t lineBefore = gnTreeActiveLine;
        QMdiSubWindow* activated = nullptr;
        run.Messages().whileShown = [&] {
            area->activateNextSubWindow();
            activated = area->activeSubWindow();
        };
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        QVERIFY(activated && lines[activated] != lineBefore);
        QCOMPARE(gnTreeActiveLine, lines[activated]);
    }

    // A key or a click that reaches a control of an axis window while a
    // save's message is shown or closes changes nothing there: its command
    // would not run, so the control would show what the axis does not hold.
    // The load list by a key, the quick setup's profile list by a click and
    // keys; after the save they answer again.
    void controlsTakeNothingWhileASaveIsUnderWay()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        const std::string file = run.Folder().file("Press.dat");
        run.fileAnswers = {file};
        run.Trigger("mnuFileFunction_3");
        QVERIFY(::chmod(file.c_str(), 0444) == 0);  // refused as read-only, also for root
        SubSetAxisTitle(1, "Edited");
        auto* load = run.Main()->findChild<QComboBox*>("cboLoad");
        auto* profileMode = run.Main()->findChild<QComboBox*>("cboProfileMode");
        QVERIFY(load && profileMode);
        std::vector<int16_t> axes;
        nFctGetAxisIdList(axes);
        const int16_t axis = axes.front();
        const int16_t loadType = nFctGetLoadType(axis);
        const int loadShown = load->currentIndex();
        const int profileModeShown = profileMode->currentIndex();
        QVERIFY(loadShown + 1 < load->count() && profileModeShown + 1 < profileMode->count());
        const int lastLoad = load->count() - 1;  // a solid rectangle, a load of every axis

        run.Messages().whileShown = [&] {
            load->setFocus();
            QTest::keyClick(load, Qt::Key_End);
            QTest::mouseClick(profileMode, Qt::LeftButton);
            if (QWidget* list = QApplication::activePopupWidget())
                QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : profileMode, Qt::Key_Return);
        };
        run.Trigger("mnuFileFunction_2");
        QCOMPARE(MessageNumbers(run.Messages()), std::vector<int>{1005});
        QCOMPARE(load->currentIndex(), loadShown);
        QCOMPARE(profileMode->currentIndex(), profileModeShown);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(nFctGetLoadType(axis), loadType);

        // Over: the same key changes the load, as its command runs.
        load->setFocus();
        QTest::keyClick(load, Qt::Key_End);
        QCOMPARE(load->currentIndex(), lastLoad);
        QCOMPARE(nFctGetLoadType(axis), int16_t(LoadType::SolidRectangular));
    }

    // A normal placement read from the settings is the window's, and Exit
    // writes the window's placement of the moment, in twips (15 a pixel).
    // Both lie within the screen's available area, whatever its size.
    void exitWritesTheSettingsWithThePlacement()
    {
        constexpr int kTwips = 15;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect saved = available.adjusted(available.width() / 10, available.height() / 10,
                                               -available.width() / 10, -available.height() / 10);
        const QRect moved = saved.translated(available.width() / 20, available.height() / 20);
        ProgramRun run;
        run.WriteSettings(QStringLiteral("[Window Size]\nStatus=0\nLeft=%1\nTop=%2\nWidth=%3\nHeight=%4\n")
                              .arg(saved.x() * kTwips).arg(saved.y() * kTwips)
                              .arg(saved.width() * kTwips).arg(saved.height() * kTwips).toStdString());
        QVERIFY(run.Start());
        QCOMPARE(run.Main()->geometry(), saved);
        run.Main()->setGeometry(moved);
        run.Trigger("mnuFileFunction_21");
        QVERIFY(!run.Main()->isVisible());
        QFile ini(QString::fromStdString(run.Folder().file(kIniFileName)));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ini.readAll());
        for (const QString& line : {QStringLiteral("Status=0"), QStringLiteral("Left=%1").arg(moved.x() * kTwips),
                                    QStringLiteral("Top=%1").arg(moved.y() * kTwips),
                                    QStringLiteral("Width=%1").arg(moved.width() * kTwips),
                                    QStringLiteral("Height=%1").arg(moved.height() * kTwips)})
            QVERIFY2(text.contains(line + "\n"), qPrintable(line + " in " + text));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
