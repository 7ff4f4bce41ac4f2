// fCustMast: putting one row of 顧客マスタ<N> into the inputs (LoadCustRecord), the
// remembered values of the inputs (SetControlValue / GetControlValue), the wish-tab
// markers and the last-sent line.

#include <QScopeGuard>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include "core/data/cRoomConverter.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The position of a stored kind in CombMode (通常, 商談中, 成約済, 客止め) and back.
int kindPosition(const QString& kind) {
    if (kind == u"0") return 0;
    if (kind == u"1") return 2;
    if (kind == u"2") return 3;
    if (kind == u"3") return 1;
    return -1;
}

// Restores a flag when the scope ends, also when an error leaves it.
struct FlagRestore {
    bool& flag;
    bool saved;
    explicit FlagRestore(bool& f) : flag(f), saved(f) {}
    ~FlagRestore() { flag = saved; }
};

QString flagText(const ldb::Recordset& rs, const char16_t* column) {
    return rs[column].toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

QString positiveNumber(const ldb::Recordset& rs, const char16_t* column) {
    const double v = rs[column].toDouble(0);
    return v > 0 ? QString::number(v, 'g', 15) : QString();
}

// The last-send summary of a customer row: each send date that is set, with its label.
QString lastSendLine(const ldb::Recordset& rs) {
    static const std::pair<const char16_t*, const char16_t*> kLines[] = {
        {u"最終メール送信日", u"最終メール：【"}, {u"最終原紙送信日", u"最終原紙：【"}, {u"最終帯送信日", u"最終帯：【"},
        {u"最終図面送信日", u"最終図面：【"}, {u"最終間取送信日", u"最終間取：【"}, {u"最終写真送信日", u"最終写真：【"},
        {u"最終地図送信日", u"最終地図：【"}, {u"最終FAX送信日", u"最終FAX：【"}};
    QString line;
    for (const auto& [column, label] : kLines) {
        const QString date = rs[column].text();
        if (!date.isEmpty())
            line += QString::fromUtf16(label) + date + QStringLiteral("】 ");
    }
    return line;
}

} // namespace

void fCustMast::SetControlValue(QWidget* control, QString& value) {
    for (const QChar c : QStringLiteral("|'["))
        value.remove(c);
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
        VbControl::setTag(label, label->text());
    } else if (auto* text = qobject_cast<VbTextBox*>(control)) {
        text->setText(value);
        text->setTag(text->text());
    } else if (auto* area = qobject_cast<VbTextArea*>(control)) {
        area->setText(value);
        area->setTag(area->text());
    } else if (auto* check = qobject_cast<VbCheckBox*>(control)) {
        check->setValue(int(value.toDouble()));
        check->setTag(value);
    } else if (auto* combo = qobject_cast<VbComboBox*>(control)) {
        if (combo->isEditable()) {
            combo->setText(value);
            combo->setTag(value);
        } else if (combo->objectName() == u"CombMode") {
            const int position = kindPosition(value);
            if (position >= 0) {
                combo->setListIndex(position);
                combo->setTag(QString::number(position));
            }
        } else {
            combo->setListIndex(int(value.toDouble()));
            combo->setTag(value);
        }
    }
}

