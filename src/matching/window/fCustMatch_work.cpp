// The appearance filter of the matched list (panel frmAppearChange: publication choice,
// picture kinds, OR/AND) and the extraction table the list print prints from.
#include <QBoxLayout>
#include <QHash>
#include <array>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/controls/VbComboBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "print/listscreen/ExtractTable.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The parent owns the button and deletes it. The object name allows it to be found by name or
// addressed in a style sheet.
QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Adds to widgets that must already exist, among them the option buttons, both panels, the pattern
// and paper boxes and m_pbEstNumSet with its laid-out parent. It is meant to run once, since each
// call would create and connect the buttons anew.
void fCustMatch::buildWorkListUi() {
    // appearance filter panel: headings, apply and reset
    if (auto* hl = qobject_cast<QBoxLayout*>(m_opHpUp[0]->parentWidget()->layout()))
        hl->insertWidget(0, namedLabel(m_frmAppearChange, "Label6", QStringLiteral("公開方法で検索します。")));
    // If the parent's layout is not a box layout, the cast gives null and the heading is simply
    // left out.
    if (auto* cl = qobject_cast<QBoxLayout*>(m_opConnect[0]->parentWidget()->layout()))
        cl->insertWidget(0, namedLabel(m_frmAppearChange, "Label2", QStringLiteral("画像付きの物件を抽出します。")));
    m_frmAppearChange->setFrameShape(QFrame::Panel);
    // The panel floats over other widgets; without a filled background they would show through it.
    m_frmAppearChange->setAutoFillBackground(true);
    auto* pbChangeClose = commandButton(m_frmAppearChange, "pbChangeClose", QStringLiteral("　適用"));
    auto* pbPicChkClear = commandButton(m_frmAppearChange, "pbPicChkClear", QStringLiteral("　クリア"));
    if (auto* al = qobject_cast<QGridLayout*>(m_frmAppearChange->layout())) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(pbPicChkClear);
        buttons->addWidget(pbChangeClose);
        // rowCount() is the index after the last row, so the buttons land below everything already
        // in the grid.
        al->addLayout(buttons, al->rowCount(), 0);
    }
    m_chkGazou->setMinimumHeight(220);
    connect(pbChangeClose, &QPushButton::clicked, this, &fCustMatch::pbChangeClose_Click);
    connect(pbPicChkClear, &QPushButton::clicked, this, &fCustMatch::pbPicChkClear_Click);

    // print settings panel: pattern, paper, agent sort and the print command
    m_ssPrintSet->setFrameShape(QFrame::Panel);
    m_ssPrintSet->setAutoFillBackground(true);
    auto* pl = new QGridLayout(m_ssPrintSet);
    // The pattern and paper boxes were created elsewhere and are moved into this panel; the two
    // sort boxes are new.
    m_combPattern->setParent(m_ssPrintSet);
    m_combPaperSize->setParent(m_ssPrintSet);
    m_comGyosya = new VbComboBox(QStringLiteral("ComGyosya"), m_ssPrintSet);
    m_comGyosya->addItems({QStringLiteral("業者TEL"), QStringLiteral("業者名"), QStringLiteral("業者No"), QStringLiteral("フリガナ")});
    m_combSortMode = new VbComboBox(QStringLiteral("CombSortMode"), m_ssPrintSet);
    m_combSortMode->addItems({QStringLiteral("昇順"), QStringLiteral("降順")});
    m_pbPrintSetEnd = commandButton(m_ssPrintSet, "pbPrintSetEnd", QStringLiteral(" 印刷実行"));
    pl->addWidget(namedLabel(m_ssPrintSet, "SSPanel2", QStringLiteral("パターン")), 0, 0);
    pl->addWidget(m_combPattern, 0, 1, 1, 2);
    pl->addWidget(namedLabel(m_ssPrintSet, "ssPaperSize", QStringLiteral("用紙サイズ")), 1, 0);
    pl->addWidget(m_combPaperSize, 1, 1, 1, 2);
    pl->addWidget(namedLabel(m_ssPrintSet, "SSPanel1", QStringLiteral("ソート条件")), 2, 0);
    pl->addWidget(m_comGyosya, 2, 1);
    pl->addWidget(m_combSortMode, 2, 2);
    pl->addWidget(m_pbPrintSetEnd, 3, 0, 1, 3);
    connect(m_pbPrintSetEnd, &QPushButton::clicked, this, &fCustMatch::pbPrintSetEnd_Click);

    // the commands on the matched list's bar, before its closing stretch
    m_pbAppearChange = commandButton(this, "pbAppearChange", QStringLiteral(" 簡易検索"));
    m_pbPrint = commandButton(this, "pbPrint", QStringLiteral(" 業者別印刷"));
    m_pbPreview = commandButton(this, "pbPreview", QStringLiteral(" 案内シート"));
    // The bar is the first item of the parent's layout and ends in a stretch. Inserting at count -
    // 1 keeps that stretch last and the buttons in order: with four items they go to positions 3,
    // 4 and 5.
    if (auto* bar = qobject_cast<QBoxLayout*>(m_pbEstNumSet->parentWidget()->layout()->itemAt(0)->layout())) {
        for (QPushButton* b : {m_pbAppearChange, m_pbPrint, m_pbPreview})
            bar->insertWidget(bar->count() - 1, b);
    }
    connect(m_pbAppearChange, &QPushButton::clicked, this, &fCustMatch::pbAppearChange_Click);
    connect(m_pbPrint, &QPushButton::clicked, this, &fCustMatch::pbPrint_Click);
    connect(m_pbPreview, &QPushButton::clicked, this, &fCustMatch::pbPreview_Click);
}

