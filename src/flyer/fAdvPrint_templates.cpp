// fAdvPrint: the template side of the screen: the template list under Adv\, the choice
// of a template, the frame boxes with their marker, and the four small previews drawn
// by the screen's renderer (a click on a preview selects the frame under the last pointer
// position kept on its page).
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QToolButton>

#include "core/shellkt/mShellKt_text.h"
#include "flyer/fAdvPrint.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"

namespace {

constexpr int kFrames[4] = {1, 2, 4, 8};
constexpr double kTwipsPerMm = 56.7;

QString frameBoxName(int type) { return QStringLiteral("frSelectEx") + QString::number(kFrames[type]); }

// Millimetres with at most two decimals.
double mm(double twips) { return std::round(twips / kTwipsPerMm * 100.0) / 100.0; }

} // namespace

PrintPreview* fAdvPrint::templatePreview(int type) const {
    return ctl<PrintPreview>(QStringLiteral("VsPreview"), type);
}

void fAdvPrint::LoadTemplateList() {
    const QString folder = AppEnv::appPath(QStringLiteral("Adv"));
    QDir().mkpath(folder);
    // One level only, in the file system's order; any folder counts as a template.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    auto* list = ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
    auto* option = ctl<QToolButton>(QStringLiteral("optAdvMode"), 1);
    if (names.isEmpty()) {
        option->setEnabled(false);
        list->setEnabled(false);
        return;
    }
    option->setEnabled(true);
    list->setEnabled(true);
    list->setToolTip(QString());
    m_templateEventsEnabled = false;
    {
        const QSignalBlocker quiet(list);
        list->clear();
        for (const QString& name : names)
            list->addItem(name);
        list->setListIndex(0);
    }
    cmbAdvMode_Click();   // reads the first template; draws nothing while events are off
    m_templateEventsEnabled = true;
}

void fAdvPrint::cmbAdvMode_Click() {
    m_advTemplate.setTemplateName(ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->currentText());
    m_advTemplate.ChangeTemplate();
    for (int t = 0; t < 4; ++t) {
        m_advTemplate.setFrameType(t);
        m_advTemplate.setVsPreview(m_previewDocs[static_cast<size_t>(t)]);
        m_advTemplate.ReloadBackImage();
    }
    if (m_templateEventsEnabled)
        for (int t = 0; t < 4; ++t)
            frSelectEx_Click(t, m_templateSelected[static_cast<size_t>(t)]);
}

void fAdvPrint::frSelectEx_Click(int type, int index) {
    m_templateSelected[static_cast<size_t>(type)] = index;
    if (auto* mark = ctl<QFrame>(QStringLiteral("shpFrameEx") + QString::number(kFrames[type]))) {
        QWidget* frame = ctl(frameBoxName(type), index);
        mark->setGeometry(frame->geometry().adjusted(-1, -1, 1, 1));
        mark->setProperty("Tag", QString::number(index));
        mark->show();
        mark->raise();
    }
    if (m_templateEventsEnabled)
        DrawTemplatePreview(type, true, index);
}

void fAdvPrint::DrawTemplatePreview(int type, bool selectMode, int marked) {
    m_advTemplate.setVsPreview(m_previewDocs[static_cast<size_t>(type)]);
    m_advTemplate.setFrameType(type);
    m_advTemplate.setTemplateName(ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->currentText());
    m_advTemplate.setDeadlineDate(ctl<VbTextBox>(QStringLiteral("txtDeadlineDate"))->text());
    m_advTemplate.setTitleCaption(
        mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text().trimmed(), true));
    m_advTemplate.setSelectMode(selectMode);
    m_advTemplate.setSelectIndex(static_cast<qint16>(marked));
    m_advTemplate.setDebugMode(m_layoutDebug);
    m_advTemplate.DocumentByTemplateEx();
}

// Off the pages the last position on a page stays.
void fAdvPrint::VsPreview_MouseMove(int page, QPointF twips) {
    if (page == 0)
        return;
    m_previewMouseX = mm(twips.x());
    m_previewMouseY = mm(twips.y());
}

// The frame under the last pointer position kept, also for a click off the page.
void fAdvPrint::VsPreview_Click(int type) {
    qint16 index = -1;
    if (type == 0 || !m_advTemplate.CheckRectEnvelopmentJudging(type, m_previewMouseX, m_previewMouseY, index))
        return;
    frSelectEx_Click(type, index);
}

void fAdvPrint::wireTemplates() {
    for (int t = 0; t < 4; ++t) {
        auto* doc = new PageDocument(this);
        m_previewDocs[static_cast<size_t>(t)] = doc;
        PrintPreview* preview = templatePreview(t);
        preview->setDocument(doc);
        preview->setZoomMode(PrintPreview::ZoomMode::WholePage);
        connect(preview, &PrintPreview::pointerMoved, this, &fAdvPrint::VsPreview_MouseMove);
        connect(preview, &PrintPreview::pictureClicked, this, [this, t] { VsPreview_Click(t); });
        for (int k = 0; k < kFrames[t]; ++k)
            ctl(frameBoxName(t), k)->installEventFilter(this);
    }
    auto* list = ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
    connect(list, &VbComboBox::Click, this, [this] { cmbAdvMode_Click(); });
}

bool fAdvPrint::eventFilter(QObject* watched, QEvent* event) {
    if (m_frameClicks.isClick(watched, event)) {
        const QString name = watched->objectName();
        if (name.startsWith(QStringLiteral("frSelectEx"))) {
            const int frames = name.mid(10, 1).toInt();
            frSelectEx_Click(frames == 1 ? 0 : frames == 2 ? 1 : frames == 4 ? 2 : 3,
                             name.section(u'(', 1).chopped(1).toInt());
        }
    }
    return QWidget::eventFilter(watched, event);
}
