#pragma once

#include "bench/generator/statement_generator.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <utility>

namespace windowbench {

using kbc::bench::LineEnd;

constexpr qsizetype kMegabyte = 1024 * 1024;

inline const char* lineEndName(LineEnd lineEnd)
{
    return lineEnd == LineEnd::Lf ? "lf" : "crlf";
}

// Generated once per size and form, kept in memory for the commands' own work and
// written once as a file, so that opening really reads the disk's page cache.
class Statements {
public:
    const QByteArray& bytes(int megabytes, LineEnd lineEnd)
    {
        QByteArray& text = bytes_[{megabytes, lineEnd}];
        if (text.isEmpty())
            text = kbc::bench::generateStatement(megabytes * kMegabyte, lineEnd);
        return text;
    }

    // A file that the benchmarks only read.
    QString file(int megabytes, LineEnd lineEnd)
    {
        return scratchCopy(QStringLiteral("statement"), megabytes, lineEnd);
    }

    // A file of its own for a benchmark that saves over what it opened.
    QString scratchCopy(const QString& purpose, int megabytes, LineEnd lineEnd)
    {
        const QString path = pathFor(purpose, megabytes, lineEnd);
        if (!QFile::exists(path))
            writeFile(path, bytes(megabytes, lineEnd));
        return path;
    }

    QString scratchPath(const QString& purpose, int megabytes, LineEnd lineEnd) const
    {
        return pathFor(purpose, megabytes, lineEnd);
    }

    // Frees the texts in memory; the files stay.
    void forgetBytes() { bytes_.clear(); }

private:
    QString pathFor(const QString& purpose, int megabytes, LineEnd lineEnd) const
    {
        return folder_.filePath(QStringLiteral("%1-%2-%3MB.txt")
                                    .arg(purpose, QLatin1String(lineEndName(lineEnd)))
                                    .arg(megabytes));
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("Cannot write the statement %s", qPrintable(path));
    }

    QTemporaryDir folder_;
    std::map<std::pair<int, LineEnd>, QByteArray> bytes_;
};

inline Statements& statements()
{
    static Statements made;
    return made;
}

inline void countBytes(benchmark::State& state, int megabytes, LineEnd lineEnd)
{
    state.SetBytesProcessed(state.iterations() * statements().bytes(megabytes, lineEnd).size());
}

} // namespace windowbench
