// A minimal, valid one-page PDF (PDF 1.4, standard Helvetica faces, WinAnsi text), written by
// hand so that start-up needs no GUI and thousands of documents cost nothing until fetched.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace standin {

struct PdfContent {
    QString title;                          // large heading, e.g. the document type
    QString subtitle;                       // e.g. the document number
    QList<QPair<QString, QString>> fields;  // label and value lines
    QString footer;
};

// The PDF; when padTo is larger than the natural size, an unreferenced stream object pads the
// file to exactly padTo bytes (the document stays valid and shows the same page).
QByteArray makePdf(const PdfContent& content, qint64 padTo = 0);

}  // namespace standin
