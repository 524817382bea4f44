// kbc-generate-statement SIZE_MB crlf|lf|bank|balanced OUTPUT_PATH
// Writes a statement-like text of at least SIZE_MB megabytes (1 MB = 1,048,576
// bytes; fractions allowed) with the given line ends, or with "bank" one shaped like a
// bank's day (CR LF, a few faults), or with "balanced" German .STA statements without an
// error (CR LF: what --export mt940 writes whole). The file appears complete or
// not at all. Exit status: 0 written, 1 not written, 2 wrong arguments.

#include "bench/generator/balanced_statements.h"
#include "bench/generator/bank_statements.h"
#include "bench/generator/statement_generator.h"

#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <optional>

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

int usage()
{
    std::fputs("usage: kbc-generate-statement SIZE_MB crlf|lf|bank|balanced OUTPUT_PATH\n", stderr);
    return 2;
}

std::optional<qsizetype> parseSize(const char* megabytes)
{
    bool ok = false;
    const double value = QString::fromLocal8Bit(megabytes).toDouble(&ok);
    if (!ok || !(value >= 0.0) || value > 1024.0 * 1024.0)
        return std::nullopt;
    return qsizetype(value * kBytesPerMegabyte);
}

std::optional<kbc::bench::LineEnd> parseLineEnd(const char* name)
{
    const QByteArrayView form(name);
    if (form == "crlf")
        return kbc::bench::LineEnd::CrLf;
    if (form == "lf")
        return kbc::bench::LineEnd::Lf;
    return std::nullopt;
}

// Gives the reason when the file could not be written in full.
std::optional<QString> writeFile(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return std::nullopt;
    return file.errorString();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return usage();
    const std::optional<qsizetype> size = parseSize(argv[1]);
    const QByteArrayView shape(argv[2]);
    const std::optional<kbc::bench::LineEnd> lineEnd = parseLineEnd(argv[2]);
    if (!size || (!lineEnd && shape != "bank" && shape != "balanced"))
        return usage();

    const QString path = QString::fromLocal8Bit(argv[3]);
    const QByteArray text = shape == "bank"       ? kbc::bench::generateBankStatements(*size)
                          : shape == "balanced" ? kbc::bench::generateBalancedStatements(*size)
                                                : kbc::bench::generateStatement(*size, *lineEnd);
    if (const auto failure = writeFile(path, text)) {
        std::fprintf(stderr, "kbc-generate-statement: cannot write %s: %s\n", argv[3], qPrintable(*failure));
        return 1;
    }
    return 0;
}
