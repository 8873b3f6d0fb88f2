// The options dialog driven as a user would: ticking switches, typing
// factors, keys between the fields, the colour dialog, Okay and Cancel.
#include "foundation/basDatabaseAccess.h"
#include "foundation/basIniFileControl.h"
#include "foundation/basTextResources.h"
#include "shell/frmOptions.h"
#include "shell/MDIMain.h"
#include "tests/ui/DialogTestKit.h"
#include "tests/ui/support/ProgramRun.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QtTest>


using namespace dialog_tests;

namespace {

// Looks up the factor field named txtData_ with the index, or null when there is none. The tests
// use 0 for Min. Torque Factor, 1 for Max. Torque Factor, 2 for the inertia ratio, 3 for the
// inertia warning, 4 for the discard limit, 5 for travel range and 6 for terminal velocity.
QLineEdit* Field(QWidget* dialog, int index)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("txtData_%1").arg(index));
}

// Looks up the dialog's command buttons. The tests use 0 for Okay, 1 for Cancel and 2 for the
// factor defaults.
QPushButton* Command(QWidget* dialog, int index)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("vseCommand_%1").arg(index));
}

// Looks up the report page buttons. The tests use 0 for the back colour, 1 for the text colour and
// 2 for the report defaults.
QPushButton* ReportButton(QWidget* dialog, int index)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("vseReport_%1").arg(index));
}

QTabWidget* Tabs(QWidget* dialog)
{
    return dialog->findChild<QTabWidget*>("tabMain");
}

// Focus goes to the field first so the keys reach it as a user's would, and selectAll makes the
// typed text replace the old text instead of adding to it.
void TypeInto(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// Collects the tab captions in tab order; a dialog with fewer pages switched on gives a shorter
// list.
QStringList TabCaptions(QWidget* dialog)
{
    QStringList captions;
    for (int k = 0; k < Tabs(dialog)->count(); ++k)
        captions << Tabs(dialog)->tabText(k);
    return captions;
}

} // namespace

// Every test starts from the settings that init sets and opens its own dialog, because Okay writes
// into the program's global settings.
class TestOptions : public QObject {
    Q_OBJECT

    // The dialog open now; one opened over a main window goes with that
    // window when a failed check ends the test early.
    QPointer<frmOptions> dialog;

    // When the dialog is already gone, the QPointer is null and the delete does nothing.
    void CloseDialog() { delete dialog.data(); }

    // The dialog over the main window, when given, shown and active.
    frmOptions* Open(QWidget* mainWindow = nullptr)
    {
        // Any dialog left open by an earlier step is removed first, so the pointer always names
        // the one dialog being driven.
        CloseDialog();
        dialog = new frmOptions(mainWindow);
        dialog->show();
        // Without an active window the key, focus and Return checks below would mean nothing, so
        // the whole run stops here.
        if (!QTest::qWaitForWindowActive(dialog))
            qFatal("the options dialog did not become active");
        return dialog;
    }

private slots:
    // Sets every global that the dialog reads or stores to its default before each test, because a
    // test that clicks Okay changes them.
    void init()
    {
        // With a point as separator, a factor such as 12.5 shows as "12.5".
        gsDecimalSeparator = '.';
        // A value of -1 switches a flag on and 0 switches it off; here all three optional pages
        // are on.
        gbSafetyFactorsTab = gbReportOptionsTab = gbGraphOptionsTab = -1;
        gbShowTaskbar = gbShowMessageBar = gbCreateBackup = gbLoadDefaultAxis = gbPromptDeleteAxis = -1;
        gdMinTorqueFactor = 1;
        gdMaxTorqueFactor = 20;
        gdMinInertiaFactor = 1;
        gdMaxInertiaWarning = 6;
        gdMaxInertiaDiscard = 10;
        gdTravelRangeWarning = 95;
        gdTerminalVelocityWarning = 98;
        // Colours are packed as red + 256 × green + 65536 × blue, so 16777215 is white and 0 is
        // black.
        glReportBackColor = 16777215;
        glReportTextColor = 0;
        gnReportFontSize = 10;
    }

