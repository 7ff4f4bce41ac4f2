// fEstKindChg: the kind dialog of the property register: the two other kinds, the
// warning of the chosen pair, the fixed note, the confirmation and OK and Cancel.

#include "property/commands/fEstKindChg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/dialogs/MessageService.h"

namespace {

// The index is the kind code, so the order must match the pairs in pairWarning and the codes
// ShowDlg takes and returns.
const char16_t* const kNames[] = {u"居住用", u"事業用", u"駐車場"};

// A code outside 0 to 2 gives an empty name instead of reading past the array.
QString kindName(int kind) { return kind >= 0 && kind < 3 ? QString::fromUtf16(kNames[kind]) : QString(); }

// What must be corrected by hand after a change from one kind to another.
QString pairWarning(int current, int chosen) {
    // Stays empty for equal or unknown kinds. The closing sentence is then left off too, so the
    // label never shows a request to correct something without saying what.
    QString text;
    if (current == 0 && chosen == 1)
        text = QStringLiteral("居住用から事業用へ変更する場合、賃料、共益費(管理費に変わります)、礼金(円、万円)を税込金額にする必要があります。");
    else if (current == 0 && chosen == 2)
        text = QStringLiteral("居住用から駐車場へ変更する場合、賃料などに消費税がかかる場合とかからない場合があります。");
    else if (current == 1 && chosen == 0)
        text = QStringLiteral("事業用から居住用へ変更する場合、賃料、管理費(共益費に変わります)、礼金(円、万円)を税抜き金額にする必要があります。");
    else if (current == 1 && chosen == 2)
        text = QStringLiteral("事業用から駐車場へ変更する場合、賃料などに消費税がかかる場合とかからない場合があります。");
    else if (current == 2 && chosen == 0)
        text = QStringLiteral("駐車場から居住用へ変更する場合、賃料などの消費税の扱いを確認する必要があります。");
    else if (current == 2 && chosen == 1)
        text = QStringLiteral("駐車場から事業用へ変更する場合、賃料などを税込金額にする必要があります。");
    return text.isEmpty() ? text : text + QStringLiteral("変更後に修正を行ってください。");
}

} // namespace

// Builds the controls once and leaves the combo box empty; what depends on the property's kind is
// filled in by Form_Load at each showing.
fEstKindChg::fEstKindChg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fEstKindChg"));
    setWindowTitle(QStringLiteral("種別の変更"));
    auto* v = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("ご注意"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* fv = new QVBoxLayout(frame);
    m_warning = new QLabel(frame);
    m_warning->setObjectName(QStringLiteral("SSPanel1"));
    m_warning->setWordWrap(true);
    auto* note = new QLabel(QStringLiteral("居住用、事業用、駐車場など現在設定されている種別とは違う種別に変更した場合、"
                                           "種目、特選、特色データがクリアされます"),
                            frame);
    note->setObjectName(QStringLiteral("Label3"));
    note->setWordWrap(true);
    fv->addWidget(m_warning);
    fv->addWidget(note);
    v->addWidget(frame);
    // Placeholder text: Form_Load replaces it with the name of the current kind before the dialog
    // is shown.
    m_before = new QLabel(QStringLiteral("＊＊＊＊　から変更したい種別を選択してください"), this);
    m_before->setObjectName(QStringLiteral("labBefore"));
    v->addWidget(m_before);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("種別"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("cmbSyubetu"));
    row->addWidget(label);
    row->addWidget(m_kinds, 1);
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    // activated fires only when the user picks an entry, not when code changes the index, which is
    // why Form_Load calls the handler itself.
    connect(m_kinds, qOverload<int>(&QComboBox::activated), this, [this] { cmbSyubetu_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// The first caller's parent owns the dialog, and parent is ignored while that object lives. When
// the owner destroys it the QPointer turns null, and the next call builds a new dialog with a
// fresh cancel flag.
int fEstKindChg::ShowDlg(int kind, QWidget* parent) {
    static QPointer<fEstKindChg> dialog;
    if (dialog.isNull())
        dialog = new fEstKindChg(parent);
    dialog->m_current = kind;
    dialog->Form_Load();
    dialog->exec();
    // m_current carries the given kind in and the answer out. For kind 0 with 駐車場 confirmed,
    // cmdOk_Click has set it to 2, and 2 is returned.
    if (dialog->result() == QDialog::Accepted)
        return dialog->m_current;
    return dialog->m_cancelled ? -1 : kind;
}

// The list leaves out the current kind, so an entry's position is not its code: for kind 1 the
// entries are 居住用 with data 0 and 駐車場 with data 2. Readers must use the item data.
void fEstKindChg::Form_Load() {
    m_kinds->clear();
    for (int k = 0; k < 3; ++k)
        if (k != m_current)
            m_kinds->addItem(kindName(k), k);
    m_kinds->setCurrentIndex(0);
    cmbSyubetu_Click();
    m_before->setText(u'【' + kindName(m_current) + QStringLiteral("】から変更したい種別を選択してください"));
}

void fEstKindChg::cmbSyubetu_Click() {
    // An empty combo box has no valid data. Falling back to the current kind then counts as no
    // choice, which clears the warning and disables OK.
    const int chosen = m_kinds->currentData().isValid() ? m_kinds->currentData().toInt() : m_current;
    if (chosen == m_current) {
        m_warning->clear();
        m_ok->setEnabled(false);
        return;
    }
    m_warning->setText(pairWarning(m_current, chosen));
    m_ok->setEnabled(true);
}

void fEstKindChg::cmdOk_Click() {
    const int chosen = m_kinds->currentData().isValid() ? m_kinds->currentData().toInt() : m_current;
    // Checked again although OK is disabled in this case, because the method can also be called
    // directly.
    if (chosen == m_current)
        return;
    const QString question = QStringLiteral("現在の種別【") + kindName(m_current) + QStringLiteral("】から ")
                             + QStringLiteral("選択された種別【") + kindName(chosen) + QStringLiteral("】へ変更します。\r\n")
                             + QStringLiteral("種別が変更されると､種目、特選および特色データはクリアされます｡\r\n")
                             + QStringLiteral("よろしいですか？");
    // No keeps the dialog open on the same choice.
    if (MsgBox::show(question, MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("種別変更確認"), this) != MsgBox::vbYes)
        return;
    // Both members must be set before accept, since ShowDlg reads them as soon as exec returns. Up
    // to this point m_current still holds the old kind, which the question above names.
    m_current = chosen;
    m_cancelled = false;
    accept();
}

void fEstKindChg::cmdCancel_Click() {
    m_cancelled = true;
    reject();
}
