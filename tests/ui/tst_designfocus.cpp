// Keys typed in the axis design window change only a value the user chose:
// where the window hands the focus on (the emptied mechanism panel to the
// load grid, a panel to its grid), the cell the focus lands on waits for a
// click, an arrow key, Tab or Enter, and digits, F2, a paste, Backspace,
// Delete or a drop change nothing meanwhile. Clicks come through the X
// server on the xcb platform, as a user's do; offscreen they go to the
// widget under the point.
#include "design/frmAxisDesign.h"
#include "model/basAxisAccessors.h"
#include "model/basAxisData.h"
#include "model/basAxisRequirements.h"
#include "model/basChangeDetection.h"
#include "platform/qt/FlexGrid.h"
#include "shell/basWindowSlots.h"
#include "tests/ui/support/GridTyping.h"
#include "tests/ui/support/ProgramRun.h"
#include "tests/ui/support/WindowSystemInput.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QtTest>

#include <memory>
#include <vector>

using platform::FlexGrid;
using testing_support::ProgramRun;

namespace {

constexpr int16_t kAxis = 1;
constexpr int kWeightOnly = 1;  // entry of the load choice
constexpr double kWeight = 50.0;
const char* const kGrids[] = {"vsfLoad", "vsfMechanism", "vsfMotor", "vsfMechInfo", "vsfMotorInfo"};

// What a user may do after a click, before the Enter that ends it.
enum class Route { Digits, F2, Paste, Backspace, Delete, Drop, InputMethod };

// Keys go where a user's keys go: to the focus widget of the active window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

// Text dropped on the focus widget, on its current cell where it is a grid.
void DropOnFocus(const QString& text)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QWidget* target = focus;
    QPoint at = focus->rect().center();
    if (auto* grid = qobject_cast<FlexGrid*>(focus)) {
        target = grid->viewport();
        if (grid->currentIndex().isValid())
            at = grid->visualRect(grid->currentIndex()).center();
    }
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
}

void TakeRoute(Route route)
{
    switch (route) {
    case Route::Digits:
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "20");
        break;
    case Route::F2:
        Key(Qt::Key_F2);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "20");
        break;
    case Route::Paste:
        QGuiApplication::clipboard()->setText("20");
        Key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::Backspace:
        Key(Qt::Key_Backspace);
        break;
    case Route::Delete:
        Key(Qt::Key_Delete);
        break;
    case Route::Drop:
        DropOnFocus("20");
        break;
    case Route::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString("20");
        if (QWidget* focus = QApplication::focusWidget())
            QApplication::sendEvent(focus, &commit);
        break;
    }
    }
    Key(Qt::Key_Return);
    QTest::qWait(20);  // an edit Enter ends is stored through a queued call
}

// A left click at a point of the window, on whatever shows there.
void ClickAt(QWidget* window, QPoint point)
{
    QWidget* target = window->childAt(point);
    if (!target)
        target = window;
    const QPoint local = target->mapFrom(window, point);
    if (testing_support::OnXServer()) {
        // The X server moves the pointer no further than the screen's edge.
        QVERIFY2(target->screen()->geometry().contains(target->mapToGlobal(local)), "a click beyond the screen");
        QVERIFY(testing_support::ClickThroughXServer(target, local));
    }
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
}

// The axis a user lost the load weight on: a leadscrew and a Weight Only
// load of 50, typed in through the design window.
class Design {
public:
    Design() : window_(AxisDesignWindow(kAxis))
    {
        window_->SetWindowState(0);
        window_->resize(1000, 640);
        QApplication::processEvents();
    }
    frmAxisDesign* Window() const { return window_; }
    FlexGrid* Grid(const char* name) const { return window_->findChild<FlexGrid*>(name); }
    QWidget* Widget(const char* name) const { return window_->findChild<QWidget*>(name); }
    QWidget* Content() const { return Widget("vseLoad")->parentWidget(); }

