/*
 * Builds and drives the axis design window: a top toolbar of commands, a left palette of checkable
 * tools, a white picture row holding the motor picture, a mechanism panel with a motor panel
 * stacked over it in one layout cell, a load panel with its type list and grid, a floating
 * reference-list panel and a refusal mark. The constructor creates every widget before the
 * colours, toolbars and grids are set up over them, and FirstActivationStep later fills the grids
 * from the axis. Toolbar clicks are told apart by the action's object name. The window's own event
 * filter places the refusal mark, refits grid rows on resize and moves focus when a panel is
 * clicked.
 */
#include "design/frmAxisDesign.h"

#include "design/frmAnalysis.h"
#include "design/frmAxisDesignTools.h"
#include "design/frmMotorReq.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/basAppPaths.h"
#include "foundation/basGlobalFunctions.h"
#include "foundation/basMessageCatalogue.h"
#include "foundation/basWinAPICalls.h"
#include "model/basAxisAccessors.h"
#include "model/basAxisCalculations.h"
#include "model/basAxisRequirements.h"
#include "model/basMechanismChain.h"
#include "model/basWindowStatus.h"
#include "platform/qt/Commands.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/ImageControl.h"
#include "profile/frmProfile.h"
#include "shell/MDIMain.h"
#include "shell/basWindowSlots.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using axis_design::Text;

namespace {

// The height of the picture row; the motor and the mechanisms fill it less a
// margin of 6 pixels above and below.
constexpr int kPictureBoxHeight = 100;

// The tools of the top toolbar with their captions.
struct TopTool {
    // The action's object name, which Tool and ActiveBar1_ToolClick match to find and tell apart
    // the tool.
    const char* key;
    // The text ID passed to Text for the tool's caption.
    int16_t captionId;
};
// The order here is the order the tools appear on ActiveBar1.
constexpr std::array<TopTool, 9> kTopTools{{
    {"vseToolAnalyze", 40},
    {"ClearMotor", 351},
    {"MotorReq", 397},
    {"vseToolAppend", 365},
    {"vseToolReplace", 366},
    {"vseToolInsert", 367},
    {"vseToolCut", 368},
    {"vseToolCopy", 369},
    {"vseToolHelp", 352},
}};

// The load types of cboLoad by list index.
constexpr std::array<int16_t, 5> kLoadTypes{LoadType::None, LoadType::WeightOnly, LoadType::SolidCylinder,
                                            LoadType::HollowCylinder, LoadType::SolidRectangular};
// cboLoad's captions are consecutive text IDs, one per entry of kLoadTypes in order: list index 2,
// SolidCylinder, shows text 121.
constexpr int16_t kFirstLoadTextId = 119;
// The list index of WeightOnly in kLoadTypes; choosing it is refused unless the axis ends linear.
constexpr int kWeightOnlyIndex = 1;
// The catalogue message shown when WeightOnly is refused.
constexpr int16_t kWeightOnlyRefused = 3001;

// The list index of a load type in cboLoad, -1 for a type the list does not
// offer.
int LoadListIndex(int16_t loadType)
{
    // A linear search that returns the first matching index.
    for (int i = 0; i < static_cast<int>(kLoadTypes.size()); ++i)
        if (kLoadTypes[static_cast<size_t>(i)] == loadType)
            return i;
    // cboLoad_Click shows this case as index 0, None.
    return -1;
}

// The help topic of a mechanism type.
const char* MechanismHelpTopic(int16_t type)
{
    // Any type not listed, including an unknown value, falls to the general mechanism-parameters
    // topic.
    switch (type) {
    case MechanismType::BeltPulley: return "BeltPulley.htm";
    case MechanismType::Conveyor: return "Conveyor.htm";
    case MechanismType::Disk: return "Disk.htm";
    case MechanismType::Gearbox: return "Gearbox.htm";
    case MechanismType::Leadscrew: return "Leadscrew.htm";
    case MechanismType::RackPinion: return "RackPinion.htm";
    case MechanismType::RotaryTable: return "RotaryTable.htm";
    default: return "MechanismsParameters.htm";
    }
}
// Shown by the Help tool and by F1.
constexpr const char* kWindowHelpTopic = "AxisDesign.htm";

// The grid is a Qt child of parent, which deletes it; the object name lets it be found by name.
platform::FlexGrid* NewGrid(const char* name, QWidget* parent)
{
    auto* grid = new platform::FlexGrid(parent);
    grid->setObjectName(name);
    return grid;
}

// The two grids of the mechanism or motor panel: a short information grid
// over the parameter grid.
void AddElementGrids(QFrame* panel, QVBoxLayout* column, const char* infoName, const char* dataName,
                     platform::FlexGrid*& info, platform::FlexGrid*& data)
{
    // The information grid is capped at 80 pixels; the parameter grid gets stretch 1 and so takes
    // the rest of the column's height.
    info = NewGrid(infoName, panel);
    info->setMaximumHeight(80);
    column->addWidget(info);
    data = NewGrid(dataName, panel);
    column->addWidget(data, 1);
}

// The picture of a palette tool; its grey RGB(192, 192, 192) is transparent.
QIcon PaletteIcon(const char* key)
{
    // When the file does not load, the pixmap is null, no mask is made and the icon is empty.
    QPixmap picture(QString::fromStdString(gsImagePath) + axis_design::PaletteIconFile(key));
    if (!picture.isNull())
        picture.setMask(picture.createMaskFromColor(QColor(192, 192, 192)));
    return QIcon(picture);
}

QFrame* NewPanel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

} // namespace

