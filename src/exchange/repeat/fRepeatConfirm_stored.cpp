// The stored side of the duplicate confirmation window: one stored property, customer or
// agent read and laid out row by row, and the marks of the items that agree.
#include "exchange/repeat/fRepeatConfirm.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSet>
#include <QTableWidget>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

using namespace RepeatRules;

// The mark of an agreeing item: a yellow exclamation mark, 16 x 16.
QIcon markIcon() {
    // Drawn on first use and then kept, as the marking asks for it row by row. A pixmap needs the
    // running GUI application, so this must not become a constant built at program start.
    static const QIcon icon = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 214, 0));
        p.setPen(QColor(120, 90, 0));
        p.drawEllipse(QRect(1, 1, 14, 14));
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(8, 4, 8, 9);
        p.drawPoint(8, 12);
        return QIcon(pm);
    }();
    return icon;
}

// A column the record set lacks reads as empty text instead of raising an error. A mistyped column
// name therefore shows up as a blank row and nothing else.
QString fieldText(const ldb::Recordset& rs, const QString& name) {
    const int i = rs.fieldIndex(name);
    return i < 0 ? QString() : rs.field(i).text();
}

// A missing column counts as 0, so the tests on amounts further down cover that case too.
double fieldNumber(const ldb::Recordset& rs, const QString& name) {
    const int i = rs.fieldIndex(name);
    return i < 0 ? 0.0 : rs.field(i).toDouble(0);
}

// Columns a fixed row shows or another row takes in.
const QSet<QString>& foldedColumns() {
    // 住所2, for example, joins the row made for 住所1, 階建 the one for 階, and 部屋数 the one for 間取. The
    // column pass of readProperty makes no row for a name in this set; a name taken out of it
    // would get a row of its own besides.
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const char16_t* n : {u"物件番号", u"賃料", u"沿線", u"駅名", u"礼金", u"敷金", u"保証金", u"敷引_償却", u"階",
                                  u"面積㎡", u"住所2", u"階建", u"部屋数", u"間取番号", u"礼金単位", u"敷金単位",
                                  u"保証金単位", u"敷引_償却単位", u"仲介手数料単位", u"手数料単位", u"広告単位",
                                  u"フリーレント単位"})
            s.insert(QString::fromUtf16(n));
        return s;
    }();
    return names;
}

struct Party {
    const char16_t* name;
    const char16_t* numberColumn;
};
// The position in this table is the party number that partyOfKey returns and the index into
// partyRead, so a further party needs that array and the loop bound widened as well.
const Party kParties[] = {{u"元付業者", u"元付業者No"}, {u"客付業者", u"客付業者No"}, {u"オーナー", u"オーナーNo"}};

// Tries each party name with each suffix: オーナーTel is オーナー plus Tel and gives 2. The number columns
// themselves, such as オーナーNo, match no suffix and give -1.
int partyOfKey(const QString& key) {
    static const char16_t* suffixes[] = {u"名", u"名フリガナ", u"Tel", u"Fax", u"Email", u"住所", u"URL"};
    for (int p = 0; p < 3; ++p)
        for (const char16_t* s : suffixes)
            if (key == QString::fromUtf16(kParties[p].name) + QString::fromUtf16(s))
                return p;
    return -1;
}

// Decides by the settings and the property kind whether a row is hidden. 坪賃料, for instance, is
// hidden for kind 0 and shown for other kinds, and 写真1 to 写真20 appear when DispMode is not 0. A
// hidden row stays in the grid with its value and takes part in the marking.
bool hiddenProperty(const QString& key, int kind) {
    static const QSet<QString> always = {u"種別"_qs, u"画像コード"_qs, u"種目コード"_qs, u"特選コード"_qs, u"特色コード"_qs,
                                         u"画像公開"_qs};
    static const QSet<QString> walk = {u"バス"_qs, u"徒歩"_qs, u"距離"_qs, u"バス2"_qs, u"徒歩2"_qs,
                                       u"距離2"_qs, u"バス3"_qs, u"徒歩3"_qs, u"距離3"_qs};
    static const QSet<QString> business = {u"坪賃料"_qs, u"坪管理費"_qs, u"階迄"_qs};
    static const QSet<QString> admin = [] {
        QSet<QString> s = {u"沿線番号"_qs, u"駅番号"_qs, u"動画"_qs, u"沿線番号2"_qs, u"駅番号2"_qs, u"沿線番号3"_qs,
                           u"駅番号3"_qs, u"西暦築年月"_qs, u"物件情報更新"_qs, u"沿線表示番号"_qs, u"駅表示番号"_qs,
                           u"沿線表示番号2"_qs, u"駅表示番号2"_qs, u"沿線表示番号3"_qs, u"駅表示番号3"_qs, u"間取1"_qs,
                           u"間取2"_qs};
        for (int i = 1; i <= 20; ++i)
            s.insert(QStringLiteral("写真") + QString::number(i));
        return s;
    }();
    if (always.contains(key))
        return true;
    if (walk.contains(key))
        return ConfigSetting.WalkMode == 1;
    if (key == u"物件コード")
        return ConfigSetting.BCodeMode == 0;
    if (business.contains(key))
        return kind == 0;
    if (admin.contains(key))
        return ConfigSetting.DispMode == 0;
    return false;
}

