// The search-condition page of the display tab: the saved searches published as website
// pages (検索条件マスタ with ページ公開), one grid per kind, their names edited in a box laid
// over the cell and their display and class cells; all written at OK.
#include <QGridLayout>
#include <QHash>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>

#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "webui/fSearchGrRequest.h"
#include "webui/settings/DisplayCell.h"
#include "webui/settings/fInfoHp.h"

namespace {

// Cell states are read back from their text: a click compares it with kHidden and SaveSearchPages
// with kShown. Both words must therefore match what DisplayCell::set writes into a cell.
const QString kShown = QStringLiteral("表示");
const QString kHidden = QStringLiteral("非表示");
const QString kFile = QStringLiteral("ファイル名");
const QString kName = QStringLiteral("表示名");
// The display cells of a page: generated at all, then the three classes.
const QString kCells[4] = {QStringLiteral("HP表示"), QStringLiteral("通常"), QStringLiteral("商談中"),
                           QStringLiteral("成約")};

void setCell(FlexGrid* g, int row, const QString& key, bool shown) {
    DisplayCell::set(g, row, g->ColIndex(key), shown);
}

FlexGridModel::Column column(const QString& key, int width, int alignment, bool hidden = false) {
    FlexGridModel::Column c;
    c.key = c.caption = key;
    c.width = width;
    c.alignment = alignment;
    c.fixedAlignment = 4;
    c.hidden = hidden;
    return c;
}

} // namespace

// The page must already have a QGridLayout, since the cast does not check. Buttons fill row 0; the
// three grids share one layout cell in row 1, and only grid 0 starts visible.
void fInfoHp::buildSearchPage(QWidget* page) {
    auto* l = static_cast<QGridLayout*>(page->layout());
    const auto button = [&](const char* name, const QString& caption, int col) {
        auto* b = new QPushButton(caption, page);
        b->setObjectName(QLatin1String(name));
        l->addWidget(b, 0, col);
        return b;
    };
    QPushButton* make = button("pbMakeSearch", QStringLiteral("検索条件作成"), 0);
    QPushButton* group = button("pbSettingSearch", QStringLiteral(" グループ設定"), 1);
    connect(make, &QPushButton::clicked, this, &fInfoHp::pbMakeSearch_Click);
    QPushButton* expression = button("pbExpression", QStringLiteral("商談中+成約"), 2);
    QPushButton* up = button("pbAllSrcUpHp", QStringLiteral(" 全て表示"), 3);
    QPushButton* nonUp = button("pbAllNonSrcUpHp", QStringLiteral("全て非表示"), 4);
    expression->setIcon(DisplayCell::picture(true));
    // Every button of the row carries a picture: the two bulk buttons the state they set.
    group->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    up->setIcon(DisplayCell::picture(true));
    nonUp->setIcon(DisplayCell::picture(false));
    l->setColumnStretch(5, 1);
    for (int k = 0; k < 3; ++k) {
        auto* g = new FlexGrid(QStringLiteral("VsSearch(%1)").arg(k), page);
        // Grid column 0 holds the row number, so this list starts at column 1. The hidden 番号 is
        // what SaveSearchPages later uses to find the record of a row.
        g->setColumns({column(QStringLiteral("番号"), 900, 9, true),
                       column(QStringLiteral("SQL"), 900, 9, true),
                       column(QStringLiteral("タイトル"), 1800, 1), column(kName, 1935, 9),
                       column(kFile, 1935, 4), column(kCells[0], 900, 4), column(kCells[1], 900, 9),
                       column(kCells[2], 900, 9), column(kCells[3], 900, 9)});
        g->setRows(1);
        g->setTextMatrix(0, 0, QStringLiteral("No"));
        g->setColWidth(0, 495);
        g->setColAlignment(0, 4);
        g->setRowHeight(-1, 300);
        g->setVisible(k == 0);
        l->addWidget(g, 1, 0, 1, 6);
        VsSearch[std::size_t(k)] = g;
        connect(g, &FlexGrid::Click, this, [this, k] { VsSearch_Click(k); });
        connect(g, &FlexGrid::DblClick, this, [this, k] { VsSearch_DblClick(k); });
        // A scroll either way leaves the name box off its cell: it goes.
        for (QScrollBar* bar : {g->verticalScrollBar(), g->horizontalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                // The lambda reads the member when it runs, so the box may be created after this
                // loop. m_editRow and m_editCol stay set, so a LostFocus that follows the hide
                // still finds its cell.
                if (txtFileNameS->isVisible())
                    txtFileNameS->hide();
            });
    }
    txtFileNameS = new VbTextBox(QStringLiteral("txtFileNameS"), page);
    txtFileNameS->hide();
    const auto word = [this]() -> QString {
        return m_editGrid && m_editCol == m_editGrid->ColIndex(kName) ? kName : kFile;
    };
    connect(txtFileNameS, &VbTextBox::KeyDown, this, [this, word](int& key, int&) {
        if (key == VbKeys::vbKeyReturn)
            ApplySearchPageName(word());
    });
    connect(txtFileNameS, &VbTextBox::LostFocus, this, [this, word] {
        // An empty box is not applied on leaving; an emptied name reaches ApplySearchPageName
        // through Enter alone. After a successful apply the row and column are 0, so a LostFocus
        // caused by hiding the box does not apply the name twice.
        if (!txtFileNameS->text().isEmpty() && m_editRow > 0 && m_editCol > 0)
            ApplySearchPageName(word());
        txtFileNameS->setImeMode(3);
    });
    connect(up, &QPushButton::clicked, this, [this] { SetAllSearchPageDisplay(true); });
    connect(nonUp, &QPushButton::clicked, this, [this] { SetAllSearchPageDisplay(false); });
    connect(expression, &QPushButton::clicked, this, [this, expression] {
        FlexGrid* g = VsSearch[std::size_t(std::clamp(currentKind(), 0, 2))];
        for (int row = 1; row < g->Rows(); ++row) {
            // Flips 商談中 and 成約 together for the whole grid, whatever the single cells hold. With
            // the flag false, the click shows both, then sets the icon to the hidden picture and
            // the flag to true: the icon tells what the next click will do. One flag serves the
            // three grids.
            setCell(g, row, kCells[2], !m_bothClassesShown);
            setCell(g, row, kCells[3], !m_bothClassesShown);
        }
        g->Select(0, 0);
        expression->setIcon(DisplayCell::picture(m_bothClassesShown));
        m_bothClassesShown = !m_bothClassesShown;
    });
    connect(group, &QPushButton::clicked, this, [this] {
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fSearchGrRequest{}, w);
    });
}

