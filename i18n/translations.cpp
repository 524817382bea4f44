#include "i18n/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kbc {
namespace {

// The languages this program is translated into; the rest fall back to English.
bool isTranslated(QLocale::Language language)
{
    return language == QLocale::German || language == QLocale::Dutch;
}

// Kept by the application, which removes it again when it ends.
bool install(const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

QString messagesLanguage()
{
    QByteArray messages = qgetenv("LC_ALL");
    if (messages.isEmpty())
        messages = qgetenv("LC_MESSAGES");
    if (messages.isEmpty())
        messages = qgetenv("LANG");
    // As gettext: the C locale is English whatever LANGUAGE asks for.
    if (messages.isEmpty() || messages == "C" || messages.startsWith("C.") || messages == "POSIX")
        return {};
    // The first language asked for decides; a second choice would not be what the user reads first.
    const QStringList asked = QLocale::system().uiLanguages();
    const QLocale first(asked.isEmpty() ? QString::fromLatin1(messages) : asked.constFirst());
    if (!isTranslated(first.language()))
        return {};
    return QLocale::languageToCode(first.language(), QLocale::ISO639Part1);
}

bool installTranslations(const QString& language)
{
    if (language.isEmpty() || !isTranslated(QLocale::codeToLanguage(language)))
        return true;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Qt's and the text box's are a help where installed, never a reason to stop.
    install(QStringLiteral("qtbase_") + language, qtFolder);
    install(QStringLiteral("qscintilla_") + language, qtFolder);
    return install(QStringLiteral("kestrelbrookline_") + language, QStringLiteral(":/i18n"));
}

} // namespace kbc