// Lays out a stored record but its memo fields: a field of the fixed list fills its own row
// (the first one is the number shown), any other is handed to addOther (name, text).
template <class AddOther>
void fillStoredRows(const ldb::Recordset& rs, const QStringList& fixed, QTableWidget* grid, QString& shownNo,
                    AddOther addOther) {
    // The grid must already hold one row for each name in fixed, in the same order and with an
    // item in column 1, because the position in the list is used as the row number. The column
    // order of the table has no effect on these rows, but the other rows follow it.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const ldb::Field f = rs.field(i);
        if (f.type() == ldb::FieldType::Memo)
            continue;
        const QString name = f.name();
        const int row = int(fixed.indexOf(name));
        if (row < 0) {
            addOther(name, f.text());
            continue;
        }
        grid->item(row, 1)->setText(f.text());
        if (row == 0)
            shownNo = f.text();
    }
}

} // namespace

// Reads the record with the reader for the current record kind. A reader that finds no record
// returns before it changes the grid; count and marks are then renewed over what the grid holds.
void fRepeatConfirm::ShowComparison(const QString& number) {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        if (AppearMode == kProperty)
            readProperty(db, number);
        else if (AppearMode == kCustomer)
            readCustomer(db, number);
        else if (AppearMode == kAgent)
            readAgent(db, number);
        db.close();
    } catch (const AppError& e) {
        showError(e, {.title = windowTitle(), .procedure = QStringLiteral("fRepeatConfirm.ShowComparison"), .parent = this});
    }
    // These steps come after the filling, since the marks compare the texts now standing in both
    // grids. With m_MatchIndex 2 and five numbers the label reads 2/5.
    formatGrid(m_VSkelto, 100);
    m_lbSearchCount->setText(QString::number(m_MatchIndex) + u'/' + QString::number(m_MatchNos.size()));
    MarkMatchingRows();
}

