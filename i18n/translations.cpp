#include "i18n/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace kbc {
namespace {

// The languages this program is translated into; the rest fall back to English.
bool isTranslated(QLocale::Language language)
{
    return language == QLocale::German || language == QLocale::Dutch;
}

// Owned by the application, which removes them when it ends; listed for removeTranslations.
std::vector<QTranslator*>& installed()
{
    static std::vector<QTranslator*> translators;
    return translators;
}

bool install(const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator)) {
        installed().push_back(translator);
        // The window's program starts a first application for --help; its end takes these along.
        QObject::connect(translator, &QObject::destroyed, [translator] { std::erase(installed(), translator); });
        return true;
    }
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
    const QByteArray languages = qgetenv("LANGUAGE");
    for (const QByteArray& name : (languages.isEmpty() ? messages : languages).split(':')) {
        // "de_DE.UTF-8@euro": the language and country only.
        const qsizetype end = std::min(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'),
                                       name.indexOf('@') < 0 ? name.size() : name.indexOf('@'));
        const QLocale::Language language = QLocale(QString::fromLatin1(name.first(end))).language();
        // English is the language the texts are written in: a later choice is never reached.
        if (language == QLocale::English)
            return {};
        if (isTranslated(language))
            return QLocale::languageToCode(language, QLocale::ISO639Part1);
    }
    return {};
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

void removeTranslations()
{
    while (!installed().empty()) {
        QTranslator* translator = installed().back();
        QCoreApplication::removeTranslator(translator);
        delete translator; // and off the list
    }
}

} // namespace kbc
