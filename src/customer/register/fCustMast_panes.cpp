// fCustMast: what the record side needs of the window's panes and lifecycle, in its
// least form: input modes, the discard check, the wish-input resets, the e-mail,
// address, kind, line and walk-mode handlers, the schedule calendar and list, the
// mail refresh and last-sent line, the count texts, the list's row change, the view
// tabs and the size buttons.

#include <QDate>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "customer/register/CustPaneServices.h"
#include "customer/register/fCustMast.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "schedule/mSchedul.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

constexpr unsigned kEditable = CustColour(0xFFFFC0);
constexpr unsigned kReadOnly = CustColour(0xE0E0E0);

// The inputs whose value the record load puts in and the discard check compares.
const QStringList kCustomerInputs = [] {
    QStringList names = {u"CombMode"_qs, u"txtSBukken"_qs, u"txtCustCode"_qs, u"TxKyaku"_qs, u"txtFurigana"_qs,
                         u"cmbSeibetu"_qs, u"cmbToshi"_qs, u"txtPostCust"_qs, u"txtAddressCust(0)"_qs,
                         u"txtAddressCust(1)"_qs, u"txTel"_qs, u"txFax"_qs, u"TxHandy"_qs, u"cmbWorks"_qs, u"TxOffice"_qs,
                         u"TxOnsPstNm"_qs, u"TxExecutive"_qs, u"cmbRaiten"_qs, u"cmbIndstryTyp"_qs, u"ChkMrktPrc"_qs,
                         u"CobKeiyaku"_qs, u"cmbRiyuu"_qs, u"chkNyuukyo"_qs, u"cmbNyuuY"_qs, u"cmbNyuuM"_qs,
                         u"cmbNyuuJun"_qs, u"CobSoki"_qs, u"CobSokibi"_qs, u"cmbJinin"_qs, u"txtURL"_qs, u"cmbTanto"_qs,
                         u"cmbRank"_qs, u"ComFree1"_qs, u"ComFree2"_qs, u"ComFree3"_qs, u"TxMemo"_qs, u"cobBirthY"_qs,
                         u"cobBirthM"_qs, u"cobBirthD"_qs};
    for (int i = 0; i < 4; ++i)
        names << QStringLiteral("txtDate(%1)").arg(i);
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral("txtEmail(%1)").arg(i) << QStringLiteral("chkEmailCheck(%1)").arg(i)
              << QStringLiteral("txtPhEmail(%1)").arg(i) << QStringLiteral("chkPhEmailCheck(%1)").arg(i);
    return names;
}();

// An input's value against its remembered one; a list-only combo without one counts
// as unchanged on its first entry (the empty record's state).
bool differsFromTag(QWidget* w) {
    if (auto* t = qobject_cast<VbTextBox*>(w))
        return t->text() != t->tag();
    if (auto* a = qobject_cast<VbTextArea*>(w))
        return a->text() != a->tag();
    if (auto* k = qobject_cast<VbCheckBox*>(w))
        return QString::number(k->value()) != (k->tag().isEmpty() ? QStringLiteral("0") : k->tag());
    if (auto* c = qobject_cast<VbComboBox*>(w)) {
        if (c->isEditable())
            return c->text() != c->tag();
        if (c->tag().isEmpty())
            return c->listIndex() > 0;
        return QString::number(c->listIndex()) != c->tag();
    }
    return false;
}

QStringList emailPlaceholders(bool phone) {
    if (phone)
        return {u"１つ目の携帯Emailを入力してください。"_qs, u"２つ目の携帯Emailを入力してください。"_qs,
                u"３つ目の携帯Emailを入力してください。"_qs};
    return {u"１つ目のEmailを入力してください。"_qs, u"２つ目のEmailを入力してください。"_qs,
            u"３つ目のEmailを入力してください。"_qs};
}

} // namespace

