#include "statements/statement_reader.h"

#include "statements/mt940_reader.h"
#include "transforms/line_rules.h"

namespace kbc::statements {
namespace reading {

PieceRead Reader::run()
{
    const char* from = piece_.utf8.data();
    const char* const end = from + piece_.utf8.size();
    // Old Mac files end their lines in a CR alone: with no LF at all, a CR ends a line.
    // A text cut into pieces has LFs (it is cut after one), though its last piece may not.
    const bool wholeText = piece_.firstLine == 1 && piece_.last;
    const bool crOnly = wholeText && piece_.utf8.find('\n') == std::string_view::npos && piece_.utf8.find('\r') != std::string_view::npos;
    if (crOnly) {
        warning(piece_.firstLine, "line-ends", [] {
            return Texts::tr("the lines end in a bare CR instead of CR LF: they are read as lines");
        });
    }
    rules::UnitFinder<char> lineEnds(from, end, crOnly ? '\r' : '\n');
    while (from != end) {
        const char* const lf = lineEnds.next(from);
        const bool crLf = !crOnly && lf != end && lf != from && lf[-1] == '\r';
        ++lineNumber_;
        if (!crOnly && lf != end && !crLf && read_.bareLfs++ == 0)
            read_.firstBareLfLine = lineNumber_;
        line(std::string_view(from, std::size_t((crLf ? lf - 1 : lf) - from)));
        from = lf == end ? end : lf + 1;
    }
    if (colonLine_ > 0)
        wrappedColon({});
    if (open_)
        finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_ + 1);
    if (strayLine_ > 0 && piece_.last)
        error(strayLine_, "trailing-text", [] { return Texts::tr("text after the last statement is not a trailer"); });
    return read_;
}

void Reader::line(std::string_view content)
{
    if (wrappedLine_ > 0 && wrappedEntry(content))
        return;
    if (colonLine_ > 0 && wrappedColon(content))
        return;
    if (open_ && content == ":") {
        colonLine_ = lineNumber_;
        return;
    }
    // A lone ^Z ends many DOS files; one before more text joins two files.
    if (content.starts_with(kDosEndOfFile) && content.find_first_not_of(kDosEndOfFile) != std::string_view::npos)
        content = dosEndOfFile(content);
    if (const std::optional<Tag> tag = tagOf(content)) {
        // ING wraps :86: text so that a line may start as ":00:00/...": a number no
        // field has goes on with the text.
        if (continued_ && continued_ == informationOf_ && !isFieldNumber(tag->name)) {
            warning(lineNumber_, "continuation", [&] {
                return Texts::tr("line starts like a field :%1: but goes on with the information before: it is read as its text")
                    .arg(q(tag->name));
            });
            continuation(content);
            return;
        }
        field(*tag, content);
        return;
    }
    if (content.starts_with(":NS:")) {
        nonStandard(content);
        return;
    }
    if (isEmptyLine(content)) {
        continued_ = nullptr;
        return;
    }
    // A trailer line ends even a text that could go on; a "-" before the closing
    // balance may be a separator inside the statement, which the next field tells.
    if (isBlockOrTrailer(content)) {
        if (open_ && dashLine_ == 0 && !statement_.closing.present() && isDash(content)) {
            dashLine_ = lineNumber_;
            continued_ = nullptr;
        } else if (open_)
            finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_);
        return;
    }
    if (dashLine_ > 0)
        finishStatement(dashLine_);
    plainLine(content);
}

// A line of text that no tag, trailer or wrap explains.
void Reader::plainLine(std::string_view content)
{
    if (continued_)
        continuation(content);
    else if (open_)
        error("stray-text", [] { return Texts::tr("this line belongs to no field"); });
    else
        outside();
}

bool Reader::startsStatement(FieldKind kind) const
{
    if (!open_ || kind == FieldKind::Reference)
        return true;
    // After the closing balance only its companions may follow.
    if (!statement_.closing.present())
        return false;
    switch (kind) {
    case FieldKind::Related:
    case FieldKind::Account:
    case FieldKind::Number:
    case FieldKind::Opening:
    case FieldKind::Entry:
    case FieldKind::DateTime:
    case FieldKind::FloorLimit:
        return true;
    default:
        return false;
    }
}

// A field of `kind` ends the statement before it when it starts one, or, after a "-",
// when the statement already holds it; otherwise the "-" was a separator inside it.
// Done again for the same field, it does nothing.
void Reader::endStatementBefore(FieldKind kind)
{
    if (dashLine_ > 0) {
        const qsizetype dash = std::exchange(dashLine_, 0);
        if (kind == FieldKind::Reference || heldOnce(kind) > 0)
            finishStatement(dash);
        else
            warning(dash, "separator", [] {
                return Texts::tr("a \"-\" line inside a statement, before its closing balance: it is read as a separator");
            });
    }
    if (startsStatement(kind) && open_)
        finishStatement(lineNumber_);
}

