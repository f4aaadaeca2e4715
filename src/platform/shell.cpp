/*
 * Opens web addresses and local files with the desktop's programs, and starts a chosen program
 * detached. Two function-local hooks, when set, take the place of the desktop's opener and of
 * process starting. openwebpage and openwithdefault share the opener hook, and startprogram uses
 * the starter hook.
 */
#include "platform/shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> open;
    return open;
}

std::function<bool(const QString &, const QStringList &)> &starter()
{
    static std::function<bool(const QString &, const QStringList &)> start;
    return start;
}

bool openurl(const QUrl &url)
{
    // An empty std::function tests false, so an unset hook falls back to the desktop.
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}
} // namespace

void setwebpageopener(std::function<bool(const QUrl &)> replacement)
{
    opener() = std::move(replacement);
}

void setprogramstarter(std::function<bool(const QString &, const QStringList &)> replacement)
{
    starter() = std::move(replacement);
}

bool openwebpage(const QString &address)
{
    QString text = address.trimmed();
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        text.prepend(QStringLiteral("http://"));
    const QUrl url(text, QUrl::StrictMode);
    static const QStringList allowed = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    // The scheme is lowercased, so "HTTPS:" passes; anything that fails the strict parse is
    // refused.
    if (!url.isValid() || !allowed.contains(url.scheme().toLower()))
        return false;
    return openurl(url);
}

void openwithdefault(const QString &path, QObject *context, std::function<void(bool)> done)
{
    if (path.isEmpty()) {
        done(false);
        return;
    }
    if (opener()) {
        // The hook's answer reaches `done` before this function returns.
        done(opener()(QUrl::fromLocalFile(path)));
        return;
    }
    // Not QDesktopServices: it reports success as soon as the opener starts,
    // even when the opener then finds no program for the file.
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // The process goes when it has ended, whoever waits for it.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // FailedToStart brings no finished signal, so the process is deleted here in that case.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    // With `context` as receiver, these calls are dropped once `context` is destroyed. Only a
    // normal exit with code 0 counts as opened.
    QObject::connect(process, &QProcess::finished, context, [done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false); // no "finished" follows
    });
    process->start(QStringLiteral("xdg-open"), {path});
}

bool startprogram(const QString &program, const QString &argument)
{
    if (program.trimmed().isEmpty())
        return false;
    // The argument goes to the program as one list entry and is never split.
    const QStringList arguments{argument};
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

QString wordprocessor()
{
    return QStandardPaths::findExecutable(QStringLiteral("lowriter"));
}
