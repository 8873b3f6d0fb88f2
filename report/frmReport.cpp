/*
 * Drives the report window of one axis: two toolbar bands, a print preview and a text box, with
 * every tool click going through ActiveBar1_ToolClick. Show and Print both run the axis
 * completeness check first. When the check fails, the text box replaces the preview; otherwise
 * ComposeReport runs the calculations and lays the report out in the preview. Print lays it out on
 * the preview's own printer and then prints that document. While a build runs, BuildGuard sets
 * mbBuildingReport and disables the top band, so clicks delivered by processEvents are ignored.
 * The preview's ShownChanged signal keeps the page tools and the page indicator in step with the
 * page shown.
 */
#include "report/frmReport.h"

#include "appfile/basApplicationFile.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/MessageBar.h"
#include "foundation/basAppPaths.h"
#include "foundation/basIniFileControl.h"
#include "foundation/basMessageCatalogue.h"
#include "foundation/basTextResources.h"
#include "foundation/basWinAPICalls.h"
#include "model/basAxisCalculations.h"
#include "model/basAxisRequirements.h"
#include "model/basWindowStatus.h"
#include "platform/core/CurrentError.h"
#include "platform/core/FileAccess.h"
#include "platform/qt/BusyPointer.h"
#include "platform/qt/Commands.h"
#include "platform/qt/DialogLook.h"
#include "platform/qt/FixedPitchFont.h"
#include "platform/qt/ReportPages.h"
#include "platform/qt/UserFolders.h"
#include "report/frmReportContent.h"
#include "shell/MDIMain.h"
#include "shell/Main.h"
#include "shell/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QKeyEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The preview tools of the second band.
const QStringList kZoomTools = {"vseToolZoomIn", "vseToolZoomOut", "vseToolZoomDefault"};
// The back and forward pairs are separate lists so that ShowPageTools can enable the back pair
// only past page 1 and the forward pair only before the last page.
const QStringList kBackTools = {"vseToolPrevPage", "FirstPage"};
const QStringList kForwardTools = {"vseToolNextPage", "LastPage"};

// Starting from the default zoom of 95 or 70 and moving in these steps, zoom in stops at 195 (190
// goes to 195, and 195 is not below the maximum) and zoom out stops at 5 (10 goes to 5, and 5 is
// not above the minimum).
constexpr int kZoomStep = 5;
constexpr int kZoomMaximum = 195;
constexpr int kZoomMinimum = 5;

// The name of an application not saved yet, in the offered PDF file name.
constexpr int16_t kUntitledText = 61;
constexpr int16_t kMessagePrintingFailed = 2009;
constexpr int16_t kMessageInvalidPages = 2017;
// Error numbers of the printing failure's error line.
constexpr int32_t kPathFileAccessError = 75;  // the PDF file cannot be written
constexpr int32_t kPrinterError = 482;        // the printer cannot be printed on

// Looks up a text resource by id and converts it from std::string to QString.
QString Text(int16_t id)
{
    return QString::fromStdString(sFctGetText(id));
}

// The text box shows line feeds where the model writes CR LF.
QString TextBoxText(const std::string& text)
{
    // Only the CR LF pairs are replaced, so a lone CR or a lone LF passes through unchanged.
    return QString::fromStdString(text).replace("\r\n", "\n");
}

// Message 2009 with the error line "what: reason" under that number.
void ShowPrintingFailure(int32_t errorNumber, const QString& what, const QString& reason)
{
    // An empty reason leaves the error line as the bare "what", with no trailing colon.
    const QString why = reason.isEmpty() ? QString() : ": " + reason;
    // The current error is set before message 2009 is prepared and displayed, so the message is
    // shown with this number and this line.
    platform::SetCurrentError(errorNumber, (what + why).toStdString());
    SubPrepareCatalogueMessage(*gMsg, kMessagePrintingFailed);
    gMsg->nFctDisplay();
}

