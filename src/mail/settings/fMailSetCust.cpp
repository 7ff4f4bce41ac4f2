#include "mail/settings/fMailSetCust.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {
fMailSetCust::ShowHook& showHook() {
    static fMailSetCust::ShowHook hook;
    return hook;
}
const unsigned kCyan = VbControl::bgr(128, 255, 255);
const unsigned kYellow = VbControl::bgr(252, 250, 156);

struct KindLook {
    const char16_t* text;
    unsigned back, fore;
};
bool kindLook(const QVariant& kind, KindLook& look) {
    if (kind.isNull())
        return false;
    switch (kind.toLongLong()) {
    case 0: look = {u"通常", VbControl::bgr(0, 255, 0), VbControl::bgr(0, 0, 255)}; return true;
    case 1: look = {u"成約済", VbControl::bgr(255, 0, 0), VbControl::bgr(255, 255, 0)}; return true;
    case 2: look = {u"客止め", VbControl::bgr(0, 0, 255), VbControl::bgr(255, 255, 0)}; return true;
    default: return false;
    }
}
} // namespace

void fMailSetCust::setShowHook(ShowHook hook) { showHook() = std::move(hook); }

fMailSetCust::fMailSetCust(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fMailSetCust"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(m_title);
    auto* frame = new QGroupBox(QStringLiteral("簡易検索"));
    frame->setObjectName(QStringLiteral("frmSearch"));
    frame->setAutoFillBackground(true);
    m_frame = frame;
    auto* grid = new QGridLayout(frame);
    m_typeFrame = new QWidget;
    m_typeFrame->setObjectName(QStringLiteral("frmType"));
    auto* types = new QHBoxLayout(m_typeFrame);
    types->setContentsMargins(0, 0, 0, 0);
    types->addWidget(new QLabel(QStringLiteral("顧客種別")));
    auto* group = new QButtonGroup(this);
    const char16_t* captions[] = {u"全ての顧客", u"未成約顧客", u"成約/客止"};
    for (int i = 0; i < 3; ++i) {
        m_type[i] = new QPushButton(QString::fromUtf16(captions[i]));
        m_type[i]->setObjectName(QStringLiteral("rbnType(%1)").arg(i));
        m_type[i]->setCheckable(true);
        m_type[i]->setAutoFillBackground(true);
        m_type[i]->setAutoDefault(false);
        group->addButton(m_type[i], i);
        types->addWidget(m_type[i]);
    }
    grid->addWidget(m_typeFrame, 0, 0, 1, 4);
    m_nameLabel = new QLabel;
    m_nameLabel->setObjectName(QStringLiteral("lblName"));
    m_search = new VbTextBox(QStringLiteral("txtSearch"), nullptr);
    auto* run = new QPushButton(QStringLiteral(" 検索実行"));
    run->setObjectName(QStringLiteral("pbSearchAction"));
    run->setAutoDefault(false);
    auto* clear = new QPushButton(QStringLiteral("条件クリア"));
    clear->setObjectName(QStringLiteral("pbClear"));
    clear->setAutoDefault(false);
    grid->addWidget(m_nameLabel, 1, 0);
    grid->addWidget(m_search, 1, 1);
    grid->addWidget(run, 1, 2);
    grid->addWidget(clear, 1, 3);
    layout->addWidget(frame);
    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("txtCounts"));
    layout->addWidget(m_counts);
    m_list = new FlexGrid(QStringLiteral("VsCust"));
    m_list->setRows(1);
    m_list->setCols(4);
    const struct {
        const char16_t* key;
        int width, alignment;
    } columns[] = {{u"No", 360, 4}, {u"顧客No", 765, 4}, {u"顧客種別", 900, 4}, {u"氏名", 1500, 1}};
    for (int c = 0; c < 4; ++c) {
        m_list->setColKey(c, QString::fromUtf16(columns[c].key));
        m_list->setColWidth(c, columns[c].width);
        m_list->setColAlignment(c, columns[c].alignment);
    }
    m_list->setEditable(0);
    m_list->setSelectionMode(FlexGrid::SelByRow);
    m_list->setExplorerBar(FlexGrid::ExSort);
    layout->addWidget(m_list, 1);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("pnlName"));
    m_name->setAutoFillBackground(true);
    layout->addWidget(m_name);
    auto* buttons = new QHBoxLayout;
    m_set = new QPushButton(QStringLiteral(" 割付"));
    m_set->setObjectName(QStringLiteral("pbSetCust"));
    m_set->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral(" キャンセル"));
    cancel->setObjectName(QStringLiteral("pbCancel"));
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_set);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(420, 480);

    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    for (QWidget* w : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(run), static_cast<QWidget*>(clear)})
        m_tabOrder->SetTab(w);

    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            ribbonPressed(id);
    });
    // A blank typed between two words of a name stays; the search trims the ends.
    connect(m_search, &VbTextBox::Change, this, [this] {
        mShellKt::CleanTypedName(m_search, [](const QString& t) { return mShellKt::DeleteSymbolChars(t, true); });
    });
    connect(m_search, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
            m_tabOrder->NextSetFocus(m_search);
    });
    connect(run, &QPushButton::clicked, this, &fMailSetCust::pbSearchAction_Click);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_type[0]->setChecked(true);
        m_search->clear();
    });
    connect(m_list, &FlexGrid::RowChosen, this, &fMailSetCust::ChooseRow);
    connect(m_list, &FlexGrid::Click, this, [this] { rowClicked(); });
    connect(m_list, &FlexGrid::DblClick, this, [this] {
        if (m_list->MouseRow() >= 1 && m_list->MouseCol() >= 1 && m_list->Rows() > 1)
            ConfirmAssign(m_list->TextMatrix(m_list->Row(), m_list->ColIndex(QStringLiteral("顧客No"))));
    });
    connect(m_list, &FlexGrid::BeforeSort, this, [this](int col, int&, bool& cancel) {
        cancel = true;
        RecordSort(col);
    });
    connect(m_set, &QPushButton::clicked, this, [this] {
        const int row = m_list->Row();
        if (row >= 1 && row < m_list->Rows())
            ConfirmAssign(m_list->TextMatrix(row, m_list->ColIndex(QStringLiteral("顧客No"))));
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

fMailSetCust::~fMailSetCust() = default;

void fMailSetCust::ShowModal() {
    m_selectCustNo.clear();
    m_name->clear();
    unsigned back = 0;
    if (m_gyosyaMode) {
        setWindowTitle(QStringLiteral("業者割付"));
        m_nameLabel->setText(QStringLiteral("業者名"));
        m_title->setText(QStringLiteral("選択したメールに対して割付を行う業者を選択してください。"));
        m_typeFrame->hide();
        back = VbControl::bgr(192, 255, 192);
    } else {
        setWindowTitle(QStringLiteral("顧客割付"));
        m_nameLabel->setText(QStringLiteral("氏名"));
        m_title->setText(QStringLiteral("選択したメールに対して割付を行う顧客を選択してください。"));
        m_typeFrame->show();
        back = VbControl::bgr(253, 254, 222);
        m_sortItems.clear();
    }
    for (QWidget* w : {static_cast<QWidget*>(this), m_frame, static_cast<QWidget*>(m_name)})
        VbControl::setBackColor(w, back);
    if (m_gyosyaMode)
        ReadAgentList(QString());
    else
        ReadCustList(QString(), 0);
    if (m_type[0]->isChecked())
        ribbonPressed(0);
    else
        m_type[0]->setChecked(true);
    m_set->setEnabled(false);
    if (showHook())
        showHook()(*this);
    else
        exec();
}

void fMailSetCust::ribbonPressed(int index) {
    for (int i = 0; i < 3; ++i)
        VbControl::setBackColor(m_type[i], i == index ? kCyan : kYellow);
}

void fMailSetCust::pbSearchAction_Click() {
    const QString name = m_search->text().trimmed();
    if (m_gyosyaMode)
        ReadAgentList(name);
    else
        ReadCustList(name, m_type[0]->isChecked() ? 0 : m_type[1]->isChecked() ? 1 : 2);
}

void fMailSetCust::showError(const std::exception& e) {
    const auto [number, description] = errorInfo(e);
    MsgBox::show(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(number).arg(description), MsgBox::vbCritical,
                 QStringLiteral("エラー情報"), this);
}

void fMailSetCust::addRow(const QString& number, const QVariant& kind, const QString& name) {
    const int row = m_list->Rows();
    m_list->setRows(row + 1);
    m_list->setTextMatrix(row, 0, QString::number(row - 1));
    m_list->setTextMatrix(row, 1, number);
    KindLook look;
    if (kindLook(kind, look)) {
        m_list->setTextMatrix(row, 2, QString::fromUtf16(look.text));
        m_list->setCellBackColor(row, 2, int(look.back));
        m_list->setCellForeColor(row, 2, int(look.fore));
    }
    m_list->setTextMatrix(row, 3, name);
}

QString fMailSetCust::MakeCustOrder(ldb::Database& db) {
    const bool own = !m_sortItems.isEmpty();
    const QString source = own ? m_sortItems : CustSortItem;
    const QString mode = (own ? m_sortMode : CustSortMode).trimmed().compare(u"DESC", Qt::CaseInsensitive) == 0
                             ? QStringLiteral("DESC")
                             : QStringLiteral("ASC");
    const QString fieldSource = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(QStringLiteral("顧客マスタ"));
    QStringList kept, terms;
    for (const QString& item : mShellKt::MergeCommaList(source, QStringLiteral("氏名フリガナ,顧客番号"))) {
        const QString name = item.trimmed();
        if (!mQuery::FieldExists(db, name, fieldSource))
            continue;
        kept << name;
        terms << ldb::sqltext::bracketName(name) + u' ' + mode;
    }
    if (own)
        m_sortItems = kept.join(u',');
    else
        CustSortItem = kept.join(u',');
    return terms.join(u',');
}

void fMailSetCust::ReadCustList(const QString& name, int kind) {
    const int redraw = m_list->Redraw();
    m_list->setRedraw(0);
    m_list->setRows(1);
    m_list->setColHidden(2, false);
    const char16_t* heads[] = {u"", u"顧客No", u"顧客種別", u"氏名"};
    for (int c = 0; c < 4; ++c)
        m_list->setTextMatrix(0, c, QString::fromUtf16(heads[c]));
    m_set->setEnabled(false);
    FillList(redraw, name, u"顧客番号", u"顧客種別", u"氏名", [this, kind](ldb::Database& db) {
        QString sql = QStringLiteral(
            "SELECT 氏名,顧客番号,顧客種別,Email,Email2,Email3,Email送信,Email送信2,Email送信3,携帯Email,携帯送信 FROM %1 WHERE "
            "(氏名 is not NULL and 氏名<>'') and ("
            "(Email is not NULL and Email<>'' and Email送信=True) or (Email2 is not NULL and Email2<>'' and "
            "Email送信2=True) or (Email3 is not NULL and Email3<>'' and Email送信3=True) or (携帯Email is not NULL "
            "and 携帯Email<>'' and 携帯送信=True))")
                          .arg(ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("顧客マスタ"))));
        if (kind == 1)
            sql += QStringLiteral(" AND 顧客種別=0");
        else if (kind == 2)
            sql += QStringLiteral(" AND 顧客種別<>0");
        if (const QString order = MakeCustOrder(db); !order.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + order;
        return sql;
    });
}

void fMailSetCust::ReadAgentList(const QString& name) {
    const int redraw = m_list->Redraw();
    m_list->setRedraw(0);
    m_list->setRows(1);
    m_list->setTextMatrix(0, 1, QStringLiteral("業者No"));
    m_list->setTextMatrix(0, 3, QStringLiteral("業者名"));
    m_list->setColHidden(2, true);
    m_set->setEnabled(false);
    FillList(redraw, name, u"業者No", nullptr, u"業者名", [this](ldb::Database&) {
        QString sql = QStringLiteral("SELECT 業者名, 業者No FROM 業者マスタ WHERE ((業者名 is not NULL and 業者名<>'') and "
                                     "(業者Email is not NULL and 業者Email<>''))");
        if (!m_ownerVisible)
            sql += QStringLiteral(" AND (業者種別>=1 AND 業者種別<=3)");
        return sql;
    });
}

// Fills the list from the query `sql` gives with the rows whose name holds `name` (any row when
// empty), counts them and gives the list back its drawing; a failure shows its error.
void fMailSetCust::FillList(int redraw, const QString& name, const char16_t* numberField, const char16_t* kindField,
                            const char16_t* nameField, const std::function<QString(ldb::Database&)>& sql) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db);
        rs = db.openRecordset(sql(db), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const QString n = rs[nameField].text();
            if (name.isEmpty() || n.contains(name, Qt::CaseInsensitive))
                addRow(rs[numberField].text(), kindField ? rs[kindField].value() : QVariant(), n);
        }
        mShellKt::CloseObjects(db, rs);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db, rs);
        m_list->setRedraw(redraw == 0 ? 1 : redraw);
        showError(e);
        return;
    }
    m_counts->setText(QString::number(m_list->Rows() - 1) + QStringLiteral("件"));
    m_list->setRedraw(redraw == 0 ? 1 : redraw);
}

