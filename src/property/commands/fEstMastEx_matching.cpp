// fEstMastEx: the matching hand-off. The shown values fill the matching source record,
// the register hides and the matching window "fEstMatch" (through the window registry)
// shows it again when it closes.

#include <QApplication>
#include <QRegularExpression>
#include <QStatusBar>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_dates.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "property/commands/EstMatchSource.h"
#include "property/register/fEstMastEx.h"
#include "platform/controls/VbTextBox.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cVFCheckGrid.h"
#include "core/data/cRoomConverter.h"

// Takes a snapshot of the register's shown values and hands control to the matching window.
// BukkenMatching checks the user's right and the property number, gathers control texts and tags
// into a local record, and assigns it whole to the static record returned here, so no field of an
// earlier property survives. Only then does it close the helper windows, hide the register and
// open the matching window. Callers get a reference to one shared object, so a later run changes
// what an earlier caller still sees.
EstMatchSource& MatchSource() {
    static EstMatchSource record;
    return record;
}

namespace {

const QString kTitle = QStringLiteral("物件情報マッチング");

// The leading decimal number of a plain number box (separators dropped), 0 when there
// is none.
double leading(QString text) {
    // Anchored at the start, so a trailing unit is ignored: "1,234.5m" becomes "1234.5m" and gives
    // 1234.5, while "abc12" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?[0-9]*\\.?[0-9]+"));
    text.remove(u',');
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

} // namespace

void fEstMastEx::BukkenMatching() {
    // A true result here means refusal: the attempt is logged and nothing has been changed yet.
    if (StoreContext().CheckBukkenOnlyAuthority()) {
        mLogData::Write(QStringLiteral("マッチング"), QStringLiteral("物件マスタ"), QStringLiteral("権限なし"));
        MsgBox::show(QStringLiteral("表示する権限がありません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    auto* numberBox = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    const QString numberText = numberBox->text().trimmed();
    if (numberText.isEmpty()) {
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    // Ten digits cannot overflow toLongLong, and the upper bound keeps the later toInt in range:
    // 2147483648 has ten digits but is refused.
    if (!digits.match(numberText).hasMatch() || numberText.toLongLong() > 2147483647) {
        MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, kTitle, this);
        numberBox->setText(QString());
        return;
    }
    setCursor(Qt::WaitCursor);
    // An index below 0 addresses a single control, otherwise a member of a control array. A
    // control that is neither text box nor combo box yields an empty string.
    auto text = [this](const QString& name, int index = -1) {
        QWidget* w = index < 0 ? ctl<QWidget>(name) : ctl<QWidget>(name, index);
        if (auto* t = qobject_cast<VbTextBox*>(w))
            return t->text();
        if (auto* c = qobject_cast<VbComboBox*>(w))
            return c->text();
        return QString();
    };
    auto tagOf = [this](const QString& name, int index = -1) {
        QWidget* w = index < 0 ? ctl<QWidget>(name) : ctl<QWidget>(name, index);
        return w ? leading(VbControl::tag(w)) : 0.0;
    };
    // Keeps "not entered" apart from a typed zero: an empty box gives -1, "0" gives 0.
    auto orMinus = [&](const QString& name, int index) {
        const QString t = text(name, index);
        return t.isEmpty() ? -1.0 : leading(t);
    };
    EstMatchSource r;
    r.BukkenNo = numberText.toInt();
    r.BukkenCode = text(u"txtBukkenCode"_qs);
    r.Name = text(u"txtBukken"_qs) + u' ' + text(u"txtRoomNo"_qs);
    r.Address1 = text(u"txtAddress1"_qs);
    r.Syubetu = m_syubetu;
    r.Bunrui = qint32(tagOf(u"cobClass"_qs));
    // Passing true takes the publish flags as they were loaded, not as they are currently set on
    // the form.
    SlotFlags(true, r.KoukaiFlags, r.GazouKoukaiFlags);
    r.SyumokuCode = ofgSyumoku ? ofgSyumoku->CheckCode() : QString();
    r.TokusenCode = ofgTokusen ? ofgTokusen->CheckCode() : QString();
    r.TokusyokuCode = ofgTokusyoku ? ofgTokusyoku->CheckCode() : QString();
    // The money boxes show the yen form ("¥80,000"): read them as the save does.
    r.Chinryo = VbFormat::moneyValue(text(u"txtChinryo"_qs));
    r.TuboChinryo = VbFormat::moneyValue(text(u"txtTuboChinryo"_qs));
    // Empty is tested before parsing because moneyValue alone could not tell a blank fee from a
    // fee of 0; the amount is rounded to whole yen.
    r.Kanrihi = text(u"txtKanrihi"_qs).isEmpty() ? -1 : qint32(qRound(VbFormat::moneyValue(text(u"txtKanrihi"_qs))));
    r.Chusya = text(u"txtChusya"_qs).isEmpty() ? -1 : VbFormat::moneyValue(text(u"txtChusya"_qs));
    if (m_roomConverter)
        r.MadoriCode = m_roomConverter->GetMadoriCode(qint32(leading(text(u"cobHeyasuu"_qs, 0))), text(u"cobMadori"_qs, 0));
    r.Menseki = leading(text(u"txtMenSeki"_qs));
    for (int i = 0; i < 3; ++i) {
        // The tag is one higher than the stored index: tag 5 gives 4. A filled box whose tag has
        // no number ends at 0 - 1 = -1, the same as an empty box.
        r.Lines[size_t(i)] = text(u"txtTrain"_qs, i).isEmpty() ? -1 : qint32(tagOf(u"txtTrain"_qs, i)) - 1;
        r.Stations[size_t(i)] = text(u"txtStation"_qs, i).isEmpty() ? -1 : qint32(tagOf(u"txtStation"_qs, i)) - 1;
        r.Bus[size_t(i)] = qint16(orMinus(u"txtBus"_qs, i));
        r.Walk[size_t(i)] = qint16(orMinus(u"txtWalk"_qs, i));
        r.Distance[size_t(i)] = qint32(orMinus(u"txtDistance"_qs, i));
    }
    const QString year = text(u"cobTikuY"_qs);
    QString month = text(u"cobTikuM"_qs).trimmed();
    // The first character is split from the year digits so that only the digits are padded: "R5"
    // with month "4" passes "R05/04" to WarekiToText but "R5/4" to WarekiToSeireki. A blank month
    // becomes "00" in both.
    if (year.size() >= 2 && !year.left(1).isEmpty() && !year.mid(1).isEmpty()) {
        if (month.isEmpty())
            month = u"00"_qs;
        const QString y = year.mid(1).rightJustified(2, u'0');
        const QString m = month.rightJustified(2, u'0');
        r.WarekiText = mShellKt::WarekiToText(year.left(1) + y + u'/' + m);
        r.Seireki = WarekiToSeireki(year.trimmed() + u'/' + month);
    } else {
        r.WarekiText = u"---"_qs;
    }
    r.Gakku1 = text(u"cobGakku"_qs, 0);
    r.Gakku2 = text(u"cobGakku"_qs, 1);
    r.Rank = text(u"cobRank"_qs);
    r.HeyaType = text(u"cobHeyaType"_qs);
    r.Kai = text(u"cobKai"_qs);
    r.KaiMade = text(u"cobKaimade"_qs);
    r.MotoName = text(u"txtGyousya"_qs, 0);
    r.MotoTel = text(u"txtGyouTel"_qs, 0);
    r.Tokusyoku = text(u"txtTokusyoku"_qs);
    r.ThirdName = text(u"txtGyousya"_qs, 2);
    r.ThirdTel = text(u"txtGyouTel"_qs, 2);
    r.Points = tagOf(u"pnEvaluation"_qs);
    MatchSource() = r;

    // Non-zero means the duplicate window stayed open, so the hand-off stops with the register
    // still visible; the shared record has already been replaced by then.
    if (OverlapFormClose() != 0) {
        unsetCursor();
        return;
    }
    CheckWinUnload();
    TagSupportUnload();
    unsetCursor();
    hide();
    QWidget* window = nullptr;
    if (!WindowRegistry::open(u"fEstMatch"_qs, FeatureRequest{.menu = this, .syubetu = m_syubetu}, window)) {
        // The register is already hidden, so it must be shown again here or the user would be left
        // without it.
        show();
        statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("マッチング")), 5000);
    }
}