// The main window's message bar, when there is one.
void SetMessageBar(const QString& text)
{
    // Without an installed message bar, the text is dropped.
    if (platform::MessageBar* bar = platform::InstalledMessageBar())
        bar->SetMessageBarText(text.toStdString());
}

// Disables the whole toolbar while a report is being built, so that no
// second Show or Print starts inside the first: the preview tools are
// disabled by the build itself and follow the document it leaves; the top
// band's tools come back when the build ends.
class BuildGuard {
public:
    // The flag is raised before any tool is touched, so a click that is already queued and reaches
    // ActiveBar1_ToolClick during the build is ignored.
    BuildGuard(bool& building, QToolBar* band) : building_(building), band_(band)
    {
        building_ = true;
        for (QAction* tool : band_->actions())
            tool->setEnabled(false);
    }
    // Every top-band action is re-enabled, whatever its state was before, including the hidden
    // page indicator and vseToolWordDoc.
    ~BuildGuard()
    {
        for (QAction* tool : band_->actions())
            tool->setEnabled(true);
        building_ = false;
    }

private:
    // A reference to the window's own flag, so the guard must not outlive the window that owns the
    // flag.
    bool& building_;
    QToolBar* band_;
};

} // namespace

// BuildControls must run first, because the colour and toolbar setup that follow use the text box,
// the header label and the tools_ entries it creates.
frmReport::frmReport(QWidget* parent)
    : AxisChildWindow(WindowKind::Report, 37, QSize(480, 333), QSize(760, 540), parent)
{
    setObjectName("frmReport");
    BuildControls();
    mSubSetReportColours();
    mSubInitReportToolbar();
    if (MDIMain* main = MainWindow())
        setWindowIcon(main->windowIcon());
}

void frmReport::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the same help topic as the Help tool; every other key goes to the base window.
    if (event->key() == Qt::Key_F1) {
        mSubShowReportHelp();
        return;
    }
    AxisChildWindow::keyPressEvent(event);
}

// Builds ActiveBar1 with its two bands above the hidden header label, then the preview and the
// text box. The preview and the text box share the stretch, and only one of them is visible at a
// time.
void frmReport::BuildControls()
{
    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* activeBar = new QWidget;
    activeBar->setObjectName("ActiveBar1");
    auto* bands = new QVBoxLayout(activeBar);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    vseTopReportTools_ = new QToolBar;
    vseTopReportTools_->setObjectName("vseTopReportTools");
    vseBottonReportTools_ = new QToolBar;
    vseBottonReportTools_->setObjectName("vseBottonReportTools");
    bands->addWidget(vseTopReportTools_);
    bands->addWidget(vseBottonReportTools_);

    auto* spacer = new QWidget;
    spacer->setFixedWidth(8);
    vseTopReportTools_->addWidget(spacer);
    // The top tools get empty captions here; mSubInitReportToolbar gives them their texts from the
    // resources.
    for (const char* name : {"vseToolShow", "vseToolPrint", "vseToolWordDoc", "vseToolOptions", "vseToolHelp"})
        AddTool(vseTopReportTools_, name, QString());
    // The page indicator stays hidden until a report with pages is shown (see mSubShowPageNumber).
    AddTool(vseTopReportTools_, "vsePage", QString())->setVisible(false);

    // The bottom band's captions are fixed English texts, not text resources.
    const std::pair<const char*, const char*> fixedTools[] = {
        {"vseToolZoomIn", "Zoom In"},      {"vseToolZoomOut", "Zoom Out"},
        {"vseToolZoomDefault", "Zoom Default"}, {"FirstPage", "First Page"},
        {"vseToolPrevPage", "Previous Page"}, {"vseToolNextPage", "Next Page"},
        {"LastPage", "Last Page"}};
    for (const auto& [name, caption] : fixedTools)
        AddTool(vseBottonReportTools_, name, caption);
    // Zoom and page tools stay disabled until a report has been laid out in the preview.
    SetPreviewToolsEnabled(false);

    imgReportHeader_ = new QLabel;
    imgReportHeader_->setObjectName("imgReportHeader");
    // The label is never shown; it only holds the picture that mSubInitReportToolbar passes to the
    // page setup for the first page.
    imgReportHeader_->setPixmap(QPixmap(QString::fromStdString(gsImagePath + "ReportHeader.PNG")));
    imgReportHeader_->hide();

    vsPrinter_ = new platform::ReportPreview;
    vsPrinter_->setObjectName("vsPrinter");
    // Every change of the page shown reaches FollowPageShown, whether it came from a tool or from
    // the preview itself.
    connect(vsPrinter_, &platform::ReportPreview::ShownChanged, this, &frmReport::FollowPageShown);
    vsPrinter_->SetBackColor(platform::ColorFromRgbLong(glReportBackColor));
    txtReport_ = new QTextEdit;
    txtReport_->setObjectName("txtReport");
    txtReport_->setReadOnly(true);
    // A fixed-pitch font at the default point size keeps the columns of the completeness text
    // aligned.
    txtReport_->setFont(platform::FixedPitchFont(QFont().pointSizeF()));
    txtReport_->hide();

    layout->addWidget(activeBar);
    layout->addWidget(imgReportHeader_);
    layout->addWidget(vsPrinter_, 1);
    layout->addWidget(txtReport_, 1);
    setWidget(client);
}