// The panel must be a child of this window, because move() takes parent coordinates and the
// anchor's lower left corner is mapped to this window. raise() puts it above its siblings.
void fCustMatch::showPanelUnder(QFrame* panel, QWidget* anchor) {
    panel->adjustSize();
    panel->move(anchor->mapTo(this, QPoint(0, anchor->height())));
    panel->show();
    panel->raise();
}

// Options 1 to 4 give "0" to "3", the values compared with the 公開オプション column. Option 0 stands for
// no restriction and gives an empty string, which FilterMatchedRows does not compare because it
// tests that option separately.
QString fCustMatch::GetPublishFilter() const {
    for (int i = 1; i <= 4; ++i)
        if (m_opHpUp[std::size_t(i)]->isChecked())
            return QString::number(i - 1);
    return {};
}

// Builds one character for each picture kind, '1' for ticked and '#' for any digit, plus a closing
// '#'. Three kinds with the second ticked give "#1##"; without a list the result is "#".
QString fCustMatch::PicturePattern() const {
    QString pattern;
    const auto items = m_filterKinds ? m_filterKinds->CheckItems() : nullptr;
    const int count = items ? items->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        pattern += items->Item(i)->Value().toBool() ? u'1' : u'#';
        // An extra place after the tenth kind shifts the later ones, so kind 11 stands at index 11
        // and not 10. Twelve kinds thus give 14 characters, and PictureCodePasses relies on these
        // positions.
        if (i == 10)
            pattern += u'#';
    }
    return pattern + u'#';
}

// With nothing ticked every code passes, even an empty one. Against "11##", the code "0100" passes
// in OR mode through its second place but fails in AND mode because the first is not '1'.
bool fCustMatch::PictureCodePasses(const QString& code, const QString& pattern, bool andMode) {
    if (!pattern.contains(u'1'))
        return true;
    if (andMode) {
        // AND mode demands the full length, so an empty or short code fails; OR mode compares only
        // the places both strings have.
        if (code.size() != pattern.size())
            return false;
        for (int i = 0; i < pattern.size(); ++i) {
            const QChar c = code.at(i);
            // A '#' place still requires a digit, so a blank or letter anywhere fails the code.
            if (c < u'0' || c > u'9' || (pattern.at(i) == u'1' && c != u'1'))
                return false;
        }
        return true;
    }
    for (int i = 0; i < pattern.size() && i < code.size(); ++i)
        if (pattern.at(i) == u'1' && code.at(i) == u'1')
            return true;
    return false;
}

