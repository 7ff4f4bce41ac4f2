// fHpCustom: the table-settings page: grid size, iframe size, font and picture size,
// colours, border, link target and the embedding tag.
#include "webui/recommend/fHpCustom.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "core/config/SettingsPaths.h"
#include "core/dialogs/cChooseColor.h"
#include "core/log/ErrorInfo.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/GridViews.h"
#include "web/expert/cHpExpert.h"

namespace {

// A box that takes the digits, Backspace, Tab and Enter as typed keys: every other key,
// Ctrl+Z, Ctrl+X and Ctrl+V among them, is dropped.
QLineEdit* numberBox(QWidget* parent, const QString& name, int length, const QString& text) {
    // The key filter handles typing, while the validator also covers text that arrives without a
    // key press. An empty box is valid, so the change handlers must cope with it. The length alone
    // does not keep a range: four digits allow 9999, and the limit of 2000 is tested elsewhere.
    auto* box = new VbTextBox(name, parent);
    box->setText(text);
    QObject::connect(box, &VbTextBox::KeyPress, box, [](int& key) { VbKeys::keepDigits(key, true); });
    box->setMaxLength(length);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    return box;
}

// A key that would type past limit characters is dropped (a selection it replaces is
// counted off); texts set by the program are not limited.
class TypedLimit : public QObject {
public:
    // The box is the parent, so the filter is deleted together with it.
    TypedLimit(int limit, QLineEdit* box) : QObject(box), m_limit(limit), m_box(box) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString typed = static_cast<QKeyEvent*>(e)->text();
        // Backspace, the arrow keys and the like carry no printable text and pass through.
        if (typed.isEmpty() || !typed.at(0).isPrint())
            return false;
        // With a limit of 3 and "120" in the box, another digit gives 3 - 0 + 1 = 4 and is
        // dropped. With "20" selected it gives 3 - 2 + 1 = 2 and passes. Returning true keeps the
        // key from reaching the box.
        return m_box->text().size() - m_box->selectedText().size() + typed.size() > m_limit;
    }

private:
    int m_limit;
    QLineEdit* m_box;
};

// Up to 15 significant digits without trailing zeros: 360 gives "360" and 79.5 gives "79.5".
QString decimal(double v) { return QString::number(v, 'g', 15); }

// Colour and tooltip change together, so an empty tip removes the earlier warning when the value
// is valid again.
void setRed(QLineEdit* box, bool red, const QString& tip) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, red ? Qt::red : Qt::black);
    box->setPalette(p);
    box->setToolTip(tip);
}

// The lowest byte is red: 0x0000FF gives pure red, not blue.
QColor qColour(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

} // namespace