// Registers the action in tools_ under its object name, and a second tool with the same name would
// replace the first in the hash. A click calls ActiveBar1_ToolClick with that name. Later lookups
// use tools_.value, which returns null for a name that was never added.
QAction* frmReport::AddTool(QToolBar* band, const QString& name, const QString& caption)
{
    QAction* tool = band->addAction(caption);
    tool->setObjectName(name);
    platform::ConnectCommand(tool, &QAction::triggered, this, [this, name] { ActiveBar1_ToolClick(name); });
    tools_.insert(name, tool);
    return tool;
}

void frmReport::mSubSetReportColours()
{
    // At 256 screen colours or fewer, the default palette is kept; above that, the window and the
    // text box get light grey backgrounds.
    if (glScreenColors < 257)
        return;
    widget()->setAutoFillBackground(true);
    QPalette window = widget()->palette();
    window.setColor(QPalette::Window, QColor(225, 225, 225));
    widget()->setPalette(window);
    QPalette box = txtReport_->palette();
    box.setColor(QPalette::Base, QColor(245, 245, 245));
    txtReport_->setPalette(box);
}

void frmReport::mSubInitReportToolbar()
{
    // The header and footer texts come from resources 305, 306 and 26. The first-page picture is
    // taken from the hidden header label.
    platform::ReportPageSetup pages;
    pages.headerText = Text(305);
    pages.footerText = Text(306) + Text(26);
    pages.firstPagePicture = imgReportHeader_->pixmap().toImage();
    vsPrinter_->SetPageSetup(pages);
    const std::pair<const char*, int16_t> captions[] = {{"vseToolShow", 39},
                                                        {"vseToolPrint", 199},
                                                        {"vseToolWordDoc", 38},
                                                        {"vseToolOptions", 112},
                                                        {"vseToolHelp", 352}};
    for (const auto& [name, id] : captions)
        tools_.value(name)->setText(Text(id));
}

void frmReport::mSubUpdateScreenToUnitClass()
{
}

void frmReport::ActiveBar1_ToolClick(const QString& tool)
{
    // Show and Print call processEvents while they build, so a click can arrive during a build; it
    // is dropped here.
    if (mbBuildingReport)
        return;
    // The codes are the case numbers of mSubPreviewNavigate's switch.
    static const QHash<QString, int16_t> kNavigation = {
        {"vseToolZoomIn", 0},   {"vseToolZoomOut", 1}, {"vseToolPrevPage", 2},
        {"vseToolNextPage", 3}, {"vseToolZoomDefault", 4}, {"FirstPage", 5},
        {"LastPage", 6}};
    if (tool == "vseToolShow")
        mSubShowReport();
    else if (tool == "vseToolPrint")
        mSubPrintReport();
    else if (tool == "vseToolOptions")
        mSubReportOptions();
    else if (tool == "vseToolHelp")
        mSubShowReportHelp();
    else if (kNavigation.contains(tool))
        mSubPreviewNavigate(kNavigation.value(tool));
    // vseToolWordDoc and the page indicator do nothing.
}