QList<QWidget*> fCustMast::inputControls() const {
    QList<QWidget*> out;
    for (QWidget* w : m_port->widget()->findChildren<QWidget*>()) {
        if (qobject_cast<VbComboBox*>(w->parentWidget()) != nullptr)
            continue;
        if (qobject_cast<VbTextBox*>(w) || qobject_cast<VbTextArea*>(w) || qobject_cast<VbComboBox*>(w) ||
            qobject_cast<VbCheckBox*>(w))
            out << w;
    }
    return out;
}

void fCustMast::SetInputMode(int mode) {
    const bool editable = mode == 0;
    const unsigned colour = editable ? kEditable : kReadOnly;
    constexpr unsigned kWhite = CustColour(0xFFFFFF);
    const bool newBuilding = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->value() == 1;
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(t->parentWidget()) != nullptr)
            continue;
        const QString name = t->objectName();
        if (name == u"TxKyakuNo")
            continue;
        if (name == u"txtDate(2)") {
            VbControl::setBackColor(t, colour);
        } else if (name == u"txtSearch") {
            VbControl::setBackColor(t, kWhite);
            t->setEnabled(editable);
        } else if (name == u"txtChikunensu" && newBuilding) {
            VbControl::setBackColor(t, kReadOnly);
            t->setEnabled(false);
        } else {
            VbControl::setBackColor(t, colour);
            t->setEnabled(editable);
        }
    }
    for (VbTextArea* a : findChildren<VbTextArea*>()) {
        VbControl::setBackColor(a, colour);
        a->setEnabled(editable);
    }
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        const QString name = c->objectName();
        if (name == u"CombMode") {
            c->setEnabled(editable);
        } else if (name == u"cmbSearchWay") {
            VbControl::setBackColor(c, kWhite);
            c->setEnabled(editable);
        } else if (name == u"CobEkinm1" || name == u"CobEkinm2") {
            VbControl::setBackColor(c, colour);
        } else {
            VbControl::setBackColor(c, colour);
            c->setEnabled(editable);
        }
    }
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    const bool stations = !line->text().isEmpty() && line->isEnabled();
    for (const char* s : {"CobEkinm1", "CobEkinm2"})
        ctl<QWidget>(QString::fromLatin1(s))->setEnabled(stations);
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        k->setEnabled(editable);
    QStringList buttons = {u"pbSchedulDelete"_qs, u"pbSchedulEdit"_qs, u"pbDocument"_qs, u"pbPostEst"_qs,
                           u"SSpbHope"_qs,        u"pbJyokenReset"_qs, u"pbKiboCopy"_qs, u"pbHtyEdit"_qs,
                           u"pbPhMailSend"_qs,    u"pbPostCust"_qs,    u"pbMailSend"_qs};
    for (int i = 0; i < 9; ++i)
        buttons << QStringLiteral("pbRankMast(%1)").arg(i);
    for (const char* array : {"pbCustmer", "pbSyubetu", "pbTokusyoku"}) {
        for (int i = 0; i < 3; ++i)
            buttons << QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i);
        if (QWidget* undo = ctl<QWidget>(QString::fromLatin1(array), 3))
            undo->setEnabled(false);
    }
    for (const QString& name : buttons)
        if (QWidget* b = ctl<QWidget>(name))
            b->setEnabled(editable);
    for (cVFCheckGrid* list : {ofgSyumoku, ofgTokusen, ofgTokusyoku, ofgCustmer})
        if (list != nullptr)
            list->setEnabled(editable);
}

