// The message object: defaults and reset, the composition of the dialog
// (title, caption, icon, text, buttons, focus, close result), the display
// through a recording stand-in, the message catalogue and the loaders'
// plain critical box.
#include "foundation/ClsMessageSystem.h"
#include "foundation/basMessageCatalogue.h"
#include "foundation/basTextResources.h"
#include "foundation/basWinAPICalls.h"
#include "platform/core/CurrentError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The separator the composed text puts between the error line, the main text and the extra text:
// two line ends, so one blank line.
const std::string kBlankLine = "\r\n\r\n";

// Display installed for every test. It counts beeps and cursor resets, keeps each composition and
// critical box it is handed, and answers every message with `answer`, so a test can act as the
// user's choice.
class RecordingDisplay : public platform::MessageDisplay {
public:
    int beeps = 0;
    int cursorResets = 0;
    std::vector<MessageComposition> shown;
    std::vector<std::pair<std::string, std::string>> criticalBoxes;
    int16_t answer = kResultOk;

    void Beep() override { ++beeps; }
    void RestoreDefaultCursor() override { ++cursorResets; }
    int16_t ShowMessage(const MessageComposition& message) override
    {
        shown.push_back(message);
        return answer;
    }
    void ShowCriticalBox(const std::string& title, const std::string& body) override
    {
        criticalBoxes.emplace_back(title, body);
    }
};

// Each test starts in the first language (offset 0), with many screen colours, the recording
// display installed and no current error. TearDown undoes all of these.
class MessageSystem : public ::testing::Test {
protected:
    RecordingDisplay display;
    void SetUp() override
    {
        gnLanguageOffset = 0;
        // 16777216 is above the 256-colour threshold tested below, so compositions in these tests
        // default to the colour scheme.
        glScreenColors = 16777216;
        platform::InstallMessageDisplay(&display);
        platform::ClearCurrentError();
    }
    void TearDown() override
    {
        // The display is a fixture member that dies with the test, so it is uninstalled here
        // rather than left installed as a dangling pointer.
        platform::InstallMessageDisplay(nullptr);
        platform::ClearCurrentError();
        gnLanguageOffset = 0;
        glScreenColors = 0;
    }
};

// The captions of the three places, "" for a hidden button.
std::vector<std::string> Captions(const MessageComposition& c)
{
    // Mapping hidden places to "" lets an expected vector name all three places, left to right, in
    // one comparison.
    std::vector<std::string> out;
    for (const auto& b : c.buttons)
        out.push_back(b.visible ? b.caption : "");
    return out;
}

// A hidden button's result counts as 0, so whatever result it carries does not affect the
// comparison.
std::vector<int> Results(const MessageComposition& c)
{
    std::vector<int> out;
    for (const auto& b : c.buttons)
        out.push_back(b.visible ? b.result : 0);
    return out;
}

TEST_F(MessageSystem, NewObjectHasTheDefaults)
{
    // nKind 64 is the information kind, as TitleAndIconByKind shows; nButtons 0 is the OK-only
    // set.
    const ClsMessageSystem m;
    EXPECT_EQ(m.sTitle, "");
    EXPECT_EQ(m.nButtons, 0);
    EXPECT_EQ(m.nTextID, 0);
    EXPECT_EQ(m.sExtraText, "");
    EXPECT_EQ(m.nMessageNumber, 0);
    EXPECT_EQ(m.bShowError, 0);
    EXPECT_EQ(m.nErrorNumber, 0);
    EXPECT_EQ(m.sErrorText, "");
    EXPECT_EQ(m.nKind, 64);
    EXPECT_EQ(m.bCustomButtons, 0);
    EXPECT_EQ(m.sButton1Text, "");
    EXPECT_EQ(m.nDefaultButton, 0);
    EXPECT_EQ(m.nResult, 1);
}

