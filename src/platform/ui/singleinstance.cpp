#include "platform/ui/singleinstance.h"

#include "platform/folders.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

#include <sys/un.h>
#include <unistd.h>

namespace {

// How long (ms) a lock file whose owner cannot be read is read again: a
// copy starting this very moment has made it but not yet written into it.
constexpr int unreadablepatience = 300;

QString runtimefolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    return dir;
}

// Asks the running copy to show itself; false when nobody answers.
bool tellrunningcopy(const QString &socketname)
{
    QLocalSocket socket;
    socket.connectToServer(socketname);
    if (!socket.waitForConnected(500))
        return false;
    socket.write("show");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString &datafolder, const QString &messagename, const QString &socketfolder,
                               QObject *parent)
    : QObject(parent), datafolder_(folders::withslash(datafolder))
{
    lockpath_ = datafolder_ + lockname;
    // Every copy started on the folder, by whatever path, finds the same
    // socket: the folder is named by its path with the links resolved.
    QDir().mkpath(datafolder_);
    const QString canonical = QFileInfo(datafolder_).canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(canonical.isEmpty() ? datafolder_ : canonical),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    const QString name =
        messagename + QLatin1Char('-') + QString::number(getuid()) + QLatin1Char('-') + QString::fromLatin1(digest);
    QString dir = socketfolder.isEmpty() ? runtimefolder() : socketfolder;
    // A socket's path has a short limit; a long runtime path cannot hold one.
    if (socketfolder.isEmpty() && QFile::encodeName(dir + QLatin1Char('/') + name).size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        dir = QDir::tempPath();
    socketname_ = dir + QLatin1Char('/') + name;
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Result SingleInstance::acquire(int patience)
{
    lock_ = std::make_unique<QLockFile>(lockpath_);
    // Held for the whole run: never stale by age, only when its process is
    // gone (which QLockFile sees by itself).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return listen();
    if (lock_->error() != QLockFile::LockFailedError) {
        lock_.reset();
        return Result::failed;
    }
    // Held: a copy that has just started may not listen yet, so keep
    // knocking for a while. A lock that nobody holds any more but that
    // QLockFile cannot judge (its owner unreadable, or written under another
    // host name) is free once no process keeps it locked: the removal asks
    // the system's lock on the file, which a live owner always holds before
    // it writes its name.
    const QDeadlineTimer deadline(patience);
    const QDeadlineTimer unreadable(std::min(patience, unreadablepatience));
    for (;;) {
        if (tellrunningcopy(socketname_))
            return Result::another;
        qint64 pid = 0;
        QString host, app;
        if (lock_->getLockInfo(&pid, &host, &app) || unreadable.hasExpired())
            lock_->removeStaleLockFile();
        if (lock_->tryLock(0))
            return listen();
        if (lock_->error() != QLockFile::LockFailedError) {
            lock_.reset();
            return Result::failed;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    lock_.reset();
    return Result::unreachable;
}

SingleInstance::Result SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketname_); // a socket left by a crashed copy
    if (!server_->listen(socketname_))
        return Result::first; // guarded, but later starts cannot reach us
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            emit messagereceived();
        }
    });
    return Result::first;
}
