#include "core/dialogs/dItemsEdit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/cSubItems.h"

dItemsEdit::dItemsEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dItemsEdit"));
    auto* grid = new QGridLayout(this);
    m_text = new VbTextBox(QStringLiteral("txtItem"), this);
    grid->addWidget(m_text, 0, 0, 1, 3);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(m_ok, 1, 1);
    grid->addWidget(m_cancel, 1, 2);
    connect(m_ok, &QPushButton::clicked, this, &dItemsEdit::cmdOk_Click);
    connect(m_cancel, &QPushButton::clicked, this, &dItemsEdit::cmdCancel_Click);
    connect(m_text, &VbTextBox::KeyPress, this, [](int& key) {
        if (key == '|' || key == '\'' || key == '[' || key == ',')
            key = 0;
    });
    connect(m_text, &VbTextBox::KeyDown, this, [this](int& key, int&) {
        if (key == 13) {
            key = 0;
            cmdOk_Click();
        }
    });
    // Characters a name never holds go at once; blanks stay while typing (a name may
    // hold one inside) and only the ends are trimmed when the name is taken.
    connect(m_text, &VbTextBox::Change, this, [this] {
        QString t = m_text->text();
        QString cleaned = t;
        for (QChar c : {u'|', u'\'', u'[', u'\r', u'\n'})
            cleaned.remove(c);
        if (cleaned != t)
            m_text->setText(cleaned);
    });
}

short dItemsEdit::ShowDlg(QString& name, cSubItems& items, const QString& title) {
    Form_Load(name, items, title);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
    if (m_result == 0)
        name = m_name;
    return m_result;
}

void dItemsEdit::Form_Load(const QString& name, cSubItems& items, const QString& title) {
    m_items = &items;
    m_start = name;
    m_name.clear();
    m_result = -1;
    setWindowTitle(title);
    m_text->setText(name);
    m_text->selectAll();
    VbControl::setFocus(m_text);
}

void dItemsEdit::cmdOk_Click() {
    const QString name = m_text->text().trimmed();
    if (name.isEmpty()) {
        MsgBox::show(QStringLiteral("文字が入力されていません\n１文字以上の文字列を入力してください"), MsgBox::vbCritical,
                     windowTitle(), this);
        VbControl::setFocus(m_text);
        return;
    }
    if (name != m_start && m_items) {
        for (const auto& item : *m_items)
            if (item->Action() < 4 && item->Name() == name) {
                MsgBox::show(QStringLiteral("同じ名称が既に存在します\n違う名称にしてください"), MsgBox::vbCritical,
                             windowTitle(), this);
                VbControl::setFocus(m_text);
                return;
            }
    }
    m_name = name;
    m_result = 0;
    done(QDialog::Accepted);
}

void dItemsEdit::cmdCancel_Click() {
    m_result = -1;
    done(QDialog::Rejected);
}

void dItemsEdit::reject() { cmdCancel_Click(); }