QVariant fCustMast::GetControlValue(QWidget* control, const QString& value) {
    VbControl::setTag(control, value);
    if (control->objectName() == u"cmbSeibetu")
        return qobject_cast<VbComboBox*>(control)->currentText();
    if (control->objectName() == u"CombMode") {
        const QStringList kinds = {QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")};
        bool ok = false;
        const int position = value.toInt(&ok);
        return ok && position >= 0 && position < 4 ? QVariant(kinds[position].toInt()) : QVariant();
    }
    return value;
}

void fCustMast::colourKind(int kind) {
    auto* mode = ctl<VbComboBox>(QStringLiteral("CombMode"));
    unsigned back = 0, fore = 0;
    switch (kind) {
    case 0: back = CustColour(0x00FF00); fore = CustColour(0x0000FF); break;
    case 1: back = CustColour(0xFF0000); fore = CustColour(0xFFFF00); break;
    case 2: back = CustColour(0x0000FF); fore = CustColour(0xFFFF00); break;
    case 3: back = CustColour(0xFFFF00); fore = CustColour(0x0000FF); break;
    default: return;
    }
    VbControl::setBackColor(mode, back);
    mode->setProperty("ForeColor", fore);
    QPalette p = mode->palette();
    const QColor f(int(fore & 0xFF), int((fore >> 8) & 0xFF), int((fore >> 16) & 0xFF));
    p.setColor(QPalette::Text, f);
    p.setColor(QPalette::ButtonText, f);
    mode->setPalette(p);
}

void fCustMast::LoadCustRecord(const QString& custNo) {
    ldb::Database db;
    ldb::Recordset rs;
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                              QStringLiteral(" WHERE 顧客番号=?"),
                          ldb::RecordsetKind::Snapshot, 0, {custNo.toLongLong()});
    ctl<QWidget>(QStringLiteral("VsCustList"))->hide();
    try {
        if (!rs.eof()) {
            FlagRestore keep(pLoadFlg);
            pLoadFlg = true;
            loadRow(rs);
            WishStorage::LoadHopeRecords(db, ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().toInt(), HopeMatch, *m_rooms);
            MarkHopeTabs();
            if (m_shownHopeTab >= 1 && m_shownHopeTab <= 10)
                CustMatchToInput(HopeMatch[std::size_t(m_shownHopeTab - 1)]);
        }
    } catch (...) {
        UpdateDocumentButton();
        throw;
    }
    UpdateDocumentButton();
    ctl<QWidget>(QStringLiteral("pbKiboCopy"))->setEnabled(intEditMode != 2);
}

