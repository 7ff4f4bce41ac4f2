/*
 * Builds a filled .docx fax cover from a paper document by editing its zip members directly. Fill
 * reads the body XML, replaces the content of the named bookmarks, appends the workbook's first
 * sheet as a table and writes a new archive in which the other members are copied unchanged. A
 * paper that CanFill refuses can first go through Convert, which runs an office suite as a
 * separate process and returns the path of its .docx, or an empty string on failure. setConverter
 * changes the program and time limit that later Convert calls read from one shared object. The XML
 * is handled as text, not as a tree, so the code relies on the usual "w:" prefix.
 */
#include "agent/fax/FaxPaperDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <zip.h>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFolders.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/print/XlsTemplateReport.h"
#include "platform/vb/AppError.h"

namespace FaxPaperDocument {

namespace {

const QString kSource = QStringLiteral("FaxPaperDocument");
const char* const kBody = "word/document.xml";
const char* const kTypes = "[Content_Types].xml";

// The message is the reason, a full-width colon and the path, so callers pass the reason without
// punctuation.
[[noreturn]] void fail(int number, const QString& why, const QString& path) {
    throw AppError(number, why + QStringLiteral("：") + path, kSource);
}

// A zip archive opened for reading, closed on every way out.
class Reader {
public:
    // A failed open does not throw; it leaves m_zip null, which has and read answer with false and
    // Fill checks through handle.
    explicit Reader(const QString& path) {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    }
    // zip_discard closes without writing, which is all a read-only archive needs.
    ~Reader() {
        if (m_zip != nullptr)
            zip_discard(m_zip);
    }
    // A copy would hold the same handle and close it a second time.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    zip_t* handle() const { return m_zip; }
    bool has(const char* name) const { return m_zip != nullptr && zip_name_locate(m_zip, name, 0) >= 0; }
    // The member's bytes; false when it cannot be read whole.
    bool read(const char* name, QByteArray& out) const {
        // A null archive is turned into index -1 first, so libzip is never asked about it and both
        // cases leave by the same check below.
        const zip_int64_t index = m_zip == nullptr ? -1 : zip_name_locate(m_zip, name, 0);
        zip_stat_t st;
        zip_stat_init(&st);
        // The size must be known before the buffer can be allocated. Members above 64 MiB
        // (67108864 bytes) are refused, so a huge declared size cannot exhaust memory.
        if (index < 0 || zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
            st.size > 64u * 1024u * 1024u)
            return false;
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (f == nullptr)
            return false;
        out = QByteArray(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, out.data(), st.size);
        zip_fclose(f);
        // zip_fread gives -1 on an error and a smaller count on a short read; either differs from
        // the size. The buffer has been resized by then, so out must not be used after false.
        return got == zip_int64_t(st.size);
    }

private:
    zip_t* m_zip = nullptr;
};

// Quotes are escaped along with <, > and &, so the result also fits inside an attribute value, as
// tableOf needs for font names.
QString escaped(const QString& text) {
    QString out = text.toHtmlEscaped();
    return out;
}

// Runs of the text: CR LF (or a lone CR or LF) as line breaks, with the run properties.
QString runsOf(const QString& text, const QString& rPr) {
    // CR LF is reduced first, otherwise the pair would count as two breaks: "a\r\nb" becomes
    // "a\nb", two lines with one break between them. An empty text still gives one empty line and
    // so a valid run.
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
    QString body;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            body += QStringLiteral("<w:br/>");
        // Without xml:space="preserve" leading and trailing blanks of a line would be dropped by
        // the reader of the document.
        body += QStringLiteral("<w:t xml:space=\"preserve\">") + escaped(lines[i]) + QStringLiteral("</w:t>");
    }
    return QStringLiteral("<w:r>") + rPr + body + QStringLiteral("</w:r>");
}

// The bookmark's content replaced by the text; false when the paper has no such bookmark.
bool fillBookmark(QString& xml, const QString& name, const QString& text) {
    // The name is escaped for XML first, as it stands in the file, and then for the pattern, so
    // that characters such as "." match literally. Case is ignored, and only the first bookmark of
    // that name is filled.
    const QRegularExpression start(QStringLiteral("<w:bookmarkStart\\b[^>]*\\bw:name=\"") +
                                       QRegularExpression::escape(name.toHtmlEscaped()) + QStringLiteral("\"[^>]*/>"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch s = start.match(xml);
    if (!s.hasMatch())
        return false;
    // The end mark carries no name, only the id, so the id of the start mark is needed to find its
    // partner.
    static const QRegularExpression idOf(QStringLiteral("\\bw:id=\"([^\"]*)\""));
    const QString id = idOf.match(s.captured(0)).captured(1);
    const qsizetype from = s.capturedEnd(0);
    const QRegularExpression end(QStringLiteral("<w:bookmarkEnd\\b[^>]*\\bw:id=\"") + QRegularExpression::escape(id) +
                                 QStringLiteral("\"[^>]*/>"));
    // The search begins behind the start mark. Without an end mark the range is empty and the text
    // is simply inserted there.
    const QRegularExpressionMatch e = end.match(xml, from);
    const qsizetype to = e.hasMatch() ? e.capturedStart(0) : from;
    // The runs inside the bookmark go (the paragraphs they stood in stay), the text takes
    // the look of the first of them.
    QString inside = xml.mid(from, to - from);
    static const QRegularExpression run(QStringLiteral("<w:r\\b[^>]*>.*?</w:r>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression rPr(QStringLiteral("<w:rPr>.*?</w:rPr>"), QRegularExpression::DotMatchesEverythingOption);
    QString look;
    if (const QRegularExpressionMatch r = run.match(inside); r.hasMatch())
        look = rPr.match(r.captured(0)).captured(0);
    // The new run goes before what is left of the content. If the bookmark spans several
    // paragraphs, the text therefore lands in the first one and the others remain, emptied of
    // their runs.
    inside.remove(run);
    xml.replace(from, to - from, runsOf(text, look) + inside);
    return true;
}

// Word wants the colour without "#", so "#ffcc00" becomes "FFCC00".
QString hexColour(const QColor& c) { return c.name(QColor::HexRgb).mid(1).toUpper(); }

// The workbook's first sheet as a table: widths from the sheet's columns (pixels as
// twips), each cell's font, fill and horizontal alignment, the first row repeated on
// every page, rows centred, cells centred vertically.
QString tableOf(const QString& workbookPath) {
    XlsTemplateReport book;
    book.setTemplateFile(workbookPath);
    book.startReport();
    book.startPage(book.sheetNames().value(0));
    book.endPage();
    const XlsTemplateReport::Sheet& sheet = book.page(0);
    // The cells are stored sparsely, so the extent is the highest index in use plus one: a last
    // cell at row 4, column 2 gives 5 rows and 3 columns.
    int rows = 0, cols = 0;
    for (const auto& [r, row] : sheet.rows)
        for (const auto& [c, cell] : row.cells) {
            rows = std::max(rows, r + 1);
            cols = std::max(cols, c + 1);
        }
    // For a sheet without cells the result is empty, and appendTable then adds just its two empty
    // paragraphs.
    if (rows == 0 || cols == 0)
        return QString();
    // 1440 twips to the inch at 96 pixels to the inch make 15, so a column of 64 pixels is 960
    // twips wide. The result is kept at 1 or more.
    constexpr int kTwipsPerPixel = 15;
    QList<int> widths;
    for (int c = 0; c < cols; ++c) {
        const auto w = sheet.colWidths.find(c);
        widths << std::max(1, int((w != sheet.colWidths.end() ? w->second : sheet.defaultColWidth) * kTwipsPerPixel));
    }
    // The size counts eighths of a point: 18 is a 2.25 pt outer frame, 12 a 1.5 pt inner line.
    const auto border = [](const char* side, int size) {
        return QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"%2\" w:space=\"0\" w:color=\"000000\"/>")
            .arg(QLatin1String(side))
            .arg(size);
    };
    QString out = QStringLiteral("<w:tbl><w:tblPr><w:jc w:val=\"center\"/><w:tblBorders>");
    for (const char* side : {"top", "left", "bottom", "right"})
        out += border(side, 18);
    for (const char* side : {"insideH", "insideV"})
        out += border(side, 12);
    out += QStringLiteral("</w:tblBorders><w:tblLayout w:type=\"fixed\"/></w:tblPr><w:tblGrid>");
    for (const int w : widths)
        out += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(w);
    out += QStringLiteral("</w:tblGrid>");
    for (int r = 0; r < rows; ++r) {
        out += QStringLiteral("<w:tr><w:trPr>");
        if (r == 0)
            out += QStringLiteral("<w:tblHeader/>");
        out += QStringLiteral("<w:jc w:val=\"center\"/></w:trPr>");
        const auto row = sheet.rows.find(r);
        for (int c = 0; c < cols; ++c) {
            // Gaps in the sheet still need a table cell, or the later cells of the row would slide
            // left. They take style 0 and an empty text.
            const XlsTemplateReport::Cell* cell = nullptr;
            if (row != sheet.rows.end())
                if (const auto it = row->second.cells.find(c); it != row->second.cells.end())
                    cell = &it->second;
            const XlsTemplateReport::Style& style = book.style(cell != nullptr ? cell->style : 0);
            const XlsTemplateReport::Font& font = book.font(style.font);
            out += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(widths[c]);
            if (style.fill.isValid())
                out += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(hexColour(style.fill));
            out += QStringLiteral("<w:vAlign w:val=\"center\"/></w:tcPr><w:p>");
            // The style's number is the index: 1 left, 2 center, 3 right. Other values write no
            // alignment, so the null entry is never read.
            static const char* const aligns[] = {nullptr, "left", "center", "right"};
            if (style.horizontal >= 1 && style.horizontal <= 3)
                out += QStringLiteral("<w:pPr><w:jc w:val=\"%1\"/></w:pPr>").arg(QLatin1String(aligns[style.horizontal]));
            QString look = QStringLiteral("<w:rPr>");
            if (!font.name.isEmpty())
                look += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:eastAsia=\"%1\" w:hAnsi=\"%1\"/>").arg(escaped(font.name));
            if (font.bold)
                look += QStringLiteral("<w:b/>");
            // Word counts font sizes in half points, so 10.5 pt is written as 21.
            if (font.size > 0)
                look += QStringLiteral("<w:sz w:val=\"%1\"/>").arg(qRound(font.size * 2));
            look += QStringLiteral("</w:rPr>");
            out += runsOf(cell != nullptr ? cell->text : QString(), look) + QStringLiteral("</w:p></w:tc>");
        }
        out += QStringLiteral("</w:tr>");
    }
    return out + QStringLiteral("</w:tbl>");
}

// The table after a new paragraph at the end of the body, before the body's own section
// settings.
void appendTable(QString& xml, const QString& table) {
    const qsizetype close = xml.lastIndexOf(QStringLiteral("</w:body>"));
    if (close < 0)
        throw AppError(1004, QStringLiteral("文書の本文がありません"), kSource);
    qsizetype at = close;
    // Section settings can also sit inside a paragraph, where they end an earlier section. A
    // paragraph end after the last one found shows that case, and the table then goes right before
    // the end of the body. The body's own settings must stay its last element, so the table goes
    // before them.
    const qsizetype section = xml.lastIndexOf(QStringLiteral("<w:sectPr"), close);
    if (section >= 0 && xml.indexOf(QStringLiteral("</w:p>"), section) < 0)
        at = section;
    // a table needs a paragraph after it before the section settings
    xml.insert(at, QStringLiteral("<w:p/>") + table + QStringLiteral("<w:p/>"));
}

struct Converter {
    QString program;  // empty: the suite's lookup
    int msecs = 60000;
};

// One object for the whole process, created at first use, so what setConverter stores is seen by
// later conversions.
Converter& converter() {
    static Converter c;
    return c;
}

// The office suite's program: an installation's own beside the executable, else the
// desktop's on the system PATH; only a file no other user can have replaced.
QString suiteProgram() {
    // A program that was set is the only candidate: if it is not found the result is empty, with
    // no fallback to the lookup below.
    if (!converter().program.isEmpty())
        return Launcher::findProgram(converter().program);
    if (const QString own = Launcher::findProgram(QStringLiteral("soffice")); !own.isEmpty())
        return own;
    // A hit on the PATH must also pass Launcher::findProgram; one that is turned down moves the
    // search on to the next name.
    for (const QString& name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")})
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty())
            if (const QString program = Launcher::findProgram(found); !program.isEmpty())
                return program;
    return QString();
}

} // namespace

// Failures to find, start or finish the suite are logged and give an empty path instead of an
// exception, so callers must test the result.
QString Convert(const QString& paperPath) {
    const QString paper = QFileInfo(AppEnv::nativePath(paperPath)).absoluteFilePath();
    const QString source = QStringLiteral("FaxPaperDocument.Convert: ");
    const QString program = suiteProgram();
    if (program.isEmpty()) {
        Logger().InfoOut(source + QStringLiteral("no office suite to convert the paper, the cover is drawn: ") + paper);
        return QString();
    }
    // The folder names are appended directly, so the work path has to end with a separator.
    const QString work = FaxExport::WorkFilePath(QString());
    const QString folder = work + QStringLiteral("paper/");
    const QString profile = work + QStringLiteral("suite/");
    QDir().mkpath(folder);
    QDir().mkpath(profile);
    // An earlier run's document is never taken for this one's.
    const QString converted = folder + QFileInfo(paper).completeBaseName() + QStringLiteral(".docx");
    QFile::remove(converted);
    // Its own profile, so that a suite the user has open neither takes the job over nor
    // is disturbed by it.
    const QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                                QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("docx"),
                                QStringLiteral("--outdir"),
                                folder,
                                paper};
    // In a group of its own: a suite that outlasts its time is ended with what it started.
    const qint64 pid = Launcher::instance().startProgramInGroup(program, arguments, folder);
    if (pid <= 0) {
        Logger().WarnOut(source + QStringLiteral("the office suite did not start, the cover is drawn: ") + program);
        return QString();
    }
    if (!ProcessTable::waitForExitInEventLoop(pid, 50, true, converter().msecs)) {
        ProcessTable::endGroup(pid, 1000);
        Logger().WarnOut(source + QStringLiteral("the office suite did not finish in time, the cover is drawn: ") + paper);
        return QString();
    }
    // The suite's exit code is not consulted; a readable document at the expected path is the
    // proof of success. This holds only because an older file of that name was removed before the
    // start.
    if (!CanFill(converted)) {
        Logger().WarnOut(source + QStringLiteral("the office suite wrote no document of the paper, the cover is drawn: ") + paper);
        return QString();
    }
    return converted;
}

// An empty program restores the defaults, and msecs is then ignored in favour of 60000.
void setConverter(const QString& program, int msecs) {
    converter().program = program;
    converter().msecs = program.isEmpty() ? 60000 : msecs;
}

// Looks for the body member without reading it. A missing file, a folder or a file that is no zip
// archive, such as an old binary .doc, gives false.
bool CanFill(const QString& paperPath) {
    const QString path = AppEnv::nativePath(paperPath);
    if (!QFileInfo(path).isFile())
        return false;
    const Reader paper(path);
    return paper.has(kBody);
}

// Only the last extension is exchanged: "cover.v2.dotx" becomes "cover.v2.docx".
QString FilledPath(const QString& paperPath) {
    const QFileInfo paper(AppEnv::nativePath(paperPath));
    return FaxExport::WorkFilePath(paper.completeBaseName() + QStringLiteral(".docx"));
}

// Raises AppError 1004 when the paper or its body cannot be read and 75 when the target cannot be
// written. The whole body is prepared in memory before the target is opened.
void Fill(const QString& paperPath, const QList<FaxExport::CoverBookmark>& bookmarks, const QString& workbookPath,
          const QString& target) {
    const QString source = AppEnv::nativePath(paperPath);
    const Reader paper(source);
    QByteArray body, types;
    if (paper.handle() == nullptr || !paper.read(kBody, body))
        fail(1004, QStringLiteral("FAX用紙を読み込めません"), source);
    QString xml = QString::fromUtf8(body);
    // The result is ignored on purpose of the loop: a bookmark the paper lacks is passed over and
    // the rest are still filled.
    for (const FaxExport::CoverBookmark& b : bookmarks)
        fillBookmark(xml, b.Name, b.Text);
    appendTable(xml, tableOf(AppEnv::nativePath(workbookPath)));
    // A template paper becomes a document.
    const bool hasTypes = paper.read(kTypes, types);
    // A paper that is already a document does not contain the template type and stays as it is. If
    // the member could not be read, the loop below copies it unchanged.
    if (hasTypes)
        types.replace("wordprocessingml.template.main+xml", "wordprocessingml.document.main+xml");

    const QString path = AppEnv::nativePath(target);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // libzip writes a temporary file beside the target and renames it at the close, so a
    // failed write keeps an earlier copy.
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive, so no members of an earlier file at the target
    // survive.
    zip_t* out = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (out == nullptr)
        fail(75, QStringLiteral("ファイルを書き込めませんでした"), path);
    // libzip keeps only a pointer to this buffer and to types, and reads the copied members from
    // the paper, all as late as zip_close. The three must therefore outlive the close below.
    const QByteArray filled = xml.toUtf8();
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(paper.handle(), 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const char* name = zip_get_name(paper.handle(), zip_uint64_t(i), 0);
        if (name == nullptr) {
            ok = false;
            break;
        }
        zip_source_t* src = nullptr;
        // Only the body and, if it was read, the type list come from memory; a null pointer means
        // the member is taken over from the paper.
        const QByteArray* data = qstrcmp(name, kBody) == 0 ? &filled : (hasTypes && qstrcmp(name, kTypes) == 0 ? &types : nullptr);
        if (data != nullptr)
            src = zip_source_buffer(out, data->constData(), zip_uint64_t(data->size()), 0);
        else
            src = zip_source_zip(out, paper.handle(), zip_uint64_t(i), 0, 0, -1);
        // A successful add hands the source to the archive, so it is freed here only after a
        // failure. ZIP_FL_OVERWRITE lets a repeated member name replace the earlier entry instead
        // of failing.
        if (src == nullptr || zip_file_add(out, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (src != nullptr)
                zip_source_free(src);
            ok = false;
        }
    }
    if (!ok) {
        zip_discard(out);
        fail(75, QStringLiteral("ファイルを書き込めませんでした"), path);
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded to release it.
    if (zip_close(out) != 0) {
        zip_discard(out);
        fail(75, QStringLiteral("ファイルを書き込めませんでした"), path);
    }
}

} // namespace FaxPaperDocument