void fInfoHp::setSearchCell(FlexGrid* grid, int row, const QString& key, bool shown) {
    setCell(grid, row, key, shown);
}

// A negative only loads the three grids, 0 to 2 reloads that one. Rows are rebuilt from the
// database, so names and cells edited but not yet saved in a reloaded grid are lost.
void fInfoHp::LoadSearchPageGrids(ldb::Database& db, int only) {
    for (int k = 0; k < 3; ++k) {
        if (only >= 0 && k != only)
            continue;
        FlexGrid* g = VsSearch[std::size_t(k)];
        // The grid's index is bound as 物件種別, so the order of VsSearch is tied to the stored
        // values.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral(
                "SELECT 番号, タイトル, 検索SQL, 表示名, ファイル名, HP表示, 分類 FROM 検索条件マスタ "
                "WHERE ページ公開 = True AND 物件種別 = ? ORDER BY 並び順 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {k});
        g->setRedraw(0);
        g->setRows(1);
        for (int d = 1; !rs.eof(); rs.moveNext(), ++d) {
            g->setRows(d + 1);
            g->setTextMatrix(d, 0, QString::number(d));
            g->setTextMatrix(d, g->ColIndex(QStringLiteral("番号")), rs[u"番号"].text());
            g->setTextMatrix(d, g->ColIndex(QStringLiteral("SQL")), rs[u"検索SQL"].text());
            g->setTextMatrix(d, g->ColIndex(QStringLiteral("タイトル")), rs[u"タイトル"].text());
            g->setTextMatrix(d, g->ColIndex(kName), rs[u"表示名"].text());
            g->setTextMatrix(d, g->ColIndex(kFile), rs[u"ファイル名"].text());
            const ldb::Field shown = rs[u"HP表示"];
            setCell(g, d, kCells[0], !shown.isNull() && shown.toBool());
            // 4 成約, 2 商談中, 1 通常, taken off from the top (Null reads as 0): a value
            // past 7 shows every class, a negative one none.
            qint64 classes = rs[u"分類"].toLong(0);
            // A stored 5 turns 成約 on and leaves 1, so 商談中 is off and 通常 on. A stored 9 leaves 5,
            // then 3, then 2, with the three classes on.
            for (const int c : {3, 2, 1}) {
                const qint64 weight = qint64(1) << (c - 1);
                setCell(g, d, kCells[std::size_t(c)], classes >= weight);
                if (classes >= weight)
                    classes -= weight;
            }
        }
        g->setRowHeight(-1, 300);
        g->setRedraw(1);
    }
}