// What is done with each field: read by `read`; one a statement holds once has
// `heldLine` (0 while not held), and a second is refused, the first kept. After a "-"
// inside a statement, a field it already holds ends the statement when `endsAfterDash`.
const Reader::FieldRule& Reader::fieldRule(FieldKind kind)
{
    using S = const Statement&;
    static constexpr FieldRule kRules[] = {
        {FieldKind::Reference, [](S s) { return s.reference.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) {
             r.statement_.reference = r.textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":20: reference"), kReferenceLength);
         }},
        {FieldKind::Related, [](S s) { return s.relatedReference.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) {
             r.statement_.relatedReference = r.textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":21: related reference"), kReferenceLength);
         }},
        {FieldKind::Account, [](S s) { return s.account.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) { r.statement_.account = r.textField(value, QT_TRANSLATE_NOOP("kbc::statements", ":25: account")); }},
        {FieldKind::Number, [](S s) { return s.number.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) { r.statementNumber(value); }},
        {FieldKind::Opening, [](S s) { return s.opening.line; }, true,
         [](Reader& r, std::string_view name, std::string_view value) {
             r.statement_.opening = r.balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "opening balance"));
         }},
        {FieldKind::Closing, [](S s) { return s.closing.line; }, false,
         [](Reader& r, std::string_view name, std::string_view value) {
             r.statement_.closing = r.balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "closing balance"));
         }},
        {FieldKind::Available, [](S s) { return s.available.line; }, true,
         [](Reader& r, std::string_view name, std::string_view value) {
             r.statement_.available = r.balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "available balance"));
         }},
        {FieldKind::Forward, nullptr, false,
         [](Reader& r, std::string_view name, std::string_view value) {
             r.statement_.forward.push_back(r.balance(name, value, QT_TRANSLATE_NOOP("kbc::statements", "forward balance")));
         }},
        {FieldKind::Entry, nullptr, false, [](Reader& r, std::string_view, std::string_view value) { r.transaction(value); }},
        {FieldKind::Information, nullptr, false, [](Reader& r, std::string_view, std::string_view value) { r.information(value); }},
        {FieldKind::DateTime, [](S s) { return s.dateTime.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) { r.dateTime(value); }},
        {FieldKind::FloorLimit, [](S s) { return s.floorLimit.line; }, true,
         [](Reader& r, std::string_view, std::string_view value) { r.floorLimit(value); }},
        {FieldKind::Debits, [](S s) { return s.debits.line; }, false,
         [](Reader& r, std::string_view, std::string_view value) { r.statement_.debits = r.entrySum(value, QT_TRANSLATE_NOOP("kbc::statements", ":90D: debit entries")); }},
        {FieldKind::Credits, [](S s) { return s.credits.line; }, false,
         [](Reader& r, std::string_view, std::string_view value) { r.statement_.credits = r.entrySum(value, QT_TRANSLATE_NOOP("kbc::statements", ":90C: credit entries")); }},
        {FieldKind::Unknown, nullptr, false,
         [](Reader& r, std::string_view name, std::string_view) {
             r.warning(r.lineNumber_, "unknown-field", [&] {
                 return Texts::tr("field :%1: is not a field of a statement; it is left out of the export").arg(q(name));
             });
         }},
    };
    static_assert(std::size(kRules) == std::size_t(FieldKind::Unknown) + 1);
    const FieldRule& rule = kRules[std::size_t(kind)];
    Q_ASSERT(rule.kind == kind);
    return rule;
}

void Reader::field(const Tag& tag, std::string_view content)
{
    const FieldKind kind = kindOf(tag.name);
    endStatementBefore(kind);
    if (startsStatement(kind)) {
        open_ = true;
        strayLine_ = 0;
        statement_.line = lineNumber_;
    }
    continued_ = nullptr;
    informationOf_ = nullptr;
    entryLines_ = 0;
    checkCharacters(tag.value);
    if (rules::zerosForLine(content.data(), content.data() + content.size()) > 0) {
        warning(lineNumber_, "add-zeros", [&] {
            return Texts::tr(":%1: value %2 is shorter than ten digits: \"Add Zeros\" fills it")
                .arg(q(tag.name), q(tag.value));
        });
    }
    const std::string_view name = tag.name;
    std::string_view value = tag.value;
    // Some banks leave blanks after a value; free text keeps its own.
    if (value.ends_with(' ') && kind != FieldKind::Information) {
        value = trimmedRight(value);
        if (!value.empty()) {
            warning(lineNumber_, "trailing-blanks", [&] {
                return Texts::tr(":%1: value ends in blanks: it is read without them").arg(q(name));
            });
        }
    }
    const FieldRule& rule = fieldRule(kind);
    if (rule.heldLine && givenTwice(rule.heldLine(statement_), name))
        return;
    rule.read(*this, name, value);
}

// A field a statement holds once, given again: the first is kept and exported.
bool Reader::givenTwice(qsizetype first, std::string_view name)
{
    if (first == 0)
        return false;
    error("duplicate-field", [&] {
        return Texts::tr("field :%1: is given twice in one statement: the first, on line %2, is kept").arg(q(name)).arg(first);
    });
    return true;
}

