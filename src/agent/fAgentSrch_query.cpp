// fAgentSrch: the query of the inputs (base query and kind condition of the agent kind,
// one term per filled input in a fixed order), its sort, the result grid and the check of
// the date inputs.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QScopeGuard>
#include <vector>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "agent/fAgentSrch.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

const QString kSection = QStringLiteral("Gyosya");
const QString kListCode = QStringLiteral("G");

const QStringList& homeKeys() {
    static const QStringList keys = {u"自宅郵便番号"_qs, u"自宅住所"_qs, u"自宅携帯電話"_qs, u"自宅Tel"_qs,
                                     u"自宅Fax"_qs,      u"自宅Email"_qs, u"家族構成"_qs,     u"備考"_qs};
    return keys;
}

} // namespace

qint64 fAgentSrch::leadingNumber(const QString& text) {
    qint64 n = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        // Nine digits at most reach the box; anything longer stops growing.
        if (n > (qint64(1) << 53))
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString fAgentSrch::dateText(const QString& group, int side) const {
    const QString y = ctl<VbComboBox>(group + QStringLiteral("YY"), side)->text();
    const QString m = ctl<VbComboBox>(group + QStringLiteral("MM"), side)->text();
    const QString d = ctl<VbComboBox>(group + QStringLiteral("DD"), side)->text();
    if (y.isEmpty() || m.isEmpty() || d.isEmpty())
        return QString();
    return y + u'/' + m + u'/' + d;
}

void fAgentSrch::BuildAgentQuery() {
    using ldb::sqltext::quoteText;
    QString sql;
    if (m_kind == 2) {
        sql = QStringLiteral("SELECT * FROM 業者マスタ WHERE (業者種別=2 or 業者種別=3 or 業者種別=6 or 業者種別=7)");
    } else {
        cSQLEstBuilder builder;
        sql = m_kind == 1 ? builder.Utilities().GetQueryCollection(QStringLiteral("lst-moto")) +
                                QStringLiteral(" WHERE (業者種別=1 or 業者種別=3 or 業者種別=5 or 業者種別=7)")
                          : builder.Utilities().GetQueryCollection(QStringLiteral("lst-owner")) +
                                QStringLiteral(" WHERE (業者種別=4 or 業者種別=5 or 業者種別=6 or 業者種別=7)");
    }
    const auto text = [this](const QString& name, int index = -1) {
        return index < 0 ? ctl<VbTextBox>(name)->text() : ctl<VbTextBox>(name, index)->text();
    };
    const auto comboText = [this](const QString& name, int index = -1) {
        return index < 0 ? ctl<VbComboBox>(name)->text() : ctl<VbComboBox>(name, index)->text();
    };
    const auto add = [&sql](const QString& term) { sql += QStringLiteral(" AND ") + term; };

    if (const QString from = text(QStringLiteral("txtGyoNo"), 0); !from.isEmpty())
        add(QStringLiteral("業者No>=") + QString::number(leadingNumber(from)));
    if (const QString to = text(QStringLiteral("txtGyoNo"), 1); !to.isEmpty())
        add(QStringLiteral("業者No<=") + QString::number(leadingNumber(to)));
    if (const QString v = text(QStringLiteral("txtGyousyaName")); !v.isEmpty())
        add(QStringLiteral("業者名 Like ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(v) + u'*'));
    if (const QString v = text(QStringLiteral("txtTel")); !v.isEmpty())
        add(QStringLiteral("業者Tel Like ") + quoteText(ldb::sqltext::escapeLikeBracket(v) + u'*'));
    if (const QString v = text(QStringLiteral("txtYubin")); !v.isEmpty())
        add(QStringLiteral("業者郵便番号 Like ") + quoteText(ldb::sqltext::escapeLikeBracket(v) + u'*'));
    if (const QString v = text(QStringLiteral("txtAddress")); !v.isEmpty())
        add(QStringLiteral("住所 Like ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(v) + u'*'));
    if (const QString v = comboText(QStringLiteral("cmbRank"), 0); !v.isEmpty())
        add(QStringLiteral("ランク>=") + quoteText(v));
    if (const QString v = comboText(QStringLiteral("cmbRank"), 1); !v.isEmpty())
        add(QStringLiteral("ランク<=") + quoteText(v));
    if (const QString v = text(QStringLiteral("txtMemo")); !v.isEmpty())
        add(QStringLiteral("業者メモ Like ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(v) + u'*'));
    const struct {
        const char16_t* group;
        const char16_t* column;
    } dates[] = {{u"cboMail", u"メール送信日"}, {u"cboFax", u"FAX送信日"}};
    for (const auto& d : dates)
        for (int side = 0; side < 2; ++side)
            if (const QString v = dateText(QString::fromUtf16(d.group), side); !v.isEmpty())
                add(QString::fromUtf16(d.column) + (side == 0 ? QStringLiteral(">=") : QStringLiteral("<=")) + quoteText(v));
    if (const QString v = comboText(QStringLiteral("cmbKeiyaku")); !v.isEmpty())
        add(QStringLiteral("契約=") + quoteText(v));
    GyosyaListQuery = sql;
}

QStringList fAgentSrch::orderTerms(ldb::Database& db, const QString& sql, const QString& sortItems,
                                   const QString& sortOrder) const {
    const QString order = sortOrder.compare(u"DESC", Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
                                                                                : QStringLiteral("ASC");
    QStringList terms;
    for (const QString& item : mShellKt::MergeStatusList(sortItems, QStringLiteral("業者No"), m_kind)) {
        const QString term = mQuery::SortTerm(db, item.trimmed(), sql);
        if (!term.isEmpty())
            terms << term + u' ' + order;
    }
    return terms;
}

void fAgentSrch::RunAgentQuery(const QString& sql, const QString& sortItems, const QString& sortOrder) {
    const int left = m_grid->LeftCol();
    setEnabled(false);
    const auto enable = qScopeGuard([this] { setEnabled(true); });
    ldb::Database db;
    OpenIfNone own(db);
    // The order is ASC or DESC; a sort column that is no field of this query is left out
    // of its ORDER BY only. The shared sort columns and order stay as the callers set
    // them, so the register still sorts by a column the search's kind lacks.
    QStringList terms = orderTerms(db, sql, sortItems, sortOrder);
    if (terms.isEmpty())
        terms << QStringLiteral("[業者No] ASC");
    BindAgentResult(db, sql + QStringLiteral(" ORDER BY ") + terms.join(u','));
    if (left > 0 && left < m_grid->Cols())
        m_grid->setLeftCol(left);
}

void fAgentSrch::BindAgentResult(ldb::Database& db, const QString& source) {
    FlexGrid* grid = m_grid;
    grid->setRedraw(0);
    const auto redraw = qScopeGuard([grid] { grid->setRedraw(1); });
    ldb::Recordset rs = db.openRecordset(source, ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);

    // Every column of the result, headed and keyed by its field name.
    const int fields = rs.fieldCount();
    grid->setRows(1);
    grid->setCols(fields + 1);
    int kindField = -1;
    for (int f = 0; f < fields; ++f) {
        const QString name = rs.field(f).name();
        grid->setColKey(f + 1, name);
        grid->setTextMatrix(0, f + 1, name);
        grid->setColHidden(f + 1, false);
        if (name == u"業者種別")
            kindField = f;
    }
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        cells.reserve(fields + 1);
        cells << QString();
        for (int f = 0; f < fields; ++f)
            cells << (f == kindField ? fAgentMastEx::GyosyaKindName(rs.field(f).toLong()) : rs.field(f).text());
        rows.push_back(std::move(cells));
    }
    grid->setRows(int(rows.size()) + 1);
    if (!rows.empty())
        grid->setRowTexts(1, rows);

    // Kinds 1 and 3 show columns 14 to 17; the home columns only for owners.
    if (m_kind == 1 || m_kind == 3)
        for (int c = 14; c <= 17 && c < grid->Cols(); ++c)
            grid->setColHidden(c, false);
    for (const QString& key : homeKeys())
        if (const int c = grid->ColIndex(key); c >= 0)
            grid->setColHidden(c, m_kind != 3);
    grid->AutoSize(0, grid->Cols() - 1);
    m_count->setText(QString::number(rows.size()) + QStringLiteral("社"));
    if (const int c = grid->ColIndex(QStringLiteral("業者メモ")); c >= 0)
        grid->setColKey(c, QStringLiteral("メモ"));
    if (const int c = grid->ColIndex(QStringLiteral("FAX送信日")); c >= 0)
        grid->setColKey(c, QStringLiteral("Fax送信日"));
    mVSFlex::ReadColumnLayout(kSection, *grid, kListCode, true, false);
}

bool fAgentSrch::CheckDateInputs() {
    const struct {
        const char16_t* group;
        const char16_t* label;
    } groups[] = {{u"cboMail", u"メール送信日"}, {u"cboFax", u"FAX作成日"}};
    for (const auto& g : groups) {
        const QString group = QString::fromUtf16(g.group);
        const QString label = QString::fromUtf16(g.label);
        for (int side = 0; side < 2; ++side) {
            const QString y = ctl<VbComboBox>(group + QStringLiteral("YY"), side)->text();
            const QString m = ctl<VbComboBox>(group + QStringLiteral("MM"), side)->text();
            const QString d = ctl<VbComboBox>(group + QStringLiteral("DD"), side)->text();
            if (y.isEmpty() && m.isEmpty() && d.isEmpty())
                continue;
            QString message;
            if (y.isEmpty())
                message = label + QStringLiteral("の年を入力してください。");
            else if (m.isEmpty())
                message = label + QStringLiteral("の月を入力してください。");
            else if (d.isEmpty())
                message = label + QStringLiteral("の日を入力してください。");
            else if (!QDate(y.toInt(), m.toInt(), d.toInt()).isValid())
                message = label + QStringLiteral("が間違っています。");
            if (!message.isEmpty()) {
                MsgBox::show(message, MsgBox::vbCritical, QStringLiteral("業者検索"), this);
                return true;
            }
        }
    }
    return false;
}
