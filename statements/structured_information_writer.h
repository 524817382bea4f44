#pragma once

// The ":86:" of an entry read from camt, as German banks write it: the GVC and the
// ?-subfields that parseInformation() takes apart again, or "999" and free text where the
// code has no structured form. The MT940 writer hands it what it must do for any field
// (the output's characters, cuts, warnings, lines) through Mt940Lines.

#include "statements/gvc_codes.h"
#include "statements/statement.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string_view>

namespace kbc::statements {

// Where a value came from, for the warnings: the MT940 field it is written to and, for
// a statement read from camt, the element it was read from.
struct Origin {
    qsizetype line;
    const char* field;
    const char* element = nullptr;
};

// One address for each warning: each gives its message by a lambda of its own, whose
// type no other shares.
template <typename Message>
inline constexpr char kWarning = 0;

// A warning's message, made only where the list can keep it: a view of the lambda that
// makes it, which lives as long as the call that gives it.
class WarningText {
public:
    template <typename Make>
    WarningText(const Make& make) // NOLINT(google-explicit-constructor): a lambda is handed on as it is
        : make_(&make)
        , call_([](const void* made) { return (*static_cast<const Make*>(made))(); })
    {
    }
    QString operator()() const { return call_(make_); }

private:
    const void* make_;
    QString (*call_)(const void*);
};

// What the :86: builder takes from the MT940 writer.
class Mt940Lines {
public:
    // `raw` in the output's characters, '?' (which would open a subfield) too, cut to
    // `most` (0: not cut), with a warning for each change.
    virtual QByteArray subfieldText(std::string_view raw, const Origin& origin, qsizetype most) = 0;
    // A warning, gathered with the writer's others by `which` and the origin.
    virtual void warn(const void* which, const Origin& origin, WarningText what) = 0;
    // A line of the field and its CR LF.
    virtual void line(QByteArrayView text) = 0;

    template <typename Message>
    void warn(const Origin& origin, const Message& what)
    {
        warn(&kWarning<Message>, origin, WarningText(what));
    }

protected:
    ~Mt940Lines() = default;
};

// GVC?00 booking text ?10 primanota ?20-?29 purpose ?30 BIC ?31 IBAN ?32-?33 name ?34
// extension, of `entry` and its first transaction `details` (null: none) of `transactions`;
// "999" and free text where `code` has no GVC, or 999.
void writeStructuredInformation(Mt940Lines& out, const Statement& statement, const Transaction& entry,
                                const TransactionDetails* details, const DkCode& code, std::size_t transactions);

// `text` as a :86: of six lines of 65 at most, no line starting with a character that could
// open a field, end the statement or the field.
void writeInformationField(Mt940Lines& out, const QByteArray& text, const Origin& origin);

} // namespace kbc::statements
