// The schedule page's customer set: the four kind ribbons that rewrite the kind
// condition of the customer SQL, the narrowing through the customer search window, and
// the switch between the calendar form and the customer-list form.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/dialogs/MessageService.h"
#include "schedule/master/fSchedular.h"

#include <QCheckBox>
#include <QKeyEvent>
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The index is the ribbon's position, not the kind number: ribbon 1 stands for kind 3 and ribbon 2
// for kind 1. rbnSyubetuRefresh spells out the same order in its own array, so the two must change
// together.
const char16_t* const kKindConditions[] = {u"顧客種別=0", u"顧客種別=3", u"顧客種別=1", u"顧客種別=2"};
// The exact spelling matters: rbnSyubetuRefresh searches the Tag for this text, and the four-term
// pattern in ReplaceKindCondition expects the same single spaces around OR.
const QString kAllKinds = QStringLiteral("顧客種別=0 OR 顧客種別=1 OR 顧客種別=2 OR 顧客種別=3");

// An invalid colour takes the button back to the application's default button colour and turns the
// background fill off.
void paintButton(QAbstractButton* b, const QColor& colour) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, colour.isValid() ? colour : QPalette().color(QPalette::Button));
    b->setPalette(p);
    b->setAutoFillBackground(colour.isValid());
}

} // namespace

// No ribbon pressed counts as all four pressed, so the filter never yields an empty condition.
// Ribbons 0 and 2 give "(顧客種別=0 OR 顧客種別=1)"; ribbon 1 alone gives "顧客種別=3" without parentheses.
QString fSchedular::KindCondition(const std::array<bool, 4>& pressed) {
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        if (pressed[std::size_t(i)])
            parts << QString::fromUtf16(kKindConditions[i]);
    QString condition = parts.size() == 4 || parts.isEmpty() ? kAllKinds : parts.join(QStringLiteral(" OR "));
    // The parentheses hold the alternatives together beside other AND terms, and
    // ReplaceKindCondition finds a group of several kinds again only by them.
    if (condition.contains(QStringLiteral("OR")))
        condition = u'(' + condition + u')';
    return condition;
}

QString fSchedular::ReplaceKindCondition(const QString& sql, const QString& condition) {
    // Ordered from four terms down to one, covering each shape KindCondition can produce. The
    // single-term pattern has to come last: it also matches inside a group, and would swap the
    // first term of "(顧客種別=0 OR 顧客種別=1)" and leave the second standing.
    static const QRegularExpression patterns[] = {
        QRegularExpression(QStringLiteral(R"((.*?)(\(顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d\))+(.*)?)"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"((.*?)(\(顧客種別=\d OR 顧客種別=\d OR 顧客種別=\d\))+(.*)?)"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"((.*?)(\(顧客種別=\d OR 顧客種別=\d\))+(.*)?)"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
        QRegularExpression(QStringLiteral(R"((.*?)(顧客種別=\d)+(.*)?)"),
                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
    };
    // If no pattern matches, this one stays chosen, finds nothing below either, and the SQL comes
    // back unchanged.
    const QRegularExpression* chosen = &patterns[3];
    for (const QRegularExpression& p : patterns)
        if (p.match(sql).hasMatch()) {
            chosen = &p;
            break;
        }
    // Every match becomes its text before, the condition and the rest of its line; the
    // condition is put in literally (a "$" or "\" in it is no reference).
    QString out;
    qsizetype at = 0;
    QRegularExpressionMatchIterator it = chosen->globalMatch(sql);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength() == 0)
            continue;
        // The dot stops at a line break and the last group takes the rest of the line, so one
        // condition per line is replaced. The text between two matches, such as line breaks and
        // lines without a condition, is copied from the source first.
        out += sql.mid(at, m.capturedStart() - at) + m.captured(1) + condition + m.captured(3);
        at = m.capturedEnd();
    }
    return out + sql.mid(at);
}

void fSchedular::rbnSyubetu_Click(int index) {
    QToolButton* b = m_rbnSyubetu[index];
    paintButton(b, b->isChecked() ? QColor(0xD0, 0xFF, 0xFF) : QColor());
    // While rbnSyubetuRefresh holds the flag down, a ribbon is still painted but leaves the SQL
    // alone.
    if (m_KindClickEnabled)
        ApplyKindFilter();
}

void fSchedular::ApplyKindFilter() {
    try {
        std::array<bool, 4> pressed{};
        for (int i = 0; i < 4; ++i)
            pressed[std::size_t(i)] = m_rbnSyubetu[i]->isChecked();
        const QString condition = KindCondition(pressed);
        // Existing SQL has just its kind condition exchanged, so whatever else the customer search
        // put into it survives. The full SELECT is built only when there is no SQL yet.
        CustListQuery.Sql = CustListQuery.Sql.isEmpty()
                                ? QStringLiteral("SELECT * FROM 顧客マスタ") + StoreTables::SelectNumber() +
                                      QStringLiteral(" WHERE ") + condition
                                : ReplaceKindCondition(CustListQuery.Sql, condition);
        // The Tag mirrors the SQL because rbnSyubetuRefresh reads both.
        m_pbFind->setProperty("Tag", CustListQuery.Sql);
        if (m_ReloadEnabled)
            ReloadSchedul();
    } catch (const std::exception&) {
        // the filter ends quietly; the SQL keeps what it had reached
    }
}

// Works in the opposite direction to ApplyKindFilter: the ribbons are set from the SQL. SQL
// holding "(顧客種別=0 OR 顧客種別=1)" checks ribbons 0 and 2; after a filter with no ribbon pressed, the
// SQL names all kinds and all four become checked.
void fSchedular::rbnSyubetuRefresh() {
    // With the filter left on, a click handler answering the first setChecked would rewrite the
    // SQL from ribbons that are only partly set.
    m_KindClickEnabled = false;
    const bool all = m_pbFind->property("Tag").toString().contains(kAllKinds);
    const QString sql = CustListQuery.Sql;
    const char kinds[] = {'0', '3', '1', '2'};
    for (int i = 0; i < 4; ++i)
        m_rbnSyubetu[i]->setChecked(all || sql.contains(QStringLiteral("顧客種別=") + QLatin1Char(kinds[i])));
    m_KindClickEnabled = true;
}

void fSchedular::pbFind_Click() {
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    try {
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fCustSrchRequest{.ConditionMode = false, .ContractMode = false, .Owner = this}, opened);
        setEnabled(true);
        // The form hides only once the search window has opened; CustSrchReturn shows it again. If
        // opening fails, it stays visible and is enabled again before the message appears.
        hide();
        unsetCursor();
    } catch (const std::exception& e) {
        setEnabled(true);
        unsetCursor();
        showError(e, {.title = QStringLiteral("顧客検索画面表示エラー"),
                      .numberLabel = QStringLiteral("顧客検索画面の表示中に予期せぬエラーが発生しました。\nErrNumber:"),
                      .descriptionLabel = QStringLiteral("ErrDescription:"),
                      .procedure = QStringLiteral("fSchedular.pbFind_Click")});
    }
}