void fMailSetCust::RecordSort(int col) {
    const QString header = col == 0 ? QString() : m_list->TextMatrix(0, col);
    const bool again = header == m_lastHeader && m_lastAscending;
    m_sortItems = header;
    m_sortMode = again ? QStringLiteral("DESC") : QStringLiteral("ASC");
    m_lastHeader = header;
    m_lastAscending = !again;
    // The rows shown are sorted at once (numbers by value, so 顧客No by number, in the agent
    // list too); the next search reads the customers in the remembered order. The customer
    // of the current row, the one pnlName names, stays current wherever the sort puts it.
    const QString key = QStringLiteral("顧客No");
    const int row = m_list->Row();
    const bool chosen = row >= 1 && row < m_list->Rows();
    mVSFlex::GridCursorPos pos;
    if (chosen)
        mVSFlex::StoreCursorPos(*m_list, pos, key, m_list->TextMatrix(row, m_list->ColIndex(key)), 2);
    m_list->Sort(col, again ? FlexGrid::SortDescending : FlexGrid::SortAscending);
    if (chosen)
        mVSFlex::RestoreCursorPos(*m_list, pos, key, 2);
}

int fMailSetCust::rowOf(const QString& number) const {
    for (int r = 1; r < m_list->Rows(); ++r)
        if (m_list->TextMatrix(r, 1) == number)
            return r;
    return -1;
}

