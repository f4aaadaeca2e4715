#pragma once
// Opening web pages and files with the desktop's programs, and starting a
// chosen program with a file. Nothing goes through a shell.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;

// Opens an http, https, ftp or mailto address ("www." gets "http://");
// anything else is refused (false), never handed to a shell.
bool openwebpage(const QString &address);

// Opens a local file with the desktop's program for its type, through the
// desktop's opener ("xdg-open"), without waiting for it: `done` is called
// with true once the opener has finished well, or with false when it is
// missing, cannot start, or exits with an error (no program for the type, or
// that program did not start). The opener only says so when it ends, so
// `done` mostly runs later from the event loop, and not at all once
// `context` is gone.
void openwithdefault(const QString &path, QObject *context, std::function<void(bool opened)> done);

// Starts `program` detached with the one argument `argument` (spaces and
// quotes in it stay part of it). False when it could not be started: an
// empty name, a program that is not there or cannot run.
bool startprogram(const QString &program, const QString &argument);

// The desktop's word processor (LibreOffice Writer) when it is installed,
// else empty.
QString wordprocessor();

// Replaces the desktop's opener of addresses and files (tests record them
// instead; openwithdefault then reports what it returns at once); an empty
// function puts the desktop back.
void setwebpageopener(std::function<bool(const QUrl &)> opener);

// Replaces the starting of programs (tests record program and arguments);
// an empty function puts the real start back.
void setprogramstarter(std::function<bool(const QString &program, const QStringList &arguments)> starter);