void fSchedular::CustSrchReturn(QWidget* dialog) {
    // The search has put its SQL into CustListQuery. On the rule page it is the rule's
    // target; on the schedule page it narrows the shown customers.
    if (m_ssAT->currentIndex() == 0) {
        NewSchedulSet(dialog);
    } else {
        // The Tag has to be set before rbnSyubetuRefresh, which reads it. That call does not
        // filter or reload, so the reload follows here.
        m_pbFind->setProperty("Tag", CustListQuery.Sql);
        rbnSyubetuRefresh();
        ReloadSchedul();
    }
    show();
}

// Pressed means the customer-list form, page 1 of both tab widgets; released means the calendar,
// page 0. The button's text names the form now shown, while its tooltip names the one a click
// leads to.
void fSchedular::pbChange_Click(bool pressed) {
    m_vsIconHelp->hide();
    m_pbChange->setChecked(pressed);
    m_pbChange->setText(pressed ? QStringLiteral(" 顧客一覧式") : QStringLiteral(" カレンダー式"));
    // &H9CFAFC pale yellow, &HFFFF80 light cyan (BGR)
    paintButton(m_pbChange, pressed ? QColor(0xFC, 0xFA, 0x9C) : QColor(0x80, 0xFF, 0xFF));
    m_pbChange->setIcon(ViewPicture(pressed ? QStringLiteral("Cust") : QStringLiteral("Cleander")));
    m_ssAtvSchedul->setCurrentIndex(pressed ? 1 : 0);
    m_ssSixProperty->setCurrentIndex(pressed ? 1 : 0);
    m_pbIcon->setIcon(QIcon(m_imgList.picture(pressed ? QStringLiteral("help") : QStringLiteral("printer"))));
    m_pbIcon->setProperty("Picture", pressed ? QStringLiteral("help") : QStringLiteral("printer"));
    // Returning to the calendar drops the cell selected in the customer list.
    if (!pressed)
        m_CustSelCol = m_CustSelRow = 0;
    setChangeTip();  // the pointer may stay on the button
}

void fSchedular::setChangeTip() {
    m_pbChange->setToolTip(m_pbChange->isChecked() ? QStringLiteral("クリックするとカレンダー形式に切り替えます。")
                                                   : QStringLiteral("クリックすると顧客一覧形式に切り替えます。"));
}

// Only a click on m_picColor and an Enter key in a registered field are consumed; the other
// branches do their work and let the event travel on.
bool fSchedular::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picColor && m_picColorClicks.isClick(watched, event)) {
        PicColor_Click();
        return true;
    }
    if (watched == m_pbChange && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        setChangeTip();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* field = qobject_cast<QWidget*>(watched);
        // The key press may reach a child of a registered field, such as an editor inside it, so
        // the parent is tried as well, one level up and no further.
        if (field != nullptr && !m_enterFields.contains(field) && m_enterFields.contains(field->parentWidget()))
            field = field->parentWidget();
        // Covers both the main Return key and the keypad's Enter. The field itself never sees the
        // key, as the focus move replaces its own handling.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && field != nullptr && m_enterFields.contains(field)) {
            int code = 13, shift = 0;
            m_TabOrder.EnterFocus(field, code, shift);
            return true;
        }
    }
    if (watched == m_frmMemo && event->type() == QEvent::Resize)
        ArrangeMemo();
    // The icon button shows help in the list form and printing in the calendar, so its tip is
    // chosen by the state of m_pbChange each time the pointer arrives or moves.
    if (watched == m_pbIcon && (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove))
        m_pbIcon->setToolTip(m_pbChange->isChecked() ? QStringLiteral("アイコン、及び色の説明を表示します。")
                                                     : QStringLiteral("指定した日のスケジュールを印刷することができます。"));
    return QWidget::eventFilter(watched, event);
}