// Rows are hidden, not removed, so a later run with other choices can bring them back. A row must
// pass both the picture and the publication test.
void fCustMatch::FilterMatchedRows() {
    const QString pattern = PicturePattern();
    const bool andMode = m_connectMode == 1;
    const bool all = m_opHpUp[0]->isChecked();
    const QString publish = GetPublishFilter();
    const int codeCol = m_vsMatch->ColIndex(QStringLiteral("画像有無コード"));
    const int publishCol = m_vsMatch->ColIndex(QStringLiteral("公開オプション"));
    const int orderCol = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    // Drawing is held back until all rows are done, so the grid is not repainted for each change.
    m_vsMatch->setRedraw(0);
    for (int r = 1; r < m_vsMatch->Rows(); ++r) {
        const bool pictures = PictureCodePasses(m_vsMatch->TextMatrix(r, codeCol), pattern, andMode);
        const bool published = all || m_vsMatch->TextMatrix(r, publishCol) == publish;
        m_vsMatch->setRowHidden(r, !(pictures && published));
        // The number is the position in the whole list, hidden rows included: with row 2 hidden,
        // the visible ones read 1, 3, 4.
        m_vsMatch->setTextMatrix(r, 0, QString::number(r));
        // Send marks are wiped on hidden and visible rows alike, which belongs together with
        // resetting NextSendOrder below; otherwise new marks would continue from the old count.
        m_vsMatch->setTextMatrix(r, orderCol, QString());
    }
    m_vsMatch->setRedraw(1);
    NextSendOrder = 0;
}

// A second click closes the panel without applying anything. Opening it hides the other two
// panels, so they do not overlap.
void fCustMatch::pbAppearChange_Click() {
    m_dmy->setFocus();
    if (m_frmAppearChange->isVisible()) {
        m_frmAppearChange->hide();
        return;
    }
    m_ssEstNumSet->hide();
    m_ssPrintSet->hide();
    showPanelUnder(m_frmAppearChange, m_pbAppearChange);
}

// Applies the filter, then carries the ticked picture kinds over to the send list so that both
// show the same choice.
void fCustMatch::pbChangeClose_Click() {
    FilterMatchedRows();
    const auto from = m_filterKinds->CheckItems();
    const auto to = m_sendKinds->CheckItems();
    // Items count from 1, and the shorter list sets the limit: with five kinds here and three
    // there, only three are copied.
    for (int i = 1; i <= from->Count() && i <= to->Count(); ++i)
        to->Item(i)->setValue(from->Item(i)->Value());
    m_sendKinds->Refresh();
    m_frmAppearChange->hide();
}

// Resets the choices only; the rows stay filtered until 適用 runs FilterMatchedRows.
void fCustMatch::pbPicChkClear_Click() {
    if (m_filterKinds && m_filterKinds->CheckItems())
        m_filterKinds->Clear();
    m_opHpUp[0]->setChecked(true);
}

// Takes its rows from what the appearance filter left visible, so FilterMatchedRows decides what
// is printed.
void fCustMatch::FillExtractTable(ldb::Database& db) {
    // the visible rows' numbers in list order; with fewer than two print columns the
    // table is only emptied (the print then finds no data)
    QList<qint64> numbers;
    const int noCol = m_vsMatch->ColIndex(QStringLiteral("No"));
    // PrintColumnUpper is the highest column index, so 1 means two columns. At 0 the loop does not
    // run, and Fill is called with an empty list.
    for (int r = 1; PrintColumnUpper >= 1 && r < m_vsMatch->Rows(); ++r) {
        bool ok = false;
        const qint64 no = m_vsMatch->TextMatrix(r, noCol).toLongLong(&ok);
        // Hidden rows and rows whose No cell is not a number are left out; the others keep their
        // order in the grid.
        if (ok && !m_vsMatch->RowHidden(r))
            numbers << no;
    }
    // The agent-wise print sorts by the listing agent (through 元付業者No) and the list order.
    ExtractTable::Fill(db, numbers, ListPrintItems,
                       {QStringLiteral("元付業者No"), QStringLiteral("沿線番号"), QStringLiteral("駅番号"), QStringLiteral("賃料"),
                        QStringLiteral("バス"), QStringLiteral("徒歩"), QStringLiteral("物件番号")},
                       0, ExtractTable::TextFit::NarrowThenCut, ExtractTable::Copy::WholeRow);
}