    void Build() const
    {
        window_->findChild<QAction*>("Leadscrew")->trigger();
        window_->findChild<QAction*>("vseToolAppend")->trigger();
        window_->findChild<QComboBox*>("cboLoad")->setCurrentIndex(kWeightOnly);
        QCOMPARE(nFctGetLoadParameterCount(kAxis), int16_t(1));
        QVERIFY(testing_support::TypeIntoCell(Grid("vsfLoad"), 1, 2, "50"));
        QCOMPARE(LoadWeight(), kWeight);
    }
    static double LoadWeight()
    {
        ParamRec weight;
        nFctGetLoadParameter(kAxis, 0, weight);
        return weight.Data;
    }
    void ClickMotorPicture() const
    {
        QWidget* motor = Widget("imgMotor");
        if (testing_support::OnXServer())
            QVERIFY(testing_support::ClickThroughXServer(motor, motor->rect().center()));
        else
            QTest::mouseClick(motor, Qt::LeftButton);
    }
    // The centres, in the window's content, of every row the motor panel
    // shows: the info grid's rows, the header and the parameter rows, in
    // the value column.
    std::vector<QPoint> MotorRowPoints() const
    {
        std::vector<QPoint> points;
        const auto add = [&](QWidget* from, QPoint at) { points.push_back(from->mapTo(Content(), at)); };
        FlexGrid* info = Grid("vsfMotorInfo");
        for (int row = 0; row < info->Rows(); ++row)
            add(info->viewport(), info->visualRect(info->model()->index(info->QtRow(row), 1)).center());
        FlexGrid* motor = Grid("vsfMotor");
        const QRect header = motor->horizontalHeader()->geometry();
        add(motor, QPoint(motor->columnViewportPosition(1) + header.left() + 5, header.center().y()));
        for (int row = motor->TopRow(); row <= motor->BottomRow(); ++row) {
            const QRect cell = motor->visualRect(motor->model()->index(motor->QtRow(row), 1));
            if ((cell & motor->viewport()->rect()).height() > 2)
                add(motor->viewport(), (cell & motor->viewport()->rect()).center());
        }
        return points;
    }
    // Every cell of the five grids, the load type and every axis record.
    QStringList GridTexts() const
    {
        QStringList texts;
        for (const char* name : kGrids) {
            FlexGrid* grid = Grid(name);
            for (int row = 0; row < grid->Rows(); ++row)
                for (int col = 0; col < grid->Cols(); ++col)
                    if (!grid->TextMatrix(row, col).isEmpty())
                        texts << QString("%1 %2,%3 %4").arg(name).arg(row).arg(col).arg(grid->TextMatrix(row, col));
        }
        return texts;
    }

private:
    frmAxisDesign* window_;
};

bool AxesEqual(const std::vector<AxisRec>& a, const std::vector<AxisRec>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!bFctAxisEqual(a[i], b[i]))
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Route)

