#include "files/file_rules.h"

#include <QCoreApplication>
#include <QDir>

namespace kbc {

QString initialFolder(const std::optional<QString>& userProfile, const QString& documentsFolder)
{
    // An empty value is taken as not set: the lookup gives the same for both, and
    // "\My Documents" alone names no folder.
    if (!userProfile || userProfile->isEmpty())
        return documentsFolder;
    return *userProfile + QStringLiteral("\\My Documents");
}

QString DocumentTitle(const QString& currentCaption, const QString& fileName)
{
    return currentCaption.left(kCaptionKeptLength) + QStringLiteral(": ") + fileName;
}

QString convertedTitle(const QString& currentCaption, const QString& source)
{
    //: The window title after a camt file was opened: %1 is the file read, with its ZIP members.
    return DocumentTitle(currentCaption, QCoreApplication::translate("kbc::FileCommands", "converted from %1, not saved")
                                             .arg(source));
}

QString saveConfirmationPrompt(const QString& fileName)
{
    return QCoreApplication::translate("kbc::FileCommands", "Your file has been saved as ") + fileName;
}

QString fileErrorDetail(const QString& fileName, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString statementNameFor(const QString& fileName)
{
    const qsizetype nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot that starts the name (".camt") is no suffix.
    const qsizetype end = dot > nameStart ? dot : fileName.size();
    return fileName.left(end) + QStringLiteral(".sta");
}

bool shouldAskToSave(QByteArrayView text)
{
    return !text.isEmpty();
}

} // namespace kbc