void fInfoHp::VsSearch_Click(int kind) {
    FlexGrid* g = VsSearch[std::size_t(kind)];
    // A click on the heading or beside the cells ends the edit. The box is hidden before the
    // fields are cleared, so a LostFocus raised by hiding still knows which cell it belongs to.
    if (g->MouseCol() < 0 || g->MouseRow() < 1) {
        txtFileNameS->hide();
        m_editGrid = nullptr;
        m_editRow = m_editCol = 0;
        return;
    }
    m_editGrid = g;
    m_editRow = g->Row();
    m_editCol = g->Col();
    const QString key = g->ColKey(m_editCol);
    if (key == kFile || key == kName) {
        txtFileNameS->setText(g->TextMatrix(m_editRow, m_editCol));
        // The grid counts its fixed row and column, the model does not: grid cell (3, 4) is model
        // index (2, 3).
        const QRect cell = g->visualRect(g->model()->index(m_editRow - 1, m_editCol - 1));
        const QPoint at = g->viewport()->mapTo(txtFileNameS->parentWidget(), cell.topLeft());
        txtFileNameS->setGeometry(at.x(), at.y(), cell.width(), 20);
        txtFileNameS->setImeMode(key == kName ? 1 : 3);
        txtFileNameS->show();
        txtFileNameS->raise();
        txtFileNameS->setFocus();
        return;
    }
    txtFileNameS->hide();
    // Only the four display cells toggle; a click on タイトル matches no key and changes nothing. A
    // cell reading 非表示 becomes shown, and one with other text becomes hidden.
    for (const QString& cellKey : kCells)
        if (key == cellKey)
            setCell(g, m_editRow, key, g->TextMatrix(m_editRow, m_editCol) == kHidden);
}

// Checks the box's text and writes it into the cell; the database is not touched until
// SaveSearchPages. False means there was no cell in edit or the name was refused. word is the key
// of the edited column, used for the duplicate check among the search grids and for the messages.
bool fInfoHp::ApplySearchPageName(const QString& word) {
    if (!m_editGrid || m_editRow <= 0 || m_editCol <= 0)
        return false;
    const QString t = txtFileNameS->text();
    const auto refuse = [this](const QString& prompt, const QString& title) {
        MsgBox::show(prompt, MsgBox::vbCritical | MsgBox::vbOKOnly, title, this);
        txtFileNameS->setFocus();
        return false;
    };
    if (mShellKt::ReplaceFileNameChars(t, 0, QStringLiteral(" ")) != t)
        return refuse(word + QStringLiteral("に使用できない記号が含まれています。\r\n/\\*<>$,:?|'[]!#()\""),
                      word + QStringLiteral("使用不可"));
    for (FlexGrid* g : VsTokusen)
        for (int row = 1; row < g->Rows(); ++row)
            if (g->TextMatrix(row, g->ColIndex(kFile)) == t)
                return refuse(
                    QStringLiteral(
                        "既に同じ名前のファイル名が存在します。\r\n違うファイル名に変更してください。"),
                    QStringLiteral("同一ファイル名使用不可"));
    FlexGrid* visible = nullptr;
    for (FlexGrid* g : VsSearch)
        if (!visible && !g->isHidden())
            visible = g;
    // The three kinds are compared, hidden grids included. The edited row is left out, or
    // confirming an unchanged name would be refused as its own duplicate.
    for (FlexGrid* g : VsSearch)
        for (int row = 1; row < g->Rows(); ++row)
            if (!(g == visible && row == m_editRow) && g->TextMatrix(row, g->ColIndex(word)) == t)
                return refuse(QStringLiteral("既に同じ名前の") + word +
                                  QStringLiteral("が存在します。\r\n違う") + word +
                                  QStringLiteral("に変更してください。"),
                              QStringLiteral("同一") + word + QStringLiteral("使用不可"));
    FlexGrid* g = VsSearch[std::size_t(std::clamp(currentKind(), 0, 2))];
    g->setTextMatrix(m_editRow, m_editCol, t);
    // The fields are reset before the box is cleared and hidden, so a LostFocus raised by that
    // finds no cell to apply to.
    m_editGrid = nullptr;
    m_editRow = m_editCol = 0;
    txtFileNameS->clear();
    txtFileNameS->hide();
    return true;
}

