#pragma once

// The one shape of an error in this program, from the file layer up to the window and
// the command line.

#include <QString>

#include <optional>
#include <utility>

namespace kbc {

// Why not, or nothing. A function that only tells whether it did a thing returns a
// Refusal. One that also gives a value returns a struct of the value and one member
// `Refusal refusal;` with `bool ok() const { return !refusal; }`: a result is refused
// only by saying why, so a default-made result is a good one, and a failure cannot be
// reported without its reason.
//
// It reads as an optional text (`*refusal`, `refusal->`, `value_or`); beside the text it
// keeps its cause, for the few callers that act on why rather than only show it, and the
// system's errno where the system refused, so that nobody compares the words.
class Refusal {
public:
    enum class Cause {
        Other,              // shown, not acted on
        System,             // the system refused: systemError() says how
        OtherMessage,       // the input is another kind of message, not bad in its form
        ChangedMeanwhile,   // another program changed the file since it was read
        TooLarge,           // larger than the limit of what is held in memory
        UndeclaredEncoding, // XML that declares no encoding and is not UTF-8: its encoding, given, reads it
    };

    Refusal() = default;
    Refusal(std::nullopt_t) {}
    Refusal(QString text, Cause cause = Cause::Other) : text_(std::move(text)), cause_(cause), refused_(true) {}

    // The system's own words for `error`: "No space left on device". The one place errno
    // is put in words. What was refused goes before with prefixed(), which is called after
    // errno is read: a text made first (a translation) may change errno.
    static Refusal fromErrno(int error);

    explicit operator bool() const { return refused_; }
    bool has_value() const { return refused_; }
    Cause cause() const { return cause_; }
    // errno where the system refused, 0 otherwise.
    int systemError() const { return errno_; }

    // The text as shown. Only called on a refusal, as on an optional; what a caller adds
    // to it (": give its encoding") keeps the cause.
    const QString& value() const { return text_; }
    const QString& operator*() const { return text_; }
    QString& operator*() { return text_; }
    const QString* operator->() const { return &text_; }
    QString value_or(const QString& otherwise) const { return refused_ ? text_ : otherwise; }

    // The same refusal in a longer sentence, its cause and errno kept: "cannot write: "
    // before "No space left on device".
    Refusal prefixed(const QString& what) const
    {
        Refusal longer = *this;
        longer.text_.prepend(what);
        return longer;
    }

    void reset() { *this = Refusal(); }

    // As an optional text is compared: `QCOMPARE(openRegularFile(path, file), std::nullopt)`.
    friend bool operator==(const Refusal& refusal, std::nullopt_t) { return !refusal; }

private:
    QString text_;
    Cause cause_ = Cause::Other;
    int errno_ = 0;
    bool refused_ = false;
};

} // namespace kbc