bool fCustMast::ConfirmDiscardChanges(const QString& custNo, bool newInput) {
    bool changed = false;
    for (const QString& name : kCustomerInputs)
        if (QWidget* w = ctl<QWidget>(name); w != nullptr && differsFromTag(w)) {
            changed = true;
            break;
        }
    if (!changed && ofgCustmer != nullptr)
        changed = ofgCustmer->CheckCode() != (newInput ? QString(200, u'0') : LoadedJokyoCode);
    if (!changed) {
        // The shown wish takes the inputs first (tab 11 shows none).
        if (m_shownHopeTab >= 1 && m_shownHopeTab <= 10)
            InputToCustMatch(HopeMatch[std::size_t(m_shownHopeTab - 1)]);
        // The wishes in memory against the stored ones (none for a new record).
        WishArray stored;
        for (cCustMatch& w : stored)
            mMatchingHelper::ResetMatchingCondition(w);
        if (!custNo.isEmpty() && !newInput && m_rooms) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            WishStorage::LoadHopeRecords(db, custNo.toInt(), stored, *m_rooms);
            mShellKt::CloseObjects(db);
        }
        // A kind chosen without any other condition is no wish (the inputs give such a
        // wish no kind): a stored one holding only a kind is compared as the user sees it.
        const auto asShown = [](cCustMatch& w) {
            if (!mMatchingHelper::HasMatchingCondition(w, mMatchingHelper::KindIgnored))
                w.lngSyubetu = -1;
        };
        for (std::size_t i = 0; i < stored.size() && !changed; ++i) {
            cCustMatch shown = HopeMatch[i];
            asShown(shown);
            asShown(stored[i]);
            if (!mMatchingHelper::HasMatchingCondition(shown, mMatchingHelper::KindCounts) &&
                !mMatchingHelper::HasMatchingCondition(stored[i], mMatchingHelper::KindCounts))
                continue;
            changed = !(shown == stored[i]);
        }
    }
    if (!changed)
        return true;
    const int answer = MsgBox::show(QStringLiteral("顧客情報が変更されています。\nこのまま操作を続行すると変更した情報は失われます。\n\n"
                                                   "操作を中止する場合は「いいえ」をクリックしてください。"),
                                    MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                    QStringLiteral("変更内容未登録"), this);
    if (answer == MsgBox::vbYes)
        return true;
    const QString loaded = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag();
    if (!loaded.isEmpty()) {
        mVSFlex::GridCursorPos pos;
        mVSFlex::StoreCursorPos(*m_vsCust, pos, QStringLiteral("顧客番号"), loaded, 2);
        mVSFlex::RestoreCursorPos(*m_vsCust, pos, QStringLiteral("顧客番号"), 2);
    }
    return false;
}

void fCustMast::CheckAllHope() {
    for (int i = 0; i < 10; ++i)
        ctl<VbCheckBox>(QStringLiteral("CheckHope"), i)->setValue(1);
    ctl<QWidget>(QStringLiteral("SSFrChoiceHope"))->hide();
}

void fCustMast::ClearHopeInput() {
    CloseCheckWin();
    for (const char* name : {"txtKakaku1", "txtKakaku2", "txtTuboPay(0)", "txtTuboPay(1)", "TxMensekiMin", "TxMensekiMax",
                             "txtPostEst", "txtAddressEst", "txtChikunensu", "txtEvaluate1", "txtEvaluate2"})
        ctl<VbTextBox>(QString::fromLatin1(name))->setText(QString());
    for (const char* name : {"cobHeyasuu1", "cobHeyasuu2", "cmbWalkDisctance"})
        ctl<VbComboBox>(QString::fromLatin1(name))->setListIndex(-1);
    for (int i = 0; i < 2; ++i)
        for (const char* name : {"cmbBuildWa", "cmbBuildY", "cmbBuildM"})
            ctl<VbComboBox>(QString::fromLatin1(name), i)->setListIndex(-1);
    for (const char* name : {"cobMadori1", "cobMadori2", "CobEnsen", "cobBus", "cmbSyougaku", "cmbChuugaku", "CobFloor1",
                             "CobKindroom", "CobMenTan1", "CobMenTan2", "cmbSelect"})
        if (auto* c = ctl<VbComboBox>(QString::fromLatin1(name)); c != nullptr && c->count() > 0)
            c->setListIndex(0);
    ctl<VbComboBox>(QStringLiteral("cmbType"))->setListIndex(0);
    for (const char* name : {"chkShinchiku", "ChkKyoeki", "ChkParking"})
        ctl<VbCheckBox>(QString::fromLatin1(name))->setValue(0);
    for (cVFCheckGrid* list : {ofgSyumoku, ofgTokusen, ofgTokusyoku})
        if (list != nullptr)
            list->Clear();
}