// Creates the controls first and connects their signals last, so the starting texts do not set off
// handlers that use controls not yet made. FillGridSizeLists and the size handlers need this page
// to exist.
QWidget* fHpCustom::buildPropertyPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("作成するお勧め一覧のマスを設定してください"), page), row++, 0, 1, 4);
    cmbRows = new QComboBox(page);
    cmbRows->setObjectName(QStringLiteral("cmbRows"));
    cmbCols = new QComboBox(page);
    cmbCols->setObjectName(QStringLiteral("cmbCols"));
    auto* size = new QHBoxLayout;
    size->addWidget(new QLabel(QStringLiteral("縦"), page));
    size->addWidget(cmbRows);
    size->addWidget(new QLabel(QStringLiteral("×"), page));
    size->addWidget(new QLabel(QStringLiteral("横"), page));
    size->addWidget(cmbCols);
    size->addStretch();
    grid->addLayout(size, row++, 0, 1, 4);
    VsPreview = new GridTable(page);
    VsPreview->setObjectName(QStringLiteral("VsPreview"));
    VsPreview->horizontalHeader()->hide();
    VsPreview->verticalHeader()->hide();
    VsPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cells share the grid's size whenever it changes (its first size comes with the
    // window's layout, after the load).
    VsPreview->viewport()->installEventFilter(this);
    grid->addWidget(VsPreview, row++, 0, 1, 4);

    // Adds one labelled row and moves the shared row counter on. The optional pointer receives the
    // "px" label, which the width and height handlers later rewrite, for example as "360px".
    const auto line = [&](const QString& label, QWidget* box, QLabel** shown = nullptr) {
        grid->addWidget(new QLabel(label, page), row, 0);
        grid->addWidget(box, row, 1);
        auto* px = new QLabel(QStringLiteral("px"), page);
        grid->addWidget(px, row, 2);
        if (shown)
            *shown = px;
        ++row;
    };
    txtTableWidth = numberBox(page, QStringLiteral("txtTableWidth"), 4, QStringLiteral("360"));
    txtTableHeight = numberBox(page, QStringLiteral("txtTableHeight"), 4, QStringLiteral("480"));
    txtFontSize = numberBox(page, QStringLiteral("txtFontSize"), 2, QStringLiteral("12"));
    // Not a numberBox, because the computed size can have a decimal point, which the digits-only
    // validator does not accept.
    txtPicWidth = new QLineEdit(QStringLiteral("120"), page);
    txtPicWidth->setObjectName(QStringLiteral("txtPicWidth"));
    // Three characters as typed; the computed size ("79.5") is set, not typed, and stays whole.
    txtPicWidth->installEventFilter(new TypedLimit(3, txtPicWidth));
    txtPicWidth->setAttribute(Qt::WA_InputMethodEnabled, false);
    txtBorderWidth = numberBox(page, QStringLiteral("txtBorderWidth"), 3, QStringLiteral("2"));
    line(QStringLiteral("横幅のピクセルサイズ："), txtTableWidth, &lblTableWidth);
    line(QStringLiteral("縦幅のピクセルサイズ："), txtTableHeight, &lblTableHeight);
    line(QStringLiteral("フォントサイズ："), txtFontSize);
    line(QStringLiteral("画像サイズ："), txtPicWidth);

    const QString labels[] = {QStringLiteral("奇数行背景色"), QStringLiteral("偶数行背景色"), QStringLiteral("背景色")};
    for (int i = 0; i < 3; ++i) {
        picBackColor[i] = new QLabel(page);
        picBackColor[i]->setObjectName(QStringLiteral("picBackColor(%1)").arg(i));
        // Without this the label would not paint the palette's window colour, which is how
        // setSwatch shows the colour.
        picBackColor[i]->setAutoFillBackground(true);
        picBackColor[i]->setMinimumSize(40, 16);
        auto* edit = new QPushButton(QStringLiteral("色編集"), page);
        edit->setObjectName(QStringLiteral("pbChangeBackColor(%1)").arg(i));
        connect(edit, &QPushButton::clicked, this, [this, i] { pickColour(i); });
        grid->addWidget(new QLabel(labels[i], page), row, 0);
        grid->addWidget(picBackColor[i], row, 1);
        grid->addWidget(edit, row++, 2);
    }
    PreViewLine = new QLabel(page);
    PreViewLine->setObjectName(QStringLiteral("PreViewLine"));
    PreViewLine->setAutoFillBackground(true);
    PreViewLine->setMinimumWidth(60);
    auto* borderColour = new QPushButton(QStringLiteral("色編集"), page);
    borderColour->setObjectName(QStringLiteral("pbBoderColor"));
    // -1 stands for the border colour in pickColour, setSwatch and swatchColour; 0 to 2 are the
    // background swatches.
    connect(borderColour, &QPushButton::clicked, this, [this] { pickColour(-1); });
    grid->addWidget(new QLabel(QStringLiteral("枠線"), page), row, 0);
    grid->addWidget(PreViewLine, row, 1);
    grid->addWidget(txtBorderWidth, row, 2);
    grid->addWidget(new QLabel(QStringLiteral("px"), page), row, 3);
    grid->addWidget(borderColour, row++, 4);

    CombTarget = new QComboBox(page);
    CombTarget->setObjectName(QStringLiteral("CombTarget"));
    CombTarget->addItems({QStringLiteral("新しいｳｨﾝﾄﾞｳ"), QStringLiteral("親ｳｨﾝﾄﾞｳ"), QStringLiteral("同一ｳｨﾝﾄﾞｳ"), QStringLiteral("全画面")});
    grid->addWidget(new QLabel(QStringLiteral("詳細ページのターゲット："), page), row, 0);
    grid->addWidget(CombTarget, row++, 1);

    txtTag = new QLineEdit(page);
    txtTag->setObjectName(QStringLiteral("txtTag"));
    txtTag->setReadOnly(true);
    // The tag is selected whole when the user arrives at it, ready to be copied; a
    // return from another window keeps what was selected.
    InputText::followFocus(txtTag, [box = txtTag] {
        // Delayed until the current event is finished, because a mouse press that brings the focus
        // would otherwise place the cursor and undo the selection. The box is the timer's context,
        // so nothing runs once it is deleted.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }, nullptr);
    // Never shown: it keeps the tag with its placeholders, from which MakeDisplayTag builds the
    // visible one.
    txtTagTemplate = new QLineEdit(page);
    txtTagTemplate->setObjectName(QStringLiteral("txtTagTemplate"));
    txtTagTemplate->hide();
    auto* copy = new QPushButton(QStringLiteral(" 以下のタグをクリップボードにコピー"), page);
    copy->setObjectName(QStringLiteral("pbCopy"));
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(txtTag->text()); });
    grid->addWidget(new QLabel(QStringLiteral("表示用タグ"), page), row, 0);
    grid->addWidget(copy, row++, 1, 1, 3);
    grid->addWidget(txtTag, row++, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("※このタグをコピーしてトップページに貼り付けてください"), page), row++, 0, 1, 4);
    auto* back = new QPushButton(QStringLiteral("物件選択画面に戻る"), page);
    back->setObjectName(QStringLiteral("pbBack(0)"));
    connect(back, &QPushButton::clicked, this, [this] { pbBack_Click(0); });
    grid->addWidget(back, row++, 3);

    // activated comes only from a choice by the user, so code that sets the index must call the
    // handlers itself, as FillGridSizeLists does.
    connect(cmbRows, &QComboBox::activated, this, [this] { cmbRows_Click(); });
    connect(cmbCols, &QComboBox::activated, this, [this] { cmbCols_Click(); });
    // textChanged also reports texts set by the program, so loaded values go through the same
    // checks as typed ones.
    connect(txtTableWidth, &QLineEdit::textChanged, this, [this] { txtTableWidth_Change(); });
    connect(txtTableHeight, &QLineEdit::textChanged, this, [this] { txtTableHeight_Change(); });
    connect(txtBorderWidth, &QLineEdit::textChanged, this, [this] { txtBorderWidth_Change(); });
    for (QLineEdit* box : {txtTableWidth, txtFontSize, txtTableHeight})
        connect(box, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    return page;
}

