/*
 * Keeps the recommended table in memory and moves it to and from its settings file.
 * ExpartPropertyRead or RedimArray builds the row titles and the cells together, so both hold the
 * same number of rows; GetData and SetData then reach them through index checks. Changes stay in
 * memory until ExpartPropertyWrite collects all keys and hands them over in one call. The row and
 * column fields are highest indexes, not counts, so the loops over them include the end value.
 */
#include "web/expert/cHpExpert.h"

#include <QFile>
#include <QRegularExpression>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

#include <optional>
#include <utility>

namespace {

const QString kSection = QStringLiteral("Property");

// Texts are read up to their first line break and at most 1,023 characters long; a
// text is written the same way, so that a break can never start a key line of its own.
QString storedText(const QString& text) {
    const qsizetype cut = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // Cuts at the break, then limits the length, then trims, so blanks at the front count towards
    // the limit. A text "abc " followed by a break and more lines is stored as "abc".
    return (cut < 0 ? text : text.left(cut)).left(cHpExpert::kTextCharacters).trimmed();
}

// The default passes through storedText as well, so a default taken from DefaultTag is cut and
// trimmed like a stored value.
QString readText(const SettingsFile& file, const QString& key, const QString& def) {
    return storedText(IniFile::readString(AppEnv::nativePath(file.path()), kSection, key, def));
}

// Row 0, column 2 and item No give the key "0-2No".
QString cellKey(std::int32_t r, std::int32_t c, QStringView item) {
    return QString::number(r) + u'-' + QString::number(c) + item.toString();
}

} // namespace

QString cHpExpert::GetDefaultTag() {
    return QStringLiteral("<span style=\"color: #ff0000; font-weight: bold;\">￥[[ %賃料% ]]</span><br /> "
                          "[[ %部屋数% ]][[ %間取% ]]&nbsp;[[ %面積㎡% ]]m<sup>2</sup>");
}

QString cHpExpert::GetDefaultAlt() {
    return QStringLiteral("[[ %沿線% ]][[ %駅名% ]] [[ %タイプ% ]] [[ %部屋数% ]][[ %間取% ]]");
}

QString cHpExpert::FixedKey() { return QStringLiteral("[[ %写真一覧固定キー% ]]"); }

QString cHpExpert::SetsQuery() { return QStringLiteral("SELECT * FROM お勧め一覧 ORDER BY ID"); }

QString cHpExpert::TablePageName(int position) {
    // The second set, position 1, gets picturetable2.htm; there is no page with the number 1.
    return position == 0 ? QStringLiteral("picturetable.htm") : QStringLiteral("picturetable%1.htm").arg(position + 1);
}

QString cHpExpert::SettingsPath(qint64 id) {
    return SettingsPaths::systemFile(id == -1 ? QStringLiteral("SysExp.ini") : QStringLiteral("SysExp%1.ini").arg(id));
}

std::int32_t cHpExpert::CellNumber(const QString& text) {
    const QString t = text.trimmed();
    // Nine digits are at most 999,999,999, which fits 32 bits, so the conversion at the end can't
    // overflow.
    if (t.isEmpty() || t.size() > 9)
        return 0;
    // Compares with the ASCII digits, so signs, inner blanks and full-width digits all give 0,
    // while "0012" gives 12.
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    return t.toInt();
}

void cHpExpert::ExpartPropertyRead(qint64 id) {
    m_titles.clear();
    m_cells.clear();
    const SettingsFile file(SettingsPath(id));
    lngRowS = file.readLong(kSection, QStringLiteral("rows"), 1);
    lngCols = file.readLong(kSection, QStringLiteral("cols"), 3);
    lngTableHeight = file.readLong(kSection, QStringLiteral("TableHeight"), 240);
    // ExpartPropertyWrite uses this same key spelling; changing only one side would lose the
    // stored width.
    lngTableWidth = file.readLong(kSection, QStringLiteral("TableWdith"), 480);
    lngFontSize = file.readLong(kSection, QStringLiteral("FontSize"), 13);
    strBackColor = readText(file, QStringLiteral("BackColor"), QStringLiteral("ffffff"));
    strBackColor2 = readText(file, QStringLiteral("BackColor2"), QStringLiteral("ffffff"));
    strBackColor3 = readText(file, QStringLiteral("BackColor3"), QStringLiteral("ffffff"));
    strBorderColor = readText(file, QStringLiteral("BorderColor"), QStringLiteral("000000"));
    lngBorderWidth = file.readLong(kSection, QStringLiteral("BorderWidth"), 2);
    lngPictureSize = file.readLong(kSection, QStringLiteral("PictureSize"), 120);
    intTargetType = std::int16_t(file.readLong(kSection, QStringLiteral("TargetType"), 0));
    // The two defaults have to be read before the cells, which fall back on them when their own
    // key is absent.
    DefaultTag = readText(file, QStringLiteral("DefaultTag"), GetDefaultTag());
    DefaultAlt = readText(file, QStringLiteral("DefaultAlt"), GetDefaultAlt());

    for (std::int32_t r = 0; r <= lngRowS; ++r) {
        m_titles << readText(file, QStringLiteral("Title") + QString::number(r), QString());
        QVector<Cell> row;
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            // The picture path has no key in the file, so it is empty after each read until
            // SetData stores one.
            Cell cell;
            cell.number = readText(file, cellKey(r, c, u"No"), QStringLiteral("0"));
            cell.comment = readText(file, cellKey(r, c, u"Comments"), DefaultTag);
            cell.alt = readText(file, cellKey(r, c, u"Alt"), DefaultAlt);
            row << cell;
        }
        m_cells << row;
    }
}

