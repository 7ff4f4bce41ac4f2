// fDBDel: the inputs of the property bulk-edit panel while the user fills them.
//
// - Key filters: the name and agent boxes refuse the apostrophe, the date box takes
//   digits, "-", "/" (two at most) and the era letters (upper case), the days box digits,
//   the line and station combos nothing but Backspace; Enter is swallowed everywhere.
//   Every change removes "|", "'" and "[" (pasted text included), the caret kept.
// - The property-name look-up (lvwBukken) lists the stored names containing the typed
//   text (a typed "*" stays a wildcard), by the user's look-up settings; the name's
//   reading follows into txtFuri from the input method (or the keys typed with it off).
// - The agent look-up (VsGyosyaList) lists the agents of the box's role whose name
//   starts with the text; the number is looked up by the run's check, not taken here.
// - The date box reads western, two-digit and era years through the one era table and
//   keeps the date as "yy/mm/dd"; the days box keeps a plain number.

#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>

#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "datamaint/fDBDel.h"
#include "datamaint/fDBDel_setup.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "property/register/fields/DetailTexts.h"
#include "property/register/fields/NameReading.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr unsigned kStationOn = 0xC0FFFF;   // pale yellow
constexpr unsigned kStationOff = 0xE0E0E0;  // light grey

// Removes the forbidden characters; true when the text changed (its own Change has
// then done the work).
bool stripped(QWidget* box, const QString& before) {
    mShellKt::StripForbiddenChars(box);
    const auto* line = qobject_cast<VbTextBox*>(box);
    const auto* combo = qobject_cast<VbComboBox*>(box);
    const QString now = line ? line->text() : combo ? combo->currentText() : before;
    return now != before;
}

} // namespace

void fDBDel::wireBukkenInputs() {
    SetupPanel& p = *m_setupPanel;
    for (VbTextBox* box : {p.txtBukken, p.txtGyosya[0], p.txtGyosya[1]}) {
        box->setMaxByteLength(63);
        box->setImeMode(4);
    }
    p.txtFuri->setMaxByteLength(63);
    p.txtFuri->setImeMode(6);
    p.txtDate->setMaxByteLength(10);
    p.txtDate->setImeMode(3);
    p.txtDate->setAlignment(Qt::AlignCenter);
    p.txtKakunin->setMaxByteLength(2);
    p.txtKakunin->setImeMode(3);

    // The filters first: the reading capture sees only what they let through.
    for (VbTextBox* box : {p.txtBukken, p.txtFuri, p.txtGyosya[0], p.txtGyosya[1], p.txtDate, p.txtKakunin})
        connect(box, &VbTextBox::KeyPress, this, [this, box](int& key) { SetupKeyPress(box->objectName(), key); });
    for (VbComboBox* box : {p.cobTrain, p.cobStation})
        connect(box, &VbComboBox::KeyPress, this, [this, box](int& key) { SetupKeyPress(box->objectName(), key); });
    // A committed reading is taken while the reading, and the name with it, stay short.
    EstFields::followNameWithReading(p.txtBukken, p.txtFuri, [&p](const QString&) {
        const qsizetype reading = p.txtFuri->text().size();
        return reading < 50 && reading + p.txtBukken->text().size() < 50;
    });

    connect(p.txtBukken, &VbTextBox::Change, this, &fDBDel::txtBukken_Change);
    connect(p.txtBukken, &VbTextBox::KeyDown, this, [this](int& key, int& shift) { txtBukken_KeyDown(key, shift); });
    // The list is the context: a box losing the focus while the window goes asks nothing of it.
    connect(p.txtBukken, &VbTextBox::LostFocus, p.lvwBukken, [list = p.lvwBukken] {
        if (QApplication::focusWidget() != list)
            list->hide();
    });
    connect(p.txtFuri, &VbTextBox::Change, this, [&p] { mShellKt::StripForbiddenChars(p.txtFuri); });
    for (int i = 0; i < 2; ++i) {
        VbTextBox* box = p.txtGyosya[std::size_t(i)];
        connect(box, &VbTextBox::Change, this, [this, i] { txtGyosya_Change(i); });
        connect(box, &VbTextBox::KeyDown, this, [this, i](int& key, int&) { txtGyosya_KeyDown(i, key); });
        connect(box, &VbTextBox::LostFocus, p.VsGyosyaList, [list = p.VsGyosyaList] {
            if (QApplication::focusWidget() != list)
                list->hide();
        });
    }
    connect(p.txtDate, &VbTextBox::Validate, this, [this](bool& cancel) { cancel = !txtDate_Validate(); });
    connect(p.txtDate, &VbTextBox::KeyDown, this, [this, &p](int& key, int&) {
        if (key == 13 && !txtDate_Validate())
            p.txtDate->setFocus();
    });
    connect(p.cobTrain, &VbComboBox::Click, this, &fDBDel::cobTrain_Click);
    connect(p.cobTrain, &VbComboBox::Change, this, [this, &p] {
        mShellKt::StripForbiddenChars(p.cobTrain);
        if (p.cobTrain->currentText().isEmpty())
            cobTrain_Click();
    });
    connect(p.cobStation, &VbComboBox::Change, this, [&p] { mShellKt::StripForbiddenChars(p.cobStation); });
    connect(p.txtKakunin, &VbTextBox::Change, this, &fDBDel::txtKakunin_Change);
}