void frmReport::mSubShowReport()
{
    // Without a printer device name, message 2015 is shown and no report is built.
    if (platform::CurrentReportPrinting().PrinterDeviceName().isEmpty()) {
        SubPrepareCatalogueMessage(*gMsg, 2015);
        gMsg->nFctDisplay();
        return;
    }
    mSubShowReportPreview();
}

void frmReport::mSubShowReportPreview()
{
    // The preview tools are disabled before the check, because a failed check leaves them off:
    // only the guard's top band comes back.
    SetPreviewToolsEnabled(false);
    BuildGuard guard(mbBuildingReport, vseTopReportTools_);
    if (!mbFctAxisCanBeCalculated())
        return;
    vsPrinter_->show();
    txtReport_->hide();
    {
        platform::BusyPointer busy;
        // The default zoom is set before composing, and processEvents lets the preview repaint
        // with it under the busy pointer before the long build.
        mSubPreviewNavigate(4);
        QCoreApplication::processEvents();
        ComposeIntoPreview();
    }
    // This still runs inside the guard's scope, so FollowPageShown ignores the page changes of
    // this build and these tools settle the state.
    ShowPageTools();
}

// Needs a printer device name, or message 2016 is shown. Otherwise the print dialog runs on the
// preview's printer with three checks: a page count for a chosen printer, message 2017 for pages
// that name none of the report, and the PDF file check. The report is then built into the preview
// and printed from there.
void frmReport::mSubPrintReport()
{
    platform::ReportPrinting& printing = platform::CurrentReportPrinting();
    if (printing.PrinterDeviceName().isEmpty()) {
        SubPrepareCatalogueMessage(*gMsg, 2016);
        gMsg->nFctDisplay();
        return;
    }
    // The dialog chooses on the preview's own printer: a range counts the
    // pages shown, and another paper lays the preview out anew for it.
    QPrinter& printer = vsPrinter_->PreviewPrinter();
    vsPrinter_->OfferPrint(OfferedPdfFile());
    platform::PrintChecks checks;
    checks.reportPages = [this](QPrinter& chosen) { return ReportPagesOn(chosen); };
    checks.tellInvalidPages = [] {
        SubPrepareCatalogueMessage(*gMsg, kMessageInvalidPages);
        gMsg->nFctDisplay();
    };
    checks.fileTakesReport = [this](const QString& file) { return mbFctFileTakesReport(file); };
    // A false return means the dialog was cancelled or refused, and nothing is built.
    if (!printing.ConfirmPrint(printer, this, checks))
        return;
    // However the file was chosen.
    if (printer.outputFormat() == QPrinter::PdfFormat && !mbFctFileTakesReport(printer.outputFileName()))
        return;
    bool printed = false;
    QString reason;
    {
        SetPreviewToolsEnabled(false);
        // The guard closes with this block, so the top band is back before ShowPageTools and any
        // failure message.
        BuildGuard guard(mbBuildingReport, vseTopReportTools_);
        if (!mbFctAxisCanBeCalculated())
            return;
        platform::BusyPointer busy;
        QCoreApplication::processEvents();
        ComposeIntoPreview();
        // PrintDocument fills reason on failure, and mSubShowPrintingFailure passes it on to the
        // message.
        printed = vsPrinter_->PrintDocument(printer, reason);
        QCoreApplication::processEvents();
    }
    // The preview now holds the document just printed.
    ShowPageTools();
    if (!printed)
        mSubShowPrintingFailure(printer, reason);
}

