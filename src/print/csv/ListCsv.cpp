/*
 * Turns a CSV settings file into a column list, writes the finished lines to disk and supplies the
 * queries and value rules around them. ColumnList reads the column codes and has ColumnName
 * translate them; HeaderLine makes the first line from such names. An Output needs open() before
 * any line and commit() after the last: lines gather in m_pending, go to the QSaveFile in large
 * pieces, and a failed write ends in fail(), which throws. QualifyCustomerColumns and
 * CustomerExportSelect belong together, since the first writes the table name that the second sets
 * as an alias.
 */
#include "print/csv/ListCsv.h"
#include "platform/text/Cp932Writer.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/StoreTables.h"

#include <QDir>
#include <QFileInfo>

#include "core/config/SettingsFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbError.h"
#include "property/search/SqlScan.h"
#include "platform/os/SafeFile.h"

namespace ListCsv {

namespace {

int g_failAtLine = 0;

// A value may hold several names joined by commas, so one template field can widen into several
// columns. The picture columns follow 駅表示番号3 in TokenMode 0; in TokenMode 1 ColumnList inserts
// them elsewhere.
QString v8Name(const QString& name, int tokenMode) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("物件情報更新"), QStringLiteral("エリア番号,物件情報更新")},
        {QStringLiteral("共益費_管理費"), QStringLiteral("共益費")},
        {QStringLiteral("敷引_償却"), QStringLiteral("敷引")},
        {QStringLiteral("敷引_償却単位"), QStringLiteral("敷引単位")},
        {QStringLiteral("建物構造"), QStringLiteral("構造")},
        {QStringLiteral("賃料"), QStringLiteral("家賃")},
        {QStringLiteral("特色"), QStringLiteral("特色,画像コード,動画")},
        {QStringLiteral("引渡時期"), QStringLiteral("入居時期")},
        {QStringLiteral("引渡年月"), QStringLiteral("西暦入居年月")}};
    if (name == u"駅表示番号3")
        return tokenMode == 0 ? QStringLiteral("駅表示番号3,間取1,間取2,写真1,写真2,写真3,写真4,写真5") : name;
    return names.value(name, name);
}

} // namespace

QString ColumnName(int code, const QStringList& templateFields, int v8, int tokenMode,
                   const std::function<QString(const QString&)>& agentName) {
    if (code == -1)
        return QString();
    if (code == 300)
        return QStringLiteral("原紙");
    if (code == 301 || code == 302)
        return QStringLiteral("間取%1(パス)").arg(code - 300);
    if (code == 303)
        return QStringLiteral("図面");
    if (code >= 304 && code <= 323)
        return QStringLiteral("写真%1(パス)").arg(code - 303);
    // The fixed codes are tested first, so template positions 300 to 323 cannot be reached through
    // a code.
    if (code < 0 || code >= templateFields.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("fEstPrnt.GetCsvColumnList"));
    QString name = templateFields.at(code);
    if (agentName)
        name = agentName(name);
    return v8 == 1 ? v8Name(name, tokenMode) : name;
}

QString ColumnList(const QString& settingsFile, const QStringList& templateFields, int v8, int tokenMode,
                   const std::function<QString(const QString&)>& agentName) {
    const QString file = settingsFile.trimmed().isEmpty() ? AppFolder() + QStringLiteral("system\\SysCol.ini") : settingsFile;
    const SettingsFile settings(file);
    const int count = settings.readInteger(QStringLiteral("SetCount"), QStringLiteral("Count"), 0);
    QString list;
    for (int n = 1; n <= count; ++n) {
        const int code = settings.readInteger(QStringLiteral("Fields"), QStringLiteral("Field") + QString::number(n), n - 1);
        if (code == -1) {
            // The comma written here makes an empty name between its neighbours: codes for A, -1
            // and B give "A,,B".
            if (!list.isEmpty())
                list += u',';
            continue;
        }
        const QString name = ColumnName(code, templateFields, v8, tokenMode, agentName);
        list += list.isEmpty() ? name : u',' + name;
    }
    // This works on the joined text, so the flags go in only where 駅名3 stands directly before 総戸数.
    if (!list.isEmpty() && v8 == 1 && tokenMode == 1)
        list.replace(QStringLiteral("駅名3,総戸数"), QStringLiteral("駅名3,間取1,間取2,写真1,写真2,写真3,写真4,写真5,総戸数"));
    return list;
}

int SettingValue(const QString& settingsFile, const QString& section, const QString& key) {
    if (settingsFile.trimmed().isEmpty())
        return 0;
    return SettingsFile(settingsFile).readInteger(section, key, 0);
}

// ---- output

Output::Output(const QString& path) : m_path(path) {}