void fCustMast::CloseMailSrch() { ICustPaneServices::instance().CloseMailSearch(); }

void fCustMast::InitEmailCombo() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbEmail"));
    c->blockSignals(true);
    c->clear();
    for (const QString& p : emailPlaceholders(false))
        c->addItem(p);
    c->setCurrentIndex(-1);
    c->blockSignals(false);
}

void fCustMast::InitPhEmailCombo() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"));
    c->blockSignals(true);
    c->clear();
    for (const QString& p : emailPlaceholders(true))
        c->addItem(p);
    c->setCurrentIndex(-1);
    c->blockSignals(false);
}

void fCustMast::InitAddressCombo() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    c->blockSignals(true);
    c->clear();
    c->addItem(QString());
    c->addItem(QString());
    c->setCurrentIndex(-1);
    c->blockSignals(false);
}

void fCustMast::ResetAddressLabels() {
    ctl<QLabel>(QStringLiteral("lblAddress"))->setText(QStringLiteral("住所"));
    ctl<QWidget>(QStringLiteral("lblEstName"))->hide();
    ctl<QWidget>(QStringLiteral("pbEstNameCopy"))->hide();
}

qint32 fCustMast::TypedBukkenNo(const QString& text) {
    // A paste passes the key filter: only a plain number looks a property up.
    static const QRegularExpression plain(QStringLiteral("^[0-9]{1,9}$"));
    return plain.match(text).hasMatch() ? text.toInt() : 0;
}

void fCustMast::GetBukkenAddress(qint32 bukkenNo) {
    if (bukkenNo <= 0)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString shown = ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"))->text();
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件名,住所1,住所2,号室 FROM ") + QString::fromUtf16(table) +
                                                 QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {bukkenNo});
        if (!rs.eof() && !rs[u"物件名"].text().isEmpty()) {
            const QString address = (rs[u"住所1"].text() + rs[u"住所2"].text()).trimmed();
            if (shown == address || shown == address + u' ' + rs[u"号室"].text()) {
                auto* label = ctl<QLabel>(QStringLiteral("lblEstName"));
                label->setText(rs[u"物件名"].text());
                label->show();
                ctl<QWidget>(QStringLiteral("pbEstNameCopy"))->show();
            }
        }
        rs.close();
    }
    mShellKt::CloseObjects(db);
}

void fCustMast::cmbEmail_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbEmail"));
    const int i = c->listIndex();
    c->setTag(QString::number(i));
    if (i >= 0 && i < 3) {
        auto* flag = ctl<VbCheckBox>(QStringLiteral("chkEmail"));
        flag->setValue(ctl<VbCheckBox>(QStringLiteral("chkEmailCheck"), i)->value());
        flag->setText(i == 0 ? QStringLiteral("Email") : QStringLiteral("Email") + QString::number(i + 1));
    }
    if (emailPlaceholders(false).contains(c->text()))
        c->setText(QString());
}

void fCustMast::cmbPhEmail_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbPhEmail"));
    const int i = c->listIndex();
    c->setTag(QString::number(i));
    if (i >= 0 && i < 3) {
        auto* flag = ctl<VbCheckBox>(QStringLiteral("ChkKeitai"));
        flag->setValue(ctl<VbCheckBox>(QStringLiteral("chkPhEmailCheck"), i)->value());
        flag->setText(i == 0 ? QStringLiteral("携帯Email") : QStringLiteral("携帯Email") + QString::number(i + 1));
    }
    if (emailPlaceholders(true).contains(c->text()))
        c->setText(QString());
}