void fHpCustom::FillGridSizeLists() {
    // Index n holds the size n + 1, which is why the readers add 1. Signals are blocked while the
    // list is emptied and refilled.
    for (QComboBox* list : {cmbRows, cmbCols}) {
        const QSignalBlocker block(list);
        list->clear();
        for (int n = 1; n <= 20; ++n)
            list->addItem(QString::number(n));
    }
    // Indexes 1 and 3 select 2 rows and 4 columns. The handlers are then called directly, which
    // sizes the preview and computes the first picture size.
    cmbRows->setCurrentIndex(1);
    cmbCols->setCurrentIndex(3);
    cmbRows_Click();
    cmbCols_Click();
}

void fHpCustom::SizePreviewGrid(int rows, int cols) {
    // A count of 0 or less leaves that direction as it is.
    if (rows > 0)
        VsPreview->setRowCount(rows);
    if (cols > 0)
        VsPreview->setColumnCount(cols);
    fitPreviewCells();
    // Only a size set while this page is shown counts as a change, so filling the lists behind
    // another page does not make pbBack_Click ask for confirmation.
    if (shownPage() == u"PROPERTY")
        m_gridSizeChanged = true;
}

// Shares the visible area equally, less 7 pixels: a width of 407 with 4 columns gives 400 / 4 =
// 100 each. No cell goes below 8 pixels, so many columns in a narrow preview can exceed its width.
void fHpCustom::fitPreviewCells() {
    const int w = VsPreview->viewport()->width();
    const int h = VsPreview->viewport()->height();
    for (int c = 0; c < VsPreview->columnCount(); ++c)
        VsPreview->setColumnWidth(c, std::max(8, (w - 7) / std::max(1, VsPreview->columnCount())));
    for (int r = 0; r < VsPreview->rowCount(); ++r)
        VsPreview->setRowHeight(r, std::max(8, (h - 7) / std::max(1, VsPreview->rowCount())));
}

