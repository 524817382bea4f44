/*
 * Plain read and write loops over 128 KiB buffers: catOnce leaves the timing to its caller,
 * copySeconds times itself, and bytes in memory go into a temporary file first, so both its forms
 * run one loop.
 */
#include "bench/support/floor_time.h"

#include <QTemporaryFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace kbc::bench {

void catOnce(const QString& file, qint64 size)
{
    // Static, so that repeated calls don't pay for allocating it again.
    static std::vector<char> buffer(128 * 1024);
    const int fd = ::open(file.toLocal8Bit().constData(), O_RDONLY);
    qint64 total = 0;
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;)
        total += got;
    ::close(fd);
    if (total != size)
        std::abort();
}

double copySeconds(const QByteArray& bytes)
{
    QTemporaryFile from;
    // Flushed because the other overload reopens the file by name and would miss bytes still in
    // Qt's buffer.
    if (!from.open() || from.write(bytes) != bytes.size() || !from.flush())
        std::abort();
    return copySeconds(from.fileName());
}

double copySeconds(const QString& file)
{
    double fastest = 1e9;
    for (int run = 0; run < 3; ++run) {
        QTemporaryFile to;
        if (!to.open())
            std::abort();
        std::vector<char> buffer(128 * 1024);
        // Started once the target and buffer exist, so their creation isn't counted.
        const auto start = std::chrono::steady_clock::now();
        const int in = ::open(file.toLocal8Bit().constData(), O_RDONLY);
        for (ssize_t got; (got = ::read(in, buffer.data(), buffer.size())) > 0;) {
            if (::write(to.handle(), buffer.data(), std::size_t(got)) != got)
                std::abort();
        }
        ::close(in);
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

} // namespace kbc::bench
