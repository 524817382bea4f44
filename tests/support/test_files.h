#pragma once

// Whole files read and written byte for byte, for the tests' fixtures and checks.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

namespace kbc::test {

// The file's bytes, or "<unreadable>", so that a comparison shows what went wrong.
inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

// True when every byte reached the file.
inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// For a fixture that no test can run without.
inline void writeBytesOrStop(const QString& path, const QByteArray& bytes)
{
    if (!writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
}

// The text in UTF-16 of the given byte order, with its BOM.
inline QByteArray utf16WithBom(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder(text);
}

// The same without a BOM.
inline QByteArray utf16WithoutBom(const QString& text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding);
    return encoder(text);
}

} // namespace kbc::test