// The line of the field `name` this statement already holds, or 0.
qsizetype Reader::heldOnce(FieldKind kind) const
{
    const FieldRule& rule = fieldRule(kind);
    return rule.heldLine && rule.endsAfterDash ? rule.heldLine(statement_) : 0;
}

// A line without a tag that goes on with the text before it.
void Reader::continuation(std::string_view content)
{
    checkCharacters(content);
    if (continued_ == informationOf_) {
        addInformationLine(*continued_, content);
        return;
    }
    if (!statement_.transactions.empty() && continued_ == &statement_.transactions.back().supplementaryDetails
        && ++entryLines_ == 2) {
        warning(lineNumber_, "statement-line-lines", [] {
            return Texts::tr("statement line has more than two lines: this one is kept in its supplementary details");
        });
    }
    addLine(*continued_, content);
}

// ":NS:", a field some banks add: kept, as written, with the text before it.
void Reader::nonStandard(std::string_view content)
{
    if (!open_) {
        outside();
        return;
    }
    warning(lineNumber_, "non-standard", [] {
        return Texts::tr("field :NS: is not a standard field: it is kept as text of the field before it");
    });
    checkCharacters(content);
    if (!continued_) {
        continued_ = &statement_.information;
        informationOf_ = continued_;
    }
    addLine(*continued_, content);
}

// Text outside the statements: a header of the next one, or, if none follows, text
// the import would reject.
void Reader::outside()
{
    if (read_.statements > 0 && strayLine_ == 0)
        strayLine_ = lineNumber_;
}

// ^Z, the DOS end of file, before the next of files put together: a separator.
std::string_view Reader::dosEndOfFile(std::string_view content)
{
    warning(lineNumber_, "end-of-file-mark", [] {
        return Texts::tr("a DOS end-of-file mark (^Z) between files: it is read as a separator");
    });
    if (open_)
        finishStatement(dashLine_ > 0 ? dashLine_ : lineNumber_);
    return content.substr(std::min(content.find_first_not_of(kDosEndOfFile), content.size()));
}

// The line after a :61: line that ended before its amount: its rest, or not.
bool Reader::wrappedEntry(std::string_view content)
{
    const qsizetype wrapped = std::exchange(wrappedLine_, 0);
    const std::string_view value = std::exchange(wrappedValue_, {});
    const bool rest = !content.empty() && !tagOf(content) && !isEmptyLine(content) && !isBlockOrTrailer(content);
    std::string_view read = value;
    if (rest) {
        warning(lineNumber_, "wrapped-line", [] {
            return Texts::tr("statement line is wrapped before its amount: this line is read as its rest");
        });
        checkCharacters(content);
        read = statement_.owned.keep(std::string(value).append(content));
    }
    const qsizetype here = std::exchange(lineNumber_, wrapped);
    parseTransaction(statement_.transactions.back(), read);
    lineNumber_ = here;
    return rest;
}

// The line after a lone ":": the rest of a tag some files wrap after its colon.
bool Reader::wrappedColon(std::string_view content)
{
    const qsizetype colon = std::exchange(colonLine_, 0);
    const std::string whole = std::string(":").append(content);
    if (!content.empty() && tagOf(whole)) {
        // The joined text is kept in the statement the field belongs to, which it may
        // start: the one before is ended first, and its texts go with it.
        endStatementBefore(kindOf(tagOf(whole)->name));
        const std::string_view joined = statement_.owned.keep(whole);
        warning(colon, "wrapped-line", [] {
            return Texts::tr("a field is wrapped after its first colon: this line and the next are read as one");
        });
        field(*tagOf(joined), joined);
        return true;
    }
    const qsizetype here = std::exchange(lineNumber_, colon);
    plainLine(":");
    lineNumber_ = here;
    return false;
}

void Reader::finishStatement(qsizetype endLine)
{
    if (wrappedLine_ > 0)
        wrappedEntry({});
    blankEndedTypesOfStatement();
    dashLine_ = 0;
    statement_.endLine = endLine;
    ++read_.statements;
    visit_(statement_);
    // The next statement reuses the storage of this one: assigned an empty one, each list
    // is emptied and keeps its room. (A new statement moved in was built on the stack
    // first, and read back before its stores were done, every statement.)
    static const Statement kEmpty;
    statement_ = kEmpty;
    open_ = false;
    continued_ = nullptr;
    informationOf_ = nullptr;
}

void Reader::addLine(TextLines& text, std::string_view line)
{
    std::vector<std::string_view>& pool = statement_.linePool;
    // Lines of one text are kept together in the pool; a text that goes on after
    // another one started is moved to the end first.
    if (text.count > 0 && text.first + text.count != pool.size()) {
        const std::size_t moved = pool.size();
        pool.insert(pool.end(), pool.begin() + text.first, pool.begin() + text.first + text.count);
        text.first = std::uint32_t(moved);
    }
    if (text.count == 0)
        text.first = std::uint32_t(pool.size());
    pool.push_back(line);
    ++text.count;
}

} // namespace reading

PieceRead readStatements(const TextPiece& piece, ProblemList& problems, const StatementVisitor& visit)
{
    return reading::Reader(piece, problems, visit).run();
}

} // namespace kbc::statements
