// fAgentMastEx: one agent in the input fields: showing the row of 業者マスタ that Data1
// stands on, storing the fields as a new or changed row, the bank-accounts button and
// the handlers of the fields this file owns (contract, family, remarks, mobile phones).
//
// The save is one transaction that holds the write lock from the start: a new number
// is the highest stored one plus one, read and used under that lock, and the role
// changes on the properties go with the agent row or not at all.

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>
#include <QScopeGuard>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/input/cAsciiCode.h"
#include "core/dialogs/MessageWindow.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A field of the input and its column of 業者マスタ.
struct FieldColumn {
    const char16_t* control;
    const char16_t* column;
};

// The office fields in the order the display fills them (after txtGyosyaNo).
constexpr FieldColumn kOfficeFields[] = {
    {u"txtGyosyaName", u"業者名"},   {u"txtFurigana", u"業者名フリガナ"}, {u"txtTel(0)", u"業者Tel"},
    {u"txtFax(0)", u"業者Fax"},      {u"txtEmail(0)", u"業者Email"},      {u"txtURL", u"URL"},
    {u"cmbRank", u"ランク"},         {u"cmbKeiyaku", u"契約"},            {u"txtMemo", u"業者メモ"},
    {u"txtYubin(0)", u"業者郵便番号"}, {u"txtAddress(0)", u"住所"},       {u"txtMailDate", u"メール送信日"},
    {u"txtFaxDate", u"FAX送信日"},   {u"txtKeitai(0)", u"携帯電話"},
};
// The first six lose every line break when stored.
constexpr int kOneLineFields = 6;

// The home fields (owners only).
constexpr FieldColumn kHomeFields[] = {
    {u"txtYubin(1)", u"自宅郵便番号"}, {u"txtAddress(1)", u"自宅住所"}, {u"txtTel(1)", u"自宅Tel"},
    {u"txtFax(1)", u"自宅Fax"},        {u"txtKeitai(1)", u"自宅携帯電話"}, {u"txtEmail(1)", u"自宅Email"},
    {u"txtKazoku", u"家族構成"},       {u"txtFree", u"備考"},
};

QString controlText(const fAgentMastEx* w, QStringView name) {
    QWidget* c = w->ctl<QWidget>(name.toString());
    if (auto* t = qobject_cast<VbTextBox*>(c))
        return t->text();
    if (auto* b = qobject_cast<VbComboBox*>(c))
        return b->text();
    return {};
}

void setControlText(fAgentMastEx* w, QStringView name, const QString& text) {
    QWidget* c = w->ctl<QWidget>(name.toString());
    if (auto* t = qobject_cast<VbTextBox*>(c))
        t->setText(text);
    else if (auto* b = qobject_cast<VbComboBox*>(c))
        b->setText(text);
}

// The kind bit of a tab (0 元付, 1 客付, 2 オーナー).
qint16 tabKindBit(int kind) {
    return kind == 0 ? 1 : kind == 1 ? 2 : 4;
}

unsigned buttonFaceColour() {
    const QColor c = QPalette().color(QPalette::Button);
    return VbControl::bgr(c.red(), c.green(), c.blue());
}

constexpr unsigned kYellow = 0x0000FFFFu;

} // namespace

// ---- the number of the input ----

bool fAgentMastEx::shownGyosyaNo(qint32& number) const {
    const QString text = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed();
    if (!IsAgentNumberText(text))
        return false;
    number = text.toInt();
    return true;
}

// ---- showing an agent ----

void fAgentMastEx::ShowGyosya() {
    ldb::Recordset rs = m_data[0]->recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof())
        return;
    const bool switching = TabSwitching;
    TabSwitching = true;
    SetSyubetuChecks(int(rs[u"業者種別"].toLong()));
    ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))
        ->setText(rs[u"業者No"].isNull() ? QString() : QString::number(rs[u"業者No"].toLong()));
    for (const FieldColumn& f : kOfficeFields)
        setControlText(this, f.control, rs[f.column].text());
    for (const FieldColumn& f : kHomeFields)
        setControlText(this, f.control, rs[f.column].text());
    TabSwitching = switching;

    MarkDocumentButton();
    SetKouzaButton();

    if (CurrentKind == 0 || CurrentKind == 2) {
        ClearGrids(1);
        QString source;
        BukkenListGet(CurrentKind == 0 ? m_data[1] : m_data[3], ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text(),
                      source, QString(), QString());
        ResetAllSendRibbon();
        if (bukkenGrid(CurrentKind)->Rows() > 1)
            ctl<QAbstractButton>(QStringLiteral("RbnAllSend"))->setChecked(true);
    }
}