void fInfoHp::SetAllSearchPageDisplay(bool show) {
    FlexGrid* g = VsSearch[std::size_t(std::clamp(currentKind(), 0, 2))];
    for (int row = 1; row < g->Rows(); ++row)
        for (const QString& key : kCells)
            setCell(g, row, key, show);
    g->Select(0, 0);
}

// Entries are keyed by grid pointer and row, so the result holds only while no row is added or
// removed.
QHash<QPair<const FlexGrid*, int>, QString> fInfoHp::storedPageFileNames() const {
    // The file names the featured lists and the search pages are stored under: as typed
    // without blanks around them; a cleared one takes "tokusen<row>", or the first free
    // "tokusen<j>" after it when another page already has that name.
    QList<const FlexGrid*> grids;
    for (const FlexGrid* g : VsTokusen)
        grids << g;
    for (const FlexGrid* g : VsSearch)
        grids << g;
    // Typed names are gathered from the grids before one is generated; otherwise a blank row could
    // take a name typed in a later row.
    QSet<QString> taken;
    for (const FlexGrid* g : grids)
        for (int row = 1; row < g->Rows(); ++row)
            taken << g->TextMatrix(row, g->ColIndex(kFile)).trimmed();
    taken.remove(QString());
    QHash<QPair<const FlexGrid*, int>, QString> names;
    for (const FlexGrid* g : grids)
        for (int row = 1; row < g->Rows(); ++row) {
            QString name = g->TextMatrix(row, g->ColIndex(kFile)).trimmed();
            if (name.isEmpty()) {
                // Two grids blank at row 1 give tokusen1 and tokusen2: the first name goes into
                // taken, so the second search moves on by one.
                int j = row;
                while (taken.contains(QStringLiteral("tokusen") + QString::number(j)))
                    ++j;
                name = QStringLiteral("tokusen") + QString::number(j);
                taken << name;
            }
            names.insert({g, row}, name);
        }
    return names;
}

// Names are settled across the grids before the first update, since a blank one depends on the
// rest. Each row is then updated by kind and 番号; a row whose number does not parse is skipped.
void fInfoHp::SaveSearchPages(ldb::Database& db) {
    const auto names = storedPageFileNames();
    for (int k = 0; k < 3; ++k) {
        const FlexGrid* g = VsSearch[std::size_t(k)];
        for (int j = 1; j < g->Rows(); ++j) {
            bool ok = false;
            const qint64 number =
                g->TextMatrix(j, g->ColIndex(QStringLiteral("番号"))).trimmed().toLongLong(&ok);
            if (!ok)
                continue;
            // The record is read again for two reasons: one deleted or no longer published is
            // skipped, and its current タイトル replaces a blank display name.
            ldb::Recordset rs =
                db.openRecordset(QStringLiteral("SELECT タイトル FROM 検索条件マスタ WHERE ページ公開 = True "
                                                "AND 物件種別 = ? AND 番号 = ?"),
                                 ldb::RecordsetKind::Snapshot, 0, {k, number});
            if (rs.eof())
                continue; // gone meanwhile
            QString shownName = g->TextMatrix(j, g->ColIndex(kName)).trimmed();
            if (shownName.isEmpty())
                shownName = rs[u"タイトル"].text();
            // The reverse of the loading loop: 通常 and 成約 give 1 + 4 = 5. The result lies in 0 to
            // 7, so a stored 9, loaded with the three classes on, is written back as 7.
            int classes = 0;
            for (int c = 1; c <= 3; ++c)
                if (g->TextMatrix(j, g->ColIndex(kCells[c])) == kShown)
                    classes += 1 << (c - 1);
            db.execute(QStringLiteral("UPDATE 検索条件マスタ SET 表示名=?, ファイル名=?, HP表示=?, 分類=? "
                                      "WHERE ページ公開 = True AND 物件種別 = ? AND 番号 = ?"),
                       {shownName, names.value({g, j}), g->TextMatrix(j, g->ColIndex(kCells[0])) == kShown,
                        classes, k, number});
        }
    }
}