// mSubBuildLayout must run before the colours, toolbars and grids are set up, because those steps
// use the widgets it creates (cboLoad, ActiveBar1, ActiveBar2 and the grids).
frmAxisDesign::frmAxisDesign(QWidget* parent)
    : AxisChildWindow(WindowKind::AxisDesign, 35, QSize(200, 367), kNormalSize, parent)
{
    setObjectName("frmAxisDesign");
    mSubResetChainState();
    mSubBuildLayout();
    mSubSetColors();
    mSubInitToolbars();
    if (MDIMain* main = MainWindow())
        setWindowIcon(main->windowIcon());
    // No motor is selected at the start; FirstActivationStep later calls imgMotor_Click.
    mbMotorSelected = false;
    mSubSetupReferenceGrids();
    mSubConnectGridEvents();
}

void frmAxisDesign::mSubBuildLayout()
{
    // Every control is a child of this content widget, which the window takes as its widget.
    auto* content = new QWidget(this);
    setWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    // The command toolbar shows captions only, without icons.
    ActiveBar1 = new QToolBar(content);
    ActiveBar1->setObjectName("ActiveBar1");
    ActiveBar1->setAccessibleName("vseTopTools");
    ActiveBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(ActiveBar1);

    // The palette runs down the left side, beside the pictures and panels.
    auto* body = new QHBoxLayout;
    body->setSpacing(4);
    // The palette sits in its own widget with a stretch below it, so its tools stay at the top of
    // the left column.
    picActiveBar2 = new QWidget(content);
    picActiveBar2->setObjectName("picActiveBar2");
    auto* paletteColumn = new QVBoxLayout(picActiveBar2);
    paletteColumn->setContentsMargins(0, 0, 0, 0);
    ActiveBar2 = new QToolBar(picActiveBar2);
    ActiveBar2->setObjectName("ActiveBar2");
    ActiveBar2->setAccessibleName("Tools");
    ActiveBar2->setOrientation(Qt::Vertical);
    ActiveBar2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ActiveBar2->setIconSize(QSize(24, 24));
    paletteColumn->addWidget(ActiveBar2);
    paletteColumn->addStretch();
    body->addWidget(picActiveBar2);
    auto* work = new QVBoxLayout;
    work->setSpacing(2);
    body->addLayout(work, 1);
    column->addLayout(body, 1);

    // The picture row keeps a fixed height of kPictureBoxHeight and fills its background white.
    picAxisDesign = new QFrame(content);
    picAxisDesign->setObjectName("picAxisDesign");
    picAxisDesign->setFrameShape(QFrame::StyledPanel);
    picAxisDesign->setFixedHeight(kPictureBoxHeight);
    picAxisDesign->setAutoFillBackground(true);
    QPalette white = picAxisDesign->palette();
    white.setColor(QPalette::Window, Qt::white);
    picAxisDesign->setPalette(white);
    // The motor picture stays hidden until it is shown by mSubShowMotorPicture.
    imgMotor = new platform::ImageControl(picAxisDesign);
    imgMotor->setObjectName("imgMotor");
    imgMotor->hide();
    connect(imgMotor, &platform::ImageControl::clicked, this, &frmAxisDesign::imgMotor_Click);
    work->addWidget(picAxisDesign);

    // The timer gets a 100 ms interval but is not started here.
    tmrSystem = new QTimer(this);
    tmrSystem->setObjectName("tmrSystem");
    tmrSystem->setInterval(100);
    connect(tmrSystem, &QTimer::timeout, this, &frmAxisDesign::tmrSystem_Timer);

    auto* panels = new QHBoxLayout;
    panels->setSpacing(4);
    // The motor panel lies exactly over the mechanism panel.
    auto* elementPanels = new QGridLayout;
    elementPanels->setContentsMargins(0, 0, 0, 0);
    vseMechanism = NewPanel("vseMechanism", content);
    auto* mechanismColumn = new QVBoxLayout(vseMechanism);
    vseMechHelp = new QPushButton(Text(352), vseMechanism);
    vseMechHelp->setObjectName("vseMechHelp");
    platform::ConnectCommand(vseMechHelp, &QPushButton::clicked, this, [this] { vseMechHelp_Click(); });
    auto* helpRow = new QHBoxLayout;
    helpRow->addStretch();
    helpRow->addWidget(vseMechHelp);
    mechanismColumn->addLayout(helpRow);
    AddElementGrids(vseMechanism, mechanismColumn, "vsfMechInfo", "vsfMechanism", vsfMechInfo, vsfMechanism);
    // vseMechanism and vseMotor both occupy cell (0, 0); with vseMotor hidden, the mechanism panel
    // shows at first.
    elementPanels->addWidget(vseMechanism, 0, 0);

    vseMotor = NewPanel("vseMotor", content);
    auto* motorColumn = new QVBoxLayout(vseMotor);
    AddElementGrids(vseMotor, motorColumn, "vsfMotorInfo", "vsfMotor", vsfMotorInfo, vsfMotor);
    elementPanels->addWidget(vseMotor, 0, 0);
    vseMotor->hide();
    // The element panels take stretch 3 and the load panel stretch 2, so they share the width
    // three to two.
    panels->addLayout(elementPanels, 3);

    vseLoad = NewPanel("vseLoad", content);
    auto* loadColumn = new QVBoxLayout(vseLoad);
    cboLoad = new QComboBox(vseLoad);
    cboLoad->setObjectName("cboLoad");
    loadColumn->addWidget(cboLoad);
    vsfLoad = NewGrid("vsfLoad", vseLoad);
    loadColumn->addWidget(vsfLoad, 1);
    panels->addWidget(vseLoad, 2);
    work->addLayout(panels, 1);

    // Filtering the panels lets a click on one move focus to its grid, and lets a resize or move
    // of the picture row place the refusal mark.
    for (QFrame* panel : {picAxisDesign, vseMechanism, vseMotor, vseLoad})
        panel->installEventFilter(this);
    // Each parameter grid's rows are refitted whenever its height changes.
    for (platform::FlexGrid* grid : {vsfMechanism, vsfMotor, vsfLoad})
        grid->installEventFilter(this);

    // The refusal mark lies on the window, over the picture row's right end.
    imgCancel = new platform::ImageControl(content);
    // imgCancel is a child of content, not of picAxisDesign, so it can lie over the picture row's
    // edge; mSubPlaceRefusalMark positions it.
    imgCancel->setObjectName("imgCancel");
    imgCancel->LoadPicture(QString::fromStdString(gsImagePath) + QStringLiteral("Cancel.BMP"));
    imgCancel->hide();

    // The reference-list panel floats over the panels while a list is open.
    vseListBox = NewPanel("vseListBox", content);
    auto* listColumn = new QVBoxLayout(vseListBox);
    // The close button only hides the panel; the panel and its contents are kept.
    vseClose = new QPushButton(QStringLiteral("X"), vseListBox);
    vseClose->setObjectName("vseClose");
    connect(vseClose, &QPushButton::clicked, this, &frmAxisDesign::vseClose_Click);
    listColumn->addWidget(vseClose, 0, Qt::AlignRight);
    vseListBox->hide();
}