void fDBDel::SetupKeyPress(const QString& box, int& keyAscii) {
    SetupPanel& p = *m_setupPanel;
    cAsciiCode& k = p.keys;
    if (box == u"txtFuri") {
        k.KeyAsciiConv(keyAscii, false);
        return;
    }
    k.StyleReset();
    if (box == u"txtBukken" || box.startsWith(u"txtGyosya")) {
        k.setText(findChild<VbTextBox*>(box)->text());
        k.setPressChar(QStringLiteral("[!']"));
    } else if (box == u"txtDate") {
        k.setText(p.txtDate->text());
        k.setPressChar(QStringLiteral("[-/0-9SHRshr]"));
        k.setWatchChar(QStringLiteral("[-/]"));
        k.setWatchCount(2);
        k.setEnglishCase(1);
    } else if (box == u"txtKakunin") {
        k.setPressChar(QStringLiteral("[0-9]"));
    } else if (box == u"cobTrain" || box == u"cobStation") {
        k.setPressChar(QStringLiteral("[]"));
        k.setCtrlAccept(false);
    }
    k.KeyAsciiConv(keyAscii, true);
}

// ---- the property-name look-up

void fDBDel::txtBukken_Change() {
    SetupPanel& p = *m_setupPanel;
    if (p.nameChosen || p.resetting)
        return;
    if (stripped(p.txtBukken, p.txtBukken->text()))
        return;
    const AutoComp& a = AutoCompSettings;
    if (a.Bukken == 0)
        return;
    const QString text = p.txtBukken->text();
    if (text.trimmed().isEmpty() && a.InputAutoComp == 1) {
        p.lvwBukken->hide();
        return;
    }
    if (a.KeyInAutoComp == 1)
        return;
    PlaceListUnder(p.lvwBukken, p.txtBukken);
    sizeBukkenList();
    if (FillBukkenList(text)) {
        p.lvwBukken->hide();
        return;
    }
    VbControl::setTag(p.lvwBukken, QStringLiteral("txtBukken"));
    p.lvwBukken->show();
    p.lvwBukken->raise();
}

void fDBDel::txtBukken_KeyDown(int& keyCode, int) {
    SetupPanel& p = *m_setupPanel;
    if (keyCode == 27) {
        p.lvwBukken->hide();
        return;
    }
    if (keyCode != 40)
        return;
    const AutoComp& a = AutoCompSettings;
    if (a.Bukken == 0 || (p.txtBukken->text().trimmed().isEmpty() && a.InputAutoComp == 1))
        return;
    PlaceListUnder(p.lvwBukken, p.txtBukken);
    sizeBukkenList();
    FillBukkenList(p.txtBukken->text());
    VbControl::setTag(p.lvwBukken, QStringLiteral("txtBukken"));
    p.lvwBukken->show();
    p.lvwBukken->raise();
    p.lvwBukken->setFocus();
    p.lvwBukken->setCurrentItem(p.lvwBukken->topLevelItem(0));
}