TEST_F(MessageSystem, EveryButtonSetWithItsResultsFocusAndCloseResult)
{
    struct Set {
        int16_t buttons;
        std::vector<std::string> captions;
        std::vector<int> results;
        int focus;
        int16_t closeResult;
    };
    // Each row gives the set code, the three captions, their results, the index of the focused
    // place and the result of closing the dialog. For example, set 1 is OK/Cancel, focuses place 1
    // (Okay) and closes as Cancel (2).
    const Set sets[] = {
        {0, {"", "", "Okay"}, {0, 0, 1}, 2, 1},
        {1, {"", "Okay", "Cancel"}, {0, 1, 2}, 1, 2},
        {2, {"&Abort", "&Retry", "&Ignore"}, {3, 4, 5}, 0, 5},
        {3, {"&Yes", "&No", "Cancel"}, {6, 7, 2}, 0, 2},
        {4, {"", "&Yes", "&No"}, {0, 6, 7}, 1, 7},   // no Cancel: closing answers No
        {5, {"", "&Retry", "Cancel"}, {0, 4, 2}, 2, 2},
        {6, {"", "", "Okay"}, {0, 0, 1}, 2, 1},      // unknown sets show OK
        {-1, {"", "", "Okay"}, {0, 0, 1}, 2, 1},
    };
    for (const auto& s : sets) {
        ClsMessageSystem m;
        m.nButtons = s.buttons;
        const MessageComposition c = ComposeMessage(m);
        EXPECT_EQ(Captions(c), s.captions) << "set " << s.buttons;
        EXPECT_EQ(Results(c), s.results) << "set " << s.buttons;
        EXPECT_EQ(c.focusButton, s.focus) << "set " << s.buttons;
        EXPECT_EQ(c.closeResult, s.closeResult) << "set " << s.buttons;
    }
}

TEST_F(MessageSystem, TitleAndIconByKind)
{
    struct Kind {
        int16_t kind;
        const char* title;
        int icon;
    };
    // An unknown kind such as 99 keeps the information title but shows no icon.
    const Kind kinds[] = {
        {16, "Critical Message", kIconCritical},
        {48, "Warning Message", kIconWarning},
        {64, "Information Message", kIconInformation},
        {32, "Warning Query", kIconQuery},
        {99, "Information Message", kIconNone},
    };
    for (const auto& k : kinds) {
        ClsMessageSystem m;
        m.nKind = k.kind;
        const MessageComposition c = ComposeMessage(m);
        EXPECT_EQ(c.title, k.title) << "kind " << k.kind;
        EXPECT_EQ(c.caption, k.title) << "kind " << k.kind;  // number 0: the title alone
        EXPECT_EQ(c.icon, k.icon) << "kind " << k.kind;
    }
    ClsMessageSystem own;
    own.sTitle = "Own title";
    own.nKind = 16;
    // An own title replaces the kind's title; the icon still follows the kind.
    EXPECT_EQ(ComposeMessage(own).title, "Own title");
    EXPECT_EQ(ComposeMessage(own).icon, kIconCritical);
}

TEST_F(MessageSystem, CaptionCarriesTheMessageNumber)
{
    ClsMessageSystem m;
    // Message 2001 takes kind 48, buttons 0 and text 100 from the catalogue, so the caption
    // becomes the warning title, " - " and the number.
    SubPrepareCatalogueMessage(m, 2001);
    const MessageComposition c = ComposeMessage(m);
    EXPECT_EQ(c.title, "Warning Message");
    EXPECT_EQ(c.caption, "Warning Message - 2001");
    EXPECT_EQ(c.icon, kIconWarning);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"", "", "Okay"}));
    EXPECT_EQ(c.focusButton, 2);
    EXPECT_EQ(c.text, "Max. number of axes has been reached.");
}

