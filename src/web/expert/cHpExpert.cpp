#include "web/expert/cHpExpert.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"

void cHpExpert::ExpartPropertyRead(std::int16_t id) {
    const SettingsFile file(SettingsPaths::systemFile(id == -1 ? QStringLiteral("SysExp.ini")
                                                              : QStringLiteral("SysExp%1.ini").arg(id)));
    const QString s = QStringLiteral("Property");
    lngRowS = file.readLong(s, QStringLiteral("rows"), 1);
    lngCols = file.readLong(s, QStringLiteral("cols"), 3);
    lngPictureSize = file.readLong(s, QStringLiteral("PictureSize"), 120);
    const QString tag = file.readText(s, QStringLiteral("DefaultTag"));
    const QString alt = file.readText(s, QStringLiteral("DefaultAlt"));
    m_cells.clear();
    // A size below an empty table leaves no cell.
    for (std::int32_t r = 0; r <= lngRowS; ++r) {
        QVector<Cell> row;
        for (std::int32_t c = 0; c <= lngCols; ++c) {
            const QString key = QStringLiteral("%1-%2").arg(r).arg(c);
            Cell cell;
            cell.number = file.readText(s, key + QStringLiteral("No"), QStringLiteral("0"));
            cell.comment = file.readText(s, key + QStringLiteral("Comments"), tag);
            cell.alt = file.readText(s, key + QStringLiteral("Alt"), alt);
            row << cell;
        }
        m_cells << row;
    }
}

const cHpExpert::Cell& cHpExpert::cell(std::int32_t row, std::int32_t col) const {
    if (row < 0 || row >= m_cells.size() || col < 0 || col >= m_cells[row].size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cHpExpert"));
    return m_cells[row][col];
}

QString cHpExpert::GetData(std::int32_t row, std::int32_t col, int item) const {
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
    Cell& c = const_cast<Cell&>(cell(row, col));
    switch (item) {
    case 0: c.number = text; break;
    case 1: c.comment = text; break;
    case 2: c.alt = text; break;
    case 3: c.picture = text; break;
    default: break;
    }
}

QString cHpExpert::MakeHtmlSource() const {
    QString page = QStringLiteral("<table class=\"picturetable\">\n");
    for (const QVector<Cell>& row : m_cells) {
        page += QStringLiteral("<tr>\n");
        for (const Cell& c : row) {
            if (c.picture.isEmpty())
                page += QStringLiteral("<td></td>\n");
            else
                page += QStringLiteral("<td><img src=\"") + HtmlEscape::HtmlAttr(c.picture) + QStringLiteral("\" alt=\"") + HtmlEscape::HtmlAttr(c.alt)
                        + QStringLiteral("\" /></td>\n");
        }
        page += QStringLiteral("</tr>\n");
    }
    return page + QStringLiteral("</table>");
}