bool fDBDel::FillBukkenList(const QString& text) {
    SetupPanel& p = *m_setupPanel;
    p.lvwBukken->clear();
    new QTreeWidgetItem(p.lvwBukken, QStringList{QString(), QString()});
    const AutoComp& a = AutoCompSettings;
    const int limit = a.AllowLimitAutoComp == 1 && a.LimitAutoCompCount > 0 ? a.LimitAutoCompCount : 0;
    bool none = true;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            DetailTexts::candidateSql(QStringLiteral("物件名"), QStringLiteral("物件名フリガナ"), text, limit),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            none = false;
            if (!rs[0].text().isEmpty())
                new QTreeWidgetItem(p.lvwBukken, QStringList{rs[0].text(), rs[1].text()});
        }
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("取得失敗"), .procedure = QStringLiteral("fDBDel.FillBukkenList")});
    }
    return none;
}

void fDBDel::PlaceListUnder(QWidget* list, QWidget* box) {
    list->move(box->mapTo(list->parentWidget(), QPoint(0, box->height())));
    list->raise();
}

// ---- the agent look-up

QString fDBDel::GyosyaRoleLabel(const QVariant& kind) {
    static const char16_t* labels[] = {u"元付", u"客付", u"元+客", u"オ", u"元+オ", u"客+オ", u"元+客+オ"};
    bool ok = false;
    const qint64 k = kind.isNull() ? 0 : kind.toLongLong(&ok);
    return ok && k >= 1 && k <= 7 ? QString::fromUtf16(labels[k - 1]) : QStringLiteral("不明");
}

void fDBDel::txtGyosya_Change(int index) {
    SetupPanel& p = *m_setupPanel;
    if (p.nameChosen || p.resetting)
        return;
    VbTextBox* box = p.txtGyosya[std::size_t(index)];
    if (stripped(box, box->text()))
        return;
    VbControl::setTag(box, QString());
    if (box->text().trimmed().isEmpty() && AutoCompSettings.InputAutoComp == 1) {
        p.VsGyosyaList->hide();
        return;
    }
    if (AutoCompSettings.KeyInAutoComp == 1)
        return;
    showGyosyaList(index);
}

void fDBDel::txtGyosya_KeyDown(int index, int& keyCode) {
    SetupPanel& p = *m_setupPanel;
    p.gyosyaServed = index;
    if (keyCode != 40)
        return;
    VbTextBox* box = p.txtGyosya[std::size_t(index)];
    mShellKt::StripForbiddenChars(box);
    if (box->text().trimmed().isEmpty() && AutoCompSettings.InputAutoComp == 1)
        return;
    showGyosyaList(index);
    p.VsGyosyaList->setFocus();
}

// Placed under the box when it was hidden (reaching the panel's right edge), then filled.
void fDBDel::showGyosyaList(int index) {
    SetupPanel& p = *m_setupPanel;
    VbTextBox* box = p.txtGyosya[std::size_t(index)];
    FlexGrid* list = p.VsGyosyaList;
    if (list->isHidden()) {
        PlaceListUnder(list, box);
        if (QWidget* frame = findChild<QWidget*>(QStringLiteral("fraSetup(0)")))
            list->resize(gyosyaListWidth(*frame), list->height());
        VbControl::setTag(list, QString());
    }
    p.gyosyaServed = index;
    FillGyosyaList(box->text(), index == 0 ? QStringLiteral("元付") : QStringLiteral("客付"));
}

int fDBDel::gyosyaListWidth(const QWidget& setupFrame) const {
    return std::max(200, setupFrame.width() - m_setupPanel->txtGyosya[0]->mapTo(&setupFrame, QPoint()).x());
}

