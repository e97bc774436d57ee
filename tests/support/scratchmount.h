#pragma once

// A mount made by a test and undone when the object goes out of scope, so that a failing or
// skipped test leaves nothing mounted: bind mounts, loop-mounted disk images, a read-only
// tmpfs. Linux only; mounting needs root, which the sandbox may refuse all the same.

#include "support/platform.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace scratch {

// Runs a program to its end; an empty string when it succeeded, else what went wrong.
inline QString runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return program + QStringLiteral(" could not be started");
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString text = QString::fromUtf8(process.readAll()).trimmed();
    return text.isEmpty() ? program + QStringLiteral(" failed") : text;
}

class Mount
{
public:
    Mount() = default;
    Mount(const Mount &) = delete;
    Mount &operator=(const Mount &) = delete;
    ~Mount() { unmount(); }

    // mount(8) with these options, of source on point. An empty string on success, else why not.
    QString mount(const QStringList &options, const QString &source, const QString &point)
    {
        unmount();
        if (!platform::runningAsRoot())
            return QStringLiteral("mounting needs root (and Linux)");
        const QString error = runQuietly(QStringLiteral("mount"), options + QStringList{source, point});
        if (error.isEmpty())
            m_point = point;
        return error;
    }

    bool isMounted() const { return !m_point.isEmpty(); }

    void unmount()
    {
        if (m_point.isEmpty())
            return;
        // A loop device set up by "-o loop" is released with its mount.
        if (!runQuietly(QStringLiteral("umount"), {m_point}).isEmpty())
            runQuietly(QStringLiteral("umount"), {QStringLiteral("-l"), m_point});
        m_point.clear();
    }

private:
    QString m_point;
};

} // namespace scratch