void fHpCustom::cmbRows_Click() { SizePreviewGrid(cmbRows->currentIndex() + 1, cmbCols->currentIndex() + 1); }

void fHpCustom::cmbCols_Click() {
    SizePreviewGrid(cmbRows->currentIndex() + 1, cmbCols->currentIndex() + 1);
    if (!txtTableWidth->text().isEmpty())
        computePictureSize(1);
}

// Takes 30 pixels and one border allowance per column off the table width and divides the rest
// among the columns. With width 360, border 2 and 4 columns, an extra of 1 (column choice) gives
// (360 - 30 - 12) / 4 = 79.5, and an extra of 2 (width change) gives 78.5. A column count must be
// selected, since index -1 would make the divisor 0.
void fHpCustom::computePictureSize(int borderExtra) {
    const double cols = cmbCols->currentIndex() + 1;
    txtPicWidth->setText(decimal((numberOf(txtTableWidth) - 30 - (numberOf(txtBorderWidth) + borderExtra) * cols) / cols));
}

// Empty or non-numeric text counts as 0, which the lower limits in CheckTableLimits then refuse.
double fHpCustom::numberOf(const QLineEdit* box) {
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    return ok ? v : 0;
}

void fHpCustom::pbBack_Click(int index) {
    // Index 1 goes back without checks. The button on this page passes 0 and has to get through
    // the limits and, after a size change, the confirmation.
    if (index == 1) {
        showPage(QStringLiteral("SELECT"));
        return;
    }
    if (CheckTableLimits())
        return;
    if (!m_gridSizeChanged) {
        showPage(QStringLiteral("SELECT"));
        return;
    }
    // Cancel keeps the user on this page with the change flag still set, so the question comes
    // again on the next attempt.
    if (!askGridSize())
        return;
    showPage(QStringLiteral("SELECT"));
    ResetCellGrid();
    // Receives the zero-based list indexes, 1 and 3 for a grid of 2 by 4, not the counts. The flag
    // is cleared last, once the cells and the array both match the new size.
    m_expert.RedimArray(cmbRows->currentIndex(), cmbCols->currentIndex());
    m_gridSizeChanged = false;
}

// Cancel is the default button, so pressing Enter without reading does not clear the chosen
// properties. Only OK returns true.
bool fHpCustom::askGridSize() {
    return MsgBox::show(QStringLiteral("マス数を変更すると設定した物件情報は全てクリアされます。\r\n\r\n"
                                       "処理を中止する場合はキャンセルをクリックしてください。"),
                        MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("マス設定変更確認"),
                        this)
           == MsgBox::vbOK;
}

void fHpCustom::txtTableWidth_Change() {
    // An empty box is normal while a new number is typed, so it raises no warning and the last
    // results stay.
    if (txtTableWidth->text().isEmpty())
        return;
    const double v = numberOf(txtTableWidth);
    // Typing 360 passes through 3 and 36, which turn red and leave the picture size, label and tag
    // alone. Only at 360 do all three follow.
    if (v < 100 || v > 2000) {
        setRed(txtTableWidth, true, QStringLiteral("100px～2000px以内で設定してください"));
        return;
    }
    setRed(txtTableWidth, false, QString());
    computePictureSize(2);
    lblTableWidth->setText(txtTableWidth->text() + QStringLiteral("px"));
    MakeDisplayTag();
}

// Works like the width check but has its own text for values that are too small. The picture size
// depends on the width only, so it is not recomputed here.
void fHpCustom::txtTableHeight_Change() {
    if (txtTableHeight->text().isEmpty())
        return;
    const double v = numberOf(txtTableHeight);
    if (v > 2000) {
        setRed(txtTableHeight, true, QStringLiteral("100px～2000px以内で設定してください"));
    } else if (v < 100) {
        setRed(txtTableHeight, true, QStringLiteral("100px以上で設定してください"));
    } else {
        setRed(txtTableHeight, false, QString());
        lblTableHeight->setText(txtTableHeight->text() + QStringLiteral("px"));
        MakeDisplayTag();
    }
}

void fHpCustom::txtBorderWidth_Change() {
    if (txtBorderWidth->text().isEmpty())
        return;
    const double v = numberOf(txtBorderWidth);
    if (v >= 1) {
        setRed(txtBorderWidth, false, QString());
        // The sample line stops at 40 pixels so that a wide border cannot push the page apart; the
        // number in the box is kept.
        PreViewLine->setFixedHeight(std::min(int(v), 40));
        PreViewLine->show();
    } else {
        setRed(txtBorderWidth, true, QStringLiteral("1px以上で設定してください"));
        PreViewLine->hide();
    }
}

