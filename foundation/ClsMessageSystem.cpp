/*
 * Turns the properties of the single ClsMessageSystem behind gMsg into a dialog and shows it. A
 * caller sets fields, then calls nFctDisplay, which captures the current error if asked and has
 * ComposeMessage build title, caption, icon, text, buttons, focus and close result from the lookup
 * tables below. It then passes the result to the installed MessageDisplay and resets the fields.
 * With no display installed, nothing is shown and the close result is returned. The critical box
 * skips gMsg and builds its title and body straight from the catalogue entry.
 */
#include "foundation/ClsMessageSystem.h"

#include "foundation/basMessageCatalogue.h"
#include "foundation/basTextResources.h"
#include "foundation/basWinAPICalls.h"
#include "platform/core/CurrentError.h"

#include <string>

namespace platform {

namespace {
// Stays null until InstallMessageDisplay is called; while null, nFctDisplay shows nothing and
// SubShowCriticalBox does nothing.
MessageDisplay* gInstalledDisplay = nullptr;
}

void InstallMessageDisplay(MessageDisplay* display)
{
    gInstalledDisplay = display;
}

MessageDisplay* InstalledMessageDisplay()
{
    return gInstalledDisplay;
}

} // namespace platform

MessageObjectHolder gMsg;

namespace {

// Separates the paragraphs of a message: the error line, the text of nTextID and sExtraText; in
// the critical box it separates the error from the catalogue text.
constexpr const char* kBlankLine = "\r\n\r\n";
// Screens reporting at least this many colours get the colour scheme.
constexpr int32_t kLeastColorsForScheme = 257;
// String shown when a message has no error line, no text id and no extra text.
constexpr int16_t kNoMessageTextId = 18;
constexpr int16_t kCriticalTitleId = 14;

struct KindLook {
    int16_t kind;
    int16_t titleId;
    int icon;
};

// Title and icon by kind; any other kind has the information title and no
// icon.
constexpr KindLook kKindLooks[] = {
    {kKindCritical, kCriticalTitleId, kIconCritical},
    {kKindWarning, 15, kIconWarning},
    {kKindInformation, 16, kIconInformation},
    {kKindQuery, 17, kIconQuery},
};
// The same string as the information title, so an unknown kind reads as information.
constexpr int16_t kOtherKindTitleId = 16;

struct ButtonPlace {
    int16_t textId;  // 0: hidden
    int16_t result;
};

struct ButtonSet {
    // A place whose textId is 0 is skipped, so the composition keeps whatever face it already had
    // there.
    ButtonPlace places[3];  // left to right; fewer buttons take the right places
    int focus;
    int16_t closeResult;    // Cancel where the set has it, else its last button
};

// Indexed by MessageButtons; any other value is shown as OK.
constexpr ButtonSet kButtonSets[] = {
    {{{0, 0}, {0, 0}, {19, kResultOk}}, 2, kResultOk},                                         // OK
    {{{0, 0}, {19, kResultOk}, {20, kResultCancel}}, 1, kResultCancel},                        // OK/Cancel
    {{{21, kResultAbort}, {22, kResultRetry}, {23, kResultIgnore}}, 0, kResultIgnore},         // Abort/Retry/Ignore
    {{{24, kResultYes}, {25, kResultNo}, {20, kResultCancel}}, 0, kResultCancel},              // Yes/No/Cancel
    {{{0, 0}, {24, kResultYes}, {25, kResultNo}}, 1, kResultNo},                               // Yes/No
    {{{0, 0}, {22, kResultRetry}, {20, kResultCancel}}, 2, kResultCancel},                     // Retry/Cancel
};

std::string TitleOf(const ClsMessageSystem& message)
{
    // An explicit title wins over the title of the kind.
    if (!message.sTitle.empty())
        return message.sTitle;
    for (const auto& look : kKindLooks) {
        if (look.kind == message.nKind)
            return sFctGetText(look.titleId);
    }
    return sFctGetText(kOtherKindTitleId);
}

int IconOf(int16_t kind)
{
    for (const auto& look : kKindLooks) {
        if (look.kind == kind)
            return look.icon;
    }
    return kIconNone;
}

// A number as the caption shows it: a leading blank when it is positive.
std::string NumberWithSignPlace(int32_t number)
{
    std::string text = std::to_string(number);
    // For example, 1001 becomes " 1001" and -5 stays "-5", so the caption reads "Title - 1001".
    if (number > 0)
        text.insert(text.begin(), ' ');
    return text;
}

void AppendParagraph(std::string& text, const std::string& paragraph)
{
    // Keeps a blank line from appearing before the first paragraph.
    if (!text.empty())
        text += kBlankLine;
    text += paragraph;
}

std::string TextOf(const ClsMessageSystem& message)
{
    std::string text;
    // Tested as nonzero, so any nonzero value adds the error line, not only -1.
    if (message.bShowError)
        text = std::to_string(message.nErrorNumber) + " - " + message.sErrorText;
    if (message.nTextID != 0)
        AppendParagraph(text, sFctGetText(message.nTextID));
    if (!message.sExtraText.empty())
        AppendParagraph(text, message.sExtraText);
    return text.empty() ? sFctGetText(kNoMessageTextId) : text;
}

// The focus is on the button of `defaultAnswer` where the set shows one,
// else on the set's own.
void SetStandardButtons(MessageComposition& composition, int16_t buttons, int16_t defaultAnswer)
{
    // Values outside the table fall back to the OK set instead of indexing past its end.
    const bool known = buttons >= 0 && buttons < static_cast<int16_t>(std::size(kButtonSets));
    const ButtonSet& set = kButtonSets[known ? buttons : int16_t{kButtonsOk}];
    composition.focusButton = set.focus;
    for (std::size_t k = 0; k < composition.buttons.size(); ++k) {
        const ButtonPlace& place = set.places[k];
        if (place.textId != 0)
            composition.buttons[k] = MessageButtonFace{true, sFctGetText(place.textId), place.result};
        // For Yes/No with default answer No, focus starts at place 1 (Yes) and moves to place 2. A
        // default of 0 matches nothing, since hidden places fail the textId test.
        if (place.textId != 0 && place.result == defaultAnswer)
            composition.focusButton = static_cast<int>(k);
    }
    composition.closeResult = set.closeResult;
}

// The answer the catalogue gives the message of that number as its
// default, 0 for none.
int16_t DefaultAnswerOf(int16_t messageNumber)
{
    const MessageCatalogueEntry* entry = FindCatalogueMessage(messageNumber);
    return entry ? entry->defaultAnswer : int16_t{0};
}

// Custom buttons return 1, 2 and 3 from left to right; closing the dialog
// returns the rightmost shown button's result.
void SetCustomButtons(MessageComposition& composition, const ClsMessageSystem& message)
{
    // Given texts "A", "" and "C", the middle button is hidden, the results are 1, 2 and 3, and
    // the close result is 3. If all texts are empty, the close result stays as it was.
    const std::string* texts[] = {&message.sButton1Text, &message.sButton2Text, &message.sButton3Text};
    for (std::size_t k = 0; k < composition.buttons.size(); ++k) {
        const auto result = static_cast<int16_t>(k + 1);
        composition.buttons[k] = MessageButtonFace{!texts[k]->empty(), *texts[k], result};
        if (!texts[k]->empty())
            composition.closeResult = result;
    }
    constexpr int16_t kFocusCodes[] = {0, 256, 512};
    // Any nDefaultButton other than the three codes leaves no button focused.
    composition.focusButton = -1;
    for (int k = 0; k < 3; ++k) {
        if (message.nDefaultButton == kFocusCodes[k])
            composition.focusButton = k;
    }
}

} // namespace