void fCustMast::cmbAddressCust_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    if (c->listIndex() == 0) {
        ctl<VbTextBox>(QStringLiteral("txtAddressCust(0)"))->setText(c->itemText(0));
        ctl<QLabel>(QStringLiteral("lblAddress"))->setText(QStringLiteral("住所"));
        GetBukkenAddress(TypedBukkenNo(ctl<VbTextBox>(QStringLiteral("txtSBukken"))->text()));
    } else if (c->listIndex() == 1) {
        ctl<VbTextBox>(QStringLiteral("txtAddressCust(1)"))->setText(c->itemText(1));
        ctl<QWidget>(QStringLiteral("lblEstName"))->hide();
        ctl<QWidget>(QStringLiteral("pbEstNameCopy"))->hide();
    }
}

void fCustMast::cmbSyubetu_Click() {
    const int kind = std::max(0, ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex());
    ClearHopeInput();
    ofgSyumoku->Reset();
    ofgSyumoku->setColumnCount(1);
    if (kind < 2)
        for (int i = 0; i < 2; ++i)
            ofgSyumoku->CheckItems()->Add(QString::number(i + 1),
                                          ConfigSetting.Syubetu[std::size_t(kind)].SyumokuName[std::size_t(i)]);
    ofgSyumoku->setCodeCount(QStringLiteral("2"));
    ofgSyumoku->Refresh();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const std::pair<cVFCheckGrid*, QString> lists[] = {
            {ofgTokusen, QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind) +
                             QStringLiteral(" ORDER BY 表示順番 ASC")},
            {ofgTokusyoku, QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(kind) +
                               QStringLiteral(" ORDER BY 表示順番 ASC")}};
        for (const auto& [list, sql] : lists) {
            list->Reset();
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
            const QString nameColumn = list == ofgTokusen ? QStringLiteral("特選名称") : QStringLiteral("特色名称");
            int key = 0;
            while (!rs.eof()) {
                list->CheckItems()->Add(QString::number(++key), rs[nameColumn].text());
                rs.moveNext();
            }
            rs.close();
            list->setCodeCount(QStringLiteral("200"));
            list->setColumnCount(storedCheckColumns(list == ofgTokusen ? QStringLiteral("Tokusen") : QStringLiteral("Tokusyoku")));
            list->Refresh();
        }
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.cmbSyubetu_Click")});
    }
}

void fCustMast::CobEnsen_Click() {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    auto* from = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
    auto* to = ctl<VbComboBox>(QStringLiteral("CobEkinm2"));
    if (line->text().isEmpty()) {
        for (VbComboBox* s : {from, to}) {
            s->setListIndex(-1);
            s->setEnabled(false);
        }
        return;
    }
    const int position = line->itemData(line->listIndex());
    for (VbComboBox* s : {from, to}) {
        s->setEnabled(true);
        s->clear();
        s->addItem(QString());
        if (position >= 0 && position < ConfigSetting.Ensen.size())
            for (const EkiItem& e : ConfigSetting.Ensen[position].Stations)
                if (!e.Name.isEmpty())
                    s->addItem(e.Name);
    }
    if (from->count() > 1)
        from->setListIndex(1);
}

void fCustMast::cmbType_Click() {
    auto* list = ctl<VbComboBox>(QStringLiteral("cmbWalkDisctance"));
    list->clear();
    list->addItem(QString());
    if (ctl<VbComboBox>(QStringLiteral("cmbType"))->listIndex() == 0) {
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("分以下"));
        for (int i = 0; i <= 60; ++i)
            list->addItem(QString::number(i));
    } else {
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("ｍ以内"));
        for (int i = 50; i <= 1000; i += 50)
            list->addItem(QString::number(i));
    }
}

void fCustMast::chkShinchiku_Click() {
    const bool ticked = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->value() == 1;
    ctl<QWidget>(QStringLiteral("txtChikunensu"))->setEnabled(!ticked);
}

