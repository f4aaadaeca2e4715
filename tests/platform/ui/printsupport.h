#pragma once
// Prints into PDF files and what they hold, read back with pdftotext.

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <optional>

namespace printsupport {

// Points `printer` at a PDF file at `dpi`.
inline void topdf(QPrinter &printer, const QString &path, int dpi = 600)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(dpi);
}

// The text of a PDF as laid out on its pages, or nothing without pdftotext.
inline std::optional<QString> printedtext(const QString &path)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return std::nullopt;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace printsupport
