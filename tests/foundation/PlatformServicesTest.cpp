// The screen colour count, window centring, the start-up wait and the help
// topics, through a recording stand-in for the window side.
#include "foundation/PlatformServices.h"
#include "foundation/basAppPaths.h"
#include "foundation/basGlobalFunctions.h"
#include "foundation/basTextResources.h"
#include "foundation/basWinAPICalls.h"
#include "platform/core/Locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps every call that the code under test makes into the installed services, and answers the
// colour query with whatever colorBits holds, so a test sets the input and then reads the calls
// back.
class RecordingServices : public platform::PlatformServices {
public:
    int colorBits = 0;
    std::vector<platform::Window*> centred;
    std::vector<std::string> helpPages;
    std::vector<std::string> missingTitles;
    std::vector<std::string> missingNotes;
    // Starts at values the code under test does not pass, so the checks below show that
    // WaitForTimer was reached and which flag value it was handed.
    int32_t waitedMilliseconds = -1;
    int16_t flagAtWaitStart = 99;

    int ColorBitsOfWindow(platform::Window*) override { return colorBits; }
    void CenterWindow(platform::Window* window) override { centred.push_back(window); }
    // Sets the flag before returning, so a caller that waits on the flag goes on at once instead
    // of blocking.
    void WaitForTimer(int32_t milliseconds, int16_t& doneFlag) override
    {
        waitedMilliseconds = milliseconds;
        flagAtWaitStart = doneFlag;
        doneFlag = -1;  // the timer's tick
    }
    void LetWindowsPaint(int32_t) override {}
    void ShowHelpPage(const std::string& pageFile, const std::string& missingTitle,
                      const std::string& missingNote) override
    {
        helpPages.push_back(pageFile);
        missingTitles.push_back(missingTitle);
        missingNotes.push_back(missingNote);
    }
};

class PlatformServicesTest : public ::testing::Test {
protected:
    RecordingServices services;
    // Installs the recorder before each test and removes it afterwards, so a test without this
    // fixture finds no services installed.
    void SetUp() override { platform::InstallPlatformServices(&services); }
    void TearDown() override { platform::InstallPlatformServices(nullptr); }
};

TEST_F(PlatformServicesTest, ColorCountIsTwoToTheBitsAtMost24)
{
    const struct {
        int bits;
        int32_t colors;
    } cases[] = {{1, 2}, {8, 256}, {16, 65536}, {24, 16777216}, {32, 16777216}, {0, 1}};
    for (const auto& c : cases) {
        services.colorBits = c.bits;
        EXPECT_EQ(lFctGetColorCount(nullptr), c.colors) << c.bits << " bits";
    }
}

// With the note that stands in for a missing page and its caption, in the
// language of the moment, naming the page and the folder.
TEST_F(PlatformServicesTest, HelpTopicIsAPageOfTheHelpFolder)
{
    // Help pages resolve under the help folder of this path, so "Welcome.htm" becomes
    // "/opt/orvamis/help/Welcome.htm".
    SubSetAppPaths("/opt/orvamis");
    SubShowHelpTopic("Welcome.htm");
    // An offset of 1000 between the two calls makes the second caption and note come out in
    // German; it goes back to 0 afterwards so later tests get English texts.
    gnLanguageOffset = 1000;
    SubShowHelpTopic("BeltPulley.htm");
    gnLanguageOffset = 0;
    EXPECT_EQ(services.helpPages,
              (std::vector<std::string>{"/opt/orvamis/help/Welcome.htm", "/opt/orvamis/help/BeltPulley.htm"}));
    EXPECT_EQ(services.missingNotes,
              (std::vector<std::string>{"The help page \"Welcome.htm\" is missing from the folder /opt/orvamis/help/.",
                                        "Die Hilfeseite „BeltPulley.htm“ fehlt im Ordner /opt/orvamis/help/."}));
    EXPECT_EQ(services.missingTitles, (std::vector<std::string>{"Help", "Hilfe"}));
}

TEST_F(PlatformServicesTest, WaitClearsTheFlagAndRunsUntilItIsSet)
{
    // Setting the flag to -1 first lets the check on flagAtWaitStart show that SubWaitForTimer
    // clears it to 0 before it waits.
    gbWaitDone = -1;
    SubWaitForTimer(5000);
    EXPECT_EQ(services.waitedMilliseconds, 5000);
    EXPECT_EQ(services.flagAtWaitStart, 0);
    EXPECT_EQ(gbWaitDone, -1);
}

TEST_F(PlatformServicesTest, CentringPassesTheWindowOn)
{
    // Any non-null pointer serves here, because the recorder only stores and compares it and never
    // dereferences it.
    auto* window = reinterpret_cast<platform::Window*>(&services);
    SubCenterForm(window);
    ASSERT_EQ(services.centred.size(), 1u);
    EXPECT_EQ(services.centred.front(), window);
}

TEST(PlatformServicesAbsent, EveryServiceIsHarmlessWithoutWindows)
{
    // Clears any services left installed, so each call below takes its path for no window side.
    platform::InstallPlatformServices(nullptr);
    EXPECT_EQ(lFctGetColorCount(nullptr), 1);  // 0 bits: no colour schemes
    SubShowHelpTopic("Welcome.htm");
    SubCenterForm(nullptr);
    gbWaitDone = 0;
    SubWaitForTimer(5000);  // nothing could end the wait: it returns at once
    EXPECT_EQ(gbWaitDone, -1);
}

TEST(DecimalSeparator, ComesFromTheUserLocale)
{
    platform::OverrideUserDecimalSeparator(",");
    EXPECT_EQ(sFctGetDecimalSeparator(), ",");
    // Passing nullopt ends the forced separator, so later tests see the user's own locale.
    platform::OverrideUserDecimalSeparator(std::nullopt);
}

} // namespace