void Output::open() {
    // QSaveFile writes to a temporary file beside the target, so the target folder must exist
    // before the file is opened.
    const QString native = AppEnv::nativePath(m_path);
    QDir().mkpath(QFileInfo(native).absolutePath());
    m_file = std::make_unique<QSaveFile>(native);
    if (!m_file->open(QIODevice::WriteOnly))
        throw VbError(75, VbError::describe(75), QStringLiteral("ListCsv.Output"));
}

void Output::writeLine(const QString& line) {
    m_line.truncate(0);
    TextCodec::appendCp932(m_line, line);
    writeCp932Line(m_line);
}

namespace {
// lines go to the file in pieces of about this size
constexpr qsizetype kPiece = 256 * 1024;
}

void Output::writeCp932Line(QByteArrayView line) {
    ++m_lines;
    if (m_lines == g_failAtLine)
        fail();
    if (m_pending.capacity() < kPiece + 4096)
        m_pending.reserve(kPiece + 4096);
    m_pending.append(line);
    m_pending.append("\r\n", 2);
    if (m_pending.size() >= kPiece)
        writePending();
}

void Output::writeCp932Lines(QByteArrayView lines, int count) {
    // A block fails when the chosen line lies anywhere in it: with 100 lines written, 50 more to
    // come and a fail line of 120, the block is refused as a whole.
    if (g_failAtLine > m_lines && g_failAtLine <= m_lines + count) {
        m_lines = g_failAtLine;
        fail();
    }
    m_lines += count;
    if (m_pending.size() + lines.size() < kPiece) {
        m_pending.append(lines);
        return;
    }
    // Gathered lines go out first, or the block would overtake them in the file. The block itself
    // is then written without being copied into m_pending.
    writePending();
    if (m_file->write(lines.data(), lines.size()) != lines.size())
        fail();
}

void Output::writePending() {
    if (!m_pending.isEmpty() && m_file->write(m_pending) != m_pending.size())
        fail();
    m_pending.truncate(0);
}

void Output::fail() {
    // After cancelWriting() a later commit of this QSaveFile cannot replace the old file.
    m_file->cancelWriting();
    throw VbError(57, VbError::describe(57), QStringLiteral("ListCsv.Output"));
}

void Output::commit() {
    writePending();
    if (!SafeFile::commit(*m_file))
        throw VbError(57, VbError::describe(57), QStringLiteral("ListCsv.Output"));
}

void Output::setFailAtLine(int line) { g_failAtLine = line; }

QString HeaderLine(const QStringList& names) {
    QStringList cells = names;
    // Only one trailing empty name goes; an empty name in the middle is written as "" and keeps
    // its place.
    if (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i)
        line += (i == 0 ? QStringLiteral("\"") : QStringLiteral(",\"")) + cells[i] + u'"';
    return line;
}

// ---- rules

int FloorPlanTypeIndex(const QString& text) {
    if (text == u"1R")
        return 0;
    static const QStringList kinds = {QStringLiteral("K"), QStringLiteral("DK"), QStringLiteral("LK"), QStringLiteral("LDK"),
                                      QStringLiteral("SLDK")};
    // The length is tested first because text[0] must exist. 2LDK has kind 3 and gives 1 + 5 * 1 +
    // 3 = 9; the highest code is 35, for 7SLDK.
    if (text.size() < 2 || text[0] < u'1' || text[0] > u'7')
        return -1;
    const qsizetype kind = kinds.indexOf(text.mid(1));
    if (kind < 0)
        return -1;
    return 1 + 5 * (text[0].unicode() - u'1') + int(kind);
}

QString HandOffText(const QString& text) {
    QString out = text;
    out.replace(u'"', QStringLiteral("|\\\\|"));
    // The breaks go before the trimming, as removing one can leave a blank at the end: "a "
    // followed by CR LF becomes "a".
    out.remove(u'\r');
    out.remove(u'\n');
    return VbString::Trim(out);  // half-width blanks only, as the rest of the line
}

// ---- customer query