    // The separator is reset here as well, because a failed check ends a test before it can
    // restore the separator itself.
    void cleanup()
    {
        CloseDialog();
        gsDecimalSeparator = '.';
    }

    void tabsFollowTheFunctionalitySwitches()
    {
        // The dialog is built but never shown; the tab captions can be read without showing it.
        frmOptions all;
        QCOMPARE(TabCaptions(&all), QStringList({"Misc.", "Safety Factors", "Report", "Graphs"}));

        // Switching all three optional pages off leaves only the Misc. page.
        gbSafetyFactorsTab = gbReportOptionsTab = gbGraphOptionsTab = 0;
        frmOptions none;
        QCOMPARE(TabCaptions(&none), QStringList({"Misc."}));

        // Safety factors left out: the report page is still the one that
        // opens for the report window, and F1 on it gives its topic.
        gbSafetyFactorsTab = 0;
        gbReportOptionsTab = -1;
        // Collects the help pages asked for in helpPages instead of opening them.
        RecordingServices services;
        frmOptions some;
        // The page is chosen by its kind, not by its index: with Safety Factors gone, Report is
        // the second tab.
        some.SelectPage(OptionsPage::Report);
        QCOMPARE(Tabs(&some)->tabText(Tabs(&some)->currentIndex()), QStringLiteral("Report"));
        QTest::keyClick(&some, Qt::Key_F1);
        QCOMPARE(services.helpPages.size(), size_t(1));
        QVERIFY(QString::fromStdString(services.helpPages[0]).endsWith("help/ReportOptions.htm"));
    }

    void showsTheSettingsItWasOpenedWith()
    {
        gbCreateBackup = 0;
        gdMaxTorqueFactor = 12.5;
        gnReportFontSize = 8;
        glReportBackColor = 255;  // red
        frmOptions* d = Open();
        // chkOptions_0 follows gbShowTaskbar, still -1 from init, so it is ticked; chkOptions_2
        // follows gbCreateBackup, set to 0 above.
        QVERIFY(d->findChild<QCheckBox*>("chkOptions_0")->isChecked());
        QVERIFY(!d->findChild<QCheckBox*>("chkOptions_2")->isChecked());
        QCOMPARE(Field(d, 1)->text(), QStringLiteral("12.5"));
        // Field 5 was not set by this test, so it shows the travel range of 95 from init.
        QCOMPARE(Field(d, 5)->text(), QStringLiteral("95"));
        // The list offers 8 point at index 0 and 10 point at index 1.
        QCOMPARE(d->findChild<QComboBox*>("cboFontSize")->currentIndex(), 0);
        auto* sample = d->findChild<QPlainTextEdit*>("txtSample");
        QCOMPARE(sample->font().pointSize(), 8);
        // Colour 255 unpacks to red 255, green 0, blue 0.
        QCOMPARE(sample->palette().color(QPalette::Base), QColor(255, 0, 0));
        // The sample text holds ten lines.
        QCOMPARE(sample->toPlainText().split('\n').size(), 10);
    }

