/*
 * Gives a finished PDF new document information without rewriting any of its bytes. AppendPdfInfo
 * finds the last startxref and reads that cross-reference section and its trailer through Reader.
 * KeptInfoEntries follows the Prev links to the current Info object and keeps its other entries.
 * The update then appends a new object, a one-entry cross-reference section and a trailer linked
 * to the previous section. Any part that cannot be read throws through RaiseMalformed.
 */
#include "UI/Relatorio/PdfInfoUpdate.h"

#include <optional>
#include <utility>
#include <vector>

#include <QByteArrayView>

#include "Domain/Model/PlatformExceptions.h"

namespace {

using Entries = std::vector<std::pair<QByteArray, QByteArray>>;

// The message names the part that could not be read, and every malformed input surfaces as the
// same EArgumentException.
[[noreturn]] void RaiseMalformed(const char *what) {
    throw EArgumentException(
        QStringLiteral("PDF sem %1 legível: as informações do documento não foram gravadas.")
            .arg(QString::fromLatin1(what)));
}

// PDF white space, which includes NUL and form feed.
bool IsWhite(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// A delimiter ends a regular token; '%' starts a comment.
bool IsDelimiter(char c) {
    return IsWhite(c) || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '(' ||
           c == ')' || c == '%';
}

// Reads the objects of a PDF's trailer and document information: enough of
// the syntax to find where each object ends and copy it as it stands.
class Reader {
public:
    Reader(const QByteArray &pdf, qsizetype pos) : FPdf(pdf), FPos(pos) {}

    qsizetype Pos() const { return FPos; }

    // A comment runs to the end of its line and counts as white space.
    void SkipWhite() {
        while (FPos < FPdf.size()) {
            if (FPdf[FPos] == '%') {
                while (FPos < FPdf.size() && FPdf[FPos] != '\n' && FPdf[FPos] != '\r')
                    ++FPos;
            } else if (IsWhite(FPdf[FPos])) {
                ++FPos;
            } else {
                return;
            }
        }
    }

    // Consumes only white space and comments; the text itself stays unread.
    bool Starts(const char *text) {
        SkipWhite();
        return QByteArrayView(FPdf).sliced(FPos).startsWith(text);
    }

    // A mismatch raises the "trailer" message, whatever is being read.
    void Expect(const char *text) {
        if (!Starts(text))
            RaiseMalformed("trailer");
        FPos += qstrlen(text);
    }

    // A regular token: a number, a keyword or a name without its slash.
    QByteArray Token() {
        SkipWhite();
        const qsizetype start = FPos;
        while (FPos < FPdf.size() && !IsDelimiter(FPdf[FPos]))
            ++FPos;
        return FPdf.mid(start, FPos - start);
    }

    // The token is consumed even when it is not a number.
    std::optional<qint64> Integer() {
        bool ok = false;
        const qint64 value = Token().toLongLong(&ok);
        return ok ? std::optional<qint64>(value) : std::nullopt;
    }

    // One object as it stands in the file; a reference "n g R" as a whole.
    QByteArray Object() {
        SkipWhite();
        const qsizetype start = FPos;
        SkipObject();
        const qsizetype end = FPos;
        if (end > start && IsNumberStart(FPdf[start])) {
            const qsizetype back = FPos;
            if (Integer() && Token() == "R")
                return FPdf.mid(start, FPos - start);
            FPos = back;
        }
        return FPdf.mid(start, end - start);
    }

    // Each key must start with '/'. Nested values recurse through SkipObject. At the end of the
    // data Starts fails, and the '/' check then raises instead of looping.
    Entries Dictionary() {
        Expect("<<");
        Entries entries;
        while (!Starts(">>")) {
            if (FPos >= FPdf.size() || FPdf[FPos] != '/')
                RaiseMalformed("dicionário");
            ++FPos;
            QByteArray key = Token();
            entries.emplace_back(std::move(key), Object());
        }
        // Steps over the closing ">>" that Starts found.
        FPos += 2;
        return entries;
    }

private:
    static bool IsNumberStart(char c) { return (c >= '0' && c <= '9'); }

    // Dispatches on the first character: "<<" is a dictionary, "<" a hex string up to the next
    // '>', "[" an array, "(" a literal string and "/" a name. Anything else is a regular token
    // such as a number, true or null. An empty token, for example a stray ')', raises.
    void SkipObject() {
        if (FPos >= FPdf.size())
            RaiseMalformed("objeto");
        const char c = FPdf[FPos];
        if (c == '<' && FPdf.mid(FPos, 2) == "<<") {
            Dictionary();
        } else if (c == '<') {
            const qsizetype end = FPdf.indexOf('>', FPos);
            if (end < 0)
                RaiseMalformed("texto");
            FPos = end + 1;
        } else if (c == '[') {
            ++FPos;
            while (!Starts("]"))
                Object();
            ++FPos;
        } else if (c == '(') {
            SkipLiteral();
        } else if (c == '/') {
            ++FPos;
            Token();
        } else if (Token().isEmpty()) {
            RaiseMalformed("objeto");
        }
    }

    // A backslash skips the next byte, so escaped parentheses leave the depth unchanged. "(a(b)c)"
    // goes to depth 1, 2, 1 and 0, and stops after the last ')'. An unterminated string raises.
    void SkipLiteral() {
        int depth = 0;
        for (; FPos < FPdf.size(); ++FPos) {
            const char c = FPdf[FPos];
            if (c == '\\')
                ++FPos;
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0) {
                ++FPos;
                return;
            }
        }
        RaiseMalformed("texto");
    }

    const QByteArray &FPdf;
    qsizetype FPos;
};

// Answers the first entry with that key. Callers treat an empty answer as a missing key.
QByteArray Value(const Entries &entries, const QByteArray &key) {
    for (const auto &[name, value] : entries)
        if (name == key)
            return value;
    return {};
}

// The offset of object `number` in the cross-reference table at `xref`, and
// the trailer that follows the table.
struct Section {
    std::optional<qint64> Offset;
    Entries Trailer;
};

// Each subsection header "first count" is followed by `count` entries, read as tokens so
// line-ending widths do not matter. An offset is recorded only for an in-use 'n' entry of object
// `number`. A number of -1 matches nothing, so only the trailer is wanted. Anything other than a
// classic "xref" table raises through Expect.
Section ReadSection(const QByteArray &pdf, qint64 xref, qint64 number) {
    Reader reader(pdf, xref);
    reader.Expect("xref");
    Section section;
    while (!reader.Starts("trailer")) {
        const auto first = reader.Integer();
        const auto count = reader.Integer();
        if (!first || !count || *count < 0)
            RaiseMalformed("tabela de referências");
        for (qint64 i = 0; i < *count; ++i) {
            const auto offset = reader.Integer();
            const auto generation = reader.Integer();
            const QByteArray kind = reader.Token();
            if (!offset || !generation || (kind != "n" && kind != "f"))
                RaiseMalformed("tabela de referências");
            if (*first + i == number && kind == "n")
                section.Offset = *offset;
        }
    }
    reader.Expect("trailer");
    section.Trailer = reader.Dictionary();
    return section;
}

// The entries of the current information dictionary other than those the
// update replaces; none when the document has none.
Entries KeptInfoEntries(const QByteArray &pdf, qint64 xref, const QByteArray &infoRef) {
    if (infoRef.isEmpty())
        return {};
    // `infoRef` is read for its object number only, for example 12 from "12 0 R".
    Reader ref(infoRef, 0);
    const auto number = ref.Integer();
    if (!number)
        RaiseMalformed("referência às informações");
    std::optional<qint64> offset;
    // Walks from the newest section back through Prev and stops at the first one listing the
    // object, so the newest definition wins. The limit of 1000 sections ends a Prev chain that
    // loops.
    for (int sections = 0; !offset && xref >= 0 && sections < 1000; ++sections) {
        const Section section = ReadSection(pdf, xref, *number);
        offset = section.Offset;
        bool ok = false;
        const QByteArray prev = Value(section.Trailer, "Prev");
        xref = prev.isEmpty() ? -1 : prev.toLongLong(&ok);
        if (!prev.isEmpty() && !ok)
            RaiseMalformed("tabela de referências");
    }
    // The offset must fall inside the file.
    if (!offset || *offset < 0 || *offset >= pdf.size())
        RaiseMalformed("objeto de informações");
    Reader reader(pdf, *offset);
    // The object must begin "number generation obj", with the same number as the reference.
    if (reader.Integer() != number || !reader.Integer() || reader.Token() != "obj")
        RaiseMalformed("objeto de informações");
    Entries kept;
    // Drops the four keys being replaced and copies every other entry byte for byte.
    for (auto &entry : reader.Dictionary())
        if (entry.first != "Title" && entry.first != "Author" && entry.first != "Subject" &&
            entry.first != "Creator")
            kept.push_back(std::move(entry));
    return kept;
}

// Writes each UTF-16 code unit as four uppercase hex digits after the FEFF byte-order mark. ORing
// with 0x10000 forces a fifth digit, so right(4) keeps leading zeros: 'A' (0x41) becomes "10041"
// and then "0041". An empty text gives "<FEFF>".
QByteArray Utf16Hex(const QString &text) {
    QByteArray bytes("<FEFF");
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode() | 0x10000, 16).right(4).toUpper();
    return bytes + '>';
}

} // namespace

