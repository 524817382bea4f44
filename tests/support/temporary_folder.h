#pragma once

// A temporary folder removed with everything in it, by the bytes of the names: QTemporaryDir
// goes by QString names and leaves behind a file whose name is not UTF-8 ("M\xFCller.txt"),
// and with it the folder. And the names in a folder, the hidden ones included: every
// temporary name of a rewrite is a dot-file, which a listing without them never shows.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kbc::test {

// Every name in `folder` but "." and "..", as bytes, sorted.
inline QList<QByteArray> namesIn(const QByteArray& folder)
{
    QList<QByteArray> names;
    if (DIR* listing = ::opendir(folder.constData())) {
        while (const dirent* entry = ::readdir(listing)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(listing);
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline QList<QByteArray> namesIn(const QString& folder)
{
    return namesIn(QFile::encodeName(folder));
}

// Removes `path` and all below it; a folder a test made unreadable is opened up first.
inline void removeAll(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode)) {
        (void)::chmod(path.constData(), 0700);
        for (const QByteArray& name : namesIn(path))
            removeAll(path + '/' + name);
        (void)::rmdir(path.constData());
    } else {
        (void)::unlink(path.constData());
    }
}

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        QByteArray pattern = QFile::encodeName(QDir::tempPath() + u'/' + QCoreApplication::applicationName())
            + "-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        if (!path_.isEmpty())
            removeAll(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool isValid() const { return !path_.isEmpty(); }
    QString path() const { return QFile::decodeName(path_); }
    QByteArray pathBytes() const { return path_; }
    QString filePath(const QString& name) const { return path() + u'/' + name; }

private:
    QByteArray path_;
};

} // namespace kbc::test
