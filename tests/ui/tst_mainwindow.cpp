// The main window driven as a user drives it: start-up, menus, the outline
// of the axes, the axis windows, the language and the unit system.
#include "design/frmAxisDesign.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/PlatformServices.h"
#include "foundation/basIniFileControl.h"
#include "foundation/basTextResources.h"
#include "foundation/basUnitSystem.h"
#include "model/basAxisAccessors.h"
#include "model/basAxisData.h"
#include "platform/core/ResourceStrings.h"
#include "platform/qt/HelpViewer.h"
#include "platform/qt/OutlineTree.h"
#include "profile/frmProfile.h"
#include "report/frmReport.h"
#include "shell/Main.h"
#include "shell/basWindowSlots.h"
#include "tests/ui/DialogTestKit.h"
#include "tests/ui/support/ProgramRun.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>

using testing_support::ProgramRun;

namespace {

// Looks up a resource string by its number and turns it into a QString, so the language tests can
// compare menu and tree texts with whatever the resources hold instead of spelling out translated
// words.
QString Resource(int id)
{
    return QString::fromStdString(platform::FindResourceString(id));
}

// Builds the outline expected for a single axis, each line prefixed with its depth: the root at 0,
// the axis at 1 and its three windows at 2. That makes the tree grow by four lines per axis. For
// example, three axes give 1 + 3 × 4 = 13 lines.
QStringList OneAxisTree(const QString& root, const QString& axisLine)
{
    return {"0:" + root, "1:" + axisLine, "2:Axis Design", "2:Velocity Profile", "2:Report Generator"};
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs the program with no settings file in its folder and checks the state a first start
    // leaves behind.
    void firstStartWithoutSettings()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        MDIMain* main = run.Main();
        // The frame shows its maximised child's caption after its own.
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("Orvamis Kestravo")));
        QCOMPARE(run.TreeLines(), OneAxisTree("Orvamis Kestravo", "Axis # 1"));
        // The captions are compared exactly, including the two spaces before the axis number, so
        // any change to caption formatting shows up here.
        QCOMPARE(run.ChildCaptions(), (QStringList{"Report Generator -  1", "Velocity Profile -  1", "Axis Design -  1"}));
        // The design window in front, maximised, its line marked.
        frmAxisDesign* design = AxisDesignWindow(1);
        QVERIFY(design);
        QCOMPARE(main->MdiArea()->currentSubWindow(), design);
        QVERIFY(design->isMaximized());
        QCOMPARE(main->OutTree()->PictureType(2), platform::OutlineTree::kPictureMarked);
        QCOMPARE(gnTreeMarkedLine, int16_t(2));
        // A settings file with the defaults, four sections.
        QFile ini(QString::fromStdString(run.Folder().file(kIniFileName)));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(ini.readAll());
        // Only the section headers are looked for; the keys under them are not checked here.
        for (const char* section : {"[System Settings]", "[Unit Settings]", "[Window Size]", "[Options]"})
            QVERIFY2(text.contains(section), section);
        // Commands that need an axis are on, the toolbar with them.
        for (const char* name : {"mnuFileFunction_2", "mnuFileFunction_3", "mnuAxisSub_1", "mnuAxisSub_2",
                                 "mnuAxisSub_3", "mnuAxisSub_5", "mnuWindowsFunction_0", "mnuWindowsFunction_3"})
            QVERIFY2(run.Action(name)->isEnabled(), name);
        // Toolbar button 2 is the one the next test ties to Save. It is enabled together with the
        // menu commands that need an axis.
        QVERIFY(main->findChild<QToolButton*>("vseTopToolbar_2")->isEnabled());
        QVERIFY(run.Action("mnuLanguage_0")->isChecked());
        QVERIFY(!run.Action("mnuLanguage_1")->isEnabled());
        // A clean start shows no status text and raises no message box.
        QVERIFY(main->lblMessage()->text().isEmpty());
        QVERIFY(run.Messages().messages.empty());
    }

    // Writes the settings before Start, so the program reads Load Default Axis=False and opens
    // with only the root line and no child windows.
    void startWithoutDefaultAxis()
    {
        ProgramRun run;
        run.WriteSettings("[Options]\nLoad Default Axis=False\n");
        QVERIFY(run.Start());
        QCOMPARE(run.TreeLines(), QStringList{"0:Orvamis Kestravo"});
        QVERIFY(run.ChildCaptions().isEmpty());
        for (const char* name : {"mnuFileFunction_2", "mnuFileFunction_3", "mnuAxisSub_1", "mnuAxisSub_5",
                                 "mnuWindowsFunction_0"})
            QVERIFY2(!run.Action(name)->isEnabled(), name);
        // Save on the toolbar follows the menu entry.
        QVERIFY(!run.Main()->findChild<QToolButton*>("vseTopToolbar_2")->isEnabled());
        // New on the toolbar stays usable even though no axis exists, which is how the first axis
        // is created here.
        QVERIFY(run.Main()->findChild<QToolButton*>("vseTopToolbar_0")->isEnabled());
        // The toolbar's New opens the first axis.
        run.Main()->findChild<QToolButton*>("vseTopToolbar_0")->click();
        // One axis brings its three windows: design, profile and report.
        QCOMPARE(run.ChildCaptions().size(), 3);
        QVERIFY(run.Main()->findChild<QToolButton*>("vseTopToolbar_2")->isEnabled());
    }

    // Start opens axis 1, and two New Axis commands add axes 2 and 3. The tree then has 1 + 3 × 4
    // = 13 lines, with axis 3's line at index 1 + 2 × 4 = 9.
    void atMostThreeAxes()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        run.Trigger("mnuAxisSub_0");
        QCOMPARE(run.TreeLines().size(), 13);
        QCOMPARE(run.TreeLines().at(9), QStringLiteral("1:Axis # 3"));
        // With three axes open, the design-window list holds four entries, one more than the axis
        // count. The same size is seen again after a slot is reused.
        QCOMPARE(gfrmAxisDesign.size(), size_t(4));
        QVERIFY(run.Messages().messages.empty());

        // A fourth New Axis is refused with warning 2001. The nine windows (three per axis) and
        // the axis count of 3 stay unchanged. The command itself stays enabled, so the limit is
        // enforced by the message, not by greying the entry out.
        run.Trigger("mnuAxisSub_0");
        QCOMPARE(testing_support::MessageNumbers(run.Messages()), std::vector<int>{2001});
        const MessageComposition& message = run.Messages().messages.front();
        QCOMPARE(message.icon, int(kIconWarning));
        QCOMPARE(QString::fromStdString(message.text), QStringLiteral("Max. number of axes has been reached."));
        QCOMPARE(run.ChildCaptions().size(), 9);
        QCOMPARE(nFctGetUsedAxisCount(), int16_t(3));
        QVERIFY(run.Action("mnuAxisSub_0")->isEnabled());
        QVERIFY(run.Main()->findChild<QAction*>("mnuFile")->isEnabled());
    }

    // New Axis leaves the last design window maximised; minimising another
    // axis's windows still minimises them, and restoring gives them back.
    void windowStatesOfOtherAxesWhileOneIsMaximised()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        // QTRY_COMPARE waits, because the new design window may reach state 2 only after pending
        // events are processed.
        QTRY_COMPARE(AxisDesignWindow(2)->WindowState(), int16_t(2));
        for (int16_t kind : {0, 1, 2}) {
            // For each of axis 1's three window kinds, state 1 is applied and then read back. The
            // later loop does the same with state 0.
            SubSetAxisWindowState(1, kind, 1);
            QCOMPARE(AxisWindow(1, kind)->WindowState(), int16_t(1));
        }
        for (int16_t kind : {0, 1, 2}) {
            SubSetAxisWindowState(1, kind, 0);
            QCOMPARE(AxisWindow(1, kind)->WindowState(), int16_t(0));
        }
    }

    // The slot of a deleted axis is taken again, with the same axis ID, and
    // the mark follows the window that is active.
    void deletedAxisSlotIsReused()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        run.Trigger("mnuAxisSub_0");
        // What the axis dialog's Delete does with axis 2.
        SubInvalidateAxis(2);
        for (int16_t kind : {2, 1, 0})
            SubUnloadAxisWindow(2, kind);
        QVERIFY(!AxisDesignWindow(2) && !ProfileWindow(2) && !ReportWindow(2));
        // Unloading leaves -1 in axis 2's entry of gbDesignUnloaded.
        QCOMPARE(gbDesignUnloaded[2], int16_t(-1));
        // The tree keeps the deleted axis's lines until it is refreshed. Afterwards 13 − 4 = 9
        // lines remain, and axis 3's line moves up from 9 to 5, so its design line becomes 6.
        SubRefreshAxisTree();
        QCOMPARE(run.TreeLines().size(), 9);
        QCOMPARE(run.TreeLines().at(5), QStringLiteral("1:Axis # 3"));
        // Axis 3's design window is active: its line is now 6, and only it is marked.
        SubActivateFirstDesignWindow(0);
        AxisDesignWindow(3)->BringToFront();
        // The active line is updated from window activation, so the test waits for it to reach 6.
        QTRY_COMPARE(gnTreeActiveLine, int16_t(6));
        for (int line = 0; line < 9; ++line)
            QCOMPARE(run.Main()->OutTree()->PictureType(line) == 2, line == 6);

        // Slot 2, left free by the deletion, is the one the next New Axis takes. It comes back
        // with axis ID 2, and its line is appended after axis 3's block at index 9.
        QCOMPARE(nFctGetWindowSlot(0), int16_t(2));
        run.Trigger("mnuAxisSub_0");
        QVERIFY(AxisDesignWindow(2));
        QCOMPARE(AxisDesignWindow(2)->AxisId(), int16_t(2));
        QCOMPARE(gfrmAxisDesign.size(), size_t(4));
        QCOMPARE(run.TreeLines().at(9), QStringLiteral("1:Axis # 2"));
    }

    // Exercises the close box and outline clicks on axis 1's windows, and checks that the top two
    // tree levels cannot be collapsed.
    void outlineClicksAndCollapse()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        platform::OutlineTree* tree = run.Main()->OutTree();
        frmProfile* profile = ProfileWindow(1);
        // The close box of the active, maximised window only minimises it.
        frmAxisDesign* design = AxisDesignWindow(1);
        // The window object survives the close, so the same pointer is still registered for axis 1
        // afterwards.
        design->close();
        QTRY_VERIFY(design->isMinimized());
        QCOMPARE(AxisDesignWindow(1), design);
        profile->BringToFront();
        profile->close();
        QTRY_VERIFY(profile->isMinimized());
        QCOMPARE(ProfileWindow(1), profile);

        // Selecting and clicking the root line or the axis line does not restore the minimised
        // profile window.
        for (int line : {0, 1}) {
            tree->setCurrentItem(tree->LineItem(line));
            emit tree->itemClicked(tree->LineItem(line), 0);
            QVERIFY(profile->isMinimized());
        }
        emit tree->itemClicked(tree->LineItem(3), 0);
        QVERIFY(!profile->isMinimized());
        QCOMPARE(run.Main()->MdiArea()->currentSubWindow(), profile);
        QTRY_COMPARE(tree->PictureType(3), 2);
        QCOMPARE(tree->PictureType(2), 0);

        // Collapsing the root and the axis line is undone, and both stay expanded.
        tree->collapseItem(tree->LineItem(0));
        tree->collapseItem(tree->LineItem(1));
        QVERIFY(tree->LineItem(0)->isExpanded());
        QVERIFY(tree->LineItem(1)->isExpanded());
    }

    // Switching to language 2 sets the text offset to 1000. Each menu entry and toolbar button
    // must then show the resource string listed for it.
    void languageSwitch()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuLanguage_2");
        QCOMPARE(gnLanguageOffset, int16_t(1000));
        QVERIFY(run.Messages().messages.empty());  // nothing had changed
        QVERIFY(run.Action("mnuLanguage_2")->isChecked());
        QVERIFY(!run.Action("mnuLanguage_0")->isChecked());
        const std::pair<const char*, int> entries[] = {
            {"mnuFileFunction_0", 1401}, {"mnuFileFunction_21", 1405}, {"mnuFileFunction_6", 1430},
            {"mnuAxisSub_0", 1419},      {"mnuUnitsFunction_3", 1409}, {"mnuWindowsFunction_2", 1416},
            {"mnuHelpFunction_1", 1412}, {"mnuFile", 1400},            {"mnuWindowList", 1413}};
        for (const auto& [name, id] : entries)
            QCOMPARE(run.Action(name)->text(), Resource(id));
        QCOMPARE(run.Main()->findChild<QToolButton*>("vseTopToolbar_1")->text(), Resource(1328));
        QVERIFY(run.Main()->windowTitle().startsWith(Resource(1031)));
        // The application was closed and a new first axis opened.
        const QStringList germanTree{"0:" + Resource(1203), "1:" + Resource(1204) + " 1", "2:" + Resource(1035),
                                     "2:" + Resource(1036), "2:" + Resource(1037)};
        QCOMPARE(run.TreeLines(), germanTree);

        // Switching back resets the offset to 0 and restores the English menu texts and the
        // English tree.
        run.Trigger("mnuLanguage_0");
        QCOMPARE(gnLanguageOffset, int16_t(0));
        QCOMPARE(run.Action("mnuFileFunction_0")->text(), QStringLiteral("&New"));
        QCOMPARE(run.TreeLines(), OneAxisTree("Orvamis Kestravo", "Axis # 1"));
    }

    // Renaming the axis counts as an unsaved change. The language switch therefore asks question
    // 4001, and the queued Cancel answer leaves the language, the menu checks, the title and all
    // three windows as they were.
    void languageSwitchCancelledKeepsTheApplication()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        SubSetAxisTitle(1, "Feed");
        run.Messages().answers = {kResultCancel};
        run.Trigger("mnuLanguage_2");
        QCOMPARE(testing_support::MessageNumbers(run.Messages()), std::vector<int>{4001});
        QCOMPARE(gnLanguageOffset, int16_t(0));
        QVERIFY(run.Action("mnuLanguage_0")->isChecked());
        QVERIFY(!run.Action("mnuLanguage_2")->isChecked());
        QCOMPARE(sFctGetAxisTitle(1), std::string("Feed"));
        QCOMPARE(run.ChildCaptions().size(), 3);
        // Choosing the language in force asks nothing.
        run.Trigger("mnuLanguage_0");
        // The message count stays at 1, so reselecting the current language added no question.
        QCOMPARE(run.Messages().messages.size(), size_t(1));
        QVERIFY(run.Action("mnuLanguage_0")->isChecked());
    }

    // With a folder in the place of the settings file, or a read-only
    // settings file, the settings changed in the session are lost at the
    // end: the user is told so once, in the session's language, with the
    // file and the reason, whichever way the program ends, and what is in
    // the settings file's place stays as it was.
    void settingsThatCannotBeKeptAreToldAtTheEnd_data()
    {
        // change is the action that alters a setting in the session. ending is the action that
        // ends the program, or empty to end through the close box. main and reason are the
        // expected start and end of the warning text.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("readOnlyFile");  // else a folder in its place
        QTest::newRow("English, options, Exit")
            << "mnuFileFunction_8" << "mnuFileFunction_21"
            << "The settings of this session (units, options and recent files) could not be kept"
            << "A folder has the name of the settings file." << false;
        QTest::newRow("German, language, close box")
            << "mnuLanguage_2" << ""
            << "Die Einstellungen dieser Sitzung (Einheiten, Optionen und zuletzt geöffnete Dateien) konnten nicht gespeichert werden"
            << "Ein Ordner trägt den Namen der Einstellungsdatei." << false;
        QTest::newRow("English, options, read-only file, Exit")
            << "mnuFileFunction_8" << "mnuFileFunction_21"
            << "The settings of this session (units, options and recent files) could not be kept"
            << "The settings file or its folder is read-only, or this user may not write there, or the file is a "
               "link or a file of another user in a folder others may write."
            << true;
    }
    void settingsThatCannotBeKeptAreToldAtTheEnd()
    {
        QFETCH(QString, change);
        QFETCH(QString, ending);
        QFETCH(QString, main);
        QFETCH(QString, reason);
        QFETCH(bool, readOnlyFile);
        ProgramRun run;
        // The settings file path inside the run's folder; the failing file or folder is set up at
        // this path before Start.
        const std::string ini = run.Folder().file(kIniFileName);
        const QString kept = "[Options]\nCreate Backup File=True\n";
        if (readOnlyFile) {
            run.WriteSettings(kept.toStdString());
            // Read permission only, for owner, group and others, so the program cannot write the
            // file.
            QVERIFY(QFile::setPermissions(QString::fromStdString(ini),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            // A directory created with the settings file's name stands in its way, so no file can
            // be written there.
            QVERIFY(QDir().mkdir(QString::fromStdString(ini)));
        }
        QVERIFY(run.Start());
        if (change == "mnuFileFunction_8") {
            // The handler is registered before the trigger because the Options dialog is modal and
            // the trigger does not return until it closes. The handler clicks chkOptions_2 and
            // then command 0.
            dialog_tests::WhenModalShows([](QWidget* options) {  // backups off
                QTest::mouseClick(options->findChild<QCheckBox*>("chkOptions_2"), Qt::LeftButton);
                QTest::mouseClick(options->findChild<QPushButton*>("vseCommand_0"), Qt::LeftButton);
            });
        }
        run.Trigger(change);
        // Confirms the change really happened: backups are off after Options, or the offset is
        // 1000 after the language switch.
        QVERIFY(change == "mnuFileFunction_8" ? gbCreateBackup == 0 : gnLanguageOffset == 1000);
        // Nothing is reported during the session; the failure is reported only when the program
        // ends.
        QVERIFY(run.Messages().messages.empty());
        if (ending.isEmpty())
            QVERIFY(run.CloseByUser());
        else
            run.Trigger(ending);
        QVERIFY(!run.Main()->isVisible());

        // Exactly one message, 2020, is shown once the main window is hidden.
        QCOMPARE(testing_support::MessageNumbers(run.Messages()), std::vector<int>{2020});
        const MessageComposition& told = run.Messages().messages.front();
        QCOMPARE(told.icon, int(kIconWarning));
        const QString text = QString::fromStdString(told.text);
        // Start, path and end are checked separately, so the German row proves the text follows
        // the session's language while still naming the file.
        QVERIFY2(text.startsWith(main), qPrintable(text));
        QVERIFY2(text.contains(QString::fromStdString(ini)), qPrintable(text));
        QVERIFY2(text.endsWith(reason), qPrintable(text));
        // The read-only file still holds the original two lines, and the folder is still a folder.
        if (readOnlyFile) {
            QFile file(QString::fromStdString(ini));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(file.readAll()), kept);
        } else {
            QVERIFY(QFileInfo(QString::fromStdString(ini)).isDir());
        }
    }

    void unitsMenuOffersTheOtherSystemAndRefreshesWindows()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuAxisSub_0");
        QMenu* units = run.Main()->findChild<QMenu*>("mnuUnits");
        // Emitting aboutToShow runs the menu's enabling logic without opening the menu.
        emit units->aboutToShow();
        QVERIFY(!run.Action("mnuUnitsFunction_0")->isEnabled());
        QVERIFY(run.Action("mnuUnitsFunction_1")->isEnabled());

        // The spies are set up on both axes' design windows and on axis 1's profile window before
        // the switch, so every refresh the switch causes is counted.
        QSignalSpy tables1(AxisDesignWindow(1), &frmAxisDesign::TableRefreshed);
        QSignalSpy tables2(AxisDesignWindow(2), &frmAxisDesign::TableRefreshed);
        QSignalSpy profile1(ProfileWindow(1), &frmProfile::ScreenUpdatedToUnitClass);
        run.Trigger("mnuUnitsFunction_1");
        QCOMPARE(gnUnitSystem, int16_t(1));
        // Load, mechanism, motor grid, in this order.
        QCOMPARE(tables1.size(), 3);
        // The first argument of each TableRefreshed signal is the table index: 0 for the first of
        // the three refreshes and 2 for the last.
        QCOMPARE(tables1.at(0).at(0).toInt(), 0);
        QCOMPARE(tables1.at(2).at(0).toInt(), 2);
        QCOMPARE(tables2.size(), 3);
        QCOMPARE(profile1.size(), 1);

        // After switching to system 1, its entry is disabled and entry 0 is offered instead.
        emit units->aboutToShow();
        QVERIFY(run.Action("mnuUnitsFunction_0")->isEnabled());
        QVERIFY(!run.Action("mnuUnitsFunction_1")->isEnabled());
    }

    void windowArrangementsAndList()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        QMdiArea* area = run.Main()->MdiArea();
        // How tiles and cascades lay the windows out: tst_windowarrange.
        run.Trigger("mnuWindowsFunction_1");
        const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), 3);
        // With two of the three windows minimised, command 3 lines them up from the area's
        // bottom-left corner, with the first at x 0 and touching the bottom.
        windows[0]->showMinimized();
        windows[1]->showMinimized();
        run.Trigger("mnuWindowsFunction_3");
        QCOMPARE(windows[0]->y() + windows[0]->height(), area->viewport()->height());
        QCOMPARE(windows[0]->x(), 0);
        // Side by side where the area is wide enough for both, else one row up.
        if (windows[0]->width() + windows[1]->width() <= area->viewport()->width()) {
            QCOMPARE(windows[1]->x(), windows[0]->width());
        } else {
            QCOMPARE(windows[1]->x(), 0);
            QCOMPARE(windows[1]->y() + windows[1]->height(), windows[0]->y());
        }

        // The window list is filled in on aboutToShow. Its first child action names the Report
        // Generator with accelerator &1, and it corresponds to the first window in creation order.
        QMenu* list = run.Main()->findChild<QMenu*>("mnuWindowList");
        emit list->aboutToShow();
        QAction* first = run.Main()->findChild<QAction*>("mnuWindowListChild_1");
        QVERIFY(first);
        QCOMPARE(first->text(), QStringLiteral("&1 Report Generator -  1"));
        // Triggering that entry restores the window and makes it the current subwindow.
        first->trigger();
        QVERIFY(!windows[0]->isMinimized());
        QCOMPARE(area->currentSubWindow(), windows[0]);
    }

    void helpContentsShowsTheWelcomePage()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        run.Trigger("mnuHelpFunction_0");
        // The help viewer is looked up as a child of the main window, and its page path must end
        // in help/Welcome.htm.
        auto* viewer = run.Main()->findChild<platform::HelpViewer*>();
        QVERIFY(viewer);
        QVERIFY(viewer->CurrentPage().endsWith("help/Welcome.htm"));
    }

    // With the help pages gone from the program's folder, every way to help
    // (the menu, F1 in the axis windows and in a dialog, the report's Help
    // tool) opens the help window on a page that names the missing page, in
    // the language of the moment.
    void helpWithoutItsPagesSaysWhichPageIsMissing()
    {
        ProgramRun run;
        QVERIFY(run.Start());
        // Removes the whole help folder from the run's folder, so every help page is missing.
        QVERIFY(QDir(QString::fromStdString(run.Folder().file("help"))).removeRecursively());
        // Checks that the viewer is visible on the expected page and that its text names the page
        // together with the missing-page wording. It then closes the viewer, so the next
        // visibility check proves the next action opened it again.
        const auto told = [&run](const QString& page, const QString& words) {
            auto* viewer = run.Main()->findChild<platform::HelpViewer*>();
            QVERIFY2(viewer && viewer->isVisible(), qPrintable(page));
            QVERIFY2(viewer->CurrentPage().endsWith("help/" + page), qPrintable(viewer->CurrentPage()));
            const QString text = viewer->findChild<QTextBrowser*>("helpBrowser")->toPlainText();
            QVERIFY2(text.contains(page) && text.contains(words), qPrintable(text));
            viewer->close();
        };
        const QString english = QStringLiteral("is missing");

        run.Trigger("mnuHelpFunction_0");
        told("Welcome.htm", english);
        // F1 is sent to a widget inside each axis window, and the matching page is expected for
        // each.
        QTest::keyClick(AxisDesignWindow(1)->findChild<QWidget*>("vsfLoad"), Qt::Key_F1);
        told("AxisDesign.htm", english);
        QTest::keyClick(ProfileWindow(1)->findChild<QWidget*>("vsfVelProfile"), Qt::Key_F1);
        told("VelocityProfile.htm", english);
        ReportWindow(1)->findChild<QAction*>("vseToolHelp")->trigger();
        told("ReportGenerator.htm", english);
        bool asked = false;
        // The F1 check runs inside the modal units dialog's handler. The asked flag proves that
        // the handler ran before the trigger returned.
        dialog_tests::WhenModalShows([&](QWidget* dialog) {
            QTest::keyClick(dialog, Qt::Key_F1);
            told("UnitsSetup.htm", english);
            asked = true;
        });
        run.Trigger("mnuUnitsFunction_3");
        QVERIFY(asked);

        // After the switch to German, the same missing page is reported with the German wording.
        run.Trigger("mnuLanguage_2");
        QCOMPARE(gnLanguageOffset, int16_t(1000));
        run.Trigger("mnuHelpFunction_0");
        told("Welcome.htm", QStringLiteral("fehlt"));
    }

    // While the main window exists, the libraries reach windows through it.
    void installsTheWindowServicesForItsLifetime()
    {
        {
            // The window lives only in this block, so its destructor runs before the checks that
            // follow. Those checks expect both services and MainWindow() to be cleared.
            MDIMain window;
            QVERIFY(platform::InstalledPlatformServices());
            QVERIFY(platform::InstalledMessageDisplay());
            QCOMPARE(MainWindow(), &window);
        }
        QVERIFY(!platform::InstalledPlatformServices());
        QVERIFY(!platform::InstalledMessageDisplay());
        QVERIFY(!MainWindow());
    }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order. Each *_data
// slot supplies the rows for the test of the same name.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