// True means that something is out of range and the page must not be left. All problems are
// collected into one message. An empty box, which the change handlers let pass, reads as 0 here
// and is refused.
bool fHpCustom::CheckTableLimits() {
    QStringList lines;
    const double w = numberOf(txtTableWidth);
    const double h = numberOf(txtTableHeight);
    if (w < 100 || w > 2000)
        lines << QStringLiteral("横幅は100px～2000px以内に設定してください。");
    if (h < 100 || h > 2000)
        lines << QStringLiteral("縦幅は100px～2000px以内に設定してください。");
    if (numberOf(txtBorderWidth) < 1)
        lines << QStringLiteral("1px以上で設定してください");
    if (lines.isEmpty())
        return false;
    MsgBox::show(lines.join(QStringLiteral("\r\n")), MsgBox::vbExclamation, QStringLiteral("制限オーバー"), this);
    return true;
}

// Indexes 0 and 1 give no number; from 2 on the index itself is used, so 2 gives "2".
QString fHpCustom::FileNumberOf(int listIndex) { return listIndex > 1 ? QString::number(listIndex) : QString(); }

void fHpCustom::MakeDisplayTag() {
    // Starts from the template each time, because the placeholders are gone from the finished tag
    // and a second change could not be filled into it.
    QString tag = txtTagTemplate->text();
    tag.replace(QStringLiteral("[[ %width% ]]"), decimal(numberOf(txtTableWidth)));
    tag.replace(QStringLiteral("[[ %height% ]]"), decimal(numberOf(txtTableHeight)));
    tag.replace(QStringLiteral("[[ %FileNum% ]]"), FileNumberOf(cmbRecommend->currentIndex()));
    txtTag->setText(tag);
}

QString fHpCustom::HtmlColorToColor(const QString& html) { return SysLib::SwapColorHex(html); }

// The colour number is stored beside the painted palette so that swatchColour can return it
// unchanged. swatch must be negative for the border or 0 to 2 for a background.
void fHpCustom::setSwatch(int swatch, qint32 colour) {
    QLabel* label = swatch < 0 ? PreViewLine : picBackColor[swatch];
    if (swatch < 0)
        m_borderColour = colour;
    label->setProperty("colour", colour);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, qColour(colour));
    label->setPalette(p);
}

qint32 fHpCustom::swatchColour(int swatch) const {
    // A background that was never set has no such property and reads as 0, which is black.
    return swatch < 0 ? m_borderColour : picBackColor[swatch]->property("colour").toInt();
}

void fHpCustom::pickColour(int swatch) {
    // Errors are shown here because an exception must not leave a slot and run into Qt's event
    // loop.
    try {
        cChooseColor dialog;
        dialog.setFileName(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
        dialog.setColor(swatchColour(swatch));
        dialog.setFlags(3);
        // Cancelling the dialog leaves the old colour in place.
        if (dialog.ShowColor(this, false))
            setSwatch(swatch, dialog.Color());
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(info.number) + QStringLiteral("\r\nErrDescription：") + info.description,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), this);
    }
}

// Only adjusts sizes on the way; the events still go on to the watched widgets through the base
// class.
bool fHpCustom::eventFilter(QObject* watched, QEvent* event) {
    // Widths fitted before the grid was laid out follow its size till its showing is over
    // (the window's own placement may still resize it then).
    if (watched == VsBox && m_cellColumnsAwaitShow
        && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        FitCellColumns();
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] {
                // Cleared in the delayed call and not during the Show event, so a resize arriving
                // in between still refits the columns. The last fit then uses the settled size.
                m_cellColumnsAwaitShow = false;
                FitCellColumns();
            });
        return QWidget::eventFilter(watched, event);
    }
    // The null test covers events that arrive for another watched widget before the preview grid
    // exists.
    if (VsPreview != nullptr && watched == VsPreview->viewport() && event->type() == QEvent::Resize) {
        fitPreviewCells();
        return QWidget::eventFilter(watched, event);
    }
    return QWidget::eventFilter(watched, event);
}
