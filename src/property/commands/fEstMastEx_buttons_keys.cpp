// fEstMastEx: the key fields at the top of the detail panes. Enter in 物件番号
// (txtBukkenNo) or, in the property-code mode, in 物件コード (txtBukkenCode) opens that
// property wherever it lies, switching the kind when it is another; a failed attempt
// empties both boxes.
//
// 物件番号 takes digits only, typed or pasted (the text box hands pasted characters to
// the same filter), so only a whole number ever reaches the lookup; 物件コード refuses
// the apostrophe and loses "|", "'" and "[" on every change. Both keys reach SQL as
// statement parameters.

#include <QVariant>

#include "core/config/ConfigSetting.h"
#include "core/input/FieldKeys.h"
#include "core/input/cAsciiCode.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "core/log/ErrorInfo.h"
#include "platform/vb/AppError.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"

namespace {

const QString kReadCaption = QStringLiteral("物件情報読込み");
constexpr unsigned int kKeyBack = 0xC0FFFF;

void filterKeys(fEstMastEx* w, VbTextBox* box, FieldKeys::Profile profile) {
    QObject::connect(box, &VbTextBox::KeyPress, w, [w, box, profile](int& keyAscii) {
        cAsciiCode local;
        cAsciiCode* shared = w->AsciiCode();
        FieldKeys::apply(shared != nullptr ? *shared : local, profile, box->text(), keyAscii);
    });
}

} // namespace

bool fEstMastEx::connectKeyFields() {
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    auto* code = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    filterKeys(this, no, FieldKeys::Profile::Digits);
    connect(no, &VbTextBox::KeyDown, this, [this](int& keyCode, int& shift) {
        // Enter reads whatever the shift state.
        if (keyCode == VbKeys::vbKeyReturn)
            txtBukkenNo_Enter();
    });
    connect(no, &VbTextBox::LostFocus, this, [no] {
        if (no->isEnabled())
            VbControl::setBackColor(no, kKeyBack);
    });
    filterKeys(this, code, FieldKeys::Profile::NoApostrophe);
    connect(code, &VbTextBox::Change, this, [code] { mShellKt::StripForbiddenChars(code, 0); });
    // Enter in the code box comes through the window's Enter order (txtBukkenCode_Enter).
    return true;
}

void fEstMastEx::txtBukkenNo_Enter() {
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    if (BukkenKeyRead(no) != -1)
        return;
    no->setText(QString());
    no->setFocus();
    ctl<VbTextBox>(u"txtBukkenCode"_qs)->setText(QString());
}

bool fEstMastEx::txtBukkenCode_Enter() {
    auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    if (RegisterState == 1 || ConfigSetting.BCodeMode != 1 || !no->isEnabled())
        return false;
    auto* code = ctl<VbTextBox>(u"txtBukkenCode"_qs);
    if (BukkenKeyRead(code) == -1) {
        code->setText(QString());
        code->setFocus();
        no->setText(QString());
    }
    return true;
}

int fEstMastEx::BukkenKeyRead(VbTextBox* key) {
    if (key == nullptr)
        return -1;
    const bool byCode = key->objectName() == u"txtBukkenCode";
    const QString keyName = byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号");
    const QString text = key->text().trimmed();
    if (text.isEmpty()) {
        MsgBox::show(keyName + QStringLiteral("を入力してください！！"), MsgBox::vbCritical, kReadCaption, this);
        return -1;
    }
    QVariant value;
    if (byCode) {
        value = text;
    } else {
        // The number at the start of the text (0 when it has none).
        qsizetype end = 0;
        while (end < text.size() && text[end].isDigit() && end < 10)
            ++end;
        const qint64 no = text.left(end).toLongLong();
        if (no > 0 && no <= 2147483647)
            value = qint32(no);
    }
    const int found = value.isValid() ? ReadStoredProperty(byCode ? u"物件コード"_qs : u"物件番号"_qs, value) : -1;
    if (found == -2)
        return -1;
    if (found == -1) {
        MsgBox::show(keyName + QStringLiteral("が違います！！"), MsgBox::vbCritical, kReadCaption, this);
        ListRefresh();
        return -1;
    }
    // The state is kept: edit and copy apply themselves again without a question. A
    // read in the new state (the window opened by number) shows the property for editing.
    if (RegisterState == 3) {
        SetModeCopy();
    } else {
        RegisterState = 2;
        AppliedState = 2;
        SetModeEdit();
    }
    if (m_masterCallType == 0)
        ListRowFind(GetBukkenNo(), false);
    return 0;
}

int fEstMastEx::ReadStoredProperty(const QString& column, const QVariant& key) {
    if (!m_data || !m_sqlBuilder)
        return -1;
    try {
        ldb::Database db = m_data->database();
        for (int group = 0; group < 2; ++group) {
            const QString base = m_sqlBuilder->Utilities().GetQueryCollection(QStringLiteral("lst") + QString::number(group));
            const QString table = group == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
            ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" WHERE ") + table + u'.' + column + QStringLiteral("=?"),
                                                 ldb::RecordsetKind::ForwardOnly, 0, {key});
            if (rs.eof()) {
                rs.close();
                continue;
            }
            const QVariant stored = rs[u"種別"].value();
            const int kind = stored.isNull() || stored.toString().trimmed().isEmpty() ? 0 : stored.toInt();
            if (kind < 0 || kind > 2) {
                rs.close();
                MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbCritical,
                             QStringLiteral("物件データチェック"), this);
                return -2;
            }
            auto* kindCombo = ctl<VbComboBox>(u"cobSyubetu"_qs);
            if (kind != m_syubetu || kindCombo->listIndex() != kind) {
                m_syubetu = kind;
                kindCombo->setListIndex(kind);
                SyubetuChangeInit(true);
            }
            ClearFields();
            ReadResult = Database_Read(db, rs) ? -1 : 0;
            rs.close();
            return 0;
        }
    } catch (const AppError& e) {
        showError(e, {.title = kReadCaption, .procedure = QStringLiteral("fEstMastEx.BukkenKeyRead")});
        return -2;
    }
    return -1;
}
