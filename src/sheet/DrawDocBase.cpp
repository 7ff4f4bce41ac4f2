/*
 * Ties a sheet layout to its page document, its owner form and the current record. Setting or
 * dropping the page document goes through setSourceVSPrinter, which keeps at most one page-start
 * listener registered. The form's call-backs are looked up afresh at each use, so a form that is
 * gone or lacks them is skipped.
 */
#include "sheet/DrawDocBase.h"

#include "platform/dialogs/MessageService.h"
#include "platform/print/PageDocument.h"
#include "platform/vb/VbConvert.h"

DrawDocBase::DrawDocBase() : m_extend(std::make_unique<cLBitOrder>()) {}

DrawDocBase::~DrawDocBase() {
    // Released in the layout's order: bits, owner, database, recordset, page document.
    m_extend.reset();
    m_form = nullptr;
    m_database = ldb::Database();
    m_recordset = ldb::Recordset();
    // The listener captures this, so it has to be removed before the object ends.
    setSourceVSPrinter(nullptr);
}

void DrawDocBase::setSourceVSPrinter(PageDocument* printer) {
    if (m_printer && m_pageListener)
        m_printer->removePageStartListener(m_pageListener);
    m_pageListener = 0;
    m_printer = printer;
    if (m_printer) {
        m_pageListener = m_printer->addPageStartListener([this](int page) { pageStarted(page); });
        m_defaultFont = m_printer->fontName();
    }
}

void DrawDocBase::pageStarted(int page) {
    // The first page makes the count 1 and passes; the second brings the message.
    if (!m_printer || m_printer->pageCount() <= 1)
        return;
    Q_UNUSED(page);
    const QString title = m_form ? m_form->windowTitle() : QString();
    MsgBox::show(QStringLiteral("設定が異常なため、正しく表示できません。") + QStringLiteral("\r\n") +
                     QStringLiteral("設定を調整してください。"),
                 MsgBox::vbCritical, title, m_form);
}

IDrawDocOwner* DrawDocBase::owner() const {
    return dynamic_cast<IDrawDocOwner*>(m_form.data());
}

void DrawDocBase::resetPrinterMargin() const {
    if (IDrawDocOwner* o = owner())
        o->ResetPrinterMargin();
}

QString DrawDocBase::text(const QString& column) const {
    const QVariant v = m_recordset.field(column).value();
    return v.isNull() ? QString() : v.toString();
}

double DrawDocBase::number(const QString& column) const {
    // A text such as "12.5m" gives 12.5; Null becomes an empty text and gives 0.
    return VbConvert::Val(text(column));
}
