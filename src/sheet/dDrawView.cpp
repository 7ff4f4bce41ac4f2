#include "sheet/dDrawView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/config/SettingsFile.h"
#include "ui/WindowRegistry.h"

dDrawView* dDrawView::s_instance = nullptr;

void dDrawView::registerWindow() {
    WindowRegistry::registerFactory<dDrawViewRequest>(
        [](const FeatureRequest&, const dDrawViewRequest& request) -> QWidget* {
            dDrawView& view = instance();
            view.ViewDlg(request);
            return view.isVisible() ? &view : nullptr;
        });
}

dDrawView& dDrawView::instance() {
    if (s_instance == nullptr)
        s_instance = new dDrawView();
    return *s_instance;
}

dDrawView* dDrawView::loaded() { return s_instance; }

dDrawView::dDrawView() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dDrawView"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("labSummary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    resize(480, 240);
}

dDrawView::~dDrawView() {
    if (s_instance == this)
        s_instance = nullptr;
}

int dDrawView::ViewDlg(const dDrawViewRequest& request) {
    m_request = request;
    // Without the file or the key the date is printed.
    m_deadlineShown = request.SearchSettingFile.isEmpty()
                      || SettingsFile(request.SearchSettingFile)
                                 .readText(QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"),
                                             QStringLiteral("1"))
                             != u"0";
    setWindowTitle(request.DispCode.isEmpty() ? QStringLiteral("図面表示")
                                              : QStringLiteral("図面表示 - ") + request.DispCode);
    static const QString kinds[] = {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")};
    QStringList lines;
    lines << QStringLiteral("物件番号：") + QString::number(request.Number);
    if (!request.DispCode.isEmpty())
        lines << QStringLiteral("物件コード：") + request.DispCode;
    lines << QStringLiteral("種別：") + (request.Symbol >= 0 && request.Symbol < 3 ? kinds[request.Symbol] : QString());
    lines << QStringLiteral("図面：") + (request.Type == 1 ? QStringLiteral("簡易") : QStringLiteral("通常"));
    if (m_deadlineShown)
        lines << QStringLiteral("広告有効期限：") + request.DeadlineDate;
    m_summary->setText(lines.join(u'\n'));

    const bool modeless = request.Style == 3 || request.Style == 4;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (request.StayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
    if (modeless) {
        setModal(false);
        show();
        raise();
        activateWindow();
        return 0;
    }
    setModal(true);
    return exec();
}
