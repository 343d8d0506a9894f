/*
 * Tests AppendPdfInfo. The original bytes must stay as a prefix. The Title, Author, Subject and
 * Creator that pdfinfo reports must be the new ones, while Producer, CreationDate and the page
 * count keep their old values. Inputs whose trailer cannot be read must throw EArgumentException.
 */
#include "UI/Relatorio/PdfInfoUpdate.h"

#include <map>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "Domain/Model/PlatformExceptions.h"
#include "PopplerTools.h"
#include "TempProgramFolder.h"

namespace {

// A small PDF as QPdfWriter makes it, with a title and a creator.
QByteArray PdfDoQt() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Leaving this block ends the painter and then the writer, which completes the PDF before
        // buffer.data() is read.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("título do Qt"));
        writer.setCreator(QStringLiteral("criador do Qt"));
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("texto"));
    }
    return buffer.data();
}

std::map<QString, QString> Info(const TempProgramFolder &folder, const QByteArray &pdf) {
    // Every call overwrites the same i.pdf, so the fields always come from the bytes just passed.
    folder.WriteFile(QStringLiteral("i.pdf"), pdf);
    std::map<QString, QString> info;
    for (const auto &[key, value] : PdfInfoFields(folder.FilePath(QStringLiteral("i.pdf"))))
        info[key] = value;
    return info;
}

TEST(PdfInfoUpdate, NewInformationReplacesTheOldAndKeepsTheRest) {
    TempProgramFolder folder;
    const QByteArray original = PdfDoQt();
    const std::map<QString, QString> antes = Info(folder, original);
    // Parentheses, a backslash, curly quotes, accented letters and an emoji test how the strings
    // are written into the PDF.
    const PdfInfo primeira{QStringLiteral("Título (1) \\ “aspas”"), QStringLiteral("Autora Ñ"),
                           QStringLiteral("Assunto – ação"), QStringLiteral("Criador 😀")};
    const QByteArray uma = AppendPdfInfo(original, primeira);
    EXPECT_TRUE(uma.startsWith(original));
    const PdfInfo segunda{QStringLiteral("Segundo título"), QStringLiteral("Outra autora"),
                          QStringLiteral("Outro assunto"), QStringLiteral("Outro criador")};
    // Appending a second time checks that a later information block wins over an earlier one.
    for (const auto &[pdf, texts] : {std::pair{uma, primeira}, std::pair{AppendPdfInfo(uma, segunda), segunda}}) {
        const std::map<QString, QString> info = Info(folder, pdf);
        EXPECT_EQ(texts.Title, info.at(QStringLiteral("Title")));
        EXPECT_EQ(texts.Author, info.at(QStringLiteral("Author")));
        EXPECT_EQ(texts.Subject, info.at(QStringLiteral("Subject")));
        EXPECT_EQ(texts.Creator, info.at(QStringLiteral("Creator")));
        EXPECT_EQ(antes.at(QStringLiteral("Producer")), info.at(QStringLiteral("Producer")));
        EXPECT_EQ(antes.at(QStringLiteral("CreationDate")), info.at(QStringLiteral("CreationDate")));
        EXPECT_EQ(QStringLiteral("1"), info.at(QStringLiteral("Pages")));
    }
}

TEST(PdfInfoUpdate, UnreadableTrailerIsRefused) {
    const QByteArray pdf = PdfDoQt();
    const QByteArray cases[] = {
        QByteArray("não é um PDF"),
        pdf.left(pdf.lastIndexOf("trailer")),                  // no trailer
        pdf.left(pdf.lastIndexOf("startxref") + 10) + "abc",   // offset is not a number
        QByteArray(pdf).replace("/Root", "/Raiz"),             // no catalogue
    };
    // A failing case prints its last 60 bytes, which is where the trailer and startxref sit.
    for (const QByteArray &c : cases)
        EXPECT_THROW(AppendPdfInfo(c, {}), EArgumentException) << c.right(60).toStdString();
}

} // namespace