// The action is returned so that callers can make it checkable, give it an icon or disable it; its
// object name is the key Tool looks up.
QAction* frmAxisDesign::mFctAddTool(QToolBar* bar, const char* key, int16_t textId)
{
    QAction* tool = bar->addAction(Text(textId));
    tool->setObjectName(key);
    return tool;
}

void frmAxisDesign::mSubInitToolbars()
{
    // One entry per kLoadTypes entry, with captions counted up from kFirstLoadTextId.
    for (int16_t i = 0; i < static_cast<int16_t>(kLoadTypes.size()); ++i)
        cboLoad->addItem(Text(static_cast<int16_t>(kFirstLoadTextId + i)));
    // Index 0 is set before the connect below, so filling the list calls no cboLoad_Click.
    cboLoad->setCurrentIndex(0);
    platform::ConnectCommand(cboLoad, &QComboBox::currentIndexChanged, this, [this] { cboLoad_Click(); });

    for (const TopTool& top : kTopTools)
        mFctAddTool(ActiveBar1, top.key, top.captionId);
    platform::ConnectCommand(ActiveBar1, &QToolBar::actionTriggered, this, [this](QAction* tool) { ActiveBar1_ToolClick(tool); });

    // The Title action is disabled, so it only heads the palette and cannot be triggered.
    QAction* title = mFctAddTool(ActiveBar2, "Title", 399);
    title->setEnabled(false);
    for (const axis_design::PaletteTool& palette : axis_design::kPaletteTools) {
        QAction* tool = mFctAddTool(ActiveBar2, palette.key, palette.captionId);
        tool->setCheckable(true);
        tool->setIcon(PaletteIcon(palette.key));
    }
    platform::ConnectCommand(ActiveBar2, &QToolBar::actionTriggered, this, [this](QAction* tool) { ActiveBar2_ToolClick(tool); });
    // The tools that need a selected element or a buffered one start off.
    mSubEnableElementTools(false);
    Tool("Buffer")->setEnabled(false);
}

