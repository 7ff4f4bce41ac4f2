#include "analysis/fAnalysisView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "analysis/AnalysisErrors.h"
#include "analysis/AnalysisPages.h"
#include "analysis/IAnalysisLayout.h"
#include "analysis/fAnalysis.h"
#include "core/input/cAsciiCode.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "platform/vb/VbError.h"
#include "print/report/ReportSettings.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WaitPointer.h"

namespace {

// The placement of the last view of this program run (pixels; state 0 normal,
// 1 minimised, 2 maximised).
struct Placement {
    int left = 0, top = 0, width = 0, height = 0, state = 0;
};
Placement& placement() {
    static Placement p;
    return p;
}

QPointer<fAnalysisView>& single() {
    static QPointer<fAnalysisView> view;
    return view;
}

std::int16_t comboValue(VbComboBox* c) { return std::int16_t(fAnalysis::ComboNumber(c->text())); }

} // namespace

fAnalysisView::fAnalysisView(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    m_doc = std::make_unique<PageDocument>();
    buildUi();
    const Placement& p = placement();
    if (p.width > 0 && p.height > 0)
        resize(p.width, p.height);
    // The first view of a program run opens at the screen's top-left corner.
    WindowFrame::moveOuter(this, {p.left > -300 ? p.left : 0, p.top > -300 ? p.top : 0});
    if (p.state == 2)
        WindowFrame::setMaximised(this, true);
    m_ascii = std::make_unique<cAsciiCode>();
}

fAnalysisView::~fAnalysisView() { unload(); }

void fAnalysisView::registerWindow() {
    WindowRegistry::registerFactory<fAnalysisViewRequest>(
        [](const FeatureRequest&, const fAnalysisViewRequest& r) -> QWidget* {
            if (!single())
                single() = new fAnalysisView;
            single()->ShowAnalysis(r);
            return single();
        });
}

void fAnalysisView::buildUi() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ssatb"));
    const std::pair<const char*, const char*> tools[] = {
        {"ID_PRINT", "印刷"}, {"", ""}, {"ID_SAVE", "保存"}, {"", ""}, {"ID_SET", "表示設定"}, {"", ""}, {"ID_CLOSE", "閉じる"}};
    for (const auto& [id, caption] : tools) {
        if (*id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(id));
        const QString tool = QLatin1String(id);
        connect(a, &QAction::triggered, this, [this, tool] { ToolClick(tool); });
    }

    m_settings = new QFrame;
    m_settings->setObjectName(QStringLiteral("frPrevSet"));
    auto* grid = new QGridLayout(m_settings);
    grid->addWidget(new QLabel(QStringLiteral("プレビュー設定")), 0, 0, 1, 3);
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"cmbFontSize", "文字サイズ", "ﾎﾟｲﾝﾄ"}, {"cmbColWidth(0)", "項目幅", "mm"}, {"cmbColWidth(1)", "データ幅", "mm"},
        {"cmbRowHeight(0)", "項目高さ", "mm"}, {"cmbRowHeight(1)", "データ高さ", "mm"}};
    int r = 1;
    for (const auto& [name, label, unit] : rows) {
        auto* c = new VbComboBox(QLatin1String(name), m_settings, true);
        grid->addWidget(new QLabel(QString::fromUtf8(label)), r, 0);
        grid->addWidget(c, r, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(unit)), r, 2);
        connect(c, &VbComboBox::KeyPress, this, [this, c](int& key) {
            m_ascii->StyleReset();
            m_ascii->setText(c->text());
            m_ascii->setPressChar(QStringLiteral("[0-9]"));
            m_ascii->setMaxLength(4);
            m_ascii->KeyAsciiConv(key, true);
        });
        connect(c, &VbComboBox::LostFocus, this, [this, c] { ClampCombo(c); });
        ++r;
    }
    auto* refresh = new QPushButton(QStringLiteral("再描画"));
    refresh->setObjectName(QStringLiteral("btnRefresh"));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("btnClose"));
    connect(refresh, &QPushButton::clicked, this, [this] { btnRefresh_Click(); });
    connect(close, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    grid->addWidget(refresh, r, 0, 1, 3);
    grid->addWidget(close, r + 1, 0, 1, 3);
    grid->setRowStretch(r + 2, 1);

    m_preview = new PrintPreview;
    m_preview->setObjectName(QStringLiteral("VSPrinter1"));
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->addWidget(m_settings);
    m_splitter->addWidget(m_preview);
    m_splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_splitter, 1);
    resize(1000, 720);
    WindowFrame::setLeastOuterSize(this, 450, 400);
}

void fAnalysisView::FillSettingCombos() {
    for (const char* name : {"cmbColWidth(0)", "cmbColWidth(1)", "cmbRowHeight(0)", "cmbRowHeight(1)", "cmbFontSize"}) {
        auto* c = findChild<VbComboBox*>(QLatin1String(name));
        const QSignalBlocker quiet(c);
        c->clear();
        const bool font = QLatin1String(name) == QLatin1String("cmbFontSize");
        for (int i = font ? 8 : 5; i <= (font ? 30 : 99); ++i)
            c->addItem(QString::number(i));
    }
    const std::pair<const char*, int> values[] = {{"cmbColWidth(0)", m_values.ItemColWidth},
                                                  {"cmbColWidth(1)", m_values.DataColWidth},
                                                  {"cmbRowHeight(0)", m_values.ItemRowHeight},
                                                  {"cmbRowHeight(1)", m_values.DataRowHeight},
                                                  {"cmbFontSize", m_values.TableFontSize}};
    for (const auto& [name, value] : values)
        findChild<VbComboBox*>(QLatin1String(name))->setText(QString::number(value));
}

