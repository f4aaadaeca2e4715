#include "platform/ui/singleinstance.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A data folder and a runtime folder of a test's own.
struct Folders
{
    QTemporaryDir data, runtime;
    QString lock() const { return data.filePath(SingleInstance::lockname); }
};

} // namespace

TEST(SingleInstance, ASecondStartTellsTheFirstAndStops)
{
    Folders f;
    SingleInstance first(f.data.path(), "Message", f.runtime.path());
    ASSERT_EQ(first.acquire(), SingleInstance::Result::first);
    EXPECT_TRUE(QFileInfo::exists(f.lock())) << "the lock lives in the data folder";
    QSignalSpy shown(&first, &SingleInstance::messagereceived);

    SingleInstance second(f.data.path(), "Message", f.runtime.path());
    EXPECT_EQ(second.acquire(), SingleInstance::Result::another);
    EXPECT_TRUE(shown.wait(10000));
    EXPECT_EQ(shown.count(), 1);
}

// However the second copy is started, it never runs beside the first on the
// same data folder: with another runtime folder, or after the socket is
// gone, it cannot reach the first and ends, and the first keeps its lock.
TEST(SingleInstance, ACopyThatCannotReachTheFirstNeverTakesItsLock)
{
    Folders f;
    QTemporaryDir otherruntime;
    SingleInstance first(f.data.path(), "Message", f.runtime.path());
    ASSERT_EQ(first.acquire(), SingleInstance::Result::first);
    const QByteArray owner = *testsupport::readfile(f.lock());

    SingleInstance elsewhere(f.data.path(), "Message", otherruntime.path());
    EXPECT_EQ(elsewhere.acquire(300), SingleInstance::Result::unreachable);

    ASSERT_TRUE(QFile::remove(first.socketname()));
    SingleInstance nosocket(f.data.path(), "Message", f.runtime.path());
    EXPECT_EQ(nosocket.acquire(300), SingleInstance::Result::unreachable);
    EXPECT_EQ(testsupport::readfile(f.lock()), owner) << "the live copy's lock stays its own";

    // Another data folder is another copy's business.
    QTemporaryDir otherdata;
    SingleInstance other(otherdata.path(), "Message", f.runtime.path());
    EXPECT_EQ(other.acquire(300), SingleInstance::Result::first);
}

TEST(SingleInstance, ALiveOwnerThatNeverAnswersIsNeverTakenOver)
{
    Folders f;
    QLockFile held(f.lock()); // owned by this very process, which runs
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));
    const QByteArray owner = *testsupport::readfile(f.lock());
    SingleInstance start(f.data.path(), "Message", f.runtime.path());
    EXPECT_EQ(start.acquire(400), SingleInstance::Result::unreachable);
    EXPECT_EQ(testsupport::readfile(f.lock()), owner);
}

TEST(SingleInstance, ALockLeftByACrashedCopyDoesNotBlock)
{
    Folders f;
    {
        SingleInstance gone(f.data.path(), "Message", f.runtime.path());
        ASSERT_EQ(gone.acquire(), SingleInstance::Result::first);
    }
    // A lock file naming a process that no longer runs, and one written
    // under another host name (the machine renamed since).
    for (const QByteArray &host : {QSysInfo::machineHostName().toUtf8(), QByteArray("another-host")}) {
        ASSERT_TRUE(testsupport::writefile(f.lock(), "999999\nquillmoter\n" + host + "\n"));
        SingleInstance next(f.data.path(), "Message", f.runtime.path());
        EXPECT_EQ(next.acquire(300), SingleInstance::Result::first) << host.toStdString();
    }
}

// A crash or a full disk while the lock was written leaves a file whose owner
// cannot be read; such a lock must never stop a start.
TEST(SingleInstance, ALockWithoutAReadableOwnerIsTakenOver)
{
    for (const QByteArray &content : {QByteArray(), QByteArray("garbage"), QByteArray("\n\n\n"),
                                      QByteArray("-5\nquillmoter\n")}) {
        Folders f;
        ASSERT_TRUE(testsupport::writefile(f.lock(), content));
        SingleInstance start(f.data.path(), "Message", f.runtime.path());
        EXPECT_EQ(start.acquire(400), SingleInstance::Result::first) << content.toStdString();

        // The lock is really ours now: a later start reaches us.
        QSignalSpy shown(&start, &SingleInstance::messagereceived);
        SingleInstance later(f.data.path(), "Message", f.runtime.path());
        EXPECT_EQ(later.acquire(200), SingleInstance::Result::another);
        EXPECT_TRUE(shown.wait(10000));
    }
}

TEST(SingleInstance, AGuardThatCannotBeMadeLetsTheProgramStart)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a file"));
    ASSERT_TRUE(testsupport::writefile(file, "not a folder"));
    SingleInstance nowhere(file + QStringLiteral("/data"), "Message", dir.path());
    EXPECT_EQ(nowhere.acquire(), SingleInstance::Result::failed);
}

// A runtime folder whose path is too long for a socket: both copies meet in
// the temporary folder instead.
TEST(SingleInstance, ARuntimePathTooLongForASocketStillReachesTheFirst)
{
    QTemporaryDir data, base;
    const QString runtime = base.path() + QLatin1Char('/') + QString(120, QLatin1Char('r'));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    {
        SingleInstance first(data.path(), "Message");
        ASSERT_EQ(first.acquire(), SingleInstance::Result::first);
        EXPECT_TRUE(first.socketname().startsWith(QDir::tempPath())) << first.socketname().toStdString();
        QSignalSpy shown(&first, &SingleInstance::messagereceived);
        SingleInstance second(data.path(), "Message");
        EXPECT_EQ(second.acquire(), SingleInstance::Result::another);
        EXPECT_TRUE(shown.wait(10000));
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}

namespace {

// How many events the inotify descriptor `fd` reports within `ms`.
int inotifyevents(int fd, int ms)
{
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, ms) <= 0)
        return 0;
    alignas(inotify_event) char buffer[4096];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    int count = 0;
    for (ssize_t at = 0; at < got; ++count)
        at += ssize_t(sizeof(inotify_event) + reinterpret_cast<const inotify_event *>(buffer + at)->len);
    return count;
}

} // namespace

// A second start a moment after the first must find it, even when the first
// listens only after the second has knocked once.
TEST(SingleInstance, ASecondStartWaitsForAFirstThatIsStillStarting)
{
    Folders f;
    QLockFile held(f.lock());
    held.setStaleLockTime(0);
    ASSERT_TRUE(held.tryLock(0));
    SingleInstance second(f.data.path(), "Message", f.runtime.path());
    const QString socketname = second.socketname();
    // The second start reads the lock's owner after every knock: after a
    // few reads it has knocked and found nobody at least once.
    const int reads = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(reads, 0);
    ASSERT_GE(inotify_add_watch(reads, QFile::encodeName(f.lock()).constData(), IN_OPEN), 0);
    std::atomic<bool> done = false;
    // The first copy starts listening only after the second has knocked.
    std::unique_ptr<QThread> first(QThread::create([&] {
        for (int opens = 0; opens < 4 && !done;)
            opens += inotifyevents(reads, 50);
        QLocalServer late;
        late.listen(socketname);
        while (!done)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }));
    first->start();
    EXPECT_EQ(second.acquire(10000), SingleInstance::Result::another);
    done = true;
    first->wait();
    ::close(reads);
}