void fCustMast::ConfimTodaySchedul() {
    try {
        const QString sch = StoreTables::name(QStringLiteral("スケジュールマスタ"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 顧客番号, Count(*) AS 件数 FROM ") + sch +
                QStringLiteral(" WHERE 予定日=? AND (対応日 IS NULL OR 対応日='') GROUP BY 顧客番号"),
            ldb::RecordsetKind::Snapshot, 0, {Clock::today().toString(QStringLiteral("yyyy/MM/dd"))});
        QSet<qint64> due;
        while (!rs.eof()) {
            due.insert(rs[u"顧客番号"].toLong());
            rs.moveNext();
        }
        mShellKt::CloseObjects(db, rs);
        if (due.isEmpty())
            return;
        // The list's numbers in its order. A dynaset reads each row again as it is
        // visited, so the numbers come from one snapshot of the same statement with
        // only 顧客番号 selected; a statement of another form is walked row by row.
        QList<qint64> numbers;
        const QString source = m_dbCust->recordSource();
        const QString star = QStringLiteral("SELECT * FROM ");
        bool read = false;
        if (source.startsWith(star, Qt::CaseInsensitive)) {
            try {
                mShellKt::OpenMainDatabase(db);
                rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ") + source.mid(star.size()),
                                      ldb::RecordsetKind::Snapshot);
                while (!rs.eof()) {
                    numbers << rs[u"顧客番号"].toLong();
                    rs.moveNext();
                }
                read = true;
            } catch (const std::exception&) {
                numbers.clear();
            }
            mShellKt::CloseObjects(db, rs);
        }
        if (!read) {
            const int col = m_vsCust->ColIndex(QStringLiteral("顧客番号"));
            if (col < 0)
                return;
            for (int row = 1; row < m_vsCust->Rows(); ++row)
                numbers << m_vsCust->TextMatrix(row, col).toLongLong();
        }
        for (int i = 0; i < numbers.size() && i + 1 < m_vsCust->Rows(); ++i)
            if (due.contains(numbers[i]))
                m_vsCust->setCellBackColor(i + 1, 0, int(CustColour(0xFFC0C0)));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fCustMast.ConfimTodaySchedul")});
    }
}

void fCustMast::MakeSchedulDisp(const QString& year, const QString& month) {
    auto* cal = ctl<FlexGrid>(QStringLiteral("VsSch1"));
    const QDate first(year.toInt(), month.toInt(), 1);
    if (!first.isValid())
        return;
    const int days = first.daysInMonth();
    cal->setRows(2);
    cal->setCols(days + 1);
    strDaySchedul = QStringList(days);
    static const QString kWeek = QStringLiteral("月火水木金土日");
    for (int d = 1; d <= days; ++d) {
        const QDate day(first.year(), first.month(), d);
        cal->setTextMatrix(0, d, QString::number(d) + u'(' + kWeek.at(day.dayOfWeek() - 1) + u')');
        cal->setTextMatrix(1, d, QString());
    }
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    cal->setRowData(1, no);
    bool ok = false;
    const qint64 number = no.toLongLong(&ok);
    if (!ok)
        return;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT スケジュールNo,スケジュール名,予定日 FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ")) +
            QStringLiteral(" WHERE 顧客番号=? AND 予定日>=? AND 予定日<=? ORDER BY 予定日 DESC, 指定時間 DESC"),
        ldb::RecordsetKind::Snapshot, 0,
        {number, first.toString(QStringLiteral("yyyy/MM/dd")),
         QDate(first.year(), first.month(), days).toString(QStringLiteral("yyyy/MM/dd"))});
    while (!rs.eof()) {
        const int d = rs[u"予定日"].text().mid(8, 2).toInt();
        if (d >= 1 && d <= days) {
            QString& list = strDaySchedul[d - 1];
            list += (list.isEmpty() ? QString() : QStringLiteral(",")) + rs[u"スケジュールNo"].text();
            const QString cell = cal->TextMatrix(1, d);
            cal->setTextMatrix(1, d, cell.isEmpty() ? rs[u"スケジュール名"].text() : cell + u'\n' + rs[u"スケジュール名"].text());
        }
        rs.moveNext();
    }
    mShellKt::CloseObjects(db, rs);
}