void fAnalysisView::ShowAnalysis(const fAnalysisViewRequest& values) {
    m_values = values;
    setWindowTitle(m_values.FormTitleName);
    FillSettingCombos();
    btnClose_Click();
    btnRefresh_Click();
    show();
    raise();
}

void fAnalysisView::ClampCombo(VbComboBox* combo) {
    if (combo == nullptr || combo->listCount() == 0)
        return;
    const double value = fAnalysis::ComboNumber(combo->text());
    int target = -1;
    if (value < fAnalysis::ComboNumber(combo->list(0)))
        target = 0;
    else if (value > fAnalysis::ComboNumber(combo->list(combo->listCount() - 1)))
        target = combo->listCount() - 1;
    if (target >= 0) {
        combo->setListIndex(target);
        combo->setText(combo->list(target));
    }
}

void fAnalysisView::btnRefresh_Click() {
    // A value that is no number falls back to the least the list offers.
    const auto read = [this](const char* name) {
        auto* c = findChild<VbComboBox*>(QLatin1String(name));
        ClampCombo(c);
        return comboValue(c);
    };
    m_values.ItemColWidth = read("cmbColWidth(0)");
    m_values.DataColWidth = read("cmbColWidth(1)");
    m_values.ItemRowHeight = read("cmbRowHeight(0)");
    m_values.DataRowHeight = read("cmbRowHeight(1)");
    m_values.TableFontSize = read("cmbFontSize");
    DrawDocument();
}

void fAnalysisView::DrawDocument() {
    m_preview->hide();
    if (m_values.VSTable != nullptr && m_values.OwnerWindow) {
        AnalysisPageSetup s;
        s.title = m_values.ViewTitleName;
        s.fontSize = m_values.TableFontSize;
        s.itemRowHeight = m_values.ItemRowHeight;
        s.dataRowHeight = m_values.DataRowHeight;
        s.itemColWidth = m_values.ItemColWidth;
        s.dataColWidth = m_values.DataColWidth;
        s.viewType = m_values.ViewType;
        s.syubetu = m_values.Syubetu;
        s.areaDivision = m_values.AreaDivision;
        s.b4 = ListPrintMode;
        AnalysisPages::DrawDocument(*m_doc, *m_values.VSTable, s);
    }
    m_preview->setDocument(m_doc.get());
    m_preview->setPage(0);
    m_preview->show();
}

void fAnalysisView::setSettingsPane(bool shown) {
    m_settingsShown = shown;
    m_settings->setVisible(shown);
    if (shown)
        m_splitter->setSizes({int(2340 / 15), std::max(1, width() - 156)});
}

void fAnalysisView::btnClose_Click() { setSettingsPane(false); }

void fAnalysisView::ToolClick(const QString& id) {
    if (id == u"ID_PRINT")
        PrintDocument();
    else if (id == u"ID_CLOSE")
        close();
    else if (id == u"ID_SAVE")
        SavePdf();
    else if (id == u"ID_SET")
        setSettingsPane(!m_settingsShown);
}

void fAnalysisView::PrintDocument() {
    WaitPointer wait;
    QString error;
    const PrintJob::Result result = PrintJob::printWithDialog(*m_doc, this, &error);
    wait.release();
    if (result == PrintJob::Result::Failed)
        showAnalysisError(VbError(482, error.isEmpty() ? QStringLiteral("印刷できませんでした。") : error),
                          QStringLiteral("fAnalysisView.PrintDocument"), this);
}

void fAnalysisView::SavePdf() {
    const QString path = FileChooser::savePdfFile(m_values.FileName, this);
    if (path.isEmpty())
        return;
    QString error;
    if (!m_doc->savePdf(path, &error))
        showAnalysisError(VbError(75, error), QStringLiteral("fAnalysisView.SavePdf"), this);
}

void fAnalysisView::unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    Placement& p = placement();
    if (!isMinimized() && !isMaximized()) {
        const QPoint corner = WindowFrame::outerCorner(this);
        if (corner.x() > -300)
            p.left = corner.x();
        if (corner.y() > -300)
            p.top = corner.y();
        if (width() > 0)
            p.width = width();
        if (height() > 0)
            p.height = height();
    }
    p.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    if (single() == this)
        single() = nullptr;
    m_ascii.reset();
    if (m_values.Owner && m_values.OwnerWindow) {
        // Each value as its combo holds it, typed past the list too; only a text without a
        // number hands back the least the list offers.
        const auto value = [this](const char* name) {
            auto* c = findChild<VbComboBox*>(QLatin1String(name));
            if (!fAnalysis::LeadingNumber(c->text()))
                ClampCombo(c);
            return comboValue(c);
        };
        m_values.Owner->setTableLayout(value("cmbFontSize"), value("cmbColWidth(0)"), value("cmbColWidth(1)"),
                                       value("cmbRowHeight(0)"), value("cmbRowHeight(1)"));
    }
    if (m_values.OwnerWindow)
        m_values.OwnerWindow->show();
}

void fAnalysisView::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}
