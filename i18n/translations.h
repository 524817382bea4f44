#pragma once

// The program's texts, and Qt's own (dialogs, buttons), in the user's language where
// there is a translation: German or Dutch. Any other language, and the C locale, keep
// the English the texts are written in.

#include <QString>

namespace kbc {

// The language of the texts for the environment, as gettext picks it: the first of
// LANGUAGE's list that is English or translated, unless LC_ALL, LC_MESSAGES or LANG (the
// first set) say C; else that one. "de", "nl", or empty for English.
QString messagesLanguage();

// Loads the translations of `language` ("de", "nl"; empty or any other: nothing) into
// the running application. Returns false when the program's own translation is missing.
bool installTranslations(const QString& language);
inline bool installTranslations() { return installTranslations(messagesLanguage()); }

// Back to English: removes what installTranslations loaded (for tests that change language).
void removeTranslations();

} // namespace kbc