void cHpExpert::ExpartPropertyWrite(qint64 id) const {
    const QString source = QStringLiteral("cHpExpert.ExpartPropertyWrite");
    // The template with ID -1 can be read but not saved through this method.
    if (id < 1)
        throw VbError(5, VbError::describe(5), source);
    QList<std::pair<QString, std::optional<QString>>> keys;
    const auto put = [&keys](const QString& key, const QString& value) { keys.append({key, storedText(value)}); };
    const auto number = [&put](const QString& key, qint64 value) { put(key, QString::number(value)); };
    number(QStringLiteral("rows"), lngRowS);
    number(QStringLiteral("cols"), lngCols);
    number(QStringLiteral("TableHeight"), lngTableHeight);
    number(QStringLiteral("TableWdith"), lngTableWidth);
    number(QStringLiteral("FontSize"), lngFontSize);
    put(QStringLiteral("BackColor"), strBackColor);
    put(QStringLiteral("BackColor2"), strBackColor2);
    put(QStringLiteral("BackColor3"), strBackColor3);
    put(QStringLiteral("BorderColor"), strBorderColor);
    number(QStringLiteral("BorderWidth"), lngBorderWidth);
    number(QStringLiteral("PictureSize"), lngPictureSize);
    number(QStringLiteral("TargetType"), intTargetType);
    put(QStringLiteral("DefaultTag"), DefaultTag);
    put(QStringLiteral("DefaultAlt"), DefaultAlt);
    for (std::int32_t r = 0; r <= lngRowS; ++r) {
        put(QStringLiteral("Title") + QString::number(r), r < m_titles.size() ? m_titles[r] : QString());
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            // The loops follow the layout fields, which may have been set beyond the real table.
            // Places outside it are written with an empty title and the number "0" instead of
            // being indexed.
            const bool inTable = r < m_cells.size() && c < m_cells[r].size();
            put(cellKey(r, c, u"No"), inTable ? m_cells[r][c].number : QStringLiteral("0"));
            put(cellKey(r, c, u"Comments"), DefaultTag);
            put(cellKey(r, c, u"Alt"), DefaultAlt);
        }
    }
    if (!IniFile::writeKeys(AppEnv::nativePath(SettingsPath(id)), kSection, keys))
        throw VbError(75, VbError::describe(75), source);
}

void cHpExpert::DeleteProperty(qint64 id) {
    const QString source = QStringLiteral("cHpExpert.DeleteProperty");
    const QString path = AppEnv::nativePath(SettingsPath(id));
    QFile file(path);
    // Tested separately so that a missing file raises 53 and one that can't be removed raises 75.
    if (!file.exists())
        throw VbError(53, VbError::describe(53), source);
    // Windows refuses to delete a read-only file. The result isn't tested here, because a failure
    // shows in the removal that follows.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        throw VbError(75, VbError::describe(75), source);
    // Reached only once the file is gone, since a failed removal leaves by exception.
    IniFile::forget(path);
}

// Checks against the titles only; cell then indexes m_cells with the same row, which relies on
// both lists having equal length.
void cHpExpert::checkRow(std::int32_t row) const {
    if (row < 0 || row >= m_titles.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cHpExpert"));
}

const cHpExpert::Cell& cHpExpert::cell(std::int32_t row, std::int32_t col) const {
    checkRow(row);
    if (col < 0 || col >= m_cells[row].size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cHpExpert"));
    return m_cells[row][col];
}

cHpExpert::Cell& cHpExpert::cell(std::int32_t row, std::int32_t col) {
    // Uses the checks of the const version. Casting the const away is valid because this object
    // itself is not const here.
    return const_cast<Cell&>(std::as_const(*this).cell(row, col));
}

QString cHpExpert::GetData(std::int32_t row, std::int32_t col, int item) const {
    // Titles are handled before cell is called, so a column outside the table raises nothing for
    // item 4.
    if (item == 4) {
        checkRow(row);
        return m_titles[row];
    }
    const Cell& c = cell(row, col);
    switch (item) {
    case 0: return c.number;
    case 1: return c.comment;
    case 2: return c.alt;
    case 3: return c.picture;
    default: return {};
    }
}

void cHpExpert::SetData(std::int32_t row, std::int32_t col, int item, const QString& text) {
    if (item == 4) {
        checkRow(row);
        m_titles[row] = text;
        return;
    }
    Cell& c = cell(row, col);
    switch (item) {
    case 0: c.number = text; break;
    // The default is copied at this moment; a later change of DefaultTag doesn't reach cells
    // already filled.
    case 1: c.comment = text.isEmpty() ? DefaultTag : text; break;
    case 2: c.alt = text.isEmpty() ? DefaultAlt : text; break;
    case 3: c.picture = text; break;
    default: break;
    }
}

// Existing titles and cells are discarded. DefaultTag and DefaultAlt must be set beforehand,
// because each new cell takes a copy of them.
void cHpExpert::RedimArray(std::int32_t rows, std::int32_t cols) {
    m_titles.clear();
    m_cells.clear();
    Cell empty;
    empty.comment = DefaultTag;
    empty.alt = DefaultAlt;
    for (std::int32_t r = 0; r <= rows; ++r) {
        m_titles << QString();
        // An index of 3 gives 4 cells; -1 or less gives rows without cells, never a negative size.
        m_cells << QVector<Cell>(std::max(cols + 1, 0), empty);
    }
    lngRowS = rows;
    lngCols = cols;
}