void fCustMast::SchedulRecordRefresh() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsSch2"));
    const QString sql = list->property("Tag").toString();
    if (!sql.isEmpty())
        ICustPaneServices::instance().FillSchedulGrid(sql, *list, *m_imgList, this);
}

void fCustMast::ReloadMail() {
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    bool ok = false;
    const qint64 number = no.toLongLong(&ok);
    if (!ok)
        return;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ")) +
                                                 QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof())
            setStatusPanelText(2, LastSentLine(rs));
        mShellKt::CloseObjects(db, rs);
    }
    if (ConfigSetting.OutlookMode == 2 && mailHistory() != nullptr) {
        const QString count = mailHistory()->MakeMailHistoryList(no, *ctl<FlexGrid>(QStringLiteral("VsMailList")));
        if (selectedViewTab() == u"MAIL" && !gblnReadData)
            setStatusPanelText(1, count);
    }
}

void fCustMast::ReloadSchedul(bool blnCallAnotherForm) {
    Q_UNUSED(blnCallAnotherForm);
    const QString no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->text();
    if (no.isEmpty())
        return;
    try {
        const QStringList ym = ctl<QLabel>(QStringLiteral("lbSearchYMD"))->text().split(u'/');
        const QDate today = Clock::today();
        MakeSchedulDisp(ym.value(0, today.toString(QStringLiteral("yyyy"))), ym.value(1, today.toString(QStringLiteral("MM"))));
        SchedulRecordRefresh();
        mVSFlex::GridCursorPos pos;
        mVSFlex::StoreCursorPos(*m_vsCust, pos, QStringLiteral("顧客番号"), QString(), 0);
        RefreshCustList();
        mVSFlex::RestoreCursorPos(*m_vsCust, pos, QStringLiteral("顧客番号"), 0);
        ConfimTodaySchedul();
        gblnCustListReload = true;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュールロード失敗")});
    }
}

QString fCustMast::SetCustMemberCount() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客種別, Count(*) AS 人数 FROM ") +
                                             StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" GROUP BY 顧客種別"),
                                         ldb::RecordsetKind::Snapshot);
    qint64 counts[4] = {0, 0, 0, 0};
    qint64 total = 0;
    while (!rs.eof()) {
        const qint64 kind = rs[u"顧客種別"].toLong(-1);
        const qint64 n = rs[u"人数"].toLong();
        total += n;
        if (kind >= 0 && kind < 4)
            counts[kind] += n;
        rs.moveNext();
    }
    mShellKt::CloseObjects(db, rs);
    return QStringLiteral("総顧客：") + QString::number(total) + QStringLiteral("人中　通常：") + QString::number(counts[0]) +
           QStringLiteral("人　商談中：") + QString::number(counts[3]) + QStringLiteral("人　成約済：") +
           QString::number(counts[1]) + QStringLiteral("人　客止め：") + QString::number(counts[2]) + QStringLiteral("人");
}

void fCustMast::VsCust_RowChange() {
    const int col = m_vsCust->ColIndex(QStringLiteral("顧客番号"));
    const int row = m_vsCust->Row();
    if (col < 0 || row < 1)
        return;
    const QString number = m_vsCust->TextMatrix(row, col);
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    if (number == no->tag())
        return;
    if (VbControl::tag(ctl<QWidget>(QStringLiteral("pbDelete"))).isEmpty() &&
        !ConfirmDiscardChanges(no->tag(), no->tag().isEmpty()))
        return;
    CloseCheckWin();
    mMatchingHelper::ResetMatchingCondition(CopyHope);
    const int mode = intEditMode;
    mVSFlex::StoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), number, 2);
    if (!KnoRecSrch(number, QString()))
        mVSFlex::RestoreCursorPos(*m_vsCust, CustListPos, QStringLiteral("顧客番号"), 2);
    if (mode == 0)
        pressRibbon(1);
}
