#pragma once
// One running copy per data folder, however it is started: the first start
// holds a lock file in the data folder itself and listens on a local socket;
// a later start on the same folder tells it to show itself and ends. A lock
// whose process lives is never taken over; one left by a crashed copy never
// blocks a start. A start that finds the lock held but cannot reach its
// owner (another runtime folder, a socket that is gone) ends as well.

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;
class QLocalServer;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Result {
        first,       // this is the only copy; messagereceived() reports later starts
        another,     // another copy runs on the folder and was asked to show itself
        unreachable, // another copy runs on the folder and could not be reached
        failed,      // the lock could not be made (no folder, no permission): start anyway, unguarded
    };

    // The lock's name inside the data folder: a name only the program gives.
    static inline const QString lockname = QStringLiteral(".quillmoter-lock");

    // The lock lives in `datafolder` (made when missing); the socket,
    // `messagename` with the user id and a digest of the folder's path, in
    // `socketfolder` (default: $XDG_RUNTIME_DIR, else the temporary folder,
    // which also takes a path too long for a socket).
    SingleInstance(const QString &datafolder, const QString &messagename, const QString &socketfolder = {},
                   QObject *parent = nullptr);
    ~SingleInstance() override;

    // `patience`: how long (ms) to keep knocking at a copy that holds the
    // lock, which may be starting and not listen yet.
    Result acquire(int patience = 2000);

    QString lockpath() const { return lockpath_; }
    QString socketname() const { return socketname_; }

signals:
    void messagereceived();

private:
    Result listen();

    QString datafolder_;
    QString lockpath_;
    QString socketname_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
};
