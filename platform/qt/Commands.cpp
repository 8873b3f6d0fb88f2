#include "platform/qt/Commands.h"

#include "platform/qt/FlexGrid.h"

namespace platform {

namespace {
int gHolds = 0;
}

bool RunCommand(const std::function<void()>& command)
{
    if (gHolds > 0)
        return false;
    FlexGrid::FinishAllEdits();
    command();
    return true;
}

void RunActivation(const std::function<void()>& activation)
{
    FlexGrid::FinishAllEdits();
    activation();
}

CommandsHeld::CommandsHeld()
{
    ++gHolds;
}

CommandsHeld::~CommandsHeld()
{
    --gHolds;
}

} // namespace platform