// Example: a label text of "Axis :" is trimmed and loses its colon, giving "Axis"; with a tag of
// "2" the name is "Axis 2". A current file of /data/Line.v2.xyz then gives /data/Line.v2 - Axis
// 2.pdf, because completeBaseName drops only the last suffix.
QString frmReport::OfferedPdfFile() const
{
    // The label "Axis :" less its colon names the axis in the language of
    // the moment.
    QString axis = Text(184).trimmed();
    if (axis.endsWith(':'))
        axis.chop(1);
    const QString name = axis.trimmed() + " " + Tag().trimmed();
    if (gsCurrentFile.empty()) {
        const QDir folder(platform::UserStartFolder(gsLastUsedPath, gsAppPath));
        return folder.filePath(Text(kUntitledText) + " - " + name + ".pdf");
    }
    const QFileInfo file(QString::fromStdString(gsCurrentFile));
    return file.dir().filePath(file.completeBaseName() + " - " + name + ".pdf");
}

void frmReport::mSubShowPrintingFailure(const QPrinter& printer, const QString& reason)
{
    // Only PDF output counts as a file. An empty file name means the failure is reported against
    // the printer under error 482; otherwise it is reported against the file under error 75.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (file.isEmpty())
        ShowPrintingFailure(kPrinterError, "Printer error: " + printer.printerName(), reason);
    else
        ShowPrintingFailure(kPathFileAccessError, "Path/File access error: " + file, reason);
}

bool frmReport::mbFctFileTakesReport(const QString& pdfFile)
{
    // An empty name means no PDF file was chosen, so there is nothing to check.
    if (pdfFile.isEmpty())
        return true;
    // The name is encoded in the local file name encoding before the program-file and refusal
    // checks, which take std::string paths.
    const std::string file = QFile::encodeName(pdfFile).toStdString();
    QString reason;
    // The program-file check comes first; a nonzero refusal code is turned into the reason text
    // only when that check passes.
    if (IsProgramFile(file))
        reason = "it is a file of the program";
    else if (const int refusal = platform::RefusalOfWhatOthersPut(file, platform::InPlace::OwnFileOnly))
        reason = QString::fromStdString(platform::FileErrorText(refusal));
    if (reason.isEmpty())
        return true;
    ShowPrintingFailure(kPathFileAccessError, "Path/File access error: " + pdfFile, reason);
    return false;
}

// The print dialog calls this for each printer or paper it considers, so the calculations run
// again each time. When the completeness check fails, the check's text is discarded and 0 is
// returned without any message.
int frmReport::ReportPagesOn(QPrinter& printer)
{
    std::string why;
    if (!nFctBuildAxisCompletenessText(AxisId(), why))
        return 0;
    return vsPrinter_->PagesOn(printer, ComposeReport());
}

bool frmReport::mbFctAxisCanBeCalculated()
{
    std::string text;
    if (nFctBuildAxisCompletenessText(AxisId(), text))
        return true;
    vsPrinter_->hide();
    txtReport_->show();
    // processEvents lets the text box replace the preview on screen before its text is filled.
    QCoreApplication::processEvents();
    mSubShowPageNumber(true);
    txtReport_->setPlainText(TextBoxText(text));
    return false;
}

// The axis results and the motor requirements are computed before ReportContent reads them. The
// date is passed as two-digit month, two-digit day and four-digit year, separated by hyphens.
platform::ReportDocument frmReport::ComposeReport() const
{
    const int16_t axis = AxisId();
    SubCalcAxisResults(axis);
    nFctGetMotorRequirements(axis, model::kFalse);
    ReportContent content(axis, Tag().toStdString(), gsCurrentFile,
                          QDate::currentDate().toString("MM-dd-yyyy").toStdString());
    content.mSubWriteReport();
    return content.Document();
}

void frmReport::ComposeIntoPreview()
{
    // Message bar text 229 stands for the whole build, and processEvents paints it before the long
    // composition starts.
    SetMessageBar(Text(229));
    QCoreApplication::processEvents();
    vsPrinter_->ShowDocument(ComposeReport());
    QCoreApplication::processEvents();
    SetMessageBar(QString());
}

