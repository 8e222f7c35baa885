// PDF files written byte by byte for tests: any number of pages that all draw the same content
// stream, the shape of a small file that names tens of thousands of pages.
#pragma once

#include <QByteArray>
#include <QSizeF>

#include <vector>

namespace tw::test {

// A page of each size, in order.
inline QByteArray pagesSharingOneStream(const std::vector<QSizeF>& sizes) {
    const qsizetype pages = qsizetype(sizes.size());
    QByteArray pdf("%PDF-1.4\n");
    std::vector<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(qsizetype(offsets.size())) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    for (qsizetype page = 0; page < pages; ++page) kids += QByteArray::number(page + 4) + " 0 R ";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    const QByteArray content("0.2 w 40 40 m 500 700 l S 40 700 m 500 40 l S");
    object("<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream");
    for (const QSizeF& points : sizes)
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(points.width()) + ' ' +
               QByteArray::number(points.height()) + "] /Contents 3 0 R >>");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(qsizetype(offsets.size()) + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(qsizetype(offsets.size()) + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

inline QByteArray pagesSharingOneStream(int pages, QSizeF points = {595, 842}) {
    return pagesSharingOneStream(std::vector<QSizeF>(size_t(pages), points));
}

}  // namespace tw::test