void fCustMast::loadRow(const ldb::Recordset& rs) {
    auto set = [this](const QString& name, QString value) { SetControlValue(ctl<QWidget>(name), value); };
    auto text = [&rs](const char16_t* column) { return rs[column].text(); };

    const QString kind = text(u"顧客種別");
    set(QStringLiteral("CombMode"), kind);
    bool kindOk = false;
    const int kindValue = kind.toInt(&kindOk);
    if (kindOk && kindValue >= 0 && kindValue <= 3) {
        colourKind(kindValue);
        intLastCombMode = qint16(kindPosition(kind));
    }

    set(QStringLiteral("txtDate(0)"), text(u"登録日"));
    set(QStringLiteral("txtDate(1)"), text(u"成約日"));
    const QDateTime edited = QDateTime::fromString(text(u"編集日"), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    const QDate editDay = edited.isValid() ? edited.date()
                                           : QDate::fromString(text(u"編集日").left(10), QStringLiteral("yyyy/MM/dd"));
    set(QStringLiteral("txtDate(2)"), editDay.isValid() ? editDay.toString(QStringLiteral("yy/MM/dd")) : text(u"編集日"));
    set(QStringLiteral("txtDate(3)"), text(u"入居日"));
    const qint64 contract = rs[u"成約物件番号"].toLong();
    set(QStringLiteral("txtSBukken"), contract > 0 ? QString::number(contract) : QString());
    auto* code = ctl<VbTextBox>(QStringLiteral("txtCustCode"));
    set(QStringLiteral("txtCustCode"), text(u"顧客コード"));
    code->setTag(code->text());
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    set(QStringLiteral("TxKyakuNo"), QString::number(rs[u"顧客番号"].toLong()));
    no->setTag(no->text());
    set(QStringLiteral("TxKyaku"), text(u"氏名"));
    set(QStringLiteral("txtFurigana"), text(u"氏名フリガナ"));
    auto* sex = ctl<VbComboBox>(QStringLiteral("cmbSeibetu"));
    int sexPosition = 0;
    for (int i = 0; i < sex->count(); ++i)
        if (sex->itemText(i) == text(u"性別")) {
            sexPosition = i;
            break;
        }
    set(QStringLiteral("cmbSeibetu"), QString::number(sexPosition));
    set(QStringLiteral("cmbToshi"), positiveNumber(rs, u"年齢"));
    auto* post = ctl<VbTextBox>(QStringLiteral("txtPostCust"));
    post->setText(text(u"郵便番号"));
    post->setTag(post->text());

    auto* addresses = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    auto* address = ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"));
    set(QStringLiteral("txtAddressCust(0)"), text(u"住所"));
    if (!address->text().isEmpty()) {
        addresses->setItemText(0, address->text());
        addresses->blockSignals(true);
        addresses->setCurrentIndex(0);
        addresses->blockSignals(false);
        cmbAddressCust_Click();
        GetBukkenAddress(qint32(contract));
    }
    set(QStringLiteral("txtAddressCust(1)"), text(u"旧住所"));
    if (!text(u"旧住所").isEmpty())
        addresses->setItemText(1, ctl<VbTextBox>(QStringLiteral("txtAddressCust(1)"))->text());
    set(QStringLiteral("txTel"), text(u"TEL"));
    set(QStringLiteral("txFax"), text(u"FAX"));

    const char16_t* pc[] = {u"Email", u"Email2", u"Email3"};
    const char16_t* pcFlag[] = {u"Email送信", u"Email送信2", u"Email送信3"};
    const char16_t* ph[] = {u"携帯Email", u"携帯Email2", u"携帯Email3"};
    const char16_t* phFlag[] = {u"携帯送信", u"携帯送信2", u"携帯送信3"};
    auto mails = [&](const char16_t* const* columns, const char16_t* const* flags, const QString& box,
                     const QString& check, const QString& selector) {
        auto* combo = ctl<VbComboBox>(selector);
        for (int i = 0; i < 3; ++i) {
            set(box + u'(' + QString::number(i) + u')', text(columns[i]));
            if (!text(columns[i]).isEmpty())
                combo->setItemText(i, ctl<VbTextBox>(box, i)->text());
            set(check + u'(' + QString::number(i) + u')', flagText(rs, flags[i]));
        }
    };
    mails(pc, pcFlag, QStringLiteral("txtEmail"), QStringLiteral("chkEmailCheck"), QStringLiteral("cmbEmail"));
    {
        auto* combo = ctl<VbComboBox>(QStringLiteral("cmbEmail"));
        combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
        cmbEmail_Click();
    }
    set(QStringLiteral("TxHandy"), text(u"携帯電話"));
    mails(ph, phFlag, QStringLiteral("txtPhEmail"), QStringLiteral("chkPhEmailCheck"), QStringLiteral("cmbPhEmail"));
    {
        auto* combo = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"));
        combo->blockSignals(true);
        combo->setCurrentIndex(0);
        combo->blockSignals(false);
        cmbPhEmail_Click();
    }
    set(QStringLiteral("cmbWorks"), text(u"職業"));
    set(QStringLiteral("TxOffice"), text(u"会社_学校名"));
    set(QStringLiteral("TxOnsPstNm"), text(u"部署名"));
    set(QStringLiteral("TxExecutive"), text(u"役職"));
    set(QStringLiteral("cmbRaiten"), text(u"来店"));
    set(QStringLiteral("cmbIndstryTyp"), text(u"業種"));
    set(QStringLiteral("ChkMrktPrc"), flagText(rs, u"相場可"));
    set(QStringLiteral("CobKeiyaku"), text(u"契約形態").trimmed());
    set(QStringLiteral("cmbRiyuu"), text(u"理由"));
    set(QStringLiteral("chkNyuukyo"), flagText(rs, u"即入居"));
    const QString moveIn = text(u"入居年月");
    if (!moveIn.isEmpty() && moveIn.size() >= 10) {
        set(QStringLiteral("cmbNyuuY"), moveIn.left(4));
        set(QStringLiteral("cmbNyuuM"), moveIn.mid(5, 2));
        set(QStringLiteral("cmbNyuuJun"), mShellKt::GetJunText(moveIn.right(2)));
    } else {
        for (const char* name : {"cmbNyuuY", "cmbNyuuM", "cmbNyuuJun"})
            set(QString::fromLatin1(name), QString());
    }
    set(QStringLiteral("CobSoki"), text(u"早期入居").trimmed());
    set(QStringLiteral("CobSokibi"), text(u"早期可能日").trimmed());
    set(QStringLiteral("cmbJinin"), positiveNumber(rs, u"人員"));
    set(QStringLiteral("txtURL"), text(u"URL"));
    set(QStringLiteral("cmbTanto"), text(u"担当者"));
    set(QStringLiteral("cmbRank"), text(u"ランク"));
    set(QStringLiteral("ComFree1"), text(u"フリー1"));
    set(QStringLiteral("ComFree2"), text(u"フリー2"));
    set(QStringLiteral("ComFree3"), text(u"フリー3"));
    set(QStringLiteral("TxMemo"), text(u"メモ"));

    RcpHtyLstSet(text(u"接客履歴"));
    ofgCustmer->setCheckCode(text(u"接客状況コード"));
    LoadedJokyoCode = ofgCustmer->CheckCode();

    const QString birth = text(u"生年月日");
    if (birth.isEmpty()) {
        for (const char* name : {"cobBirthY", "cobBirthM", "cobBirthD"})
            set(QString::fromLatin1(name), QString());
    } else if (const QStringList parts = birth.split(u'/'); parts.size() == 3) {
        set(QStringLiteral("cobBirthY"), parts[0]);
        set(QStringLiteral("cobBirthM"), parts[1]);
        set(QStringLiteral("cobBirthD"), parts[2]);
    }
    setStatusPanelText(2, lastSendLine(rs));
}

QString fCustMast::MakeLastSendText(const QString& custNo) {
    bool ok = false;
    const qint64 number = custNo.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    ldb::Database db;
    ldb::Recordset rs;
    const auto closer = qScopeGuard([&] { mShellKt::CloseObjects(db, rs); });
    mShellKt::OpenMainDatabase(db);
    rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                              QStringLiteral(" WHERE 顧客番号=?"),
                          ldb::RecordsetKind::Snapshot, 0, {number});
    return rs.eof() ? QString() : lastSendLine(rs);
}

