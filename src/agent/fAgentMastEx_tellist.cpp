// fAgentMastEx: the telephone drop-down list VsGyosyaTelList (modify mode with no agent
// loaded: the agents whose business telephone begins with the typed text; a pick loads
// the agent), and the small operations of the window's lists: the agent list row of a
// number, the down-arrow pointer over the agent list's header row, the 選択 range
// toggle of the property grids VSFlexGrid2 and the removal of an agent's documents
// folder Agent/<n>.
//
// The typed telephone text is matched literally as a prefix: its LIKE wildcards are
// escaped and the pattern is quoted. The folder removal takes only the parsed positive
// number of the shown agent and never follows a symbolic link.

#include <QAbstractButton>
#include <QEvent>
#include <QFile>
#include <QHeaderView>
#include <QLayout>
#include <QKeyEvent>
#include <filesystem>
#include <system_error>

#include "agent/AgentDeletion.h"
#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

int px(int twips) {
    const int tpp = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    return (twips + tpp / 2) / tpp;
}

// Enter and the loss of the focus on the telephone list.
class TelListFilter : public QObject {
public:
    TelListFilter(fAgentMastEx* window, FlexGrid* list) : QObject(list), m_window(window), m_list(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_window->PickTelListRow(m_list->Row());
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && watched == m_list) {
            // A box or menu over the window leaves the list where it is.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_list->hide();
        }
        return false;
    }

private:
    fAgentMastEx* m_window;
    FlexGrid* m_list;
};

} // namespace

void fAgentMastEx::wireTelListHandlers() {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList"));
    // The list floats over the input fields, below the telephone box typed in.
    if (QWidget* holder = list->parentWidget(); holder != nullptr && holder->layout() != nullptr)
        holder->layout()->removeWidget(list);
    list->setParent(this);
    list->hide();
    list->setRows(1);
    list->setCols(6);
    list->setColWidth(0, 0);
    const struct {
        const char16_t* key;
        int width;
        int alignment;
    } columns[] = {{u"業者No", 900, 4}, {u"業者種別", 1005, 4}, {u"業者名", 4200, 4}, {u"業者Tel", 1770, 1}, {u"業者Email", 1200, 1}};
    for (int i = 0; i < 5; ++i) {
        const QString key = QString::fromUtf16(columns[i].key);
        list->setColKey(i + 1, key);
        list->setTextMatrix(0, i + 1, key);
        list->setColWidth(i + 1, columns[i].width);
        list->setColAlignment(i + 1, columns[i].alignment);
        list->setFixedAlignment(i + 1, columns[i].alignment);
    }
    list->setSelectionMode(FlexGrid::SelByRow);
    auto* filter = new TelListFilter(this, list);
    list->installEventFilter(filter);
    list->viewport()->installEventFilter(filter);
    connect(list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) { PickTelListRow(index.row() + 1); });

    for (int i = 0; i < 2; ++i) {
        auto* box = ctl<VbTextBox>(QStringLiteral("txtTel"), i);
        connect(box, &VbTextBox::Change, this, [this, box, i] {
            mShellKt::StripForbiddenChars(box, 0);
            OpenTelList(i);
        });
    }

    // The pointer over the agent list's header row.
    m_gyosyaGrid->setSortPointer(true);

    // The 選択 range toggle of the property grids.
    for (int i = 0; i < 3; ++i) {
        FlexGrid* bukken = bukkenGrid(i);
        connect(bukken, &FlexGrid::BeforeMouseDown, this, [this, i](int, int, int, int, bool&) { BukkenSelectPressed(i); });
        connect(bukken, &FlexGrid::MouseUp, this, [this, i](int, int, int, int) { BukkenSelectReleased(i); });
    }
}

// ---- the telephone list ----

void fAgentMastEx::OpenTelList(int index) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList"));
    if (!ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().isEmpty() || InputMode != 2) {
        list->hide();
        return;
    }
    auto* box = ctl<VbTextBox>(QStringLiteral("txtTel"), index);
    if (!list->isVisible()) {
        QWidget* first = ctl<QWidget>(QStringLiteral("txtTel"), 0);
        const QPoint left = first->mapTo(this, QPoint(0, 0));
        const QPoint below = box->mapTo(this, QPoint(0, box->height()));
        int width = 0;
        for (int c = 0; c < list->Cols(); ++c)
            width += px(list->ColWidth(c));
        list->setGeometry(left.x(), below.y(), width + 24, px(1400));
        list->raise();
    }
    try {
        FillTelList(box->text());
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.FillTelList")});
    }
}