// Searches ActiveBar1 and then ActiveBar2 and returns the first action with that key, or nullptr
// when neither bar has it.
QAction* frmAxisDesign::Tool(const char* key) const
{
    for (QToolBar* bar : {ActiveBar1, ActiveBar2})
        for (QAction* tool : bar->actions())
            if (tool->objectName() == QLatin1String(key))
                return tool;
    return nullptr;
}

// processEvents runs first so that pending events are handled before the grids are set up. The
// grids are set up before mSubSelectLoadOption writes the load data into vsfLoad, and the profile
// window is looked up after the axis is shown.
void frmAxisDesign::FirstActivationStep()
{
    QApplication::processEvents();
    mSubShowMotorPicture(true);
    mSubSetupMotorGrid(9);
    mSubSetupMechanismGrid(12);
    mSubSetupLoadGrid(4);
    mSubSelectLoadOption();
    imgMotor_Click();
    mSubFindProfileForm();
    mSubAssignBufferIcon(nFctGetMechBufferType());
}

void frmAxisDesign::ActiveBar1_ToolClick(QAction* tool)
{
    const QString key = tool->objectName();
    // Both tools set gnAnalysisAxis to this window's axis before opening their modal dialog; exec
    // blocks until that dialog closes.
    if (key == "vseToolAnalyze" || key == "MotorReq") {
        gnAnalysisAxis = AxisId();
        if (key == "vseToolAnalyze") {
            frmAnalysis analysis(MainWindow());
            analysis.exec();
        } else {
            frmMotorReq requirements(MainWindow());
            requirements.exec();
        }
    } else if (key == "ClearMotor") {
        mSubClearMotor();
    } else if (key == "vseToolAppend") {
        mSubAppend();
    } else if (key == "vseToolReplace") {
        mSubReplace();
    } else if (key == "vseToolInsert") {
        mSubInsert();
    } else if (key == "vseToolCut") {
        mSubCut();
    } else if (key == "vseToolCopy") {
        mSubAssignBufferIcon(-1);
    } else if (key == "vseToolHelp") {
        SubShowHelpTopic(kWindowHelpTopic);
    }
}

// Does nothing when the axis does not exist. Otherwise it adds and arranges one picture slot per
// mechanism, from position 0 up, and then shows the load.
void frmAxisDesign::mSubSelectLoadOption()
{
    const int16_t axis = AxisId();
    if (!bFctAxisExists(axis))
        return;
    const int16_t count = nFctGetMechanismCount(axis);
    for (int16_t position = 0; position < count; ++position) {
        mnFctAddPictureSlot(nFctGetMechanismType(axis, position));
        mSubArrangeMechanismPictures(position, false);
    }
    // A load type the list does not offer leaves the list's index as it is.
    const int index = LoadListIndex(nFctGetLoadType(axis));
    if (index >= 0)
        cboLoad->setCurrentIndex(index);
    mSubWriteLoadDataToTable();
}

