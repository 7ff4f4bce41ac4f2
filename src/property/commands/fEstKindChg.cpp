// fEstKindChg: the kind dialog of the property register in the form the register's
// kind change needs: the two other kinds, the fixed note, OK and Cancel.

#include "property/commands/fEstKindChg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char16_t* const kNames[] = {u"居住用", u"事業用", u"駐車場"};

QString kindName(int kind) { return kind >= 0 && kind < 3 ? QString::fromUtf16(kNames[kind]) : QString(); }

} // namespace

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
    connect(m_kinds, qOverload<int>(&QComboBox::activated), this, [this] { cmbSyubetu_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

int fEstKindChg::ShowDlg(int kind, QWidget* parent) {
    static QPointer<fEstKindChg> dialog;
    if (dialog.isNull())
        dialog = new fEstKindChg(parent);
    dialog->m_current = kind;
    dialog->Form_Load();
    dialog->exec();
    if (dialog->result() == QDialog::Accepted)
        return dialog->m_current;
    return dialog->m_cancelled ? -1 : kind;
}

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
    const int chosen = m_kinds->currentData().isValid() ? m_kinds->currentData().toInt() : m_current;
    // The pair's correction note is left to the dialog's own completion.
    m_warning->clear();
    m_ok->setEnabled(chosen != m_current);
}

void fEstKindChg::cmdOk_Click() {
    m_current = m_kinds->currentData().toInt();
    m_cancelled = false;
    accept();
}

void fEstKindChg::cmdCancel_Click() {
    m_cancelled = true;
    reject();
}
