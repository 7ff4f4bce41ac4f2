#include "matching/mail/cMatchingTemplate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>
#include <optional>

#include "core/data/mFixedKeyText.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

const QRegularExpression& keyPattern() {
    // Shortest match; '.' stops at a line feed, so a key never spans two lines.
    static const QRegularExpression re(QStringLiteral("\\[\\[ %.*?% \\]\\]"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// Columns that hold markup of the office's own and go into an HTML part as they are.
bool isMarkupColumn(const QString& name) {
    return name == QStringLiteral("Webコメント") || name == QStringLiteral("Webコメント2") ||
           name == QStringLiteral("携帯Webコメント") || name == QStringLiteral("フリーテキスト");
}

// A value as HTML text (also safe inside a quoted attribute).
QString htmlText(const QString& value) {
    QString out = value.toHtmlEscaped();
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

// The exact (letter-case) column of a row named name, -1 when none.
int exactColumn(const ldb::Recordset& row, const QString& name) {
    for (int i = 0; i < row.fieldCount(); ++i)
        if (row.field(i).name() == name)
            return i;
    return -1;
}

// A property number as a whole number; nothing for any other text.
std::optional<qint64> parseBukkenNo(const QString& text) {
    const QString t = text.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

cMatchingTemplate::cMatchingTemplate() { mShellKt::OpenMainDatabase(m_db); }

cMatchingTemplate::~cMatchingTemplate() { mShellKt::CloseObjects(m_db); }

// ---- template files ----

QString cMatchingTemplate::TemplateFolder() { return AppEnv::appPath(QStringLiteral("Temp\\TempMail\\")); }

QString cMatchingTemplate::FrameFileName(std::int32_t style) {
    switch (style) {
    case 1: return QStringLiteral("matching_e");
    case 2: return QStringLiteral("matching_c");
    case 3: return QStringLiteral("matching_ph");
    case 4: return QStringLiteral("agent_m");
    case 5: return QStringLiteral("agent_k");
    case 6: return QStringLiteral("agent_o");
    default: return QString();
    }
}

QString cMatchingTemplate::PartsFileName(std::int32_t style) {
    switch (style) {
    case 1: case 2: return QStringLiteral("matching_parts");
    case 3: return QStringLiteral("matching_parts_ph");
    case 4: return QStringLiteral("agent_parts_m");
    case 5: return QStringLiteral("agent_parts_k");
    case 6: return QStringLiteral("agent_parts_o");
    default: return QString();
    }
}

QString cMatchingTemplate::TemplateExtension() const {
    return textmode ? QStringLiteral(".txt") : QStringLiteral(".html");
}

QString cMatchingTemplate::TemplatePath(const QString& name) const { return FindTemplateFile(name + TemplateExtension()); }

QString cMatchingTemplate::FindTemplateFile(const QString& file) {
    const QString folder = TemplateFolder();
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (entries.contains(file))
        return folder + file;
    for (const QString& e : entries)
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return folder + e;
    return folder + file;
}

QString cMatchingTemplate::ReadTemplateFile(const QString& path) {
    QFile f(path);
    // A template that is not there (also when its folder is missing) is named to the
    // office, as a system path under the data folder, so that it can be put back.
    if (!QFileInfo(path).isFile()) {
        const QString folder = AppEnv::nativePath(AppFolder());
        QString shown = QDir::cleanPath(path);
        if (shown.startsWith(QDir::cleanPath(folder) + u'/'))
            shown = shown.mid(QDir::cleanPath(folder).size() + 1).replace(u'/', u'\\');
        throw VbError(53, VbError::describe(53) + QStringLiteral(" (") + shown + u')',
                      QStringLiteral("cMatchingTemplate.ReadTemplateFile"));
    }
    if (!f.open(QIODevice::ReadOnly))
        throw VbError::fromFile(f, QStringLiteral("cMatchingTemplate.ReadTemplateFile"));
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw VbError::fromFile(f, QStringLiteral("cMatchingTemplate.ReadTemplateFile"));
    f.close();
    const QString text = TextCodec::fromCp932(bytes);
    // Lines end at CR LF, CR or LF; the end of the file ends the last line.
    QString out;
    out.reserve(text.size() + 2);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        out += QStringView(text).mid(start, i - start);
        out += QStringLiteral("\r\n");
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
        QCoreApplication::processEvents();  // window events run after every line
    }
    if (start < n) {
        out += QStringView(text).mid(start);
        out += QStringLiteral("\r\n");
    }
    return out;
}

// ---- keys ----

bool cMatchingTemplate::HasFixedKey(const QString& text) {
    try {
        return keyPattern().match(text).hasMatch();
    } catch (const std::exception&) {
        return false;
    }
}

bool cMatchingTemplate::CollectFixedKeys(const QString& text) {
    m_keys.clear();
    auto it = keyPattern().globalMatch(text);
    while (it.hasNext())
        m_keys << it.next().captured(0);
    return !m_keys.isEmpty();
}

QString cMatchingTemplate::ClearFixedKeys(const QString& text) {
    QString out = text;
    if (CollectFixedKeys(out))
        for (const QString& k : std::as_const(m_keys))
            out.replace(k, QString(), Qt::CaseSensitive);
    return out;
}

// ---- property part ----

QString cMatchingTemplate::BukkenPartSql(const QStringList& keys, const QString& table) {
    QString prefix, columns, joins;
    mFixedKey::MakeJoinSql(keys, prefix, columns, joins, false);
    QString sql;
    if (joins.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=");
    } else {
        sql = QStringLiteral("SELECT T_取扱物件.*") + columns + QStringLiteral(" FROM ") + prefix +
              QStringLiteral("T_取扱物件 ") + joins + QStringLiteral(" WHERE 物件番号=");
    }
    sql += u'?';
    if (table != QStringLiteral("T_取扱物件")) {
        sql.replace(QStringLiteral("T_取扱物件"), table);
        // The fee queries of the other table are named after it as well.
        sql.replace(QStringLiteral("Q_取扱物件諸費用"), QStringLiteral("Q_") + table.mid(2) + QStringLiteral("諸費用"));
    }
    return sql;
}

QString cMatchingTemplate::BuildBukkenPart(const QString& part, const QString& bukkenNo, int position, bool detail) {
    if (bukkenNo.isEmpty())
        return part;
    // The number reaches the statement only as a number; any other text finds no property.
    const std::optional<qint64> no = parseBukkenNo(bukkenNo);
    if (!no)
        return QString();
    const QStringList keys = m_keys;

    ldb::Recordset row;
    for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
        try {
            row = m_db.openRecordset(BukkenPartSql(keys, table), ldb::RecordsetKind::Snapshot, 0, {*no});
            if (!row.eof())
                break;
        } catch (const std::exception&) {
            // A statement that cannot run counts as giving no row.
        }
        mShellKt::closeAndClear(row);
    }
    if (!row.isSet())
        return QString();

    QString result = part;
    for (const QString& key : keys) {
        try {
            QString special;
            try {
                special = GetBukkenSpecialKey(key, row, position, detail);
            } catch (const std::exception&) {
                special.clear();
            }
            if (!special.isEmpty()) {
                result.replace(key, special, Qt::CaseSensitive);
                continue;
            }
            QString value;
            try {
                value = GetBukkenFieldValue(key, row);
            } catch (const std::exception&) {
                value.clear();
            }
            const QString name = mFixedKey::TrimKeyName(key);
            if (exactColumn(row, name) < 0)
                continue;
            if (!textmode && !isMarkupColumn(name))
                value = htmlText(value);
            result.replace(key, value, Qt::CaseSensitive);
        } catch (const std::exception&) {
            // A key that cannot be filled leaves the part as it was.
        }
    }
    try {
        result = ClearFixedKeys(result);
    } catch (const std::exception&) {
    }
    mShellKt::CloseObjects(row);
    return result;
}