void frmAxisDesign::mSubFindProfileForm()
{
    // The result is -1 when no profile window carries this window's Tag; the search starts at slot
    // 1, so slot 0 is never chosen.
    mnProfileSlot = -1;
    for (int16_t slot = 1; slot < static_cast<int16_t>(gfrmProfile.size()); ++slot) {
        frmProfile* profile = ProfileWindow(slot);
        if (profile && profile->Tag() == Tag()) {
            mnProfileSlot = slot;
            return;
        }
    }
}

frmProfile* frmAxisDesign::ProfileForm() const
{
    return ProfileWindow(mnProfileSlot);
}

void frmAxisDesign::cboLoad_Click()
{
    // During the first activation a change of index is not applied: mSubSelectLoadOption sets the
    // index from the stored load type then.
    if (IsFirstActivation())
        return;
    const int index = cboLoad->currentIndex();
    if (index < 0 || index >= static_cast<int>(kLoadTypes.size()))
        return;
    const int16_t axis = AxisId();
    // For example, picking index 1 on an axis whose chain does not end linear shows message 3001
    // and changes nothing.
    if (index == kWeightOnlyIndex && !bFctAxisEndsLinear(axis)) {
        SubPrepareCatalogueMessage(*gMsg, kWeightOnlyRefused);
        gMsg->nFctDisplay();
        // The load stays as it was; the list shows its type again. A type
        // the list does not offer was shown as None, the list's first entry.
        const QSignalBlocker quiet(cboLoad);
        // The blocker keeps this reset from calling cboLoad_Click again.
        cboLoad->setCurrentIndex(std::max(LoadListIndex(nFctGetLoadType(axis)), 0));
        return;
    }
    nFctSetLoadType(axis, kLoadTypes[static_cast<size_t>(index)]);
    mSubWriteLoadDataToTable();
}

void frmAxisDesign::mSubClearMotor()
{
    // The motor grid is reset with its current row count, then the axis's motor is cleared, and
    // the emptied data is written back into the grid.
    mSubSetupMotorGrid(mnMotorDataRows);
    SubClearAxisMotor(AxisId());
    mSubWriteMotorDataToTable();
}

void frmAxisDesign::vseMechHelp_Click()
{
    // -1 in either field means nothing is selected, so no help is shown.
    if (mnSelectedPosition == -1 || mnSelectedPicture == -1)
        return;
    SubShowHelpTopic(MechanismHelpTopic(nFctGetMechanismType(AxisId(), mnSelectedPosition)));
}

void frmAxisDesign::vseClose_Click()
{
    vseListBox->hide();
}

void frmAxisDesign::keyPressEvent(QKeyEvent* event)
{
    // F1 is accepted here, so the base class never receives it.
    if (event->key() == Qt::Key_F1) {
        SubShowHelpTopic(kWindowHelpTopic);
        event->accept();
        return;
    }
    AxisChildWindow::keyPressEvent(event);
}

void frmAxisDesign::mSubRefitGridRows(QObject* grid)
{
    // Each grid is refitted with its own row count; any other watched object is ignored.
    if (grid == vsfMechanism)
        SubSetGridScrollBars(vsfMechanism, mnMechanismDataRows);
    else if (grid == vsfMotor)
        SubSetGridScrollBars(vsfMotor, mnMotorDataRows);
    else if (grid == vsfLoad)
        SubSetGridScrollBars(vsfLoad, mnLoadDataRows);
}

bool frmAxisDesign::eventFilter(QObject* watched, QEvent* event)
{
    // The imgCancel test is needed because picAxisDesign is filtered before imgCancel is created,
    // so a resize in between would otherwise reach a null pointer.
    if (watched == picAxisDesign && imgCancel && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        mSubPlaceRefusalMark();
    // The panels follow the window's height, whenever it changes (also
    // when a restored or maximised window lays out later).
    if (event->type() == QEvent::Resize && !isMinimized())
        mSubRefitGridRows(watched);
    // A click on a panel's background moves focus to its grid; for the motor panel it also selects
    // row 0 of the information grid.
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == vseLoad) {
            vsfLoad->setFocus();
        } else if (watched == vseMechanism) {
            vsfMechanism->setFocus();
        } else if (watched == vseMotor) {
            vsfMotorInfo->SetRow(0);
            vsfMotorInfo->setFocus();
        }
    }
    // The event is always passed on to the base class; this filter consumes nothing.
    return AxisChildWindow::eventFilter(watched, event);
}