// Looks the property up through the lst0 query and, if that gives no row, through lst1. A hit
// leaves the loop with the record set open and a miss closes it, which the test after the loop
// relies on.
bool fRepeatConfirm::readProperty(ldb::Database& db, const QString& number) {
    ldb::Recordset rs;
    for (const char* base : {"lst0", "lst1"}) {
        const QString sql = m_SQLBuilder->Utilities().GetQueryCollection(QString::fromLatin1(base));
        rs = db.openRecordset(sql + QStringLiteral(" WHERE 物件番号=?"), ldb::RecordsetKind::Snapshot, 0,
                              {number.toLongLong()});
        if (!rs.eof())
            break;
        rs.close();
    }
    if (!rs.isSet() || !rs.isOpen() || rs.eof())
        return false;

    // The record is known to exist from here on, so the layout is changed no earlier; the rows of
    // the column pass come on top of the fixed ones.
    SetStoredCaptions(kProperty);
    // Rows, one pass over the columns.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const ldb::Field f = rs.field(i);
        if (f.type() == ldb::FieldType::Memo)
            continue;
        const QString name = f.name();
        if (foldedColumns().contains(name))
            continue;
        // The unit gets a row of its own instead of being joined to the amount as for 礼金. It is
        // listed in foldedColumns so that its own column does not add that row again.
        if (name == u"フリーレント") {
            addRow(m_VSkelto, name, name);
            addRow(m_VSkelto, u"フリーレント単位"_qs, u"フリーレント単位"_qs);
        } else if (name == u"元付業者No") {
            // The number column gets no row itself; it marks the place for the contact rows of the
            // party, and the value pass uses the number to find the agent.
            addRow(m_VSkelto, u"元付業者Fax"_qs, u"元付業者Fax"_qs);
            addRow(m_VSkelto, u"元付業者Email"_qs, u"元付業者Email"_qs);
        } else if (name == u"客付業者No" || name == u"オーナーNo") {
            // Dropping the two letters of "No" leaves the party: オーナーNo gives オーナー, and so the
            // rows オーナー名, オーナーTel, オーナーFax and オーナーEmail.
            const QString party = name.chopped(2);
            for (const char16_t* s : {u"名", u"Tel", u"Fax", u"Email"})
                addRow(m_VSkelto, party + QString::fromUtf16(s), party + QString::fromUtf16(s));
        } else if (name == u"住所1") {
            addRow(m_VSkelto, u"住所"_qs, u"住所"_qs);
        } else {
            addRow(m_VSkelto, name, name);
        }
    }

    // Values, one pass over the rows.
    bool partyRead[3] = {false, false, false};
    // Puts the unit behind an amount above 0: 2 and ヶ月 give 2ヶ月. Zero, a negative amount or a
    // missing column gives an empty text. It refers to rs, so it can be used only while rs is
    // open.
    auto unitValue = [&rs](const QString& amount, const QString& unit) {
        const double v = fieldNumber(rs, amount);
        return v > 0 ? fieldText(rs, amount) + fieldText(rs, unit) : QString();
    };
    // The values need their own pass: the first row of a party fills the other rows of that party
    // too, and these have to exist by then. The pass also reaches the fixed rows, which the column
    // pass skipped.
    for (int r = 0; r < m_VSkelto->rowCount(); ++r) {
        const QString key = m_VSkelto->item(r, 0)->data(Qt::UserRole).toString();
        QString value;
        const int party = partyOfKey(key);
        if (party >= 0) {
            // The agent is looked up at the first row of a party and not again, even if nothing
            // was found, so a property costs at most three such queries.
            if (!partyRead[party]) {
                partyRead[party] = true;
                // A number of 0, or none, means that the party is not set; its rows stay as they
                // were laid out and no query runs.
                const qint64 agentNo = qint64(fieldNumber(rs, QString::fromUtf16(kParties[party].numberColumn)));
                if (agentNo > 0) {
                    ldb::Recordset agent = db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"),
                                                            ldb::RecordsetKind::Snapshot, 0, {agentNo});
                    if (!agent.eof()) {
                        const QString p = QString::fromUtf16(kParties[party].name);
                        const std::pair<const char16_t*, const char16_t*> map[] = {
                            {u"名", u"業者名"}, {u"Tel", u"業者Tel"}, {u"Fax", u"業者Fax"}, {u"Email", u"業者Email"}};
                        for (const auto& [suffix, column] : map) {
                            // The rows are found by key and not by position, and a suffix without
                            // a row in this layout is passed over.
                            const int target = findKey(m_VSkelto, p + QString::fromUtf16(suffix));
                            if (target >= 0)
                                m_VSkelto->item(target, 1)->setText(fieldText(agent, QString::fromUtf16(column)));
                        }
                    }
                    agent.close();
                }
            }
            // Skips the write at the end of the loop, which would replace the agent's text by an
            // empty value.
            continue;
        }
        if (r == 3 || r == 4) {
            // The fixed rows under the office's line and station captions.
            value = fieldText(rs, r == 3 ? u"沿線"_qs : u"駅名"_qs);
        } else if (key == u"物件番号") {
            value = fieldText(rs, key);
            m_ShownNo = value;
        } else if (key == u"物件分類") {
            value = fieldText(rs, key);
            m_ShownBunrui = value;
        } else if (key == u"賃料" || key == u"めやす賃料" || key == u"入居費用") {
            value = moneyText(fieldNumber(rs, key));
        } else if (key == u"礼金" || key == u"敷金" || key == u"保証金" || key == u"敷引_償却") {
            value = unitValue(key, key + QStringLiteral("単位"));
        } else if (key == u"階") {
            value = floorText(fieldText(rs, u"階"_qs), fieldText(rs, u"階建"_qs));
        } else if (key == u"面積㎡") {
            value = fieldNumber(rs, key) > 0 ? fieldText(rs, key) + QStringLiteral("㎡") : QString();
        } else if (key == u"仲介手数料" || key == u"手数料") {
            // Only 0 is left blank here, so a negative fee is shown, unlike the deposits above.
            value = fieldNumber(rs, key) != 0 ? fieldText(rs, key) + fieldText(rs, key + QStringLiteral("単位")) : QString();
        } else if (key == u"住所") {
            value = fieldText(rs, u"住所1"_qs) + fieldText(rs, u"住所2"_qs);
        } else if (key == u"間取") {
            // 2 and LDK give 2LDK. Without a room count or without a plan the row stays blank, so
            // half a layout is not shown as a whole one.
            const QString rooms = fieldText(rs, u"部屋数"_qs);
            const QString plan = fieldText(rs, key);
            if (fieldNumber(rs, u"部屋数"_qs) != 0 && !plan.isEmpty())
                value = rooms + plan;
        } else {
            value = fieldText(rs, key);
        }
        m_VSkelto->item(r, 1)->setText(value);
    }
    // Read while the record set is still open; hiding the rows and choosing the kind need it after
    // the close.
    const int kind = int(fieldNumber(rs, u"種別"_qs));
    rs.close();

    formatGrid(m_VSkelto, 100);
    // Sets the state of each row both ways, so a row hidden before comes back when this property's
    // kind shows it.
    for (int r = 0; r < m_VSkelto->rowCount(); ++r)
        m_VSkelto->setRowHidden(r, hiddenProperty(m_VSkelto->item(r, 0)->data(Qt::UserRole).toString(), kind));
    setKindFromStored(kind);
    return true;
}

