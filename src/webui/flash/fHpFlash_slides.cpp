// fHpFlash: the slides: the thumbnail list's events, the slide tool bar, the slide list
// grid kept in step with the thumbnails, and a property of the grid chosen as a slide.
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

#include "core/log/cLogger2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/cLVWFlashThumb.h"
#include "webui/flash/fHpFlash.h"

namespace {

// The thumbnail list shows the slides not dropped, in Order.
QList<cGroupItems::Entry> shownSlides(cItemStruct& thumbs) {
    QList<cGroupItems::Entry> slides;
    for (const auto& s : thumbs.GroupItems())
        if (s->Action() < 4)
            slides << s;
    std::stable_sort(slides.begin(), slides.end(), [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
    return slides;
}

const QPixmap& newSlideMarker() {
    static const QPixmap marker = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0xFF, 0x80, 0x00));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 10, 10);
        return p;
    }();
    return marker;
}

} // namespace

void fHpFlash::wireThumbnails() {
    connect(m_thumbnail.get(), &cLVWFlashThumb::ThumbChangeCount, this, [this](int count) { ThumbChangeCount(count); });
    connect(ListView1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_following && m_thumbnail)
            ThumbClick(m_thumbnail->selected());
    });
    connect(m_thumbnail.get(), &cLVWFlashThumb::DblClick, this, [this] { OpenSlide(); });
    connect(m_thumbnail.get(), &cLVWFlashThumb::MouseUp, this, [this](int button) {
        if (button == 2) {
            UpdateToolStates();
            m_slideTools->showPopup(QStringLiteral("ID_PopupMenu"), QCursor::pos());
        }
    });
    connect(m_slideTools, &ToolBar::toolClick, this, &fHpFlash::SSActiveToolBars2_ToolClick);
    wireSlideList();
    connect(VSFlexGridD, &FlexGrid::DblClick, this, [this] { VSFlexGridD_Choose(); });
    VSFlexGridD->installEventFilter(this);
}

void fHpFlash::SSActiveToolBars2_ToolClick(const QString& id) {
    if (m_thumbnail)
        ThumbClick(m_thumbnail->selected());
    if (id == u"ID_Append") {
        // Adding picture files needs no player files yet (the preview and save ask for them).
        m_slideTools->setEnabled(id, false);
        m_thumbnail->Append(QString(), 0, 0, QString(), m_messageOn);
        m_slideTools->setEnabled(id, true);
    } else if (id == u"ID_Delete") {
        m_slideTools->setEnabled(id, false);
        m_thumbnail->Delete(false);
        m_slideTools->setEnabled(id, true);
        UpdateToolStates();
    } else if (id == u"ID_Select" || id == u"ID_Reverse") {
        if (id == u"ID_Select")
            m_thumbnail->AllSelect();
        else
            m_thumbnail->ReverceSelect();
        ThumbClick(m_thumbnail->selected());
    } else if (id.startsWith(u"ID_Change_Photo") || id == u"ID_ChangePrev" || id == u"ID_ChangeNext") {
        ChangePhotoTool(id);
    } else if (id == u"ID_OrderFirst" || id == u"ID_OrderPrev" || id == u"ID_OrderNext" || id == u"ID_OrderLast") {
        pbOrder_Click(id == u"ID_OrderFirst" ? 0 : id == u"ID_OrderPrev" ? 1 : id == u"ID_OrderNext" ? 2 : 3);
    } else if (id == u"ID_Refresh") {
        WaitPointer wait;
        m_slideTools->setEnabled(id, false);
        try {
            m_manager->RefreshList(true);
        } catch (const AppError& e) {
            MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                         QStringLiteral("再表示"), this);
            Logger().WarnOut(QStringLiteral("fHpFlash.ID_Refresh"), e.number(), e.description(), e.source());
        }
        m_thumbnail->Refresh(false);
        ThumbChangeCount(m_thumbnail->Count());
        m_slideTools->setEnabled(id, true);
    }
}

// The slide list grid rebuilt from the slides shown, then the selection followed.
void fHpFlash::ThumbChangeCountGrid() {
    if (!m_thumbnail || !m_manager)
        return;
    const QList<cGroupItems::Entry> slides = shownSlides(m_manager->ThumbList());
    FlexGrid* g = VSFlexGridL;
    g->setRedraw(0);
    g->setRows(1 + int(slides.size()));
    for (int i = 0; i < slides.size(); ++i) {
        const cGroupItem& s = *slides[i];
        const int r = i + 1;
        const QStringList cells{QString(),
                                QString::number(r),
                                s.Name(),
                                s.Tag(),
                                s.Name(),
                                s.Tag(),
                                s.Visible() ? QStringLiteral("True") : QStringLiteral("False"),
                                s.Key(),
                                QString::number(s.Index()),
                                QString::number(s.Order()),
                                QString::number(s.Number()),
                                QString::number(s.Using())};
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(r, c, cells[c]);
        // A slide new since the last save carries the marker at the left of its name.
        g->setCellPicture(r, 2, s.Action() > 1 ? newSlideMarker() : QPixmap(), 1);
    }
    g->AutoSize(0, g->Cols() - 1);
    g->setRedraw(1);
    const QString key = m_thumbnail->selected();
    if (!key.isEmpty())
        for (const auto& s : slides)
            if (s->Key() == key)
                m_manager->GetProperty(*s);
    ThumbClick(key);
}

void fHpFlash::VSFlexGridD_Choose() {
    if (!CheckOutputFolder())
        return;
    FlexGrid* g = VSFlexGridD;
    if (g->Rows() <= 1 || g->MouseRow() < 1 || g->Row() < 1)
        return;
    const int col = g->ColIndex(QStringLiteral("物件番号"));
    if (col < 0)
        return;
    bool ok = false;
    const std::int32_t number = g->TextMatrix(g->Row(), col).toInt(&ok);
    if (!ok || number <= 0)
        return;
    try {
        if (!m_manager->FindDataExists(number)) {
            MsgBox::show(QStringLiteral("物件が見つかりません。削除された可能性があります。"), MsgBox::vbExclamation,
                         QStringLiteral("エラー"), this);
            return;
        }
        QString reason;
        if (!m_manager->CheckDataPublish(number, 4, reason)) {
            if (!reason.isEmpty())
                MsgBox::show(reason + QStringLiteral("は選択できません。"), MsgBox::vbCritical, QStringLiteral("選択不可"), this);
            return;
        }
        const QString name = QStringLiteral("物件:") + QString::number(number) + u'-' + cHpFlashManager::ConvImageIndexToName(4);
        if (!m_thumbnail->Append(m_manager->GetImagePath(number, 4), number, 4, name, m_messageOn))
            return;
        const QString key = m_thumbnail->selected();
        if (!key.isEmpty()) {
            m_manager->GetProperty(*m_manager->ThumbList().GroupItems().Item(key));
            ThumbChangeCountGrid();
        }
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("Error : ") + QString::number(e.number()) + u'\n' + e.description(), MsgBox::vbCritical,
                     QString(), this);
    }
}
