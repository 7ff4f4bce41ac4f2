/*
 * Shows a wish's description in a small non-modal window, of which one shared instance is made on
 * demand and tracked by a guarded pointer.
 */
#include "matching/wish/fKibouPrev.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

fKibouPrev::fKibouPrev(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fKibouPrev"));
    // Closing destroys the window, and the QPointer then turns null by itself, so s_shared is not
    // left dangling.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("希望条件表示"));
    setModal(false);
    resize(480, 360);

    m_txtKibou = new QTextEdit(this);
    m_txtKibou->setObjectName(QStringLiteral("txtKibou"));
    m_txtKibou->setReadOnly(true);
    m_txtKibou->setAcceptRichText(false);

    m_close = new QPushButton(QStringLiteral("閉じる"), this);
    m_close->setObjectName(QStringLiteral("SSCommand1"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_txtKibou);
    layout->addLayout(buttons);
}

void fKibouPrev::setKibouTxt(const QString& text) { m_txtKibou->setPlainText(text); }

fKibouPrev* fKibouPrev::shared() {
    if (!s_shared)
        s_shared = new fKibouPrev;
    return s_shared;
}

void fKibouPrev::unloadShared() {
    // Deletes at once, without a close event; the QPointer needs no reset afterwards.
    if (s_shared)
        delete s_shared.data();
}