// Brings the kind list and the label in line with the stored property. The label is set even when
// the list cannot follow, and any kind other than 0 and 1 reads 駐車場.
void fRepeatConfirm::setKindFromStored(int kind) {
    // A kind the list does not hold (駐車場 in the REINS list) leaves the list as it is.
    if (kind >= 0 && kind < m_CombSyubetu->count() && m_CombSyubetu->currentIndex() != kind)
        m_CombSyubetu->setCurrentIndex(kind);
    m_pnlSyubetu->setText(kind == 0 ? QStringLiteral("居住用") : kind == 1 ? QStringLiteral("事業用") : QStringLiteral("駐車場"));
    m_pnlSyubetu->show();
}

bool fRepeatConfirm::readCustomer(ldb::Database& db, const QString& number) {
    // A number text that does not convert becomes 0 and asks for customer 0, which normally ends
    // in the empty result below.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"))
                                             + QStringLiteral(" WHERE 顧客番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number.toLongLong()});
    if (rs.eof())
        return false;
    SetStoredCaptions(kCustomer);
    // The order has to match the rows laid out by SetStoredCaptions for customers, as
    // fillStoredRows writes by position. Entry 0 must stay the number, since its text becomes
    // m_ShownNo.
    static const QStringList fixed = {u"顧客番号"_qs, u"氏名"_qs, u"住所"_qs, u"TEL"_qs, u"FAX"_qs, u"Email"_qs,
                                      u"携帯電話"_qs, u"携帯Email"_qs, u"性別"_qs, u"人員"_qs, u"会社_学校名"_qs,
                                      u"入居年月"_qs, u"ランク"_qs};
    fillStoredRows(rs, fixed, m_VSkelto, m_ShownNo, [this](const QString& name, const QString& text) {
        // Only the caption takes the configured name of a free field. The key stays the column
        // name, so findKey still finds the row whatever the field is called on screen.
        QString caption = name;
        if (name == u"フリー1")
            caption = ConfigSetting.Free1Name;
        else if (name == u"フリー2")
            caption = ConfigSetting.Free2Name;
        else if (name == u"フリー3")
            caption = ConfigSetting.Free3Name;
        addRow(m_VSkelto, caption, name, text);
    });
    return true;
}

bool fRepeatConfirm::readAgent(ldb::Database& db, const QString& number) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number.toLongLong()});
    if (rs.eof())
        return false;
    SetStoredCaptions(kAgent);
    // The same rule as for customers: the order is the row order of the agent layout, with the
    // number first. Any other column that is no memo gets a row under its own name.
    static const QStringList fixed = {u"業者No"_qs, u"業者名"_qs, u"業者Tel"_qs, u"業者Fax"_qs,
                                      u"業者Email"_qs, u"住所"_qs, u"ランク"_qs, u"URL"_qs};
    fillStoredRows(rs, fixed, m_VSkelto, m_ShownNo,
                   [this](const QString& name, const QString& text) { addRow(m_VSkelto, name, name, text); });
    return true;
}

// Goes through the incoming rows and looks up the stored partner of each by key. Incoming rows
// without a caption item or a partner are passed over, and stored rows that no incoming key leads
// to keep their state.
void fRepeatConfirm::MarkMatchingRows() {
    for (int r = 0; r < m_VsReins->rowCount(); ++r) {
        const QTableWidgetItem* head = m_VsReins->item(r, 0);
        if (head == nullptr)
            continue;
        const QString key = head->data(Qt::UserRole).toString();
        const int partner = findKey(m_VSkelto, storedKey(key, AppearMode));
        if (partner < 0)
            continue;
        // The texts shown are compared, so a stored 賃料 enters as moneyText wrote it. A change to
        // the formatting in readProperty can therefore change which rows agree.
        const QString incoming = m_VsReins->item(r, 1) ? m_VsReins->item(r, 1)->text() : QString();
        const QString stored = m_VSkelto->item(partner, 1) ? m_VSkelto->item(partner, 1)->text() : QString();
        // The empty icon takes away a mark left on the row before. If two incoming keys lead to
        // the same stored row, the later one decides.
        m_VSkelto->item(partner, 0)->setIcon(agrees(key, incoming, stored) ? markIcon() : QIcon());
    }
}