void fAgentMastEx::FillTelList(const QString& tel) {
    if (tel.isEmpty())
        return;
    QString kinds;
    switch (CurrentKind) {
    case 0:
        kinds = QStringLiteral("AND (業者種別 = 1 Or 業者種別 = 3 Or 業者種別 = 5 Or 業者種別 = 7)");
        break;
    case 1:
        kinds = QStringLiteral("AND (業者種別 = 2 Or 業者種別 = 3 Or 業者種別 = 6 Or 業者種別 = 7)");
        break;
    default:
        kinds = QStringLiteral("AND (業者種別 = 4 Or 業者種別 = 5 Or 業者種別 = 6 Or 業者種別 = 7)");
        break;
    }
    const QString sql = QStringLiteral("SELECT 業者No,業者種別,業者名,業者Tel,業者Email FROM 業者マスタ WHERE 業者Tel LIKE ") +
                        ldb::sqltext::quoteText(ldb::sqltext::escapeLike(tel) + u'*') + u' ' + kinds;
    ldb::Database db = m_data[0]->database();
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser close(rs);
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({QString(), rs[u"業者No"].text(), fAgentMastEx::GyosyaKindName(rs[u"業者種別"].toLong(), u'+'), rs[u"業者名"].text(),
                        rs[u"業者Tel"].text(), rs[u"業者Email"].text()});
    auto* list = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList"));
    list->setRows(1);
    list->setRows(int(rows.size()) + 1);
    list->setRowTexts(1, rows);
    list->show();
    list->raise();
}

void fAgentMastEx::PickTelListRow(int row) {
    auto* list = ctl<FlexGrid>(QStringLiteral("VsGyosyaTelList"));
    if (row < 1 || row >= list->Rows())
        return;
    const QString picked = list->TextMatrix(row, list->ColIndex(QStringLiteral("業者No"))).trimmed();
    auto* numberBox = ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));
    numberBox->setText(picked);
    try {
        qint32 number = -1;
        if (!shownGyosyaNo(number))
            number = -1;
        DBQuery_Search_G(QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No=") + QString::number(number), QString(),
                         QStringLiteral("ASC"));
        ldb::Recordset rs = m_data[0]->recordset();
        if (!(rs.bof() && rs.eof())) {
            LoadGyosya();
            if (InputMode == 2) {
                RbnInpMode_Click(1, true);
                SelectGyosyaRow(picked);
                ToggleGyosyaSelect();
            }
        } else {
            MsgBox::show(QStringLiteral("業者Noが見つかりませんでした！！"), MsgBox::vbCritical, QStringLiteral("業者情報読み込み"), this);
            numberBox->clear();
            list->setFocus();
        }
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.VsGyosyaTelList_DblClick")});
    }
}

// ---- the agent list's row of a number ----

void fAgentMastEx::SelectGyosyaRow(const QString& gyosyaNo) {
    FlexGrid* grid = m_gyosyaGrid;
    // The number column wherever the user put it (on the 客付 tab column 1 holds the marks).
    const int col = grid->ColIndex(QStringLiteral("業者No"));
    if (col < 0 || gyosyaNo.isEmpty())
        return;
    const int row = grid->FindRow(gyosyaNo, 1, col, false, true);
    if (row < 1)
        return;
    const int left = grid->LeftCol();
    grid->ShowCell(row, left);
    grid->Select(row, left);
    grid->setLeftCol(left);
}

// ---- the 選択 range toggle of the property grids ----

namespace {

bool isMarked(const QString& cell) {
    return cell == u"-1" || cell.compare(u"True", Qt::CaseInsensitive) == 0;
}

} // namespace

void fAgentMastEx::BukkenSelectPressed(int index) {
    FlexGrid* grid = bukkenGrid(index);
    const int select = grid->ColIndex(QStringLiteral("選択"));
    if (select > 0 && grid->MouseRow() >= 1 && grid->MouseCol() == select)
        grid->setProperty("Tag", QString::number(grid->MouseRow()));
}

void fAgentMastEx::BukkenSelectReleased(int index) {
    FlexGrid* grid = bukkenGrid(index);
    const int select = grid->ColIndex(QStringLiteral("選択"));
    const int r = grid->MouseRow();
    if (select <= 0 || r < 1 || r >= grid->Rows() || grid->MouseCol() != select)
        return;
    const int a = grid->property("Tag").toString().toInt();
    const int last = std::min(std::max(a, r), grid->Rows() - 1);
    for (int row = std::max(std::min(a, r), 1); row <= last; ++row)
        grid->setTextMatrix(row, select, isMarked(grid->TextMatrix(row, select)) ? QStringLiteral("0") : QStringLiteral("-1"));
}

// ---- the agent's documents folder ----

void fAgentMastEx::DeleteAgentFolder() {
    qint32 number = 0;
    if (!shownGyosyaNo(number) || number <= 0)
        return;
    AgentDeletion::DeleteFolder(AppFolder(), number);
}