void fDBDel::FillGyosyaList(const QString& text, const QString& role) {
    SetupPanel& p = *m_setupPanel;
    FlexGrid* list = p.VsGyosyaList;
    list->setRows(1);
    const QString kinds = role == u"元付" ? QStringLiteral("1,3,5,7") : QStringLiteral("2,3,6,7");
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The typed text with its wildcards, as a value; the name starts with it.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 業者No, 業者種別, 業者名, 業者Tel, 業者Email FROM 業者マスタ WHERE 業者名 LIKE ")
                + ldb::sqltext::quoteText(ldb::sqltext::escapeLikeBracket(text) + u'*') + QStringLiteral(" AND 業者種別 IN (") + kinds + u')',
            ldb::RecordsetKind::Snapshot);
        std::vector<QStringList> rows;
        for (; !rs.eof(); rs.moveNext())
            rows.push_back({QString(), rs[0].text(), GyosyaRoleLabel(rs[1].value()), rs[2].text(), rs[3].text(),
                            rs[4].text()});
        rs.close();
        mShellKt::CloseObjects(db);
        list->setRows(int(rows.size()) + 1);
        if (!rows.empty())
            list->setRowTexts(1, rows);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("取得失敗"), .procedure = QStringLiteral("fDBDel.FillGyosyaList")});
    }
    list->show();
    list->raise();
}

// ---- date, line, days

int fDBDel::ReadDateText(QString& text) {
    const int separators = int(text.count(u'/') + text.count(u'-'));
    if (separators == 0)
        return 1;
    if (separators == 1)
        return 2;
    const std::optional<QDate> day = VbDate::CDateDay(text.trimmed());
    if (!day || !day->isValid())
        return 3;
    text = day->toString(QStringLiteral("yy/MM/dd"));
    return 0;
}

bool fDBDel::txtDate_Validate() {
    VbTextBox* box = m_setupPanel->txtDate;
    QString text = box->text();
    if (text.isEmpty())
        return true;
    static const char16_t* messages[] = {
        u"月、日を入力してください", u"日を入力してください",
        u"入力した文字が日付として認識できません\r\n西暦で入力する場合は 2005/01/01 、和暦で入力する場合は H17/01/01 としてください。"};
    const int r = ReadDateText(text);
    if (r != 0) {
        MsgBox::show(QString::fromUtf16(messages[r - 1]), MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
        return false;
    }
    box->setText(text);
    return true;
}

void fDBDel::cobTrain_Click() {
    SetupPanel& p = *m_setupPanel;
    const QString name = p.cobTrain->currentText();
    if (name.isEmpty()) {
        p.cobStation->setEditText(QString());
        p.cobStation->setEnabled(false);
        VbControl::setBackColor(p.cobStation, kStationOff);
        return;
    }
    const int at = p.cobTrain->listIndex();
    if (at < 1 || p.cobTrain->itemText(at) != name)
        return;
    const int line = p.cobTrain->itemData(at) - 1;
    if (line < 0 || line >= ConfigSetting.Ensen.size())
        return;
    p.cobStation->clear();
    p.cobStation->addItem(QString());
    const QList<EkiItem>& stations = ConfigSetting.Ensen[line].Stations;
    for (int t = 0; t < stations.size(); ++t)
        if (!stations[t].Name.isEmpty())
            p.cobStation->addItem(stations[t].Name, t + 1);
    p.cobStation->setEnabled(true);
    VbControl::setBackColor(p.cobStation, kStationOn);
    if (p.cobStation->count() > 1)
        p.cobStation->setListIndex(1);
}

void fDBDel::txtKakunin_Change() {
    VbTextBox* box = m_setupPanel->txtKakunin;
    if (stripped(box, box->text()))
        return;
    const QString text = box->text();
    if (text.isEmpty())
        return;
    const QString number = QString::number(qint64(VbConvert::Val(text)));
    if (number != text)
        box->setText(number);
}