TEST_F(MessageSystem, TextJoinsErrorLineTextAndExtraTextWithBlankLines)
{
    ClsMessageSystem m;
    // With no text id, no error and no extra text, the fallback text is shown.
    EXPECT_EQ(ComposeMessage(m).text, "Sorry, BIG mistake! There is no message.");

    m.nTextID = 110;
    m.sExtraText = " 2 - Feed axis";
    // The extra text keeps its leading space and follows text 110 after one blank line.
    EXPECT_EQ(ComposeMessage(m).text, "Are you sure you want to delete the axis ?" + kBlankLine + " 2 - Feed axis");

    ClsMessageSystem extraOnly;
    extraOnly.sExtraText = "only this";
    EXPECT_EQ(ComposeMessage(extraOnly).text, "only this");

    ClsMessageSystem errorOnly;
    // Flags here use -1 for on; the error line is the number, " - " and the error text.
    errorOnly.bShowError = -1;
    errorOnly.nErrorNumber = 3024;
    errorOnly.sErrorText = "File not found";
    EXPECT_EQ(ComposeMessage(errorOnly).text, "3024 - File not found");
    errorOnly.sExtraText = "x";
    EXPECT_EQ(ComposeMessage(errorOnly).text, "3024 - File not found" + kBlankLine + "x");
}

TEST_F(MessageSystem, ColourSchemeFromMoreThan256Colours)
{
    ClsMessageSystem m;
    glScreenColors = 256;
    // 256 gives no scheme and 257 gives one, so the test strictly needs more than 256 colours.
    EXPECT_FALSE(ComposeMessage(m).colorScheme);
    glScreenColors = 257;
    EXPECT_TRUE(ComposeMessage(m).colorScheme);
}

TEST_F(MessageSystem, CustomButtonsShowTheirTextsAndFocusByDefaultButton)
{
    ClsMessageSystem m;
    // In custom mode each place shows its own text, and a place with empty text is hidden, here
    // place 1. Visible results are the place index plus one (1 and 3).
    m.bCustomButtons = -1;
    m.sButton1Text = "Keep";
    m.sButton3Text = "Drop";
    m.nButtons = 4;  // ignored in custom mode
    struct Focus {
        int16_t code;
        int button;
    };
    // Focus codes 0, 256 and 512 pick places 0, 1 and 2; any other code, here 1, focuses no button
    // (-1).
    for (const Focus f : {Focus{0, 0}, Focus{256, 1}, Focus{512, 2}, Focus{1, -1}}) {
        m.nDefaultButton = f.code;
        const MessageComposition c = ComposeMessage(m);
        EXPECT_EQ(Captions(c), (std::vector<std::string>{"Keep", "", "Drop"}));
        EXPECT_EQ(Results(c), (std::vector<int>{1, 0, 3}));
        EXPECT_EQ(c.closeResult, 3);  // the rightmost shown button
        EXPECT_EQ(c.focusButton, f.button) << "code " << f.code;
    }
}

TEST_F(MessageSystem, DisplayShowsBeepsReturnsAndResets)
{
    ClsMessageSystem m;
    m.sTitle = "T";
    m.nKind = 32;
    m.nButtons = 4;
    m.nTextID = 110;
    m.sExtraText = "e";
    m.nMessageNumber = 4002;
    m.bCustomButtons = 0;
    m.nDefaultButton = 256;  // kept: only the custom-button properties survive
    m.sButton2Text = "kept";
    display.answer = kResultNo;

    // One display call beeps once, restores the cursor once, shows the composition and returns the
    // display's answer. It then resets every property checked below to its default.
    EXPECT_EQ(m.nFctDisplay(), kResultNo);
    EXPECT_EQ(display.beeps, 1);
    EXPECT_EQ(display.cursorResets, 1);
    ASSERT_EQ(display.shown.size(), 1u);
    // The caption joins the caller's own title with the message number.
    EXPECT_EQ(display.shown[0].caption, "T - 4002");

    EXPECT_EQ(m.sTitle, "");
    EXPECT_EQ(m.nKind, 64);
    EXPECT_EQ(m.nButtons, 0);
    EXPECT_EQ(m.nTextID, 0);
    EXPECT_EQ(m.sExtraText, "");
    EXPECT_EQ(m.nMessageNumber, 0);
    EXPECT_EQ(m.nResult, 1);
    EXPECT_EQ(m.nDefaultButton, 256);
    EXPECT_EQ(m.sButton2Text, "kept");

    // A caller that sets no button set gets OK only.
    m.nFctDisplay();
    EXPECT_EQ(Captions(display.shown[1]), (std::vector<std::string>{"", "", "Okay"}));
}