void fCustMast::MarkHopeTabs() {
    for (int i = 0; i < 10; ++i) {
        const bool marked = mMatchingHelper::HasMatchingCondition(HopeMatch[std::size_t(i)], mMatchingHelper::KindCounts);
        m_ssHope->setTabData(i, marked ? QStringLiteral("PICUP") : QString());
        m_ssHope->setTabIcon(i, marked ? style()->standardIcon(QStyle::SP_DialogYesButton) : QIcon());
    }
}

void fCustMast::RcpHtyLstSet(const QString& history) {
    // The service history, one entry per stored line in stored order (newest first),
    // into the hidden list and then the shown one; the first entry is selected.
    auto* list = ctl<VbComboBox>(QStringLiteral("CobHistory"));
    auto* hidden = ctl<VbComboBox>(QStringLiteral("CobHideHty"));
    if (list->count() > 0 || hidden->count() > 0) {
        list->clear();
        hidden->clear();
    }
    // Blanks alone are no history; the stored text itself is split, so an entry keeps
    // its leading blanks and a history ending in CRLF its last, empty entry.
    if (VbString::Trim(history).isEmpty())
        return;
    for (const QString& line : history.split(QStringLiteral("\r\n")))
        hidden->addItem(line);
    for (int i = 0; i < hidden->count(); ++i)
        list->addItem(hidden->itemText(i));
    list->setCurrentIndex(0);
}

void fCustMast::UpdateDocumentButton() {
    // Yellow with the count while the customer's folder holds files.
    auto* button = ctl<QWidget>(QStringLiteral("pbDocument"));
    const bool numbered = !ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text().isEmpty();
    const int count = numbered ? CountCustDocuments() : 0;
    button->setAutoFillBackground(numbered && count > 0);
    button->setStyleSheet(numbered && count > 0 ? QStringLiteral("background-color: #FFFF00;") : QString());
    button->setProperty("BackColor", numbered && count > 0 ? QStringLiteral("#FFFF00") : QString());
    if (!numbered)
        button->setToolTip(QString());
    else if (count > 0)
        button->setToolTip(QString::number(count) + QStringLiteral("個のファイルが保存されています"));
    else
        button->setToolTip(QStringLiteral("ファイルが保存されていません"));
}