namespace {

// isLetterOrNumber() holds for kanji and kana too, which is how a name inside a longer Japanese
// name is recognised.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Every bare occurrence of name in part (outside constants, not after "." and not inside a
// longer name) qualified with the table.
QString qualify(const QString& part, const QString& name) {
    const QString mask = SqlScan::masked(part, true);
    QString out;
    // The start of the text not yet copied to out. The search runs on part, so an inserted prefix
    // is never searched again in this pass.
    qsizetype last = 0;
    for (qsizetype i = part.indexOf(name); i >= 0; i = part.indexOf(name, i + name.size())) {
        const qsizetype end = i + name.size();
        if (mask[i] == QChar(SqlScan::kMask))
            continue;
        // [name] is qualified as a whole unless a table stands before it
        const bool bracketed = i > 0 && part[i - 1] == u'[' && end < part.size() && part[end] == u']';
        if (bracketed) {
            if (i > 1 && part[i - 2] == u'.')
                continue;
            // The copy stops before the "[" and goes on after the "]": "[登録日]" becomes
            // "顧客マスタ.[登録日]".
            out += part.mid(last, i - 1 - last) + QStringLiteral("顧客マスタ.[") + name + u']';
            last = end + 1;
            continue;
        }
        if (i > 0 && (part[i - 1] == u'.' || isNameChar(part[i - 1]) || part[i - 1] == u'['))
            continue;
        if (end < part.size() && isNameChar(part[end]))
            continue;
        out += part.mid(last, i - last) + QStringLiteral("顧客マスタ.") + name;
        last = end;
    }
    out += part.mid(last);
    return out;
}

QString qualifyAll(QString part) {
    // Each pass works on the result of the one before. No name is part of another or of the
    // prefix, and a name after "." is skipped, so no column is qualified twice.
    for (const char16_t* name : {u"成約日", u"登録日", u"担当者", u"編集日"})
        part = qualify(part, QString::fromUtf16(name));
    return part;
}

// Position of a keyword outside constants, or -1.
qsizetype keywordAt(const QString& sql, const QString& word) {
    // The position found in the mask is used on sql itself. The match is case-sensitive, so a
    // keyword in small letters is not found.
    const QString mask = SqlScan::masked(sql, true);
    return mask.indexOf(word, 0, Qt::CaseSensitive);
}

} // namespace

QString QualifyCustomerColumns(const QString& sql) {
    const qsizetype where = keywordAt(sql, QStringLiteral("WHERE"));
    const qsizetype order = keywordAt(sql, QStringLiteral("ORDER BY"));
    if (where < 0 && order < 0)
        return sql;
    const qsizetype from = where >= 0 ? where : order;
    return sql.left(from) + qualifyAll(sql.mid(from));
}

QString TemplateSql(int tableCode) {
    switch (tableCode) {
    case 1:
        return CustomerExportSelect(StoreTables::name(QStringLiteral("顧客マスタ"))) + QStringLiteral(" WHERE 1=0");
    case 2:
        return QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("送信済みリスト")) + QStringLiteral(" WHERE 1=0");
    case 3:
        // The four constants follow the table's own columns and so take the field codes after the
        // last of them.
        return QStringLiteral("SELECT 業者マスタ.*, 0 AS 通常, 0 AS 部屋止, 0 AS 商談中, 0 AS 成約済 FROM 業者マスタ WHERE 1=0");
    case 4:
        return QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=2 AND 1=0");
    default:
        return mQuery::GetBukkenCsvSql();
    }
}

// The alias 顧客マスタ stands for whichever table is passed in, so the qualified names work for each
// store's table. The left outer join keeps customers without a matching property; their 物件名 is
// Null.
QString CustomerExportSelect(const QString& table) {
    return QStringLiteral(
               "SELECT 顧客種別,顧客番号,顧客コード,即入居,入居年月,顧客マスタ.登録日,氏名,性別,年齢,人員,ランク,"
               "氏名フリガナ,Email,Email2,Email3,TEL,FAX,携帯電話,携帯送信,携帯Email,契約形態,職業,業種,"
               "会社_学校名,部署名,役職,来店,理由,顧客マスタ.郵便番号,住所,早期入居,早期可能日,相場可,顧客マスタ.メモ,接客履歴,"
               "最終メール送信日,最終帯送信日,最終図面送信日,最終原紙送信日,最終間取送信日,最終写真送信日,"
               "最終地図送信日,最終FAX送信日,顧客マスタ.担当者,顧客マスタ.成約日,Email送信,Email送信2,Email送信3,成約物件番号,生年月日,"
               "顧客マスタ.編集日,接客状況コード,接客状況,顧客マスタ.フリー1,顧客マスタ.フリー2,顧客マスタ.フリー3,旧住所,携帯Email2,携帯Email3,入居日,携帯送信2,"
               "携帯送信3,URL,T_不要物件.物件名 FROM ")
           + table + QStringLiteral(" AS 顧客マスタ left outer join T_不要物件 on 顧客マスタ.成約物件番号=T_不要物件.物件番号");
}

QList<MasterFile> MasterFiles() {
    return {{QStringLiteral("-特選マスタ.csv"), QStringLiteral("SELECT * FROM 特選マスタ ORDER BY 切替フラグ,表示順番"),
             {QStringLiteral("切替フラグ"), QStringLiteral("表示順番"), QStringLiteral("特選No"), QStringLiteral("特選名称")}},
            {QStringLiteral("-特色マスタ.csv"), QStringLiteral("SELECT * FROM 特色マスタ ORDER BY 種別番号,表示順番"),
             {QStringLiteral("種別番号"), QStringLiteral("表示順番"), QStringLiteral("特色No"), QStringLiteral("特色名称")}}};
}

} // namespace ListCsv