TEST_F(MessageSystem, DisplayCapturesTheCurrentErrorOnlyWhenAsked)
{
    // Message 1005 shows the error, so the display takes the current error (3024) into the error
    // line before the catalogue text.
    platform::SetCurrentError(3024, "Could not find file");
    ClsMessageSystem m;
    SubPrepareCatalogueMessage(m, 1005);
    m.nFctDisplay();
    EXPECT_EQ(display.shown.back().text,
              "3024 - Could not find file" + kBlankLine + "Error while attempting to save application data.");
    EXPECT_EQ(m.nErrorNumber, 0);  // reset after the display

    SubPrepareCatalogueMessage(m, 1013);  // no error line
    m.nFctDisplay();
    // Message 1013 has no error line, so only text 349 is shown even though the current error is
    // still set.
    EXPECT_EQ(display.shown.back().text, sFctGetText(349));
}

TEST_F(MessageSystem, WithoutADisplayTheResultIsThatOfClosing)
{
    // With no display installed, a Yes/No/Cancel message (4001) returns its close result, and its
    // properties are still reset.
    platform::InstallMessageDisplay(nullptr);
    ClsMessageSystem m;
    SubPrepareCatalogueMessage(m, 4001);
    EXPECT_EQ(m.nFctDisplay(), kResultCancel);  // never "Yes, save" nor "No, discard"
    EXPECT_EQ(m.nButtons, 0);
}

TEST_F(MessageSystem, GlobalObjectIsOneObjectResetAfterEachDisplay)
{
    // Each dereference gives the same address, so gMsg is one shared object. Its reset after
    // display means the next caller starts from the defaults.
    ClsMessageSystem* first = &*gMsg;
    EXPECT_EQ(&*gMsg, first);
    gMsg->nButtons = kButtonsYesNo;
    gMsg->nTextID = 202;
    display.answer = kResultYes;
    EXPECT_EQ(gMsg->nFctDisplay(), kResultYes);
    EXPECT_EQ(gMsg->nButtons, 0);
    EXPECT_EQ(gMsg->nTextID, 0);
}

// ---- the catalogue ---------------------------------------------------------

TEST_F(MessageSystem, CatalogueMessagesTakeTheirPropertiesAndTexts)
{
    struct Expected {
        int16_t number;
        int16_t kind;
        int16_t buttons;
        int16_t textId;
        int16_t showError;
    };
    // Columns are number, kind, button set, text id and show-error flag. 2013 has text id 0, so
    // only its extra text is shown.
    const Expected rows[] = {
        {1005, 16, 0, 98, -1}, {1006, 16, 0, 99, -1}, {1010, 16, 0, 297, -1}, {1013, 16, 0, 349, 0},
        {2001, 48, 0, 100, 0}, {2002, 48, 0, 140, 0}, {2003, 48, 1, 156, 0}, {2007, 48, 1, 160, 0},
        {2009, 48, 0, 181, -1}, {2010, 48, 0, 201, 0}, {2013, 64, 0, 0, 0},  {2015, 48, 0, 347, 0},
        {3001, 48, 0, 348, 0},  {4001, 32, 3, 96, 0},  {4002, 32, 4, 110, 0}, {4003, 32, 4, 202, 0},
        {4004, 32, 4, 392, 0},  {4005, 32, 4, 394, 0},
    };
    for (const auto& r : rows) {
        ClsMessageSystem m;
        SubPrepareCatalogueMessage(m, r.number);
        EXPECT_EQ(m.nMessageNumber, r.number);
        EXPECT_EQ(m.nKind, r.kind) << r.number;
        EXPECT_EQ(m.nButtons, r.buttons) << r.number;
        EXPECT_EQ(m.nTextID, r.textId) << r.number;
        EXPECT_EQ(m.bShowError, r.showError) << r.number;
    }

    // 2013 and 2014 carry only an extra text: no leading blank lines.
    ClsMessageSystem pathUnknown;
    // 2014's whole text is extra text 238, with no blank line before it.
    SubPrepareCatalogueMessage(pathUnknown, 2014);
    EXPECT_EQ(ComposeMessage(pathUnknown).text, sFctGetText(238));
    EXPECT_EQ(ComposeMessage(pathUnknown).title, "Information Message");

    ClsMessageSystem unknown;
    SubPrepareCatalogueMessage(unknown, 1234);
    // An unknown number leaves the object unprepared, with number 0, and the lookup gives null.
    EXPECT_EQ(unknown.nMessageNumber, 0);
    EXPECT_EQ(FindCatalogueMessage(1234), nullptr);
}