void fMailSetCust::ChooseRow(int row) {
    if (row < 1 || row >= m_list->Rows()) {
        m_set->setEnabled(false);
        return;
    }
    m_list->Select(row, 1);
    m_name->setText(m_list->TextMatrix(row, 3) + QStringLiteral("様"));
    m_set->setEnabled(true);
}

void fMailSetCust::rowClicked() {
    // A click on a row has chosen it already; one beside the rows chooses nobody.
    if (m_list->MouseRow() < 1 || m_list->MouseCol() < 1 || m_list->Rows() <= 1)
        m_set->setEnabled(false);
}

void fMailSetCust::ConfirmAssign(const QString& number) {
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt = QStringLiteral("選択した ") + QString::number(m_selectItemsCount) +
                           QStringLiteral(" 件のメールを") + crlf +
                           (m_gyosyaMode ? QStringLiteral("業者番号： ") : QStringLiteral("顧客番号： ")) + number +
                           (m_gyosyaMode ? QStringLiteral("  業者名： ") : QStringLiteral("  氏名： ")) +
                           m_name->text() + crlf + QStringLiteral("に割付してもよろしいですか？");
    if (MsgBox::show(prompt, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("割付確認"), this) != MsgBox::vbOK)
        return;
    m_selectCustNo = number;
    accept();
}