// Example: with 3 pages, page 1 enables zoom and forward but not back, and page 3 enables zoom and
// back but not forward. With 1 page, only zoom is enabled. With 0 pages, every preview tool is off
// and the page indicator is hidden.
void frmReport::ShowPageTools()
{
    const int pages = vsPrinter_->PageCount();
    const int page = vsPrinter_->Page();
    SetTools(kZoomTools, pages >= 1);
    SetTools(kBackTools, pages >= 2 && page > 1);
    SetTools(kForwardTools, pages >= 2 && page < pages);
    mSubShowPageNumber(pages < 1);
}

void frmReport::FollowPageShown()
{
    // A build sets the tools when it ends; a preview hidden behind the text
    // box or not yet shown has none.
    if (!mbBuildingReport && tools_.value("vsePage")->isVisible())
        ShowPageTools();
}

void frmReport::SetPreviewToolsEnabled(bool enabled)
{
    // Every tool of the second band at once.
    SetTools(kZoomTools + kBackTools + kForwardTools, enabled);
}

void frmReport::SetTools(const QStringList& names, bool enabled)
{
    // Each name must be a registered tool; tools_.value gives null for any other name.
    for (const QString& name : names)
        tools_.value(name)->setEnabled(enabled);
}

void frmReport::mSubReportOptions()
{
    // The new text colour and font size take effect at the next Show; the
    // back colour at once.
    ShowOptionsDialog(MainWindow(), OptionsPage::Report);
    vsPrinter_->SetBackColor(platform::ColorFromRgbLong(glReportBackColor));
}

void frmReport::mSubShowReportHelp()
{
    SubShowHelpTopic("ReportGenerator.htm");
}

void frmReport::mSubPreviewNavigate(int16_t action)
{
    const int zoom = vsPrinter_->ZoomPercent();
    const int count = vsPrinter_->PageCount();
    switch (action) {
    case 0:
        if (zoom < kZoomMaximum)
            vsPrinter_->SetZoomPercent(zoom + kZoomStep);
        return;
    case 1:
        if (zoom > kZoomMinimum)
            vsPrinter_->SetZoomPercent(zoom - kZoomStep);
        return;
    case 4:
        // The default zoom is 95 when gbScreenAbove800x600 is set, and 70 otherwise.
        vsPrinter_->SetZoomPercent(gbScreenAbove800x600 ? 95 : 70);
        return;
    // The page tools and the indicator follow the page shown.
    case 2:
        // On page 1 the back tools are disabled by ShowPageTools, so this runs only from a later
        // page.
        vsPrinter_->SetPage(vsPrinter_->Page() - 1);
        return;
    case 3:
        vsPrinter_->SetPage(vsPrinter_->Page() + 1);
        return;
    case 5:
        vsPrinter_->SetPage(1);
        return;
    case 6:
        // The page count was read on entry, before any change.
        vsPrinter_->SetPage(count);
        return;
    default:
        return;
    }
}

// Hides and clears the indicator, or writes the page number into text 309 and appends the page
// count.
void frmReport::mSubShowPageNumber(bool hide)
{
    QAction* indicator = tools_.value("vsePage");
    if (hide) {
        indicator->setVisible(false);
        indicator->setText(QString());
        return;
    }
    // The page number overwrites the text from one character after its first
    // double blank; the page count and two blanks follow.
    QString text = Text(309);
    const QString page = QString::number(vsPrinter_->Page());
    const int gap = text.indexOf("  ");
    // Example: with the first double blank at index 5, the page digits overwrite from index 6, so
    // page 12 replaces indices 6 and 7. Digits that would fall past the end of the text are
    // dropped. Without a double blank, the overwrite starts at index 0.
    const int start = gap < 0 ? 0 : gap + 1;
    for (int k = 0; k < page.size() && start + k < text.size(); ++k)
        text[start + k] = page[k];
    indicator->setText(text + QString::number(vsPrinter_->PageCount()) + "  ");
    indicator->setVisible(true);
}
