#pragma once

// Whole files read and written byte for byte, for the tests' fixtures and checks.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringEncoder>

#include <fcntl.h>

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

// The same for a file named by bytes that are not UTF-8, which a QString cannot carry.
inline QByteArray readBytesNamed(const QByteArray& path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return "<unreadable>";
    return file.readAll();
}

inline void writeBytesNamedOrStop(const QByteArray& path, const QByteArray& bytes)
{
    QFile file;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || !file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", path.constData());
}

} // namespace kbc::test