// ---- the bank-accounts button ----

void fAgentMastEx::SetKouzaButton() {
    auto* button = ctl<QWidget>(QStringLiteral("pbKouza"));
    unsigned colour = buttonFaceColour();
    qint32 number = 0;
    if (shownGyosyaNo(number) && number > 0) {
        try {
            ldb::Database db = m_data[0]->database();
            // The bank-account register brings the table; until then no agent has one.
            if (db.tableExists(u"口座番号マスタ")) {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者No FROM 口座番号マスタ WHERE 業者No=?"),
                                                     ldb::RecordsetKind::ForwardOnly, 0, {number});
                RecordsetCloser close(rs);
                if (!rs.eof())
                    colour = kYellow;
            }
        } catch (const AppError& e) {
            showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.SetKouzaButton")});
        }
    }
    button->setAutoFillBackground(true);
    VbControl::setBackColor(button, colour);
}

// ---- saving ----

void fAgentMastEx::reportSaveError(const std::exception& e, const QString& procedure) {
    ErrorBox box = errorReportBox(procedure);
    box.buttons = MsgBox::vbOKOnly | MsgBox::vbInformation;
    box.details.clear();
    box.parent = this;
    showError(e, box);
}

bool fAgentMastEx::SaveGyosya() {
    const bool adding = InputMode != 2;
    const qint16 checked = GetSyubetuFromChecks();
    qint32 number = 0;
    qint16 oldKinds = 0;
    qint16 storedKinds = 0;
    bool vanished = false;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A new number is looked for under the notice, shown before the write lock is taken.
    auto closeNotice = qScopeGuard([] { MessageWindow::close(); });
    if (adding) {
        MessageWindow::show(QStringLiteral("業者番号取得中・・・"), QStringLiteral("業者情報登録"), 2);
        mShellKt::WaitSeconds(0.1f);
    } else {
        closeNotice.dismiss();
    }
    try {
        ldb::Database db = m_data[0]->database();
        {
            // The write lock first: the number read below is still free when the row is added.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            if (adding) {
                ldb::Recordset last = db.openRecordset(QStringLiteral("SELECT MAX(業者No) AS 最大 FROM 業者マスタ"),
                                                       ldb::RecordsetKind::ForwardOnly);
                RecordsetCloser closeLast(last);
                number = last.eof() || last[u"最大"].isNull() ? 1 : qint32(last[u"最大"].toLong() + 1);
                closeNotice.dismiss();
                MessageWindow::close();
            } else {
                vanished = !shownGyosyaNo(number);
                if (!vanished) {
                    ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"),
                                                          ldb::RecordsetKind::ForwardOnly, 0, {number});
                    RecordsetCloser closeRow(row);
                    vanished = row.eof();
                    if (!vanished)
                        oldKinds = qint16(row[u"業者種別"].toLong());
                }
            }
            if (!vanished) {
                // No box ticked keeps the stored kinds, or takes the tab's when there are none.
                if (checked >= 1 && checked <= 7)
                    storedKinds = checked;
                else
                    storedKinds = oldKinds != 0 ? oldKinds : tabKindBit(CurrentKind);

                QStringList columns = {QStringLiteral("業者種別")};
                QVariantList values = {storedKinds};
                for (int i = 0; i < int(std::size(kOfficeFields)); ++i) {
                    const QString text = controlText(this, kOfficeFields[i].control);
                    columns << QString::fromUtf16(kOfficeFields[i].column);
                    values << (i < kOneLineFields ? mShellKt::RemoveNewLines(text, true) : VbString::Trim(text));
                }
                const bool owner = storedKinds >= 4;
                for (const FieldColumn& f : kHomeFields) {
                    columns << QString::fromUtf16(f.column);
                    values << (owner ? VbString::Trim(controlText(this, f.control)) : QString());
                }
                columns << QStringLiteral("編集日");
                values << Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));

                if (adding) {
                    columns.prepend(QStringLiteral("業者No"));
                    values.prepend(number);
                    QStringList marks;
                    for (qsizetype i = 0; i < columns.size(); ++i)
                        marks << QStringLiteral("?");
                    db.execute(QStringLiteral("INSERT INTO 業者マスタ (") + columns.join(u',') + QStringLiteral(") VALUES (") +
                                   marks.join(u',') + u')',
                               values);
                } else {
                    // The roles on the properties follow the kinds now stored, before the row.
                    if (storedKinds != oldKinds)
                        ChangeBukkenGyosya(db, number, oldKinds, storedKinds);
                    QStringList sets;
                    for (const QString& c : columns)
                        sets << c + QStringLiteral("=?");
                    values << number;
                    db.execute(QStringLiteral("UPDATE 業者マスタ SET ") + sets.join(u',') + QStringLiteral(" WHERE 業者No=?"),
                               values);
                }
                tx.commit();
            }
        }
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        closeNotice.dismiss();
        if (adding)
            MessageWindow::close();  // the notice goes before the error box
        reportSaveError(e, QStringLiteral("fAgentMastEx.SaveGyosya"));
        if (adding)
            ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->clear();
        else
            DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        return false;
    }
    QApplication::restoreOverrideCursor();

    if (vanished) {
        MsgBox::show(QStringLiteral("業者番号が違います！！"), MsgBox::vbCritical, QStringLiteral("業者情報登録"), this);
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
        auto* newEntry = ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0);
        if (newEntry->isChecked())
            RbnInpMode_Click(0, true);
        else
            newEntry->setChecked(true);
        return false;
    }
    if (adding)
        ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->setText(QString::number(number));

    // A window serving a caller follows the agent's new kinds with its tabs (a new
    // agent's old kinds are 0).
    if (OpenMode != 0 && storedKinds != oldKinds) {
        const int tab = CurrentKind + 1;
        if (storedKinds >= 5) {
            TabStripLocked = false;
            m_tabGyosya->setEnabled(true);
            if ((tab == 1 && storedKinds == 6) || (tab == 2 && storedKinds == 5))
                SelectGyosyaTab(storedKinds);
        } else {
            TabStripLocked = true;
            m_tabGyosya->setEnabled(false);
            const bool fits = (tab == 1 && storedKinds == 1) || (tab == 2 && storedKinds == 2) || (tab == 3 && storedKinds == 4);
            if (!fits)
                SelectGyosyaTab(storedKinds);
        }
    }
    DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    return true;
}

