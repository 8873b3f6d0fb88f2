/*
 * Adapts the core ReplaceFileContents to Qt types: the name goes through QFile::encodeName, and
 * the error number comes back as text.
 */
#include "platform/qt/FileContents.h"

#include "platform/core/FileAccess.h"

#include <QFile>

namespace platform {

bool ReplaceFileContents(const QString& file, const QByteArray& bytes, InPlace inPlace, QString& reason)
{
    const int error = ReplaceFileContents(QFile::encodeName(file).toStdString(), bytes.toStdString(), inPlace);
    // Written on every call, success included; only error 0 counts as success.
    reason = QString::fromStdString(FileErrorText(error));
    return error == 0;
}

} // namespace platform