class TestDesignFocus : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        run_ = std::make_unique<ProgramRun>();
        QVERIFY(run_->Start());
        QVERIFY(QTest::qWaitForWindowActive(run_->Main()));
        design_ = std::make_unique<Design>();  // values stay in the units shown
    }
    void cleanup()
    {
        design_.reset();
        run_.reset();
    }

    // The motor picture clicked twice empties the panel; a click on each
    // row the motor showed there, then the keys of the route and Enter,
    // twice (as a user does who saw nothing change): no value anywhere
    // changes. (An Enter walks the load grid the focus was handed to, as
    // Enter does, but chooses no cell there.)
    void EmptiedPanelTakesNoKeys_data()
    {
        QTest::addColumn<Route>("route");
        QTest::newRow("digits") << Route::Digits;
        QTest::newRow("F2") << Route::F2;
        QTest::newRow("Ctrl+V") << Route::Paste;
        QTest::newRow("Backspace") << Route::Backspace;
        QTest::newRow("Delete") << Route::Delete;
        QTest::newRow("drop") << Route::Drop;
        QTest::newRow("input method") << Route::InputMethod;
    }
    void EmptiedPanelTakesNoKeys()
    {
        QFETCH(Route, route);
        Design& d = *design_;
        d.Build();
        d.ClickMotorPicture();
        QTRY_VERIFY(d.Widget("vseMotor")->isVisible());
        const std::vector<QPoint> rows = d.MotorRowPoints();
        QVERIFY(rows.size() >= 4);  // 2 info rows, the header and the parameters in sight
        d.ClickMotorPicture();
        QTRY_VERIFY(!d.Widget("vseMotor")->isVisible());
        QCOMPARE(d.Grid("vsfMechanism")->TextMatrix(1, 1), QString());

        const QStringList texts = d.GridTexts();
        const std::vector<AxisRec> axes = gAxis;
        for (const QPoint& row : rows) {
            ClickAt(d.Content(), row);
            const QWidget* focus = QApplication::focusWidget();
            const QString where = QString("click at %1,%2 (focus on %3)")
                                      .arg(row.x())
                                      .arg(row.y())
                                      .arg(focus ? focus->objectName() : QString("nothing"));
            TakeRoute(route);
            TakeRoute(route);
            QVERIFY2(!d.Grid("vsfLoad")->IsEditing(), qPrintable(where));
            QVERIFY2(Design::LoadWeight() == kWeight, qPrintable(where + QString(": weight %1").arg(Design::LoadWeight())));
            QVERIFY2(AxesEqual(gAxis, axes), qPrintable(where));
            QCOMPARE(d.GridTexts(), texts);
        }
    }

    // The grids still take what the user chooses: after the hand-over a
    // click on the load's value, the arrow keys, or Enter choose it.
    void ChosenCellTakesKeys()
    {
        Design& d = *design_;
        d.Build();
        d.ClickMotorPicture();
        d.ClickMotorPicture();
        QTRY_VERIFY(!d.Widget("vseMotor")->isVisible());
        QWidget* panel = d.Widget("vseMechanism");
        FlexGrid* load = d.Grid("vsfLoad");
        // The empty panel's edge: the window hands the focus to the load grid.
        ClickAt(d.Content(), panel->geometry().topLeft() + QPoint(3, 3));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(load));
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "7");
        QCOMPARE(Design::LoadWeight(), kWeight);
        // An arrow key chooses the first row.
        Key(Qt::Key_Down);
        QCOMPARE(load->Row(), 1);
        TakeRoute(Route::Digits);
        QCOMPARE(Design::LoadWeight(), 20.0);
        // Enter walked back to the weight; it stays chosen.
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "30");
        Key(Qt::Key_Return);
        QTRY_COMPARE(Design::LoadWeight(), 30.0);
        // Handed over again: the choice is gone; a click on the cell brings it back.
        ClickAt(d.Content(), panel->geometry().topLeft() + QPoint(3, 3));
        TakeRoute(Route::Digits);
        QCOMPARE(Design::LoadWeight(), 30.0);
        QVERIFY(testing_support::TypeIntoCell(load, 1, 2, "40"));
        QCOMPARE(Design::LoadWeight(), 40.0);
    }

    // The motor panel's edge gives the focus to the motor's info grid on
    // its first row (the manufacturer): the keys wait for the user's
    // choice of a cell there too.
    void MotorPanelEdgeTakesNoKeys()
    {
        Design& d = *design_;
        d.Build();
        d.ClickMotorPicture();
        QTRY_VERIFY(d.Widget("vseMotor")->isVisible());
        FlexGrid* info = d.Grid("vsfMotorInfo");
        const std::string manufacturer = sFctGetMotorManufacturer(kAxis);
        ClickAt(d.Content(), d.Widget("vseMotor")->geometry().topLeft() + QPoint(3, 3));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(info));
        QCOMPARE(info->Row(), 0);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "Acme");
        Key(Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(sFctGetMotorManufacturer(kAxis), manufacturer);
        QCOMPARE(info->TextMatrix(0, 1), QString::fromStdString(manufacturer));
        // Clicked, the cell takes the text.
        QVERIFY(testing_support::TypeIntoCell(info, 0, 1, "Acme"));
        QCOMPARE(sFctGetMotorManufacturer(kAxis), std::string("Acme"));
    }

    // A reference list opened from a row's "?" takes the focus on its first
    // row, which the user did not choose; a list is read, never typed into,
    // so no key changes it, on that row or on one the user clicked or moved
    // to, and a pick afterwards stores the list's own figure.
    void ReferenceListTakesNoKeys()
    {
        Design& d = *design_;
        d.Build();
        constexpr int kDensityRow = 3;  // of the leadscrew
        FlexGrid* mechanism = d.Grid("vsfMechanism");
        FlexGrid* list = d.Grid("vsfDensity");
        const QModelIndex mark = mechanism->model()->index(mechanism->QtRow(kDensityRow), 0);
        ClickAt(d.Content(), mechanism->viewport()->mapTo(d.Content(), mechanism->visualRect(mark).center()));
        QTRY_VERIFY(list->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        const auto texts = [list] {
            QStringList cells;
            for (int row = 0; row < list->Rows(); ++row)
                for (int col = 0; col < list->Cols(); ++col)
                    cells << list->TextMatrix(row, col);
            return cells;
        };
        const QStringList shown = texts();
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "5");
        Key(Qt::Key_F2);
        QVERIFY(!list->IsEditing());
        QCOMPARE(texts(), shown);
        // Moved to a figure, or clicked on one.
        Key(Qt::Key_Right);
        QCOMPARE(list->Col(), 1);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "9");
        Key(Qt::Key_F2);
        QVERIFY(!list->IsEditing());
        QCOMPARE(texts(), shown);
        // Its name, the cell nearest the window's left edge: at large scales
        // the list's right part may lie beyond the screen's edge.
        const QModelIndex name = list->model()->index(list->QtRow(2), 0);
        const QPoint clicked = list->viewport()->mapTo(d.Content(), list->visualRect(name).center());
        ClickAt(d.Content(), clicked);
        QCOMPARE(list->Row(), 2);
        QTest::keyClicks(static_cast<QWidget*>(nullptr), "9");
        Key(Qt::Key_F2);
        QVERIFY(!list->IsEditing());
        QCOMPARE(texts(), shown);

        // The pick: the figure of the row's unit, as the list shows it.
        const QString unit = mechanism->TextMatrix(kDensityRow, 3);
        const int column = list->TextMatrix(0, 1) == unit ? 1 : 2;
        QCOMPARE(list->TextMatrix(0, column), unit);
        testing_support::ClickCell(list, 1, 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualRect(list->model()->index(list->QtRow(1), 0)).center());
        QTRY_VERIFY(!list->isVisible());
        MechRec leadscrew;
        nFctGetMechanism(kAxis, 0, leadscrew);
        QCOMPARE(leadscrew.MechanismData[kDensityRow - 1].Data, shown[list->Cols() + column].toDouble());
    }

private:
    std::unique_ptr<ProgramRun> run_;
    std::unique_ptr<Design> design_;
};

QTEST_MAIN(TestDesignFocus)
#include "tst_designfocus.moc"