// ---- handlers of the fields of this file ----

void fAgentMastEx::ChkEasy_Click() {
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
}

void fAgentMastEx::wireRecordHandlers() {
    for (int i = 0; i < 3; ++i) {
        auto* box = ctl<VbCheckBox>(QStringLiteral("chkSyubetu"), i);
        connect(box, &VbCheckBox::Click, this, [this, i] { chkSyubetu_Click(i); });
    }
    connect(ctl<VbCheckBox>(QStringLiteral("ChkEasy")), &VbCheckBox::Click, this, [this] { ChkEasy_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbReturn")), &QAbstractButton::clicked, this, [this] { pbReturn_Click(); });

    auto* contract = ctl<VbComboBox>(QStringLiteral("cmbKeiyaku"));
    connect(contract, &VbComboBox::Change, this, [contract] { mShellKt::StripForbiddenChars(contract, 0); });
    connect(contract, &VbComboBox::KeyPress, this, [contract](int& key) {
        if (contract->text().size() >= 5)
            key = 0;
    });
    for (const QString& name : {u"txtFree"_qs, u"txtKazoku"_qs, u"txtKeitai(0)"_qs, u"txtKeitai(1)"_qs}) {
        auto* box = ctl<VbTextBox>(name);
        connect(box, &VbTextBox::Change, this, [box] { mShellKt::StripForbiddenChars(box, 0); });
    }
    for (int i = 0; i < 2; ++i) {
        auto* box = ctl<VbTextBox>(QStringLiteral("txtKeitai"), i);
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) {
            m_asciiCode->StyleReset();
            m_asciiCode->setText(box->text());
            m_asciiCode->setPressChar(QStringLiteral("[0-9-]"));
            m_asciiCode->setMaxLength(25);
            m_asciiCode->KeyAsciiConv(key, true);
        });
    }
    connect(m_gyosyaGrid, &QAbstractItemView::doubleClicked, this, [this] { VSFlexGrid1_DblClick(m_gyosyaGrid->MouseRow(), m_gyosyaGrid->MouseCol()); });
}