ClsMessageSystem& MessageObjectHolder::get()
{
    // Created on first access through operator-> or operator*.
    if (!object_)
        object_ = std::make_unique<ClsMessageSystem>();
    return *object_;
}

ClsMessageSystem::ClsMessageSystem()
{
    Class_Initialize();
}

// The custom-button fields are not touched here, so a caller that turned custom buttons on must
// turn them off again itself.
void ClsMessageSystem::Class_Initialize()
{
    sTitle.clear();
    nButtons = kButtonsOk;
    nTextID = 0;
    sExtraText.clear();
    nMessageNumber = 0;
    bShowError = 0;
    nErrorNumber = 0;
    sErrorText.clear();
    nKind = kKindInformation;
    nResult = kResultOk;
}

int16_t ClsMessageSystem::nFctDisplay()
{
    platform::MessageDisplay* display = platform::InstalledMessageDisplay();
    if (display)
        display->Beep();
    if (bShowError) {
        // Overwrites any error number or text the caller set, using the error current at display
        // time.
        nErrorNumber = platform::GetCurrentError().number;
        sErrorText = platform::GetCurrentError().description;
    }
    const MessageComposition composition = ComposeMessage(*this);
    if (display) {
        display->RestoreDefaultCursor();
        nResult = display->ShowMessage(composition);
    } else {
        // For example, OK/Cancel with no display installed yields kResultCancel.
        nResult = composition.closeResult;
    }
    // Copied out because Class_Initialize resets nResult to kResultOk.
    const int16_t result = nResult;
    Class_Initialize();
    return result;
}

MessageComposition ComposeMessage(const ClsMessageSystem& message)
{
    MessageComposition composition;
    composition.colorScheme = glScreenColors >= kLeastColorsForScheme;
    composition.title = TitleOf(message);
    composition.caption = composition.title;
    if (message.nMessageNumber != 0)
        composition.caption += " -" + NumberWithSignPlace(message.nMessageNumber);
    composition.icon = IconOf(message.nKind);
    if (message.bCustomButtons)
        SetCustomButtons(composition, message);
    else
        SetStandardButtons(composition, message.nButtons, DefaultAnswerOf(message.nMessageNumber));
    composition.text = TextOf(message);
    return composition;
}

CriticalBoxText ComposeCriticalBox(int16_t messageNumber, int32_t errorNumber, const std::string& errorDescription)
{
    const MessageCatalogueEntry* entry = FindCatalogueMessage(messageNumber);
    CriticalBoxText box;
    // For message 1001 this gives the critical title followed by " - 1001".
    box.title = sFctGetText(kCriticalTitleId) + " - " + std::to_string(messageNumber);
    // The blank line is appended even when the catalogue has no entry, so the body then ends with
    // it.
    box.body = std::to_string(errorNumber) + " - " + errorDescription + kBlankLine;
    if (entry)
        box.body += sFctGetText(entry->textId);
    return box;
}

void SubShowCriticalBox(int16_t messageNumber, int32_t errorNumber, const std::string& errorDescription)
{
    if (platform::MessageDisplay* display = platform::InstalledMessageDisplay()) {
        const CriticalBoxText box = ComposeCriticalBox(messageNumber, errorNumber, errorDescription);
        display->ShowCriticalBox(box.title, box.body);
    }
}
