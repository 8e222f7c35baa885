#include "pdf_maker.h"

#include <QStringList>

namespace standin {

namespace {

// Text in WinAnsi: Latin-1 covers the Portuguese letters; anything else becomes "?".
QByteArray pdfString(const QString& text) {
    QByteArray out = "(";
    for (const QChar c : text) {
        ushort u = c.unicode();
        if (u == 0x2014 || u == 0x2013) u = '-';
        if (u == 0x2019 || u == 0x2018) u = '\'';
        if (u > 0xff || u < 0x20) u = '?';
        const char ch = char(u);
        if (ch == '(' || ch == ')' || ch == '\\') out += '\\';
        out += ch;
    }
    out += ')';
    return out;
}

// Splits a long value over lines of at most width characters, at blanks where possible.
QStringList wrap(const QString& text, int width) {
    QStringList lines;
    QString rest = text;
    while (rest.size() > width) {
        qsizetype cut = rest.lastIndexOf(QLatin1Char(' '), width);
        if (cut <= 0) cut = width;
        lines << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    return lines;
}

QByteArray contentStream(const PdfContent& c) {
    QByteArray s;
    // Header band.
    s += "0.12 0.23 0.45 rg 40 760 515 50 re f\n";
    s += "BT /F2 16 Tf 1 1 1 rg 55 780 Td " + pdfString(QStringLiteral("QUAYNET - DGRM")) + " Tj ET\n";
    s += "BT /F1 9 Tf 1 1 1 rg 55 767 Td " +
         pdfString(QStringLiteral("Documento de demonstração (servidor de testes tidewatch-standin)")) + " Tj ET\n";
    // Title and number.
    double y = 720;
    for (const QString& line : wrap(c.title, 48)) {
        s += "BT /F2 18 Tf 0 0 0 rg 55 " + QByteArray::number(y) + " Td " + pdfString(line) + " Tj ET\n";
        y -= 22;
    }
    if (!c.subtitle.isEmpty()) {
        s += "BT /F1 12 Tf 0.3 0.3 0.3 rg 55 " + QByteArray::number(y) + " Td " + pdfString(c.subtitle) + " Tj ET\n";
        y -= 18;
    }
    s += "0.6 0.6 0.6 RG 1 w 55 " + QByteArray::number(y) + " m 540 " + QByteArray::number(y) + " l S\n";
    y -= 26;
    for (const auto& field : c.fields) {
        s += "BT /F2 10 Tf 0 0 0 rg 55 " + QByteArray::number(y) + " Td " + pdfString(field.first) + " Tj ET\n";
        const QStringList lines = wrap(field.second, 62);
        for (const QString& line : lines) {
            s += "BT /F1 10 Tf 0 0 0 rg 215 " + QByteArray::number(y) + " Td " + pdfString(line) + " Tj ET\n";
            y -= 15;
        }
        y -= 5;
        if (y < 90) break;
    }
    // Frame and footer.
    s += "0.12 0.23 0.45 RG 1.5 w 40 60 515 760 re S\n";
    if (!c.footer.isEmpty()) s += "BT /F1 8 Tf 0.4 0.4 0.4 rg 55 72 Td " + pdfString(c.footer) + " Tj ET\n";
    return s;
}

}  // namespace

QByteArray makePdf(const PdfContent& content, qint64 padTo) {
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    objects << "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] "
               "/Resources << /Font << /F1 4 0 R /F2 5 0 R >> >> /Contents 6 0 R >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
    const QByteArray stream = contentStream(content);
    objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "endstream";
    objects << "<< /Title " + pdfString(content.title + QStringLiteral(" ") + content.subtitle) +
                   " /Producer (tidewatch-standin) /Creator (tidewatch-standin) >>";

    auto build = [&](qint64 padding) {
        QByteArray out = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
        QList<qint64> offsets;
        QList<QByteArray> all = objects;
        if (padding >= 0) {
            QByteArray filler(padding, '\0');
            // A fixed, non-repeating-looking pattern; it is never rendered.
            quint32 x = 2463534242u;
            for (qint64 i = 0; i < padding; ++i) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                filler[i] = char(x & 0xff);
            }
            all << "<< /Length " + QByteArray::number(padding) + " >>\nstream\n" + filler + "\nendstream";
        }
        for (qsizetype i = 0; i < all.size(); ++i) {
            offsets << out.size();
            out += QByteArray::number(i + 1) + " 0 obj\n" + all[i] + "\nendobj\n";
        }
        const qint64 xref = out.size();
        out += "xref\n0 " + QByteArray::number(all.size() + 1) + "\n0000000000 65535 f \n";
        for (qint64 off : offsets) out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(all.size() + 1) + " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    };

    QByteArray pdf = build(-1);
    if (padTo <= pdf.size()) return pdf;
    // The padding object's own overhead depends on the digits of its length; converge.
    qint64 padding = padTo - pdf.size() - 60;
    for (int i = 0; i < 6 && padding > 0; ++i) {
        const QByteArray candidate = build(padding);
        if (candidate.size() == padTo) return candidate;
        padding += padTo - candidate.size();
    }
    return build(qMax<qint64>(0, padding));
}

}  // namespace standin