QByteArray AppendPdfInfo(const QByteArray &pdf, const PdfInfo &info) {
    // The last startxref names the newest cross-reference section.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        RaiseMalformed("startxref");
    // Adding 9 skips the keyword "startxref".
    Reader tail(pdf, startxref + 9);
    const auto xref = tail.Integer();
    // The section must begin before the startxref keyword.
    if (!xref || *xref < 0 || *xref >= startxref)
        RaiseMalformed("startxref");

    const Entries trailer = ReadSection(pdf, *xref, -1).Trailer;
    bool ok = false;
    // Size is one more than the highest object number, so it becomes the new object's number. With
    // Size 40 the update writes "40 0 obj", a subsection "40 1" and "/Size 41".
    const qint64 size = Value(trailer, "Size").toLongLong(&ok);
    const QByteArray root = Value(trailer, "Root");
    if (!ok || size <= 0 || root.isEmpty())
        RaiseMalformed("trailer");
    const Entries kept = KeptInfoEntries(pdf, *xref, Value(trailer, "Info"));

    // The update is built on a copy; the caller's array is not changed.
    QByteArray update = pdf;
    // Ensures the new object header starts on its own line.
    if (!update.endsWith('\n'))
        update += '\n';
    // The new object starts at this offset, which its cross-reference entry records.
    const qsizetype objectOffset = update.size();
    update += QByteArray::number(size) + " 0 obj\n<<\n";
    update += "/Title " + Utf16Hex(info.Title) + '\n';
    update += "/Author " + Utf16Hex(info.Author) + '\n';
    update += "/Subject " + Utf16Hex(info.Subject) + '\n';
    update += "/Creator " + Utf16Hex(info.Creator) + '\n';
    for (const auto &[key, value] : kept)
        update += '/' + key + ' ' + value + '\n';
    update += ">>\nendobj\n";

    const qsizetype xrefOffset = update.size();
    update += "xref\n" + QByteArray::number(size) + " 1\n";
    // Each entry is exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, " n" and
    // then a space and a newline.
    update += QByteArray::number(objectOffset).rightJustified(10, '0') + " 00000 n \n";
    // Root is reused as it stands. Prev links back to the old section, so readers still find every
    // earlier object.
    update += "trailer\n<<\n/Size " + QByteArray::number(size + 1) + "\n/Root " + root +
              "\n/Info " + QByteArray::number(size) + " 0 R\n/Prev " +
              QByteArray::number(*xref) + '\n';
    // The ID is carried over, so the file keeps its identifier.
    const QByteArray id = Value(trailer, "ID");
    if (!id.isEmpty())
        update += "/ID " + id + '\n';
    // startxref now points at the new section, which ends with its own %%EOF.
    update += ">>\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return update;
}