TEST_F(MessageSystem, EveryCatalogueTextExistsInBothLanguages)
{
    for (int16_t number = 1000; number < 5000; ++number) {
        const MessageCatalogueEntry* entry = FindCatalogueMessage(number);
        if (!entry)
            continue;
        for (int16_t offset : {0, 1000}) {
            gnLanguageOffset = offset;
            for (int16_t id : {entry->textId, entry->extraTextId}) {
                if (id != 0) {
                    EXPECT_NE(sFctGetText(id), "???") << "message " << number << " string " << id + offset;
                }
            }
        }
    }
}

TEST_F(MessageSystem, UnitChangeRefusalExtraTextByMechanism)
{
    // Mechanism codes map to refusal texts; only code 9 depends on the flag: 375 from the
    // mechanism table, none from quick setup.
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(1, false), 142);  // conveyor
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(5, true), 141);   // leadscrew
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(6, false), 141);  // rack and pinion
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(9, true), 375);   // nip roll, mechanism table
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(9, false), 0);    // nip roll, quick setup
    EXPECT_EQ(nFctUnitChangeRefusalExtraTextId(4, true), 0);     // gearbox
}

// ---- the loaders' plain critical box ---------------------------------------

TEST_F(MessageSystem, LoaderCriticalBoxIsPlainAndSeparate)
{
    // The title is the critical title, " - " and the number. The body is the error line, a blank
    // line and text 86; the last 31 characters are the re-install request.
    const CriticalBoxText box = ComposeCriticalBox(1002, 3078, "Table UnitList not found");
    EXPECT_EQ(box.title, "Critical Message - 1002");
    EXPECT_EQ(box.body, "3078 - Table UnitList not found" + kBlankLine + sFctGetText(86));
    EXPECT_EQ(box.body.substr(box.body.size() - 31), "Please, re-install the program.");

    gMsg->nTextID = 100;  // a message being prepared is not touched
    // The critical box goes straight to ShowCriticalBox: no composition, no beep and no change to
    // gMsg. The test then puts the text id back to 0 so the shared object leaves at its default.
    SubShowCriticalBox(1012, 3021, "No current record");
    ASSERT_EQ(display.criticalBoxes.size(), 1u);
    EXPECT_EQ(display.criticalBoxes[0].first, "Critical Message - 1012");
    EXPECT_EQ(display.criticalBoxes[0].second,
              "3021 - No current record" + kBlankLine + "Error while attempting to read functionality settings.");
    EXPECT_TRUE(display.shown.empty());
    EXPECT_EQ(display.beeps, 0);
    EXPECT_EQ(gMsg->nTextID, 100);
    gMsg->nTextID = 0;

    // Each of these loader messages is flagged in the catalogue to use the plain box.
    for (int16_t number : {1001, 1002, 1003, 1004, 1012}) {
        EXPECT_TRUE(FindCatalogueMessage(number)->plainBox) << number;
    }
}

} // namespace