    // Each row names a field, the text typed into it, and whether Okay accepts that text.
    void anInvalidFactorIsRefusedOnItsPage_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // Min. Torque Factor must be at least 1, the inertia fields must be above 0, and travel
        // range and terminal velocity take any number.
        QTest::newRow("Min. Torque Factor 0") << 0 << "0" << false;
        QTest::newRow("Min. Torque Factor 0.99") << 0 << "0.99" << false;
        QTest::newRow("Min. Torque Factor 1") << 0 << "1" << true;
        QTest::newRow("Max. Torque Factor not a number") << 1 << "abc" << false;
        QTest::newRow("inertia ratio 0.5") << 2 << "0.5" << true;
        QTest::newRow("inertia ratio 0") << 2 << "0" << false;
        QTest::newRow("inertia ratio -1") << 2 << "-1" << false;
        QTest::newRow("discard limit 0") << 4 << "0" << false;
        QTest::newRow("travel range 0, no rule") << 5 << "0" << true;
        QTest::newRow("terminal velocity -3, no rule") << 6 << "-3" << true;
        // A text that is no number is refused in every field.
        QTest::newRow("Max. Torque Factor 1,5,2") << 1 << "1,5,2" << false;
        // Under the point separator set by init, "1,5,2" cannot be read as a number.
        QTest::newRow("travel range 1,5,2, no rule") << 5 << "1,5,2" << false;
    }

    void anInvalidFactorIsRefusedOnItsPage()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        RecordingMessages messages;
        frmOptions* d = Open();
        TypeInto(Field(d, field), typed);
        // The Misc. page is brought to the front before Okay, so the check itself must bring
        // forward the Safety Factors page (index 1) that holds the bad field.
        Tabs(d)->setCurrentIndex(0);
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        if (accepted) {
            QVERIFY(!d->isVisible());
            QCOMPARE(messages.beeps, 0);
            return;
        }
        QVERIFY(d->isVisible());
        QCOMPARE(messages.beeps, 1);
        QCOMPARE(Tabs(d)->currentIndex(), 1);
        // QTRY is used because the focus may move only after queued events have run.
        QTRY_VERIFY(Field(d, field)->hasFocus());
        // Nothing was stored.
        QCOMPARE(gdMinTorqueFactor, 1.0);
        QCOMPARE(gdMaxTorqueFactor, 20.0);
        QCOMPARE(gdMinInertiaFactor, 1.0);
        QCOMPARE(gdMaxInertiaDiscard, 10.0);
    }

    // Under a decimal comma "1,5,2" is no number: Enter leaves it as typed
    // (it is not read as 1,5), the focus comes back to it, the message bar
    // says why, and Okay stores nothing.
    void aFactorThatIsNoNumberIsToldWhy()
    {
        // Starts the whole program so that the main window's message bar exists.
        testing_support::ProgramRun run;
        QVERIFY(run.Start());
        // Keeps the separator so it can be restored at the end; cleanup resets it to a point in
        // case a check fails first.
        const std::string separator = gsDecimalSeparator;
        gsDecimalSeparator.assign(1, ',');
        const double before = gdMinTorqueFactor;
        frmOptions* d = Open(run.Main());
        Tabs(d)->setCurrentIndex(1);
        TypeInto(Field(d, 0), "1,5,2");
        // Return asks the dialog to tidy the text and move on; text that is no number must stay
        // exactly as typed.
        QTest::keyClick(Field(d, 0), Qt::Key_Return);
        QCOMPARE(Field(d, 0)->text(), QStringLiteral("1,5,2"));
        QTRY_VERIFY(Field(d, 0)->hasFocus());
        QCOMPARE(run.Main()->lblMessage()->text(), QStringLiteral("Not stored: the text is not a number"));
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QVERIFY(d->isVisible());
        QCOMPARE(gdMinTorqueFactor, before);
        // Mended, it is taken and the word goes.
        TypeInto(Field(d, 0), "1,5");
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QVERIFY(!d->isVisible());
        // Under the comma separator, "1,5" reads as 1.5.
        QCOMPARE(gdMinTorqueFactor, 1.5);
        QCOMPARE(run.Main()->lblMessage()->text(), QString());
        gsDecimalSeparator = separator;
    }

    void severalInvalidFactorsBeepEachAndTheLastKeepsTheFocus()
    {
        RecordingMessages messages;
        frmOptions* d = Open();
        // Two fields made invalid: Okay beeps once for each, and the one checked last, field 3,
        // keeps the focus.
        TypeInto(Field(d, 0), "0");
        TypeInto(Field(d, 3), "0");
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QCOMPARE(messages.beeps, 2);
        QTRY_VERIFY(Field(d, 3)->hasFocus());
    }

    void okayStoresEverySettingAndTheyAreWrittenAtExit()
    {
        testing_support::ProgramRun run;
        QVERIFY(run.Start());
        frmOptions* d = Open(run.Main());
        d->findChild<QCheckBox*>("chkOptions_2")->click();  // backups off
        d->findChild<QCheckBox*>("chkOptions_4")->click();  // no delete prompt
        // Listed by field index; the 0 for travel range is accepted because that field has no
        // rule.
        const QStringList typed{"1.5", "25", "0.5", "4", "12", "0", "99.5"};
        for (int k = 0; k < 7; ++k)
            TypeInto(Field(d, k), typed[k]);
        // Index 0 is 8 point, so gnReportFontSize must become 8.
        d->findChild<QComboBox*>("cboFontSize")->setCurrentIndex(0);
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(gbCreateBackup, int16_t(0));
        QCOMPARE(gbPromptDeleteAxis, int16_t(0));
        // The taskbar switch was not touched, so it keeps the -1 from init.
        QCOMPARE(gbShowTaskbar, int16_t(-1));
        QCOMPARE(gnReportFontSize, int16_t(8));
        // The dialog is removed before the program is closed.
        CloseDialog();

        // The program writes the settings when it ends; read them back.
        QVERIFY(run.CloseByUser());
        // Clears the globals so that every value compared below can only have come from the file
        // that is read back.
        gdMinTorqueFactor = gdMaxTorqueFactor = gdMinInertiaFactor = gdMaxInertiaWarning = 0;
        gdMaxInertiaDiscard = gdTravelRangeWarning = gdTerminalVelocityWarning = 0;
        gnReportFontSize = 10;
        gbCreateBackup = -1;
        // The test requires the read of the settings file to report -1.
        QCOMPARE(nFctReadIniFile(run.Folder().file(kIniFileName)), int16_t(-1));
        QCOMPARE(gdMinTorqueFactor, 1.5);
        QCOMPARE(gdMaxTorqueFactor, 25.0);
        QCOMPARE(gdMinInertiaFactor, 0.5);
        QCOMPARE(gdMaxInertiaWarning, 4.0);
        QCOMPARE(gdMaxInertiaDiscard, 12.0);
        QCOMPARE(gdTravelRangeWarning, 0.0);
        QCOMPARE(gdTerminalVelocityWarning, 99.5);
        QCOMPARE(gnReportFontSize, int16_t(8));
        QCOMPARE(gbCreateBackup, int16_t(0));
    }

    // A settings file edited by hand with settings the dialog does not offer
    // (a font size of 9999, colours of -1, a torque factor below 1, factors
    // of more digits than the dialog shows, a flag in neither of its forms):
    // the program starts with their defaults, the dialog shows them whole on
    // the screen, Okay keeps them and the program writes them back at its end.
    void settingsOutsideWhatItOffersShowAndStayTheirDefaults()
    {
        testing_support::ProgramRun run;
        // The settings file is written before Start so the program reads these values when it
        // starts.
        run.WriteSettings("[Options]\nMin. Torque Factor=0.5\nReport Back Color=-1\nReport Text Color=-1\n"
                          "Report Font Size=9999\nMax. Torque Factor=1e308\nMax. Inertia Factor Discard=99999999999\n"
                          "Create Backup File=maybe\n");
        QVERIFY(run.Start());
        frmOptions* d = Open(run.Main());
        // A factor of 1e308 and a discard limit of 99999999999 are outside what the dialog offers,
        // so their defaults 20 and 10 are shown.
        QCOMPARE(Field(d, 1)->text(), QStringLiteral("20"));
        QCOMPARE(Field(d, 4)->text(), QStringLiteral("10"));
        QVERIFY(d->findChild<QCheckBox*>("chkOptions_2")->isChecked());
        // Each of the three command buttons must lie wholly inside the screen's free area.
        const QRect screen = d->screen()->availableGeometry();
        for (int k = 0; k < 3; ++k) {
            const QRect button(Command(d, k)->mapToGlobal(QPoint(0, 0)), Command(d, k)->size());
            QVERIFY2(screen.contains(button), qPrintable(Command(d, k)->text()));
        }
        auto* sizes = d->findChild<QComboBox*>("cboFontSize");
        QCOMPARE(sizes->currentText(), QStringLiteral("10"));
        auto* sample = d->findChild<QPlainTextEdit*>("txtSample");
        QCOMPARE(sample->font().pointSize(), 10);
        QCOMPARE(sample->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(sample->palette().color(QPalette::Text), QColor(Qt::black));
        // A stored factor of 0.5 is below the minimum of 1, so the default 1 is shown.
        QCOMPARE(Field(d, 0)->text(), QStringLiteral("1"));
        // The beep count starts after the dialog opens; the defaults it shows must pass every
        // check on Okay.
        RecordingMessages messages;
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QVERIFY(!d->isVisible());
        QCOMPARE(messages.beeps, 0);
        QCOMPARE(gnReportFontSize, int16_t(10));
        QCOMPARE(glReportBackColor, 16777215);
        QCOMPARE(glReportTextColor, 0);
        QCOMPARE(gdMinTorqueFactor, 1.0);
        QCOMPARE(gdMaxTorqueFactor, 20.0);
        QCOMPARE(gdMaxInertiaDiscard, 10.0);
        QCOMPARE(gbCreateBackup, int16_t(-1));
        CloseDialog();

        QVERIFY(run.CloseByUser());
        // Reads the settings file that the program wrote as it closed.
        QFile settings(QString::fromStdString(run.Folder().file(kIniFileName)));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(settings.readAll());
        for (const char* line : {"Min. Torque Factor=1\n", "Report Back Color=16777215\n", "Report Text Color=0\n",
                                 "Report Font Size=10\n", "Max. Torque Factor=20\n",
                                 "Max. Inertia Factor Discard=10\n", "Create Backup File=True\n"})
            QVERIFY2(text.contains(QLatin1String(line)), line);
    }

    // A factor with more decimals than its display shows is stored as shown.
    void okayStoresTheFactorAsShown()
    {
        // 6.123456789 shown with four decimals rounds to "6.1235".
        gdMaxInertiaWarning = 6.123456789;  // below 10: four decimals
        frmOptions* d = Open();
        QCOMPARE(Field(d, 3)->text(), QStringLiteral("6.1235"));
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        // An exact comparison works because the value stored is read back from the text shown.
        QCOMPARE(gdMaxInertiaWarning, 6.1235);
    }

    void okayShowsAndHidesTheMainWindowsBarsAtOnce()
    {
        testing_support::ProgramRun run;
        QVERIFY(run.Start());
        MDIMain* main = run.Main();
        QVERIFY(main->picTopToolbar()->isVisible());
        // The area of the axis windows beside the side panel (which a screen
        // of 640 x 480 or less does not show).
        const int middleHeight = main->MdiArea()->height();
        frmOptions* d = Open(main);
        // Unticks the taskbar switch that init left ticked.
        d->findChild<QCheckBox*>("chkOptions_0")->click();
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QCOMPARE(gbShowTaskbar, int16_t(0));
        QVERIFY(!main->picTopToolbar()->isVisible());
        QVERIFY(main->picStatusBar()->isVisible());
        // The side panel and the axis windows take the room of the hidden bar.
        QTRY_VERIFY(main->MdiArea()->height() > middleHeight);

        // Reopened, the dialog shows the 0 that was just stored.
        d = Open(main);
        QVERIFY(!d->findChild<QCheckBox*>("chkOptions_0")->isChecked());
        d->findChild<QCheckBox*>("chkOptions_0")->click();
        // Ticks the taskbar again and unticks the message bar, so the two bars change in opposite
        // ways at once.
        d->findChild<QCheckBox*>("chkOptions_1")->click();
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QVERIFY(main->picTopToolbar()->isVisible());
        QVERIFY(!main->picStatusBar()->isVisible());
        QCOMPARE(gbShowMessageBar, int16_t(0));
        CloseDialog();
    }

    void cancelAndEscapeChangeNothing()
    {
        // The loop runs once with Cancel and once with Escape; each pass changes a switch, the
        // factors and the report settings before leaving.
        for (bool escape : {false, true}) {
            frmOptions* d = Open();
            d->findChild<QCheckBox*>("chkOptions_0")->click();
            QTest::mouseClick(Command(d, 2), Qt::LeftButton);  // factor defaults
            TypeInto(Field(d, 0), "3");
            QTest::mouseClick(ReportButton(d, 2), Qt::LeftButton);
            if (escape)
                QTest::keyClick(Field(d, 0), Qt::Key_Escape);
            else
                QTest::mouseClick(Command(d, 1), Qt::LeftButton);
            QVERIFY(!d->isVisible());
            QCOMPARE(gbShowTaskbar, int16_t(-1));
            QCOMPARE(gdMinTorqueFactor, 1.0);
        }
    }

    // The factors are set away from their defaults, so the defaults button must visibly change
    // fields 0, 1 and 6.
    void setDefaultsShowsTheDefaultFactors()
    {
        gdMinTorqueFactor = 2;
        gdMaxTorqueFactor = 30;
        gdTerminalVelocityWarning = 50;
        frmOptions* d = Open();
        QTest::mouseClick(Command(d, 2), Qt::LeftButton);
        // The default of each field, in field order.
        const QStringList expected{"1", "20", "1", "6", "10", "95", "98"};
        for (int k = 0; k < 7; ++k)
            QCOMPARE(Field(d, k)->text(), expected[k]);
        QCOMPARE(gdMinTorqueFactor, 2.0);  // only shown until Okay
    }

    void enterNormalisesAndMovesOn()
    {
        // With a comma as separator, "1,50" is tidied to "1,5".
        gsDecimalSeparator = ',';
        RecordingMessages messages;
        frmOptions* d = Open();
        TypeInto(Field(d, 0), "1,50");
        QTest::keyClick(Field(d, 0), Qt::Key_Return);
        QCOMPARE(Field(d, 0)->text(), QStringLiteral("1,5"));
        QTRY_VERIFY(Field(d, 1)->hasFocus());
        QVERIFY(d->isVisible());
        QCOMPARE(messages.beeps, 0);
        // A power of ten typed is the number it names.
        TypeInto(Field(d, 1), "2,5E1");
        QTest::keyClick(Field(d, 1), Qt::Key_Return);
        QCOMPARE(Field(d, 1)->text(), QStringLiteral("25"));

        // Return in the last field, 6, wraps the focus round to field 0.
        Field(d, 6)->setFocus();
        QTest::keyClick(Field(d, 6), Qt::Key_Return);
        QTRY_VERIFY(Field(d, 0)->hasFocus());
        // The field that gets the focus has its whole text selected.
        QTRY_COMPARE(Field(d, 0)->selectedText(), Field(d, 0)->text());
    }

    // Up from the first field goes to the last, and Down from the last goes back to the first.
    void upAndDownWrapAround()
    {
        frmOptions* d = Open();
        Field(d, 0)->setFocus();
        QTest::keyClick(Field(d, 0), Qt::Key_Up);
        QTRY_VERIFY(Field(d, 6)->hasFocus());
        QTest::keyClick(Field(d, 6), Qt::Key_Down);
        QTRY_VERIFY(Field(d, 0)->hasFocus());
        QTest::keyClick(Field(d, 0), Qt::Key_Down);
        QTRY_VERIFY(Field(d, 1)->hasFocus());
    }

    // Moving on runs the check: an invalid field elsewhere takes the focus.
    void movingOnReportsAnInvalidField()
    {
        RecordingMessages messages;
        frmOptions* d = Open();
        // The discard limit of 0 is invalid; the Down key from field 1 runs the check, which beeps
        // once and puts the focus on field 4.
        TypeInto(Field(d, 4), "0");
        Field(d, 1)->setFocus();
        QTest::keyClick(Field(d, 1), Qt::Key_Down);
        QCOMPARE(messages.beeps, 1);
        QTRY_VERIFY(Field(d, 4)->hasFocus());
    }

    void reportColoursFromTheColourDialog()
    {
        frmOptions* d = Open();
        // The handler runs when the colour dialog opens modally and answers it in place of a user.
        WhenModalShows([](QWidget* colours) {
            QCOMPARE(colours->objectName(), QStringLiteral("CMDialog"));
            auto* chooser = qobject_cast<QColorDialog*>(colours);
            QCOMPARE(chooser->currentColor(), QColor(255, 255, 255));  // starts at the sample's colour
            chooser->setCurrentColor(QColor(0, 0, 128));
            chooser->accept();
        });
        QTest::mouseClick(ReportButton(d, 0), Qt::LeftButton);
        // The text colour dialog is cancelled, so glReportTextColor must keep its 0.
        WhenModalShows([](QWidget* colours) { qobject_cast<QColorDialog*>(colours)->reject(); });
        QTest::mouseClick(ReportButton(d, 1), Qt::LeftButton);
        auto* sample = d->findChild<QPlainTextEdit*>("txtSample");
        QCOMPARE(sample->palette().color(QPalette::Base), QColor(0, 0, 128));
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        // Navy (0, 0, 128) packs to 128 × 65536 = 8388608.
        QCOMPARE(glReportBackColor, 128 * 65536);  // blue 128
        QCOMPARE(glReportTextColor, 0);            // cancelled: unchanged

        // A red text colour and 8 point set before opening, so the report defaults must put back
        // white, black and 10 point (index 1).
        glReportTextColor = 255;
        gnReportFontSize = 8;
        d = Open();
        QTest::mouseClick(ReportButton(d, 2), Qt::LeftButton);  // report defaults
        QCOMPARE(d->findChild<QComboBox*>("cboFontSize")->currentIndex(), 1);
        QCOMPARE(d->findChild<QPlainTextEdit*>("txtSample")->font().pointSize(), 10);
        QTest::mouseClick(Command(d, 0), Qt::LeftButton);
        QCOMPARE(glReportBackColor, 16777215);
        QCOMPARE(glReportTextColor, 0);
        QCOMPARE(gnReportFontSize, int16_t(10));
    }

    void f1OpensTheTopicOfThePage()
    {
        RecordingServices services;
        frmOptions* d = Open();
        // One topic for each of the four tabs in order; the Graphs tab gives FileOptions.htm.
        const QStringList topics{"MiscellaneousOptions.htm", "SafetyFactors.htm", "ReportOptions.htm", "FileOptions.htm"};
        for (int k = 0; k < 4; ++k) {
            Tabs(d)->setCurrentIndex(k);
            QTest::keyClick(d, Qt::Key_F1);
            QVERIFY(QString::fromStdString(services.helpPages.back()).endsWith("help/" + topics[k]));
        }
    }

    void opensModallyOnTheGivenPage()
    {
        QString shown;
        // While the dialog is open modally, the handler reads its current tab and clicks Cancel
        // (vseCommand_1) so that ShowOptionsDialog can return.
        WhenModalShows([&shown](QWidget* modal) {
            auto* tabs = modal->findChild<QTabWidget*>("tabMain");
            shown = tabs->tabText(tabs->currentIndex());
            QTest::mouseClick(modal->findChild<QPushButton*>("vseCommand_1"), Qt::LeftButton);
        });
        // The dialog is opened with no parent window, straight on the Report page.
        ShowOptionsDialog(nullptr, OptionsPage::Report);
        QCOMPARE(shown, QStringLiteral("Report"));
    }
};

// Creates the application and runs each private slot as a test, with init before and cleanup after
// each one.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
