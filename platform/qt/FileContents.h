#pragma once
#include "platform/core/FileAccess.h"

#include <QByteArray>
#include <QString>

namespace platform {

// platform::ReplaceFileContents (platform/core/FileAccess.h) for a file
// named as Qt names it: false, with the reason (for the user, in English),
// when the bytes were not all written. A write in place goes only into the
// files that `inPlace` names.
bool ReplaceFileContents(const QString& file, const QByteArray& bytes, InPlace inPlace, QString& reason);

} // namespace platform
